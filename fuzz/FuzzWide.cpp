// The software wide type against the processor's long double, bit for bit,
// on every operation. The first byte chooses the operation; the next ten
// bytes are the first operand and the ten after them the second (the
// significand's eight bytes, then sign and exponent field, little-endian, as
// the x87 unit stores them; missing bytes are zero). One choice more than
// there are operations reads the bytes after the first as a decimal text
// instead.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzFinding.h"
#include "common/HardWide.h"
#include "common/SoftWide.h"
#include "common/WideOperations.h"

namespace {

using veltrane::TWideParts;

constexpr size_t kOperandBytes = 10;

TWideParts OperandAt(const uint8_t* Data, size_t Size, size_t Offset) {
  uint8_t bytes[kOperandBytes] = {};
  if (Offset < Size) std::memcpy(bytes, Data + Offset, std::min(kOperandBytes, Size - Offset));
  TWideParts parts;
  std::memcpy(&parts.Significand, bytes, sizeof parts.Significand);
  const auto top = static_cast<uint16_t>(bytes[8] | bytes[9] << 8);
  parts.Negative = (top & 0x8000) != 0;
  parts.ExponentField = top & veltrane::kWideMaxExponentField;
  return parts;
}

void CheckOperation(veltrane::TWideOperation Operation, const TWideParts& A, const TWideParts& B) {
  const veltrane::TWideOutcome soft = veltrane::ApplyWide<veltrane::TSoftWide>(Operation, A, B);
  const veltrane::TWideOutcome hard = veltrane::ApplyWide<veltrane::THardWide>(Operation, A, B);
  if (soft == hard) return;
  std::ostringstream out;
  out << veltrane::WideOperationName(Operation) << ": software " << soft << ", processor " << hard;
  std::fprintf(stderr, "%s\n", out.str().c_str());
  veltrane::fuzz::Finding("the software wide type differs from the processor's");
}

void CheckReading(std::string_view Text) {
  const auto soft = veltrane::TSoftWide::ReadDecimal(Text);
  const auto hard = veltrane::THardWide::ReadDecimal(Text);
  veltrane::fuzz::Require(soft.has_value() == hard.has_value(), "one form alone reads a number");
  if (soft) {
    veltrane::fuzz::Require(soft->Parts() == hard->Parts(), "the forms read different values");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const size_t choice = Data[0] % (veltrane::kWideOperations.size() + 1);
  if (choice == veltrane::kWideOperations.size()) {
    CheckReading(std::string_view(reinterpret_cast<const char*>(Data + 1), Size - 1));
    return 0;
  }
  CheckOperation(veltrane::kWideOperations[choice], OperandAt(Data, Size, 1),
                 OperandAt(Data, Size, 1 + kOperandBytes));
  return 0;
}
