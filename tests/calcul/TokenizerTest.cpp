#include "calcul/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodedText.h"

namespace veltrane {
namespace {

using test::Coded;

struct TTokenizerCase {
  const char* Source;
  const char* Expected;  // {n} is the code byte n
};

TEST(TokenizerTest, CodesWordsByTheirLetterShortcuts) {
  const TTokenizerCase cases[] = {
      {"(2*sin(r)*(4+2*cos(s)))", "(2*{200}(R)*(4+2*{201}(S)))"},
      {"(-2^2)", "({199}2^2)"},
      {"(2*-3)", "(2*-3)"},
      {"(arcsin(x)+abs(y))", "({209}(X)+{208}(Y))"},
      {"(arccos(x)*arctan(y))", "({210}(X)*{204}(Y))"},
      {"(sqrt(r)*sqr(s))", "({207}(R)*{206}(S))"},
      {"(tan(r)+exp(1)+ln(2))", "({205}(R)+{202}(1)+{203}(2))"},
      {"(s+r)", "({206})"},
      {"(r+s)", "(R+S)"},
      {"(s*n)", "({200})"},
      {"(log(r))", "({203}G(R))"},
      {"(fact(4))", "({211}CT(4))"},
      {"(fa(4))", "({211}(4))"},
      {"(e*2)", "(E*2)"},
      {"(exp(1))", "({202}(1))"},
      {"(a)", "({208}"},
      {"(SiN(R))", "({200}(R))"},
      {"(pi-x)", "(PI-X)"},
      {"(\xE8"
       "a)",
       "(\xE8{208}"},  // accented letters are not upper-cased
      {"(sinr)", "({200}R)"},
      {"(-(-r))", "({199}({199}R))"},
  };
  for (const TTokenizerCase& c : cases) {
    SCOPED_TRACE(c.Source);
    EXPECT_EQ(CodeKeywords(c.Source), Coded(c.Expected));
  }
}

TEST(TokenizerTest, AnotherPassRunsOnlyWhenTheLastKeywordCharacterWasRewritten) {
  // The "L" deletes the second "S", which brings "N" two places after the
  // first "S". The pass ends on the unrewritten "N": no second pass.
  EXPECT_EQ(CodeKeywords("(SLSN)"), Coded("(S{203}N)"));
  // Here the pass ends on a rewritten "L", so the second pass codes the sine.
  EXPECT_EQ(CodeKeywords("(SLSNL)"), Coded("({200}{203}"));
}

// Each character of the coded text stands for the source characters it
// came from: a code for its word and the letters deleted after it, over
// both passes, so the spans cover the source in order.
TEST(TokenizerTest, SaysWhichSourceCharactersEachCodedCharacterStandsFor) {
  const struct {
    const char* Source;
    std::vector<std::string> Pieces;  // the source of each coded character
  } cases[] = {
      {"(s*r+1)", {"(", "s*r", "+", "1", ")"}},
      {"(sqrt(r))", {"(", "sqrt", "(", "r", ")", ")"}},
      {"(-ln(2))", {"(", "-", "ln", "(", "2", ")", ")"}},
      {"(a)", {"(", "a)"}},
      {"(SLSNL)", {"(", "SLSN", "L)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Source);
    const std::string source = c.Source;
    std::vector<TSourceSpan> spans;
    const std::string coded = CodeKeywords(source, spans);
    EXPECT_EQ(coded, CodeKeywords(source));
    ASSERT_EQ(spans.size(), c.Pieces.size());
    for (size_t i = 0; i < spans.size(); ++i)
      EXPECT_EQ(source.substr(spans[i].Begin, spans[i].End - spans[i].Begin), c.Pieces[i]);
  }
}

}  // namespace
}  // namespace veltrane
