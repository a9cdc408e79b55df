// veltrane-render's PNG of each example, decoded by libpng, holds exactly the
// pixels of its PPM of the same rendering, at the view's size and larger.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imagefile/DecodePng.h"
#include "support/TempFolder.h"

namespace veltrane {
namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pixels of a binary PPM of Side x Side with 255 as its largest value.
std::vector<TRgb> PpmPixels(const std::string& Bytes, int32_t Side) {
  const std::string header = "P6\n" + std::to_string(Side) + " " + std::to_string(Side) + "\n255\n";
  EXPECT_EQ(Bytes.substr(0, header.size()), header);
  std::vector<TRgb> rgb;
  for (size_t at = header.size(); at + 2 < Bytes.size(); at += 3)
    rgb.push_back({static_cast<uint8_t>(Bytes[at]), static_cast<uint8_t>(Bytes[at + 1]),
                   static_cast<uint8_t>(Bytes[at + 2])});
  return rgb;
}

class PngExamples : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.Made()); }

  // The example's picture (the defaults for an empty name) as Name.
  bool Render(const std::string& Example, int32_t Side, const std::string& Name) const {
    std::string command = std::string("'") + VELTRANE_RENDER_EXE + "' --size " +
                          std::to_string(Side) + " -o '" + folder_.Path(Name) + "'";
    if (!Example.empty())
      command += std::string(" --panel '") + VELTRANE_EXAMPLES_DIR + "/" + Example + ".veltrane'";
    return std::system((command + " >/dev/null").c_str()) == 0;
  }

  fs::path File(const std::string& Name) const { return folder_.Path(Name); }

 private:
  testing::TTempFolder folder_;
};

TEST_F(PngExamples, EachDecodesToThePixelsOfItsPpm) {
  const struct {
    const char* Example;
    int32_t Side;
  } cases[] = {
      {"", 600},
      {"", 2400},
      {"", 16},
      {"cone", 600},
      {"dini", 600},
      {"enneper", 600},
      {"helicoid", 600},
      {"klein-bottle", 600},
      {"moebius-strip", 600},
      {"ripple", 600},
      {"seashell", 600},
      {"sphere", 600},
      {"spring", 600},
      {"torus", 600},
      {"hyperbolic-paraboloid", 600},
      {"torus", 2400},
      {"ripple", 1001},
      {"seashell", 1201},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(*c.Example ? c.Example : "the defaults") + " at " +
                 std::to_string(c.Side));
    ASSERT_TRUE(Render(c.Example, c.Side, "a.png"));
    ASSERT_TRUE(Render(c.Example, c.Side, "a.ppm"));
    EXPECT_EQ(ReadPng(ReadWhole(File("a.png")), c.Side, c.Side),
              PpmPixels(ReadWhole(File("a.ppm")), c.Side));
  }
}

}  // namespace
}  // namespace veltrane
