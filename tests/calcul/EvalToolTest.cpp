// veltrane-eval run as a process: its output lines, standard-input mode and
// exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "calcul/CalculForm.h"
#include "support/RunCommand.h"

namespace {

using TRun = veltrane::testing::TCommandRun;

// Runs a shell command line in which "EVAL" stands for the tool's path.
TRun RunTool(const std::string& CommandLine) {
  std::string command = CommandLine;
  const std::string tool = "'" VELTRANE_EVAL_PATH "'";
  for (size_t at = command.find("EVAL"); at != std::string::npos; at = command.find("EVAL")) {
    command.replace(at, 4, tool);
  }
  return veltrane::testing::RunCommand(command);
}

TEST(EvalToolTest, PrintsValueAndMessageOrFaultPerFormula) {
  const TRun run = RunTool("EVAL -r 0.5 -s 0.25 'sin(r)^2' 's+r' 'fa(0)' '0^(-1)' 'r+s'");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Output,
            "0.24740395925452294\t\n"
            "9.9999999999999993e-41\t\n"
            "1e+20\tNepřípustný argument faktoriálu\n"
            "fault\tFloating point division by zero\n"
            "0.75\t\n");
}

TEST(EvalToolTest, OptionValuesAreReadLikeThePanelsNumbers) {
  const struct {
    const char* Args;
    const char* Output;
  } cases[] = {
      {"-r -3.14 r", "-3.1400000000000001\t\n"},
      {"-r=-3.14 r", "-3.1400000000000001\t\n"},
      {"-s ' 2.5e1' s", "25\t\n"},
      {"-r 1.5x r", "15\t\n"},  // invalid text is worth its digits
      {"-r abc r", "0\t\n"},
      {"r s x", "0\t\n0\t\n0\t\n"},  // the defaults
      {"-- -2^2", "-4\t\n"},
      // "ě" is no code; "π" is not in the code page and becomes a stray "?".
      {"'Děleni' 'π'", "1e+20\tZáporný argument logaritmu\n9.9999999999999995e-21\t\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    const TRun run = RunTool(std::string("EVAL ") + c.Args);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, c.Output);
  }
}

TEST(EvalToolTest, ReadsOneFormulaPerLineFromStandardInput) {
  const TRun run = RunTool("printf 'r*2\\n\\nr + s\\n1/0\\npi' | EVAL -r 2");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Output,
            "4\t\n"
            "9.9999999999999995e-21\t\n"
            "1e+20\tChybná syntaxe výrazu\n"
            "1e+20\tDěleni nulou\n"
            "3.1415926535897931\t\n");
}

TEST(EvalToolTest, BadCommandLinesExitWithTwoAndUsageOnStandardError) {
  // The shell is sh: bytes that are not UTF-8 come from printf.
  const char* commands[] = {"EVAL -q r",     "EVAL -r",         "EVAL r -s",
                            "EVAL -rx r",    "EVAL -r 1e999 r", "EVAL --r 1 r",
                            "EVAL --help=x", "EVAL -s= -q r",   "EVAL \"$(printf '%s\\377' -)\" r"};
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    const TRun quiet = RunTool(std::string(command) + " 2>/dev/null");
    EXPECT_EQ(quiet.Status, 2);
    EXPECT_EQ(quiet.Output, "");
    const TRun withErrors = RunTool(std::string(command) + " 2>&1");
    EXPECT_NE(withErrors.Output.find("veltrane-eval:"), std::string::npos);
  }
}

// Bytes that are not UTF-8, in a formula, a value or a line of input, are
// read like any other stray text: a value or an error line, never a crash.
TEST(EvalToolTest, BytesThatAreNotUtf8AreReadAsStrayText) {
  const TRun arguments =
      RunTool("EVAL -r \"$(printf '\\377')\" r \"$(printf 'r\\200s')\" \"$(printf '\\303')\"");
  EXPECT_EQ(arguments.Status, 0);
  EXPECT_EQ(arguments.Output,
            "0\t\n"
            "1e+20\tChybná syntaxe výrazu\n"
            "9.9999999999999995e-21\t\n");  // one stray character
  const TRun input = RunTool("printf 'r\\377\\n\\000r\\n(((((\\n' | EVAL -r 2");
  EXPECT_EQ(input.Status, 0);
  EXPECT_EQ(input.Output,
            "1e+20\tChybná syntaxe výrazu\n"
            "1e+20\tChybná syntaxe výrazu\n"
            "1e+20\tChybná syntaxe výrazu\n");
}

