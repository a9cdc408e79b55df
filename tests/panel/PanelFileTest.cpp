// Panel files: what a file gives, what is refused and with which message, and
// texts that survive a round trip through a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "panel/PanelFields.h"
#include "panel/PanelFile.h"

namespace veltrane {
namespace {

namespace fs = std::filesystem;

// Left without its closing brace so that FileWith can append members. Its length of 41 characters
// enters the columns expected below: after the brace and a blank, the text after the object starts
// at column 44.
const std::string kHead = R"({"format": "veltrane-panel", "version": 1)";

// A file of the given members after the format and the version.
std::string FileWith(const std::string& Members) {
  // The comma goes in only with members, because JSON allows none before a closing brace. The
  // members are not checked, so a test can pass in a repeated key or a value of the wrong type.
  return kHead + (Members.empty() ? "" : ", " + Members) + "}";
}

TEST(PanelFile, FieldsNotInTheFileKeepTheirInitialTexts) {
  const TPanelFile file = ParsePanelFile(FileWith(R"("z": "r*s", "t": "0.5")"), "a.veltrane");
  // The expected panel starts from the initial texts and changes just the two fields given, so the
  // comparison also catches any other field that was disturbed.
  TPanelState expected;
  expected.EditRovZ = "r*s";
  expected.T = "0.5";
  EXPECT_TRUE(SameTexts(file.Panel, expected));
  EXPECT_EQ(file.Occlusion, TOcclusion::Painter);
  EXPECT_EQ(file.Title, "");
  EXPECT_TRUE(file.Warnings.empty());
}

// The occlusion is written by its name, as the option spells it, and read
// back; a file names either mode, and one without it asks for the painter's.
TEST(PanelFile, TheOcclusionGoesByItsName) {
  const struct {
    TOcclusion Occlusion;
    const char* Member;
  } cases[] = {{TOcclusion::Painter, R"("occlusion": "painter")"},
               {TOcclusion::Exact, R"("occlusion": "exact")"}};
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Member);
    const std::string text = FormatPanelFile(TPanelState{}, "", testCase.Occlusion);
    // The line break straight after the member, with no comma, also requires the occlusion to be
    // the last member of this file.
    EXPECT_NE(text.find(std::string("\n  ") + testCase.Member + "\n"), std::string::npos) << text;
    EXPECT_EQ(ParsePanelFile(text, "a.veltrane").Occlusion, testCase.Occlusion);
    const TPanelFile file = ParsePanelFile(FileWith(testCase.Member), "a.veltrane");
    EXPECT_EQ(file.Occlusion, testCase.Occlusion);
    EXPECT_TRUE(SameTexts(file.Panel, TPanelState{}));
    EXPECT_TRUE(file.Warnings.empty());
  }
}

TEST(PanelFile, EveryKeyReachesItsOwnField) {
  std::string members;
  // Each field's text is its own key in angle brackets, such as "<r1>" for r1, so two keys that
  // are swapped or lead to one field show up as a wrong text.
  for (const TPanelField& field : kPanelFields)
    members +=
        std::string(members.empty() ? "" : ", ") + "\"" + field.Key + "\": \"<" + field.Key + ">\"";
  const TPanelFile file = ParsePanelFile(FileWith(members), "a.veltrane");
  for (const TPanelField& field : kPanelFields)
    EXPECT_EQ(file.Panel.*field.Text, std::string("<") + field.Key + ">");
}

TEST(PanelFile, UnknownKeysAreIgnoredWithAWarningEach) {
  // The nested object is skipped whole, with one warning for "colour" and none for "deep". Keys
  // are case-sensitive: "X" is unknown and leaves the text that "x" gave. The warnings come in the
  // order of the file.
  const TPanelFile file = ParsePanelFile(
      FileWith(R"("colour": {"deep": [1, 2]}, "x": "r", "zoom": 3, "X": "s")"), "a.veltrane");
  EXPECT_EQ(file.Panel.EditRovX, "r");
  const std::vector<std::string> expected = {
      "\"a.veltrane\": the unknown key \"colour\" is ignored",
      "\"a.veltrane\": the unknown key \"zoom\" is ignored",
      "\"a.veltrane\": the unknown key \"X\" is ignored",
  };
  EXPECT_EQ(file.Warnings, expected);
}

