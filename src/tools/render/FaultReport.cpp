#include "tools/render/FaultReport.h"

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

// Where a field's text came from: "--z", "\"z\" in FILE", or the default.
std::string SourceOf(const std::string& Key, const TRenderOptions& Options) {
  const auto source = Options.FieldSources.find(Key);
  return source == Options.FieldSources.end() ? "the default" : source->second;
}

// The panel's fields begin with the three formulas, x, y and z, in the
// order of a fault's Formula.
static_assert(kPanelFields[0].Text == &TPanelState::EditRovX &&
              kPanelFields[1].Text == &TPanelState::EditRovY &&
              kPanelFields[2].Text == &TPanelState::EditRovZ);

std::string FormulaWords(int Formula, const TRenderOptions& Options) {
  const TPanelField& field = kPanelFields[Formula];
  const std::string key = field.Key;
  std::string words = key;
  words += "(r,s)= ";
  words += Options.Panel.*field.Text;
  words += " (";
  words += SourceOf(key, Options);
  words += ")";
  return words;
}

std::string FieldWords(const TFaultPlace& Place, const TRenderOptions& Options) {
  std::string words;
  for (const std::string& key : Place.Fields) {
    if (!words.empty()) words += ", ";
    words += SourceOf(key, Options);
  }
  return words;
}

}  // namespace

std::string FaultReport(const EFloatError& Fault, const TRenderOptions& Options) {
  std::string report = Fault.what();
  const TFaultPlace* place = Fault.Place();
  if (place == nullptr) return report;
  if (!place->Fields.empty()) {
    // "... change the r limits (--r1, --r2)."
    const bool sentence = !report.empty() && report.back() == '.';
    if (sentence) report.pop_back();
    report += " (";
    report += FieldWords(*place, Options);
    report += sentence ? ")." : ")";
    return report;
  }
  // Appended piece by piece: GCC 12 takes "literal" + string for an
  // overlapping copy (a false -Wrestrict).
  report += ", ";
  report += place->Stage;
  if (place->Formula >= 0 && place->Formula < 3) {
    report += ' ';
    report += FormulaWords(place->Formula, Options);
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
