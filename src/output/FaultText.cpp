#include "output/FaultText.h"

#include <array>
#include <charconv>

#include "panel/PanelFields.h"

namespace veltrane {

namespace {

// The shortest text that reads back as the same double.
std::string Shortest(double Value) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), Value);
  return {text.data(), result.ptr};
}

// The panel's fields begin with the three formulas, x, y and z, in the
// order of a fault's Formula.
static_assert(kPanelFields[0].Text == &TPanelState::EditRovX &&
              kPanelFields[1].Text == &TPanelState::EditRovY &&
              kPanelFields[2].Text == &TPanelState::EditRovZ);

std::string FormulaWords(int Formula, const TPanelState& Panel, const TFieldWords& Words) {
  const TPanelField& field = kPanelFields[Formula];
  const std::string key = field.Key;
  std::string words = key;
  words += "(r,s)= ";
  words += Panel.*field.Text;
  const std::string source = Words.FormulaSource ? Words.FormulaSource(key) : std::string();
  if (!source.empty()) {
    words += " (";
    words += source;
    words += ")";
  }
  return words;
}

std::string FieldList(const TFaultPlace& Place, const TFieldWords& Words) {
  std::string words;
  for (const std::string& key : Place.Fields) {
    if (!words.empty()) words += ", ";
    words += Words.FieldName ? Words.FieldName(key) : key;
  }
  return words;
}

}  // namespace

std::string FaultText(const EFloatError& Fault, const TPanelState& Panel,
                      const TFieldWords& Words) {
  std::string report = Fault.what();
  const TFaultPlace* place = Fault.Place();
  if (place == nullptr) return report;
  if (!place->Fields.empty()) {
    // "... change the r limits (--r1, --r2)."
    const bool sentence = !report.empty() && report.back() == '.';
    if (sentence) report.pop_back();
    report += " (";
    report += FieldList(*place, Words);
    report += sentence ? ")." : ")";
    return report;
  }
  // Appended piece by piece: GCC 12 takes "literal" + string for an
  // overlapping copy (a false -Wrestrict).
  report += ", ";
  report += place->Stage;
  if (place->Formula >= 0 && place->Formula < 3) {
    report += ' ';
    report += FormulaWords(place->Formula, Panel, Words);
  }
  if (place->AtPoint) {
    report += " at r = ";
    report += Shortest(place->R);
    report += ", s = ";
    report += Shortest(place->S);
  }
  return report;
}

}  // namespace veltrane