// Any text a control can hold: every character of UTF-8, quotes and
// backslashes, control characters, a NUL, blanks at either end.
TEST(PanelFile, AnyTextSurvivesARoundTrip) {
  TPanelState panel;
  panel.EditRovX = "2*\xC5\x99+\"quoted\"\\back";  // ř
  // The length is given because a string built from the literal alone would end at the NUL; the 29
  // bytes are 25 before it, the NUL itself and the three of "end".
  panel.EditRovY = std::string("tab\there, line\nbreak, nul\0end", 29);
  panel.EditRovZ = "  sin(r)  ";
  panel.EditR1 = "\xF0\x9F\x8C\x80 \xE2\x80\xA8 \x7F";  // an emoji, U+2028, DEL
  // An empty text has to be written as one: a key left out would bring back the field's initial
  // text on reading.
  panel.EditD = "";
  panel.T = "0.25";
  // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
  // follows, and the b of "bius" is one.
  const std::string title =
      "M\xC3\xB6"
      "bius \"strip\" / \\ \x01";
  const TPanelFile file = ParsePanelFile(FormatPanelFile(panel, title), "a.veltrane");
  EXPECT_TRUE(SameTexts(file.Panel, panel));
  EXPECT_EQ(file.Title, title);
  EXPECT_TRUE(file.Warnings.empty());
}

TEST(PanelFile, AWrittenFileIsReadableJsonWithEveryField) {
  const std::string text = FormatPanelFile(TPanelState{}, "");
  // The first 48 characters are the brace's line (2), the format's line (30) and the version's
  // line (16), line breaks included. This fixes the order of the members and the indent of two
  // blanks.
  EXPECT_EQ(text.substr(0, 48), "{\n  \"format\": \"veltrane-panel\",\n  \"version\": 1,\n");
  EXPECT_EQ(text.find("title"), std::string::npos);  // only when there is one
  for (const TPanelField& field : kPanelFields)
    EXPECT_NE(text.find(std::string("\n  \"") + field.Key + "\": \""), std::string::npos)
        << field.Key;
  EXPECT_EQ(text.back(), '\n');
}

TEST(PanelFile, APanelThatCouldNotBeReadBackIsNotWritten) {
  TPanelState notUtf8;
  notUtf8.EditRovX = "2*\xF8";  // Windows-1250, not UTF-8
  EXPECT_THROW(FormatPanelFile(notUtf8, ""), EPanelFileError);
  // 0xC5 opens a two-byte character whose second byte is missing, so the title is checked for
  // UTF-8 as the fields are.
  EXPECT_THROW(FormatPanelFile(TPanelState{}, "\xC5"), EPanelFileError);
  TPanelState longTexts;
  // Each text is below the limit by itself; the three together, 90,000 bytes, are above it, so it
  // is the whole file that is measured.
  longTexts.EditRovX = longTexts.EditRovY = longTexts.EditRovZ = std::string(30000, 'r');
  EXPECT_THROW(FormatPanelFile(longTexts, ""), EPanelFileError);
}

// The largest file read is exactly kMaxPanelFileBytes long.
TEST(PanelFile, SixtyFourKilobytesAreTheLimit) {
  // The size of a file with an empty title cannot serve as the base, because then the title member
  // is not written at all. A title of one letter, less that letter, gives the size of everything
  // around the title. Each 'a' then adds exactly one byte, as it needs no escape.
  const size_t base = FormatPanelFile(TPanelState{}, "t").size() - 1;
  const std::string title(kMaxPanelFileBytes - base, 'a');
  const std::string largest = FormatPanelFile(TPanelState{}, title);
  ASSERT_EQ(largest.size(), kMaxPanelFileBytes);
  EXPECT_EQ(ParsePanelFile(largest, "a").Title, title);
  EXPECT_THROW(FormatPanelFile(TPanelState{}, title + "a"), EPanelFileError);
  // A blank after the object is valid JSON, so the size alone can be the reason for this refusal.
  EXPECT_THROW(ParsePanelFile(largest + " ", "a"), EPanelFileError);
}

// A file's bytes and the start of the message that refuses it. The bytes are a std::string because
// some cases contain NULs.
struct TBadFile {
  const char* Name;
  std::string Bytes;
  const char* Message;  // after the quoted file name
};

// Half of a written file, cut in the middle of its members. The line and column expected for it
// below depend on the written keys and initial texts, so a change to either moves them.
std::string Truncated() {
  const std::string whole = FormatPanelFile(TPanelState{}, "Torus");
  return whole.substr(0, whole.size() / 2);
}

