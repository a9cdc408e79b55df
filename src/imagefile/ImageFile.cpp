/*
 * Picks the encoder by the path's extension and hands the finished bytes to the whole-file writer,
 * turning encoding failures into messages that name the path.
 */
#include "imagefile/ImageFile.h"

#include <stdexcept>

#include "imagefile/ImageEncoders.h"
#include "imagefile/WholeFile.h"

namespace veltrane {

std::string EncodeImage(const TBgrImage& Image, TImageFormat Format) {
  switch (Format) {
    case TImageFormat::Png:
      return EncodePng(Image);
    case TImageFormat::Ppm:
      return EncodePpm(Image);
    case TImageFormat::Bmp:
      return EncodeBmp(Image);
    case TImageFormat::Svg:
      throw TImageEncoding("a raster picture is not written as SVG");
  }
  // Reached only by a value outside the enumeration, as each case above returns or throws.
  throw std::invalid_argument("EncodeImage: no such picture format");
}

// The picture is encoded in memory first, and the file written from there
// in one piece.
void WriteImage(const TBgrImage& Image, const std::string& Path) {
  const std::optional<TImageFormat> format = ImageFormatOf(Path);
  if (!format) throw std::runtime_error("cannot write \"" + Path + "\": unknown picture format");
  std::string bytes;
  try {
    bytes = EncodeImage(Image, *format);
  } catch (const TImageEncoding&) {
    // A path ending in .svg has a known format and so fails here, the encoder's own message being
    // replaced.
    throw std::runtime_error("cannot write \"" + Path + "\": the picture could not be encoded");
  }
  WriteWholeFile(Path, bytes);
}

}  // namespace veltrane
