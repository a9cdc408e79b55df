#include "imagefile/ImageFile.h"

#include <stdexcept>

#include "imagefile/ImageEncoders.h"
#include "imagefile/WholeFile.h"

namespace veltrane {

std::string EncodeImage(const TBgrImage& Image, EImageFormat Format) {
  switch (Format) {
    case EImageFormat::Png:
      return EncodePng(Image);
    case EImageFormat::Ppm:
      return EncodePpm(Image);
    case EImageFormat::Bmp:
      return EncodeBmp(Image);
    case EImageFormat::Svg:
      throw EImageEncoding("a raster picture is not written as SVG");
  }
  throw std::invalid_argument("EncodeImage: no such picture format");
}

// The picture is encoded in memory first, and the file written from there
// in one piece.
void WriteImage(const TBgrImage& Image, const std::string& Path) {
  const std::optional<EImageFormat> Format = ImageFormatOf(Path);
  if (!Format) throw std::runtime_error("cannot write \"" + Path + "\": unknown picture format");
  std::string Bytes;
  try {
    Bytes = EncodeImage(Image, *Format);
  } catch (const EImageEncoding&) {
    throw std::runtime_error("cannot write \"" + Path + "\": the picture could not be encoded");
  }
  WriteWholeFile(Path, Bytes);
}

}  // namespace veltrane
