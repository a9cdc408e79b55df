#include "imagefile/PngRows.h"

#include <libdeflate.h>

#include <cstring>

#include "imagefile/ImageEncoders.h"
#include "imagefile/PngChunks.h"
#include "imagefile/RowCopies.h"

namespace veltrane {

namespace {

constexpr uint8_t kFilterUp = 2;

uint64_t EightBytes(const uint8_t* At) {
  uint64_t word = 0;
  std::memcpy(&word, At, sizeof word);
  return word;
}

void PutDifferences(const uint8_t* Row, const uint8_t* Above, size_t From, size_t To,
                    uint8_t* Out) {
  for (size_t i = From; i < To; i += 3) {
    Out[i] = static_cast<uint8_t>(Row[i + 2] - Above[i + 2]);
    Out[i + 1] = static_cast<uint8_t>(Row[i + 1] - Above[i + 1]);
    Out[i + 2] = static_cast<uint8_t>(Row[i] - Above[i]);
  }
}

// Row Y filtered into Out (its filter byte first), each pixel's difference
// red first. Eight pixels at a time are compared with those above: where they
// are equal, their bytes are zero, and each run of such groups is cleared at
// once.
void FilterRow(const TBgrImage& Image, int32_t Y, uint8_t* Out) {
  *Out++ = kFilterUp;
  const uint8_t* row = Image.Row(Y);
  const size_t rowBytes = 3 * static_cast<size_t>(Image.Width);
  if (Y == 0) {
    for (size_t i = 0; i < rowBytes; i += 3) {
      Out[i] = row[i + 2];
      Out[i + 1] = row[i + 1];
      Out[i + 2] = row[i];
    }
    return;
  }
  const uint8_t* above = Image.Row(Y - 1);
  size_t sameFrom = 0;
  size_t i = 0;
  for (; i + 24 <= rowBytes; i += 24) {
    if (EightBytes(row + i) == EightBytes(above + i) &&
        EightBytes(row + i + 8) == EightBytes(above + i + 8) &&
        EightBytes(row + i + 16) == EightBytes(above + i + 16))
      continue;
    std::memset(Out + sameFrom, 0, i - sameFrom);
    PutDifferences(row, above, i, i + 24, Out);
    sameFrom = i + 24;
  }
  std::memset(Out + sameFrom, 0, i - sameFrom);
  PutDifferences(row, above, i, rowBytes, Out);
}

}  // namespace

uint32_t DeflateUpRows(const TBgrImage& Image, TDeflateWriter& Writer) {
  const size_t rowLength = 1 + 3 * static_cast<size_t>(Image.Width);
  // The places of the stream are held in 32 bits.
  if (rowLength * static_cast<size_t>(Image.Height) >= UINT32_MAX)
    throw TImageEncoding("PNG: the picture is too large for one file");
  TRowCopies copies(rowLength, Writer);
  uint32_t adler = 1;
  for (int32_t y = 0; y < Image.Height; ++y) {
    uint8_t* row = copies.NextRow();
    FilterRow(Image, y, row);
    adler = libdeflate_adler32(adler, row, rowLength);
    copies.Parse(y + 1 == Image.Height);
  }
  return adler;
}

std::string ZlibUpRows(const TBgrImage& Image) {
  std::string stream("\x78\x5e", 2);
  TDeflateWriter writer(stream);
  const uint32_t adler = DeflateUpRows(Image, writer);
  writer.Finish();
  AppendBigEndian(stream, adler);
  return stream;
}

}  // namespace veltrane
