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

const std::string kHead = R"({"format": "veltrane-panel", "version": 1)";

// A file of the given members after the format and the version.
std::string FileWith(const std::string& Members) {
  return kHead + (Members.empty() ? "" : ", " + Members) + "}";
}

TEST(PanelFile, FieldsNotInTheFileKeepTheirInitialTexts) {
  const TPanelFile File = ParsePanelFile(FileWith(R"("z": "r*s", "t": "0.5")"), "a.veltrane");
  TPanelState Expected;
  Expected.EditRovZ = "r*s";
  Expected.T = "0.5";
  EXPECT_TRUE(SameTexts(File.Panel, Expected));
  EXPECT_EQ(File.Occlusion, TOcclusion::Painter);
  EXPECT_EQ(File.Title, "");
  EXPECT_TRUE(File.Warnings.empty());
}

// The occlusion is written by its name, as the option spells it, and read
// back; a file names either mode, and one without it asks for the painter's.
TEST(PanelFile, TheOcclusionGoesByItsName) {
  const struct {
    TOcclusion Occlusion;
    const char* Member;
  } Cases[] = {{TOcclusion::Painter, R"("occlusion": "painter")"},
               {TOcclusion::Exact, R"("occlusion": "exact")"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Member);
    const std::string Text = FormatPanelFile(TPanelState{}, "", Case.Occlusion);
    EXPECT_NE(Text.find(std::string("\n  ") + Case.Member + "\n"), std::string::npos) << Text;
    EXPECT_EQ(ParsePanelFile(Text, "a.veltrane").Occlusion, Case.Occlusion);
    const TPanelFile File = ParsePanelFile(FileWith(Case.Member), "a.veltrane");
    EXPECT_EQ(File.Occlusion, Case.Occlusion);
    EXPECT_TRUE(SameTexts(File.Panel, TPanelState{}));
    EXPECT_TRUE(File.Warnings.empty());
  }
}

TEST(PanelFile, EveryKeyReachesItsOwnField) {
  std::string Members;
  for (const TPanelField& Field : kPanelFields)
    Members +=
        std::string(Members.empty() ? "" : ", ") + "\"" + Field.Key + "\": \"<" + Field.Key + ">\"";
  const TPanelFile File = ParsePanelFile(FileWith(Members), "a.veltrane");
  for (const TPanelField& Field : kPanelFields)
    EXPECT_EQ(File.Panel.*Field.Text, std::string("<") + Field.Key + ">");
}

TEST(PanelFile, UnknownKeysAreIgnoredWithAWarningEach) {
  const TPanelFile File = ParsePanelFile(
      FileWith(R"("colour": {"deep": [1, 2]}, "x": "r", "zoom": 3, "X": "s")"), "a.veltrane");
  EXPECT_EQ(File.Panel.EditRovX, "r");
  const std::vector<std::string> Expected = {
      "\"a.veltrane\": the unknown key \"colour\" is ignored",
      "\"a.veltrane\": the unknown key \"zoom\" is ignored",
      "\"a.veltrane\": the unknown key \"X\" is ignored",
  };
  EXPECT_EQ(File.Warnings, Expected);
}

// Any text a control can hold: every character of UTF-8, quotes and
// backslashes, control characters, a NUL, blanks at either end.
TEST(PanelFile, AnyTextSurvivesARoundTrip) {
  TPanelState Panel;
  Panel.EditRovX = "2*\xC5\x99+\"quoted\"\\back";  // ř
  Panel.EditRovY = std::string("tab\there, line\nbreak, nul\0end", 29);
  Panel.EditRovZ = "  sin(r)  ";
  Panel.EditR1 = "\xF0\x9F\x8C\x80 \xE2\x80\xA8 \x7F";  // an emoji, U+2028, DEL
  Panel.EditD = "";
  Panel.T = "0.25";
  const std::string Title =
      "M\xC3\xB6"
      "bius \"strip\" / \\ \x01";
  const TPanelFile File = ParsePanelFile(FormatPanelFile(Panel, Title), "a.veltrane");
  EXPECT_TRUE(SameTexts(File.Panel, Panel));
  EXPECT_EQ(File.Title, Title);
  EXPECT_TRUE(File.Warnings.empty());
}

TEST(PanelFile, AWrittenFileIsReadableJsonWithEveryField) {
  const std::string Text = FormatPanelFile(TPanelState{}, "");
  EXPECT_EQ(Text.substr(0, 48), "{\n  \"format\": \"veltrane-panel\",\n  \"version\": 1,\n");
  EXPECT_EQ(Text.find("title"), std::string::npos);  // only when there is one
  for (const TPanelField& Field : kPanelFields)
    EXPECT_NE(Text.find(std::string("\n  \"") + Field.Key + "\": \""), std::string::npos)
        << Field.Key;
  EXPECT_EQ(Text.back(), '\n');
}

TEST(PanelFile, APanelThatCouldNotBeReadBackIsNotWritten) {
  TPanelState NotUtf8;
  NotUtf8.EditRovX = "2*\xF8";  // Windows-1250, not UTF-8
  EXPECT_THROW(FormatPanelFile(NotUtf8, ""), EPanelFileError);
  EXPECT_THROW(FormatPanelFile(TPanelState{}, "\xC5"), EPanelFileError);
  TPanelState Long;
  Long.EditRovX = Long.EditRovY = Long.EditRovZ = std::string(30000, 'r');
  EXPECT_THROW(FormatPanelFile(Long, ""), EPanelFileError);
}