TEST(PanelFile, ABadFileIsRefusedWithAMessageNamingThePlace) {
  // Several cases stand at a boundary between rules. The huge file is valid JSON, so only its size
  // can refuse it. 1e400 is refused although its key is unknown, since the whole text has to parse
  // before any key is ignored. Version 1.0 is refused although it equals 1, because the version
  // must be a whole number. The literals with NULs give their lengths, 16 and 6, for the same
  // reason as in the round trip above.
  const TBadFile cases[] = {
      {"empty", "", "the file is empty, not a panel file"},
      {"blank", " \n", "not JSON at line 2, column 1: syntax error while parsing value"},
      {"truncated", Truncated(),
       "not JSON at line 10, column 21: syntax error while parsing value"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       "not JSON at line 1, column 1: syntax error while parsing value - invalid literal; last "
       "read: '?'"},
      {"huge", FileWith("\"title\": \"" + std::string(kMaxPanelFileBytes, 'a') + "\""),
       "larger than 64 KB, too large for a panel file"},
      {"duplicated key", FileWith(R"("x": "r", "y": "s", "x": "0")"),
       "the key \"x\" is given twice"},
      {"duplicated format", FileWith(R"("format": "veltrane-panel")"),
       "the key \"format\" is given twice"},
      {"Latin-1, not UTF-8",
       FileWith("\"title\": \"M\xF6"
                "bius\""),
       "not JSON at line 1, column 55: syntax error while parsing value - invalid string: "
       "ill-formed UTF-8 byte"},
      {"UTF-16", std::string("\xFF\xFE{\0}\0", 6), "not JSON at line 1, column 1"},
      {"text after the object", FileWith("") + " {}",
       "not JSON at line 1, column 44: syntax error while parsing value - unexpected '{'"},
      {"a number beyond a double", FileWith(R"("zoom": 1e400)"),
       "not JSON: number overflow parsing '1e400'"},
      {"an array", "[" + FileWith("") + "]",
       "not a panel file: it holds an array, not a JSON object"},
      {"a text", "\"veltrane-panel\"",
       "not a panel file: it holds the text \"veltrane-panel\", not a JSON object"},
      {"no format", R"({"version": 1, "x": "r"})", "not a panel file: it has no \"format\""},
      {"another format", R"({"format": "ppm", "version": 1})",
       "\"format\" is the text \"ppm\", not \"veltrane-panel\": not a panel file"},
      {"format not a text", R"({"format": 1, "version": 1})",
       "\"format\" is the number 1, not \"veltrane-panel\": not a panel file"},
      {"no version", R"({"format": "veltrane-panel"})", "it has no \"version\""},
      {"a later version", R"({"format": "veltrane-panel", "version": 3})",
       "\"version\" is the number 3: this Veltrane reads versions 1 and 2 only"},
      {"version as a text", R"({"format": "veltrane-panel", "version": "1"})",
       "\"version\" is the text \"1\": this Veltrane reads versions 1 and 2 only"},
      {"version as a fraction", R"({"format": "veltrane-panel", "version": 1.0})",
       "\"version\" is the number 1.0: this Veltrane reads versions 1 and 2 only"},
      {"a number for a field", FileWith(R"("alpha": 30)"),
       "\"alpha\" holds the number 30, not a text in quotes"},
      {"null for the title", FileWith(R"("title": null)"),
       "\"title\" holds null, not a text in quotes"},
      {"an array for t", FileWith(R"("t": ["0"])"), "\"t\" holds an array, not a text in quotes"},
      {"true for a limit", FileWith(R"("r1": true)"), "\"r1\" holds true, not a text in quotes"},
      {"an object for a formula", FileWith(R"("z": {"x": "r"})"),
       "\"z\" holds an object, not a text in quotes"},
      {"another occlusion", FileWith(R"("occlusion": "z-buffer")"),
       "\"occlusion\" is \"z-buffer\", not \"painter\" or \"exact\""},
      {"the occlusion in capitals", FileWith(R"("occlusion": "Exact")"),
       "\"occlusion\" is \"Exact\", not \"painter\" or \"exact\""},
      {"an empty occlusion", FileWith(R"("occlusion": "")"),
       "\"occlusion\" is \"\", not \"painter\" or \"exact\""},
      {"true for the occlusion", FileWith(R"("occlusion": true)"),
       "\"occlusion\" holds true, not a text in quotes"},
  };
  for (const TBadFile& testCase : cases) {
    SCOPED_TRACE(testCase.Name);
    try {
      ParsePanelFile(testCase.Bytes, "dir/bad.veltrane");
      // Unlike FAIL, this does not return from the test, so the remaining cases still run.
      ADD_FAILURE() << "not refused";
    } catch (const EPanelFileError& error) {
      const std::string expected = std::string("\"dir/bad.veltrane\": ") + testCase.Message;
      // Only the start is compared, so a message may go on with the parser's details or the place
      // of the value. A message that is too short still differs, since substr then gives back less
      // than expected.
      EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected) << error.what();
    }
  }
}

