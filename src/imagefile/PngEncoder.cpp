// PNG's container (signature, IHDR, pHYs, IDAT, IEND) around the rows'
// zlib stream.
#include <cstddef>
#include <string>
#include <string_view>

#include "imagefile/ImageEncoders.h"
#include "imagefile/PngChunks.h"
#include "imagefile/PngRows.h"

namespace veltrane {

std::string EncodePng(const TBgrImage& Image) {
  if (Image.Width <= 0 || Image.Height <= 0)
    throw TImageEncoding("PNG: a picture without pixels has no PNG file");
  const std::string stream = ZlibUpRows(Image);
  std::string png;
  png.reserve(8 + 25 + 21 + stream.size() + 12 * (stream.size() / kMostChunkBytes + 1) + 12);
  AppendPngHead(png, Image.Width, Image.Height);
  // A longer stream goes in several IDAT chunks, which a reader joins.
  for (size_t at = 0; at < stream.size(); at += kMostChunkBytes)
    AppendChunk(png, "IDAT", std::string_view(stream).substr(at, kMostChunkBytes));
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace veltrane
