// The default surface's picture at 600 and 2,400 pixels square written as a
// PNG file's bytes, beside two peers over the same rows filtered Up: zlib's
// deflate at level 6 (the size our files must not exceed) and libdeflate's
// at level 6. Each reports the bytes it made.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Plotter.h"
#include "imagefile/ImageEncoders.h"
#include "output/PictureSize.h"
#include "output/RasterImage.h"

namespace veltrane {
namespace {

// The whole-surface rendering of the defaults at Side pixels square.
class TDefaultPicture {
 public:
  explicit TDefaultPicture(int32_t Side) {
    SizePicture(plotter_.Draw3D, Side, Side);
    TNullHost host;
    plotter_.Plocha(TPanelState{}, host);
  }
  TBgrImage Image() const { return ImageOf(plotter_.Draw3D); }

 private:
  TPlotter plotter_;
};

// The rows as PNG stores them filtered Up: each its filter byte, then red,
// green, blue less the pixel above.
std::vector<uint8_t> UpFilteredRows(const TBgrImage& Image) {
  const size_t rowBytes = 3 * static_cast<size_t>(Image.Width);
  std::vector<uint8_t> rows;
  rows.reserve((rowBytes + 1) * static_cast<size_t>(Image.Height));
  for (int32_t y = 0; y < Image.Height; ++y) {
    rows.push_back(2);
    const uint8_t* row = Image.Row(y);
    for (size_t i = 0; i < rowBytes; i += 3)
      for (const size_t channel : {i + 2, i + 1, i})
        rows.push_back(
            static_cast<uint8_t>(row[channel] - (y > 0 ? Image.Row(y - 1)[channel] : 0)));
  }
  return rows;
}

void EncodePngFile(benchmark::State& State) {
  const TDefaultPicture picture(static_cast<int32_t>(State.range(0)));
  size_t bytes = 0;
  for (auto _ : State)
    bytes = EncodePng(picture.Image()).size();
  State.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(EncodePngFile)->Arg(600)->Arg(2400)->Unit(benchmark::kMillisecond);

void ZlibLevel6OfUpRows(benchmark::State& State) {
  const TDefaultPicture picture(static_cast<int32_t>(State.range(0)));
  const std::vector<uint8_t> rows = UpFilteredRows(picture.Image());
  std::vector<uint8_t> out(compressBound(rows.size()));
  uLongf bytes = 0;
  for (auto _ : State) {
    bytes = out.size();
    compress2(out.data(), &bytes, rows.data(), rows.size(), 6);
  }
  State.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ZlibLevel6OfUpRows)->Arg(600)->Arg(2400)->Unit(benchmark::kMillisecond);

void LibdeflateLevel6OfUpRows(benchmark::State& State) {
  const TDefaultPicture picture(static_cast<int32_t>(State.range(0)));
  const std::vector<uint8_t> rows = UpFilteredRows(picture.Image());
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
  std::vector<uint8_t> out(libdeflate_zlib_compress_bound(compressor, rows.size()));
  size_t bytes = 0;
  for (auto _ : State)
    bytes = libdeflate_zlib_compress(compressor, rows.data(), rows.size(), out.data(), out.size());
  libdeflate_free_compressor(compressor);
  State.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(LibdeflateLevel6OfUpRows)->Arg(600)->Arg(2400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrane
