// PNG and animated PNG files read back independently of the writer: zlib
// checks every chunk's CRC and inflates the image data, the Up filter is
// undone here, and an animated file's layout is checked chunk by chunk. A
// fault is thrown as std::runtime_error saying what is wrong.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::testing {

struct TPngChunk {
  std::string Type;
  std::string Data;
};

inline uint32_t PngNumber(std::string_view Bytes, size_t At) {
  if (At + 4 > Bytes.size()) throw std::runtime_error("a number runs past its chunk");
  return static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + 2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + 3]));
}

// The chunks after the signature, in the file's order, each CRC checked.
inline std::vector<TPngChunk> ReadPngChunks(const std::string& Png) {
  if (Png.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0)
    throw std::runtime_error("the file does not start with PNG's signature");
  std::vector<TPngChunk> chunks;
  size_t at = 8;
  while (at < Png.size()) {
    if (at + 12 > Png.size()) throw std::runtime_error("a chunk's head runs past the file's end");
    const uint32_t length = PngNumber(Png, at);
    if (at + 12 + length > Png.size()) throw std::runtime_error("a chunk runs past the file's end");
    const auto crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(Png.data() + at + 4), length + 4));
    if (crc != PngNumber(Png, at + 8 + length))
      throw std::runtime_error("the CRC of a chunk " + Png.substr(at + 4, 4) + " is wrong");
    chunks.push_back({Png.substr(at + 4, 4), Png.substr(at + 8, length)});
    at += 12 + length;
  }
  return chunks;
}

// The pixels, blue, green, red, rows packed, that a zlib stream of rows
// filtered Up decodes to.
inline std::vector<uint8_t> InflateUpRows(const std::string& Stream, int32_t Width,
                                          int32_t Height) {
  const size_t rowBytes = 3 * static_cast<size_t>(Width);
  std::vector<uint8_t> filtered((rowBytes + 1) * static_cast<size_t>(Height));
  uLongf size = filtered.size();
  if (uncompress(filtered.data(), &size, reinterpret_cast<const Bytef*>(Stream.data()),
                 Stream.size()) != Z_OK)
    throw std::runtime_error("zlib cannot inflate the image data");
  if (size != filtered.size()) throw std::runtime_error("the image data has the wrong length");
  std::vector<uint8_t> bgr(rowBytes * static_cast<size_t>(Height));
  for (int32_t y = 0; y < Height; ++y) {
    const uint8_t* row = &filtered[static_cast<size_t>(y) * (rowBytes + 1)];
    if (row[0] != 2) throw std::runtime_error("a row is not filtered Up");
    for (size_t i = 0; i < rowBytes; ++i) {
      // The file holds red first, the raster blue first.
      const size_t into = i - i % 3 + (2 - i % 3);
      const uint8_t above = y == 0 ? 0 : bgr[static_cast<size_t>(y - 1) * rowBytes + into];
      bgr[static_cast<size_t>(y) * rowBytes + into] = static_cast<uint8_t>(row[1 + i] + above);
    }
  }
  return bgr;
}

// The pixels of a PNG file's image data (its IDAT chunks joined): the
// still picture, or an animation's first frame.
inline std::vector<uint8_t> ReadPngPixels(const std::string& Png, int32_t Width, int32_t Height) {
  std::string stream;
  for (const TPngChunk& chunk : ReadPngChunks(Png)) {
    if (chunk.Type == "IDAT") stream += chunk.Data;
  }
  return InflateUpRows(stream, Width, Height);
}

struct TApngFrame {
  uint16_t DelayNumerator = 0;
  uint16_t DelayDenominator = 0;
  std::vector<uint8_t> Bgr;  // rows packed, blue, green, red
};

struct TApngFile {
  int32_t Width = 0;
  int32_t Height = 0;
  uint32_t FrameCount = 0;  // as acTL says
  uint32_t Plays = 0;
  std::vector<TApngFrame> Frames;
  std::vector<std::string> ChunkTypes;
};

// An animated PNG laid out as the writer lays it out, each step checked:
// IHDR (8-bit RGB, no interlace), pHYs, acTL, then per frame an fcTL and its
// image data (IDAT for the first frame, fdAT for the others), then IEND;
// fcTL and fdAT numbered 0, 1, 2, ... in the file's order; each frame the
// whole picture at 0, 0, dispose op none, blend op source; acTL's count the
// number of frames.
inline TApngFile ReadApng(const std::string& Png) {
  const auto fail = [](const std::string& What) { throw std::runtime_error(What); };
  const std::vector<TPngChunk> chunks = ReadPngChunks(Png);
  TApngFile file;
  for (const TPngChunk& chunk : chunks)
    file.ChunkTypes.push_back(chunk.Type);
  if (chunks.size() < 6 || chunks[0].Type != "IHDR" || chunks[1].Type != "pHYs" ||
      chunks[2].Type != "acTL" || chunks.back().Type != "IEND")
    fail("the file does not start IHDR, pHYs, acTL and end IEND");
  const std::string& header = chunks[0].Data;
  if (header.size() != 13 || header.compare(8, 5, "\x08\x02\x00\x00\x00", 5) != 0)
    fail("IHDR is not 8-bit RGB without interlace");
  file.Width = static_cast<int32_t>(PngNumber(header, 0));
  file.Height = static_cast<int32_t>(PngNumber(header, 4));
  if (chunks[2].Data.size() != 8) fail("acTL's data is not 8 bytes");
  file.FrameCount = PngNumber(chunks[2].Data, 0);
  file.Plays = PngNumber(chunks[2].Data, 4);

  uint32_t sequence = 0;
  std::string stream;
  const auto endFrame = [&] {
    if (file.Frames.empty()) return;
    if (stream.empty()) fail("a frame has no image data");
    file.Frames.back().Bgr = InflateUpRows(stream, file.Width, file.Height);
    stream.clear();
  };
  for (size_t i = 3; i + 1 < chunks.size(); ++i) {
    const TPngChunk& chunk = chunks[i];
    if (chunk.Type == "fcTL") {
      endFrame();
      const std::string& data = chunk.Data;
      if (data.size() != 26) fail("fcTL's data is not 26 bytes");
      if (PngNumber(data, 0) != sequence++) fail("an fcTL is out of sequence");
      if (PngNumber(data, 4) != static_cast<uint32_t>(file.Width) ||
          PngNumber(data, 8) != static_cast<uint32_t>(file.Height) || PngNumber(data, 12) != 0 ||
          PngNumber(data, 16) != 0)
        fail("a frame is not the whole picture at 0, 0");
      if (data[24] != 0 || data[25] != 0) fail("a frame's dispose or blend op is not 0");
      const auto u16 = [&](size_t At) {
        return static_cast<uint16_t>(static_cast<uint8_t>(data[At]) << 8 |
                                     static_cast<uint8_t>(data[At + 1]));
      };
      file.Frames.push_back({u16(20), u16(22), {}});
    } else if (chunk.Type == "IDAT") {
      if (file.Frames.size() != 1) fail("IDAT outside the first frame");
      stream += chunk.Data;
    } else if (chunk.Type == "fdAT") {
      if (file.Frames.size() < 2) fail("fdAT in the first frame or before any fcTL");
      if (PngNumber(chunk.Data, 0) != sequence++) fail("an fdAT is out of sequence");
      stream += chunk.Data.substr(4);
    } else {
      fail("an unexpected chunk " + chunk.Type + " among the frames");
    }
  }
  endFrame();
  if (file.Frames.size() != file.FrameCount) fail("acTL's frame count is not the frames'");
  return file;
}

}  // namespace veltrane::testing
