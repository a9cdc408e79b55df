#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <new>
#include <string>

#include "imagefile/ImageEncoders.h"

namespace veltrane {

namespace {

// What the PNG library's callbacks write to: the file's bytes, and the
// library's message when it gives up.
struct TPngOutput {
  std::string Bytes;
  char Error[160] = "";
};

// The library does not expect its callbacks to throw: a failure here goes
// back to it as its own error.
void AppendBytes(png_structp Png, png_bytep Data, size_t Length) {
  auto* output = static_cast<TPngOutput*>(png_get_io_ptr(Png));
  bool appended = true;
  try {
    output->Bytes.append(reinterpret_cast<const char*>(Data), Length);
  } catch (const std::bad_alloc&) {
    appended = false;
  }
  if (!appended) png_error(Png, "no memory left for the encoded picture");
}

void FlushNothing(png_structp) {}

[[noreturn]] void OnPngError(png_structp Png, png_const_charp Message) {
  auto* output = static_cast<TPngOutput*>(png_get_error_ptr(Png));
  std::snprintf(output->Error, sizeof output->Error, "%s", Message);
  png_longjmp(Png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

// The flat colours of a rendering compress well without filtering: at
// zlib's level 3 the default picture takes a fifth of the time that the
// library's default filters and level take, for a file a seventh larger.
// That keeps the encoding a small part of a rendering, also for a frame
// after every repaint.
void ChooseCompression(png_structp Png) {
  png_set_filter(Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(Png, 3);
}

// Returns false when the library gave up; its message is in the output then.
// Nothing here needs destroying, as the library's error leaves by longjmp.
bool WriteRows(png_structp Png, png_infop Info, const TBgrImage& Image) {
  if (setjmp(png_jmpbuf(Png))) return false;
  png_set_IHDR(Png, Info, static_cast<png_uint_32>(Image.Width),
               static_cast<png_uint_32>(Image.Height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_pHYs(Png, Info, kPixelsPerMetre, kPixelsPerMetre, PNG_RESOLUTION_METER);
  ChooseCompression(Png);
  png_write_info(Png, Info);
  png_set_bgr(Png);
  for (int32_t y = 0; y < Image.Height; ++y)
    png_write_row(Png, Image.Row(y));
  png_write_end(Png, nullptr);
  return true;
}

}  // namespace

std::string EncodePng(const TBgrImage& Image) {
  TPngOutput output;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, OnPngError, IgnorePngWarning);
  if (png == nullptr) throw std::bad_alloc();
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &output, AppendBytes, FlushNothing);
  const bool written = info != nullptr && WriteRows(png, info, Image);
  png_destroy_write_struct(&png, &info);
  if (!written) throw TImageEncoding(std::string("PNG: ") + output.Error);
  return std::move(output.Bytes);
}

}  // namespace veltrane
