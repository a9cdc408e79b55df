// The picture format told by a file name.
#include <gtest/gtest.h>

#include "imagefile/ImageFormat.h"

namespace veltrane {
namespace {

TEST(ImageFormatOf, TheExtensionInAnyCaseNamesTheFormat) {
  const struct {
    const char* Path;
    std::optional<TImageFormat> Format;
  } cases[] = {
      {"surface.png", TImageFormat::Png},
      {"dir/SURFACE.PNG", TImageFormat::Png},
      {"a.b/surface.Ppm", TImageFormat::Ppm},
      {"surface.bmp", TImageFormat::Bmp},
      {"surface.SVG", TImageFormat::Svg},
      {"surface.jpg", std::nullopt},
      {"surface.png.txt", std::nullopt},
      {"png", std::nullopt},
      {"dir.png/surface", std::nullopt},  // the folder's dot does not count
      {"folder/", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ImageFormatOf(c.Path), c.Format) << c.Path;
  }
}

}  // namespace
}  // namespace veltrane