// A line longer than any formula is refused after its first bytes, without
// being kept: under a memory limit far below its length the tool still
// answers every line, in order, and exits with 0.
TEST(EvalToolTest, ALineOfAnyLengthIsRefusedUnkeptAndTheOthersAnswered) {
#ifdef __SANITIZE_ADDRESS__
  // AddressSanitizer reserves far more address space than the limit.
  const std::string limit;
#else
  const std::string limit = "ulimit -v 100000; ";
#endif
  const TRun run = RunTool(
      "{ echo 1+1; head -c 200000000 /dev/zero; echo; printf '%05000d\\n' 0;"
      " echo 2+2; } | (" +
      limit + "EVAL)");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Output,
            "2\t\n"
            "fault\tA line of more than 16384 bytes is refused: a formula may hold at most 4096 "
            "characters.\n"
            "fault\tA formula of 5000 characters is refused: a formula may hold at most 4096 "
            "characters.\n"
            "4\t\n");
}

TEST(EvalToolTest, ResultsThatCannotBeWrittenExitWithOne) {
  for (const char* command : {"EVAL r 2>&1 >/dev/full", "echo r | EVAL 2>&1 >/dev/full"}) {
    SCOPED_TRACE(command);
    const TRun run = RunTool(command);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Output.find("veltrane-eval: cannot write the results"), std::string::npos)
        << run.Output;
  }
}

// --explain prints each formula as given, its read-back and its warnings,
// from the arguments and from standard input alike, in UTF-8.
TEST(EvalToolTest, ExplainPrintsEachFormulasReadBackAndWarnings) {
  const std::string expected =
      "sin(r)^2\n"
      "  read as: sin(r^2)\n"
      "  warning: In \"sin(r)^2\", sin takes the whole power \"(r)^2\": ^ binds before a "
      "function word.\n"
      "2*sin(r)*(4+2*cos(s))\n"
      "  read as: 2*sin(r)*(4+2*cos(s))\n"
      "2r\n"
      "  read as: 2\n"
      "  warning: \"2r\" is read as the number 2: a number runs on through the letters and "
      "digits after it and keeps only the digits before the first one that does not belong; "
      "write * between a number and a letter.\n"
      "  warning: It reads neither r nor s, so it has the same value at every r and s.\n"
      "r/(1\n"
      "  read as: ))\n"
      "  warning: Wrapped in parentheses and read, it comes down to \"(r/1\", whose "
      "parentheses do not pair up: unless a step stops it first, it gives 1e20 and "
      "\"Chybná syntaxe výrazu\".\n";
  const TRun arguments =
      RunTool("EVAL -r 0.5 --explain 'sin(r)^2' '2*sin(r)*(4+2*cos(s))' 2r 'r/(1'");
  EXPECT_EQ(arguments.Status, 0);
  EXPECT_EQ(arguments.Output, expected);
  const TRun input =
      RunTool("printf 'sin(r)^2\\n2*sin(r)*(4+2*cos(s))\\n2r\\nr/(1' | EVAL --explain");
  EXPECT_EQ(input.Status, 0);
  EXPECT_EQ(input.Output, expected);
}

TEST(EvalToolTest, HelpExplainsTheLanguageAndExitsWithZero) {
  const TRun run = RunTool("EVAL --help r");
  EXPECT_EQ(run.Status, 0);
  EXPECT_NE(run.Output.find("Usage: veltrane-eval"), std::string::npos);
  EXPECT_NE(run.Output.find("arcsin"), std::string::npos);
  EXPECT_NE(run.Output.find(std::to_string(veltrane::kMaxFormulaLength) + " characters"),
            std::string::npos);
  EXPECT_EQ(run.Output.find("\t"), std::string::npos);  // no formula was evaluated
}

}  // namespace
