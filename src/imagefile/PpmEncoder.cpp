#include <string>

#include "imagefile/ImageEncoders.h"

namespace veltrane {

std::string EncodePpm(const TBgrImage& Image) {
  std::string Bytes =
      "P6\n" + std::to_string(Image.Width) + " " + std::to_string(Image.Height) + "\n255\n";
  const size_t Header = Bytes.size();
  Bytes.resize(Header + static_cast<size_t>(Image.Width) * Image.Height * 3);
  char* Out = Bytes.data() + Header;
  for (int32_t Y = 0; Y < Image.Height; ++Y) {
    const uint8_t* In = Image.Row(Y);
    for (int32_t X = 0; X < Image.Width; ++X, In += 3, Out += 3) {
      Out[0] = static_cast<char>(In[2]);
      Out[1] = static_cast<char>(In[1]);
      Out[2] = static_cast<char>(In[0]);
    }
  }
  return Bytes;
}

}  // namespace veltrane