// A refusal about a key that is there ends with the place of its value (of
// the key itself, for a key given twice), counted as the parser counts.
TEST(PanelFile, ARefusalOfAKeySaysItsLineAndColumn) {
  const std::string head = "{\n  \"format\": \"veltrane-panel\",\n  \"version\": 1,\n";
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Ending;
  } cases[] = {
      {"a number for a field", head + "  \"alpha\": 30\n}",
       "\"alpha\" holds the number 30, not a text in quotes (line 4, column 12)"},
      {"another occlusion", head + "  \"x\": \"r\", \"occlusion\": \"z-buffer\"\n}",
       "not \"painter\" or \"exact\" (line 4, column 26)"},
      {"a key given twice", head + "  \"x\": \"r\",\n  \"x\": \"s\"\n}",
       "the key \"x\" is given twice (line 5, column 3)"},
      {"a number beyond a double", head + "  \"x\":\n    1e400\n}",
       "not JSON: number overflow parsing '1e400' (line 5, column 5)"},
      {"a later version", "{\"format\": \"veltrane-panel\",\n\"version\": 3}",
       "this Veltrane reads versions 1 and 2 only (line 2, column 12)"},
      {"another format", "{\"version\": 1,\n \"format\": \"ppm\"}",
       "not \"veltrane-panel\": not a panel file (line 2, column 12)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      ParsePanelFile(c.Bytes, "bad.veltrane");
      ADD_FAILURE() << "not refused";
    } catch (const EPanelFileError& error) {
      // The place closes the message, so this test compares the end where the one before compares
      // the start.
      EXPECT_TRUE(std::string(error.what()).ends_with(c.Ending)) << error.what();
    }
  }
}

// Gives each test a new folder of its own under /tmp, removed with its content afterwards, so that
// file names and permissions set by one test cannot reach another.
class PanelFilePath : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so the pattern has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/veltrane-panel-file-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // remove_all has to list the folder and delete its entries, which takes the owner's rights, so
    // they are restored first.
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& Name, const std::string& Bytes) {
    const std::string path = (dir_ / Name).string();
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the path is returned. Binary mode keeps them as given.
    std::ofstream(path, std::ios::binary) << Bytes;
    return path;
  }

  fs::path dir_;
};

TEST_F(PanelFilePath, AFileOnDiskIsReadWhole) {
  TPanelState panel;
  panel.EditRovX = "r";
  const std::string path = Write("a.veltrane", FormatPanelFile(panel, "A"));
  const TPanelFile file = ReadPanelFile(path);
  EXPECT_EQ(file.Panel.EditRovX, "r");
  EXPECT_EQ(file.Title, "A");
}

// Paths that lead to no panel file: each is refused with the path and why.
TEST_F(PanelFilePath, APathWithoutAPanelFileIsRefused) {
  // The content is a valid panel file, so only the missing permission can be the reason for the
  // refusal.
  const std::string locked = Write("locked.veltrane", FileWith(""));
  fs::permissions(locked, fs::perms::none);
  // A plain open of a pipe for reading waits until a writer comes, and none does here, so a reader
  // that opened it that way would hang the test instead of failing it.
  const std::string fifo = (dir_ / "fifo.veltrane").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string Path;
    std::string Message;
    // Whether the refusal also holds for the superuser; false only for the locked file, whose
    // permission bits do not stop root.
    bool AsRootToo;
  } cases[] = {
      {dir_.string(), "cannot open \"" + dir_.string() + "\": it is a folder, not a panel file",
       true},
      {(dir_ / "missing.veltrane").string(),
       "cannot open \"" + (dir_ / "missing.veltrane").string() + "\": No such file or directory",
       true},
      {(dir_ / "missing" / "a.veltrane").string(), "No such file or directory", true},
      {locked, "cannot open \"" + locked + "\": Permission denied", false},
      // Opened, but every read fails: unreadable even to the superuser.
      {"/proc/self/mem", "cannot open \"/proc/self/mem\": Input/output error", true},
      {fifo, "cannot open \"" + fifo + "\": it is not a regular file", true},
      {Write("huge.veltrane", std::string(1 << 20, ' ')),
       "larger than 64 KB, too large for a panel file", true},
  };
  // The effective user is the one the system checks when a file is opened.
  const bool root = geteuid() == 0;
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Path);
    if (root && !testCase.AsRootToo) continue;  // the superuser reads a locked file
    try {
      ReadPanelFile(testCase.Path);
      ADD_FAILURE() << "not refused";
    } catch (const EPanelFileError& error) {
      // The message is looked for anywhere in the error, because some cases give only the reason
      // and not the path before it.
      EXPECT_NE(std::string(error.what()).find(testCase.Message), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace veltrane