// The largest file read is exactly kMaxPanelFileBytes long.
TEST(PanelFile, SixtyFourKilobytesAreTheLimit) {
  const size_t Base = FormatPanelFile(TPanelState{}, "t").size() - 1;
  const std::string Title(kMaxPanelFileBytes - Base, 'a');
  const std::string Largest = FormatPanelFile(TPanelState{}, Title);
  ASSERT_EQ(Largest.size(), kMaxPanelFileBytes);
  EXPECT_EQ(ParsePanelFile(Largest, "a").Title, Title);
  EXPECT_THROW(FormatPanelFile(TPanelState{}, Title + "a"), EPanelFileError);
  EXPECT_THROW(ParsePanelFile(Largest + " ", "a"), EPanelFileError);
}

struct TBadFile {
  const char* Name;
  std::string Bytes;
  const char* Message;  // after the quoted file name
};

std::string Truncated() {
  const std::string Whole = FormatPanelFile(TPanelState{}, "Torus");
  return Whole.substr(0, Whole.size() / 2);
}

TEST(PanelFile, ABadFileIsRefusedWithAMessageNamingThePlace) {
  const TBadFile Cases[] = {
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
      {"a later version", R"({"format": "veltrane-panel", "version": 2})",
       "\"version\" is the number 2: this Veltrane reads version 1 only"},
      {"version as a text", R"({"format": "veltrane-panel", "version": "1"})",
       "\"version\" is the text \"1\": this Veltrane reads version 1 only"},
      {"version as a fraction", R"({"format": "veltrane-panel", "version": 1.0})",
       "\"version\" is the number 1.0: this Veltrane reads version 1 only"},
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
  for (const TBadFile& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    try {
      ParsePanelFile(Case.Bytes, "dir/bad.veltrane");
      ADD_FAILURE() << "not refused";
    } catch (const EPanelFileError& Error) {
      const std::string Expected = std::string("\"dir/bad.veltrane\": ") + Case.Message;
      EXPECT_EQ(std::string(Error.what()).substr(0, Expected.size()), Expected) << Error.what();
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
      {"a later version", "{\"format\": \"veltrane-panel\",\n\"version\": 2}",
       "this Veltrane reads version 1 only (line 2, column 12)"},
      {"another format", "{\"version\": 1,\n \"format\": \"ppm\"}",
       "not \"veltrane-panel\": not a panel file (line 2, column 12)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      ParsePanelFile(c.Bytes, "bad.veltrane");
      ADD_FAILURE() << "not refused";
    } catch (const EPanelFileError& error) {
      EXPECT_TRUE(std::string(error.what()).ends_with(c.Ending)) << error.what();
    }
  }
}

class PanelFilePath : public ::testing::Test {
 protected:
  void SetUp() override {
    char Template[] = "/tmp/veltrane-panel-file-test.XXXXXX";
    ASSERT_NE(mkdtemp(Template), nullptr);
    Dir = Template;
  }
  void TearDown() override {
    fs::permissions(Dir, fs::perms::owner_all);
    fs::remove_all(Dir);
  }
  std::string Write(const std::string& Name, const std::string& Bytes) {
    const std::string Path = (Dir / Name).string();
    std::ofstream(Path, std::ios::binary) << Bytes;
    return Path;
  }

  fs::path Dir;
};

TEST_F(PanelFilePath, AFileOnDiskIsReadWhole) {
  TPanelState Panel;
  Panel.EditRovX = "r";
  const std::string Path = Write("a.veltrane", FormatPanelFile(Panel, "A"));
  const TPanelFile File = ReadPanelFile(Path);
  EXPECT_EQ(File.Panel.EditRovX, "r");
  EXPECT_EQ(File.Title, "A");
}

// Paths that lead to no panel file: each is refused with the path and why.
TEST_F(PanelFilePath, APathWithoutAPanelFileIsRefused) {
  const std::string Locked = Write("locked.veltrane", FileWith(""));
  fs::permissions(Locked, fs::perms::none);
  const std::string Fifo = (Dir / "fifo.veltrane").string();
  ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
  const struct {
    std::string Path;
    std::string Message;
    bool AsRootToo;
  } Cases[] = {
      {Dir.string(), "cannot open \"" + Dir.string() + "\": it is a folder, not a panel file",
       true},
      {(Dir / "missing.veltrane").string(),
       "cannot open \"" + (Dir / "missing.veltrane").string() + "\": No such file or directory",
       true},
      {(Dir / "missing" / "a.veltrane").string(), "No such file or directory", true},
      {Locked, "cannot open \"" + Locked + "\": Permission denied", false},
      // Opened, but every read fails: unreadable even to the superuser.
      {"/proc/self/mem", "cannot open \"/proc/self/mem\": Input/output error", true},
      {Fifo, "cannot open \"" + Fifo + "\": it is not a regular file", true},
      {Write("huge.veltrane", std::string(1 << 20, ' ')),
       "larger than 64 KB, too large for a panel file", true},
  };
  const bool Root = geteuid() == 0;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Path);
    if (Root && !Case.AsRootToo) continue;  // the superuser reads a locked file
    try {
      ReadPanelFile(Case.Path);
      ADD_FAILURE() << "not refused";
    } catch (const EPanelFileError& Error) {
      EXPECT_NE(std::string(Error.what()).find(Case.Message), std::string::npos) << Error.what();
    }
  }
}

}  // namespace
}  // namespace veltrane
