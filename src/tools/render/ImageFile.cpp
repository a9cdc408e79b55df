#include "tools/render/ImageFile.h"

#include <QImage>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cctype>
#include <stdexcept>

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

[[noreturn]] void Fail(const std::string& Path, const QString& Cause) {
  throw std::runtime_error("cannot write \"" + Path + "\": " + Cause.toStdString());
}

}  // namespace

const char* ImageFormatOf(const std::string& Path) {
  const std::string Extension = LowerExtension(Path);
  if (Extension == "png") return "PNG";
  if (Extension == "ppm") return "PPM";
  if (Extension == "bmp") return "BMP";
  return nullptr;
}

void WriteImage(const TDraw3D& Draw3D, const std::string& Path) {
  const char* Format = ImageFormatOf(Path);
  if (Format == nullptr) Fail(Path, "unknown picture format");
  // The raster rows are already blue, green, red: the image reads them as they are.
  const QImage Image(Draw3D.Bits(), Draw3D.Width(), Draw3D.Height(), Draw3D.BytesPerLine(),
                     QImage::Format_BGR888);
  QSaveFile File(QString::fromStdString(Path));
  if (!File.open(QIODevice::WriteOnly)) Fail(Path, File.errorString());
  if (!Image.save(&File, Format)) {
    File.cancelWriting();
    Fail(Path, File.errorString().isEmpty() ? QString("the picture could not be encoded")
                                            : File.errorString());
  }
  if (!File.commit()) Fail(Path, File.errorString());
}

}  // namespace veltrane
