/*
 * Goes through the panel's fields in table order and writes a sentence for each number field whose
 * text does not read wholly as a number. The strict ReadNumber decides whether to warn; the
 * lenient parsers then supply the value that the sentence reports.
 */
#include "panel/NumberFieldCheck.h"

#include <string_view>

#include "common/FloatError.h"
#include "panel/NumberFields.h"
#include "panel/PanelFields.h"

namespace veltrane {

namespace {

// The eight limits are read with 40 significant bits; the others as doubles.
bool IsLimit(std::string_view Key) {
  // The length is tested first, so that Key[0] and Key[1] exist.
  return Key.size() == 2 && std::string_view("xyrs").find(Key[0]) != std::string_view::npos &&
         (Key[1] == '1' || Key[1] == '2');
}

bool IsNumberField(std::string_view Key) {
  return IsLimit(Key) || Key == "light-alpha" || Key == "light-beta" || Key == "distance" ||
         Key == "t";
}

std::string FieldWarning(std::string_view Key, const std::string& Text) {
  if (Text.empty()) return "The " + std::string(Key) + " field is empty: it is read as 0.";
  const std::string named = "The " + std::string(Key) + " field's \"" + Text + "\"";
  try {
    // A limit goes through ParseLimit so that the value shown has the same 40-bit rounding as the
    // one read.
    const double value = IsLimit(Key) ? ParseLimit(Text) : ParseNumber(Text);
    return named + " is not a number: it is read as " + ExactNumberText(value) +
           ", the digits before the first character that does not belong to a number.";
  } catch (const EFloatError& fault) {
    // ReadNumber also gives nothing for a number that overflows, so such a text arrives here and
    // its fault's message is quoted.
    return named + " is too large for a number: drawing stops with \"" + fault.what() + "\".";
  }
}

}  // namespace

std::vector<std::string> NumberFieldWarnings(const TPanelState& Panel) {
  std::vector<std::string> warnings;
  for (const TPanelField& field : kPanelFields) {
    const std::string& text = Panel.*field.Text;
    // The test is whether ReadNumber returned a value at all, so a plain "0" draws no warning.
    if (!IsNumberField(field.Key) || ReadNumber(text)) continue;
    warnings.push_back(FieldWarning(field.Key, text));
  }
  return warnings;
}

}  // namespace veltrane
