/*
 * Puts a formula's trouble into one line of UTF-8 text. The evaluator's message is looked up in a
 * table while still in Windows-1250 and converted only for output, and the point's r and s and a
 * count of further points follow it. A trouble with no points gives an empty string.
 */
#include "output/FeedbackText.h"

#include <cstdio>
#include <utility>

#include "calcul/Codepage.h"
#include "calcul/Messages.h"

namespace veltrane {

namespace {

// The keys are the evaluator's own byte strings, so a lookup needs the message before Cp1250ToUtf8
// changes its accented letters.
constexpr std::pair<const char*, const char*> kGlosses[] = {
    {kMsgLogarithm, "the logarithm of a value of 1e-10 or less"},
    {kMsgTangent, "the tangent where the cosine is exactly 0"},
    {kMsgSquareRoot, "the square root of a negative value"},
    {kMsgArcSin, "the arcsine of a value beyond -1..1"},
    {kMsgArcCos, "the arccosine of a value beyond -1..1"},
    {kMsgFactorial, "the factorial of anything but a whole number from 1 to 12"},
    {kMsgDivision, "a division by a value of magnitude 1e-12 or less"},
    {kMsgSyntax, "the parentheses no longer pair up: a blank, 2*-3, ..."},
};

// Six significant digits: -3.14 for the limit -3.139999999999418.
std::string Parameter(double Value) {
  // The longest results, such as -1.23457e-308, take 13 characters and the terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", Value);
  return text;
}

}  // namespace

const char* MessageGloss(const std::string& Message) {
  for (const auto& [Czech, English] : kGlosses)
    if (Message == Czech) return English;
  return "";
}

std::string FeedbackText(const TFormulaTrouble& Trouble, TGloss Gloss) {
  if (Trouble.Points == 0) return "";
  std::string text = Cp1250ToUtf8(Trouble.Message);
  const std::string gloss = MessageGloss(Trouble.Message);
  if (!gloss.empty() && Gloss == TGloss::With) text += " (" + gloss + ")";
  text += " at r = " + Parameter(Trouble.R) + ", s = " + Parameter(Trouble.S);
  // Points counts the point named above too: 41 gives "40 other points", 2 gives "1 other point",
  // and 1 adds nothing.
  const int32_t others = Trouble.Points - 1;
  if (others > 0)
    text += ", and at " + std::to_string(others) + (others == 1 ? " other point" : " other points");
  return text;
}

}  // namespace veltrane
