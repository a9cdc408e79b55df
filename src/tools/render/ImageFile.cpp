#include "tools/render/ImageFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "tools/render/WholeFile.h"

namespace veltrane {

namespace {

std::string LowerExtension(const std::string& Path) {
  const size_t Slash = Path.find_last_of('/');
  const size_t Dot = Path.find_last_of('.');
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash)) return {};
  std::string Extension = Path.substr(Dot + 1);
  std::transform(Extension.begin(), Extension.end(), Extension.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Extension;
}

}  // namespace

const char* ImageFormatOf(const std::string& Path) {
  const std::string Extension = LowerExtension(Path);
  if (Extension == "png") return "PNG";
  if (Extension == "ppm") return "PPM";
  if (Extension == "bmp") return "BMP";
  return nullptr;
}

// The picture is encoded in memory first, and the file written from there:
// the file name then never passes through a text conversion that could
// change its bytes.
void WriteImage(const TDraw3D& Draw3D, const std::string& Path) {
  const char* Format = ImageFormatOf(Path);
  if (Format == nullptr) {
    throw std::runtime_error("cannot write \"" + Path + "\": unknown picture format");
  }
  // The raster rows are already blue, green, red: the image reads them as they are.
  const QImage Image(Draw3D.Bits(), Draw3D.Width(), Draw3D.Height(), Draw3D.BytesPerLine(),
                     QImage::Format_BGR888);
  QByteArray Encoded;
  QBuffer Buffer(&Encoded);
  Buffer.open(QIODevice::WriteOnly);
  if (!Image.save(&Buffer, Format)) {
    throw std::runtime_error("cannot write \"" + Path + "\": the picture could not be encoded");
  }
  WriteWholeFile(Path, std::string_view(Encoded.constData(), static_cast<size_t>(Encoded.size())));
}

}  // namespace veltrane
