// veltrane-render run as a process: its report line, its files and its exit
// statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/Plotter.h"

namespace veltrane {
namespace {

namespace fs = std::filesystem;

// Runs the renderer's executable through the shell and judges it from outside, by its exit status,
// the text on both output streams and the files it leaves. Each test works in a temporary folder
// that SetUp makes and TearDown removes; Out builds paths in it, Run quotes the arguments, runs
// the command and returns a TRun, and Listing shows what the folder holds afterwards. Run deletes
// its own capture files before it returns, so that Listing sees just what the test and the tool
// made. Pictures are compared byte for byte, with a plotter run in this process or with a second
// run of the tool.
struct TRun {
  // The exit status, or -1 when the shell did not end normally, a value that no expectation here
  // accepts.
  int Status;
  // Empty when Run sent standard output elsewhere, because there is then no capture file to read.
  std::string Out;
  std::string Err;
};

// A file that cannot be opened gives an empty string, not an error. Two missing files would
// therefore compare equal, which is why the tests assert a status of 0 before they compare
// pictures.
std::string ReadFile(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Within single quotes the shell takes each character literally, so only the quote itself needs
// care: it closes the string, adds an escaped quote and opens it again, turning it's into
// 'it'\''s'. An empty text becomes '' and still arrives as an argument, which the empty -o case
// relies on.
std::string Quote(const std::string& Text) {
  std::string quoted = "'";
  // Goes byte by byte, so that bytes that are not UTF-8 reach the tool unchanged.
  for (const char c : Text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class RenderTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the folder's real name over the X's in place.
    char pattern[] = "/tmp/veltrane-render-test.XXXXXX";
    // A fatal failure here makes GoogleTest skip the test's body. TearDown still runs, with dir_
    // empty, and then has nothing to remove.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // StdoutTo: where standard output goes instead of being kept (/dev/full).
  TRun Run(const std::vector<std::string>& Arguments, const std::string& StdoutTo = "") {
    std::string command = Quote(VELTRANE_RENDER_EXE);
    for (const auto& a : Arguments) {
      command += ' ';
      command += Quote(a);
    }
    command += " >";
    // With StdoutTo set, no stdout file is made in the folder, and the result's Out stays empty.
    command += Quote(StdoutTo.empty() ? (dir_ / "stdout").string() : StdoutTo);
    command += " 2>";
    command += Quote(dir_ / "stderr");
    // std::system returns a wait status, not the exit code, so the macros below have to take it
    // apart.
    const int raw = std::system(command.c_str());
    TRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir_ / "stdout"),
                ReadFile(dir_ / "stderr")};
    // The captures must go before Listing is called, or they would count as files the tool left.
    // Removing one that was never made, as with a redirected standard output, just returns false.
    fs::remove(dir_ / "stdout");
    fs::remove(dir_ / "stderr");
    return result;
  }

  // Builds the path and creates nothing. The text is kept as given, so the slash at the end of
  // "folder/" reaches the tool.
  std::string Out(const std::string& Name) const { return (dir_ / Name).string(); }

  // What the test folder holds, every name below it, sorted.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    // The iterator does not descend into linked folders and gives no fixed order, hence the sort.
    // The relative path is worked out from the text alone, without following links, so link.png is
    // listed under its own name and not its target's.
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
      names.push_back(entry.path().lexically_relative(dir_).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Absolute, since the pattern starts with /tmp, so the paths from Out do not depend on the
  // tool's working folder.
  fs::path dir_;
};

TEST_F(RenderTool, RendersTheDefaultsAndReportsTheCounts) {
  const TRun r = Run({"-o", Out("surface.png")});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // regex_match must cover the whole output, so a second line or stray text fails. The 1722 facets
  // are the 21 of the strip plus 81 rows of 21 cells; only the time may vary.
  EXPECT_TRUE(std::regex_match(r.Out, std::regex("facets=1722 repaints=1 bands=81 ms=[0-9]+\n")))
      << r.Out;
  const std::string png = ReadFile(Out("surface.png"));
  // Fatal, because substr throws when it starts beyond the end. The 24 bytes are the 8 of the
  // signature, 4 of chunk length, 4 of chunk type, and 4 each for width and height.
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // PNG stores its sizes with the high byte first: 0x0258 is 2 * 256 + 88 = 600. The explicit
  // length of 8 is needed because the text starts with a zero byte, where a plain C string would
  // end.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x58\0\0\x02\x58", 8));  // 600 x 600
}

TEST_F(RenderTool, WritesExactlyThePictureOfThePlotter) {
  // Uses both ways of giving a value, --x=r and --y s, and negative values in each, which must not
  // be taken for options.
  const TRun r = Run({"--x=r", "--y", "s", "--alpha", "40", "--r1=-1", "--r2", "1", "--s1", "-2",
                      "--s2", "2", "-o", Out("surface.ppm")});
  ASSERT_EQ(r.Status, 0) << r.Err;

  // The reference picture needs the same fields as the command line above; a change to one has to
  // be made in the other. Fields set in neither, such as the z formula, keep their defaults in
  // both.
  TPanelState panel;
  panel.EditRovX = "r";
  panel.EditRovY = "s";
  panel.SpinEditAlfa = "40";
  panel.EditR1 = "-1";
  panel.EditR2 = "1";
  panel.EditS1 = "-2";
  panel.EditS2 = "2";
  TPlotter plotter;
  TNullHost host;
  plotter.Plocha(panel, host);

  const std::string ppm = ReadFile(Out("surface.ppm"));
  const std::string header = "P6\n600 600\n255\n";
  ASSERT_EQ(ppm.substr(0, header.size()), header);
  // Fatal, because the loop below indexes the bytes without a check.
  ASSERT_EQ(ppm.size(), header.size() + 600 * 600 * 3);
  // Counts the differences and expects none at the end, so a wrong picture gives one failure and
  // not up to 360000.
  int different = 0;
  for (int y = 0; y < 600; ++y) {
    const uint8_t* row = plotter.Draw3D.ScanLine(y);
    for (int x = 0; x < 600; ++x) {
      // PPM rows follow each other without padding: with the 15 bytes of header, pixel (0, 1)
      // starts at 15 + 600 * 3 = 1815.
      const size_t at = header.size() + (static_cast<size_t>(y) * 600 + x) * 3;
      // The scan line holds blue, green, red while PPM wants red first, hence the offsets 2, 1, 0.
      // The casts matter where char is signed: a byte of 255 would otherwise read as -1 and never
      // match.
      different += static_cast<uint8_t>(ppm[at]) != row[3 * x + 2] ||
                   static_cast<uint8_t>(ppm[at + 1]) != row[3 * x + 1] ||
                   static_cast<uint8_t>(ppm[at + 2]) != row[3 * x];
    }
  }
  EXPECT_EQ(different, 0);
}

TEST_F(RenderTool, ProgressiveWritesAFramePerRepaint) {
  const TRun r = Run({"--progressive", "--frames", Out("frames"), "-o", Out("surface.bmp")});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // The 81 repaints have to agree with the 81 frame files counted below, numbered 0001 to 0081
  // without a gap at either end.
  EXPECT_TRUE(std::regex_match(r.Out, std::regex("facets=3381 repaints=81 bands=161 ms=[0-9]+\n")))
      << r.Out;
  EXPECT_EQ(ReadFile(Out("surface.bmp")).substr(0, 2), "BM");
  int frames = 0;
  for (const auto& entry : fs::directory_iterator(Out("frames")))
    frames += entry.is_regular_file();
  EXPECT_EQ(frames, 81);
  EXPECT_TRUE(fs::exists(Out("frames/frame-0001.png")));
  EXPECT_TRUE(fs::exists(Out("frames/frame-0081.png")));
  // The last frame is the final picture.
  EXPECT_EQ(ReadFile(Out("frames/frame-0081.png")).size() > 0, true);
}

TEST_F(RenderTool, ARenderingErrorStillWritesThePictureAndExitsOne) {
  // Equal x limits make the plotter fault with a division by zero after it has cleared the image,
  // so there is a picture to write although no facet was drawn.
  const TRun r = Run({"--x1", "5", "--x2=5", "--y2", "10", "-o", Out("broken.png")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("Floating point division by zero"), std::string::npos) << r.Err;
  EXPECT_TRUE(fs::exists(Out("broken.png")));
}

// A fault or refusal says where, in the words the user typed: the option,
// or the panel file's key, and the grid point.
TEST_F(RenderTool, AFaultOrRefusalNamesWhereInTheUsersWords) {
  const std::string panel = Out("p.veltrane");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // tool reads it. The second raw string needs the delimiter j because the formula's closing
  // parenthesis and quote would end a plain one.
  std::ofstream(panel) << R"({"format": "veltrane-panel", "version": 1, "s1": "1", "s2": "1",)"
                       << R"j( "r1": "1", "z": "exp(1000*r)"})j";
  // The overflow cases fail at their first grid point. At r = 1, exp(1000*r) is beyond the range
  // of a double, which ends near exp(709.8), so evaluating the formula faults. With exp(700*r) the
  // value, about 1e304, still fits, and the fault comes later, in the distance from the eye. In
  // the fifth case --s2 mends the panel file's equal s limits, so the rendering gets as far as the
  // formula.
  const struct {
    std::vector<std::string> Arguments;
    std::string Report;
  } cases[] = {
      {{"--r1", "2", "--r2", "2"},
       "The r limits \"2\" and \"2\" read as the same value, so r would never advance and the "
       "grid would never end: change the r limits (--r1, --r2).\n"},
      {{"--progressive", "--r1", "3", "--r2=1"},
       "make the first r limit less than the second (--r1, --r2).\n"},
      {{"--panel", panel},
       "change the s limits (\"s1\" in " + panel + ", \"s2\" in " + panel + ").\n"},
      // The s limit 3.14 is kept to 40 bits, as the panel keeps it.
      {{"--z", "exp(1000*r)", "--r1", "1"},
       "Floating point overflow, evaluating z(r,s)= exp(1000*r) (--z) at r = 1, "
       "s = 3.139999999999418\n"},
      {{"--panel", panel, "--s2", "6.28"},
       "Floating point overflow, evaluating z(r,s)= exp(1000*r) (\"z\" in " + panel +
           ") at r = 1, s = 1\n"},
      {{"--z", "exp(700*r)", "--r1", "1"},
       "Floating point overflow, finding the facet's distance from the eye at r = 1, "
       "s = 3.139999999999418\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.Arguments;
    arguments.insert(arguments.end(), {"-o", Out("refused.png")});
    // Takes the first two arguments as the label, so each case needs at least two before -o is
    // added; with -o there are always enough.
    SCOPED_TRACE(arguments.front() + " " + arguments[1]);
    const TRun run = Run(arguments);
    EXPECT_EQ(run.Status, 1);
    // Compares the end only, since some reports here are just the tail of a longer message.
    EXPECT_TRUE(run.Err.ends_with(c.Report)) << run.Err;
  }
}

TEST_F(RenderTool, AnUnwritableOutputExitsOneAndLeavesNoFile) {
  std::ofstream(Out("plain-file")) << "not a folder";
  const TRun r = Run({"-o", Out("plain-file/surface.png")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("cannot write"), std::string::npos) << r.Err;
  const TRun missing = Run({"-o", Out("no-such-folder/surface.png")});
  EXPECT_EQ(missing.Status, 1);
  // The tool must not create a missing parent folder for its output.
  EXPECT_FALSE(fs::exists(Out("no-such-folder")));
}

TEST_F(RenderTool, UsageErrorsExitTwo) {
  // Apart from the cases that are about -o itself, each has a valid -o, so that the other option
  // is what gets refused. The longest accepted pause lies below 60001, and --output counts as a
  // second -o.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus", "-o", Out("a.png")},
      {"-o", Out("a.png"), "--x1"},  // a missing value
      {"--x1", "-10"},               // no -o
      {"-o", Out("a.jpg")},          // an unknown extension
      {"-o", Out("a.png"), "--pause-ms", "soon"},
      {"-o", Out("a.png"), "--pause-ms", "-5"},
      {"-o", Out("a.png"), "--pause-ms", "60001"},  // longer than a minute
      {"-o", Out("a.png"), "--pause-ms", "99999999999999"},
      {"-o", Out("a.png"), "--pause-ms", ""},
      {"-o", Out("a.png"), "--pause-ms", "1.5"},
      {"-o", Out("a.png"), "-o", Out("b.png")},  // which one?
      {"-o", Out("a.png"), "--output=" + Out("b.png")},
      {"-o", Out("a.png"), "--frames", Out("f"), "--frames", Out("g")},
      {"-o", ""},
      {"-o", Out("a.png"), "--frames="},
      {"-o", Out("a.png"), "--frames"},
      {"-o", Out("a.png"), "stray"},
      {"-o", Out("a.png"), "--progressive=yes"},
      {"-o", Out("a.png"), "--help=me"},
      {"-o", Out("a.png"), "--\xff\xfe"},  // not UTF-8
      {"-o", Out("a.png.txt")},
      {"-o", Out("folder/")},
  };
  for (const auto& arguments : cases) {
    const TRun r = Run(arguments);
    std::string line;
    for (const auto& a : arguments)
      line += a + " ";
    EXPECT_EQ(r.Status, 2) << line;
    EXPECT_NE(r.Err.find("Usage: veltrane-render"), std::string::npos) << line;
    // rfind from position 0 can match at the start only, so a result of 0 means that the text
    // begins with the program's name.
    EXPECT_EQ(r.Err.rfind("veltrane-render: ", 0), 0u) << r.Err;  // the cause comes first
    EXPECT_TRUE(r.Out.empty());
    // Usage is checked before any file or folder is made, including the frames folder of the cases
    // that name one.
    EXPECT_EQ(Listing(), std::vector<std::string>{}) << line;
  }
  EXPECT_FALSE(fs::exists(Out("a.png")));
  EXPECT_FALSE(fs::exists(Out("a.jpg")));
}

// Whatever stands in the way of the picture file, the message names it, the
// status is 1, and nothing is left in the folder but what was there.
TEST_F(RenderTool, AnOutputThatCannotBeWrittenLeavesTheFolderAsItWas) {
  std::ofstream(Out("plain-file")) << "not a folder";
  // A folder that already has the output's name, as opposed to a parent that is missing or is a
  // file.
  fs::create_directory(Out("taken.png"));
  // Cause must follow the quoted path directly in the message. An empty one accepts whatever
  // reason the system gives.
  const struct {
    std::string Output;
    const char* Cause;
  } cases[] = {
      {Out("plain-file/surface.png"), "Not a directory"},
      {Out("no-such-folder/surface.png"), "No such file or directory"},
      {Out("taken.png"), "it is a folder"},
      {"/proc/veltrane-surface.png", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Output);
    const TRun r = Run({"-o", c.Output});
    EXPECT_EQ(r.Status, 1);
    // /proc refuses only the file's making, which no check can foresee.
    if (*c.Cause != 0) {
      EXPECT_EQ(r.Out, "") << "refused before anything is drawn";
    }
    EXPECT_NE(r.Err.find("cannot write \"" + c.Output + "\": " + c.Cause), std::string::npos)
        << r.Err;
    // The exact listing also catches a partial or temporary file left beside the target.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"plain-file", "taken.png"}));
  }
  EXPECT_FALSE(fs::exists("/proc/veltrane-surface.png"));
}

// A read-only picture file is refused before anything is drawn and kept as
// it was; --force replaces it, keeping its permissions.
TEST_F(RenderTool, AReadOnlyOutputIsReplacedOnlyWithForce) {
  const std::string path = Out("kept.ppm");
  std::ofstream(path) << "what was there";
  // Takes write permission from the file but not from the folder, so TearDown can still delete it.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  const TRun refused = Run({"-o", path});
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Out, "");
  EXPECT_NE(refused.Err.find("cannot write \"" + path + "\": the file is read-only"),
            std::string::npos)
      << refused.Err;
  EXPECT_EQ(ReadFile(path), "what was there");

  const TRun forced = Run({"-o", path, "--force"});
  EXPECT_EQ(forced.Status, 0) << forced.Err;
  EXPECT_TRUE(ReadFile(path).starts_with("P6"));
  // The mask keeps the read, write and execute bits and leaves out the set-id and sticky ones.
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(Listing(), std::vector<std::string>{"kept.ppm"});
}

// A frames folder that cannot be made stops the tool before it draws: no
// picture, no frame.
TEST_F(RenderTool, AFramesFolderThatCannotBeMadeWritesNothing) {
  std::ofstream(Out("plain-file")) << "not a folder";
  // Three obstacles: a parent that is a file, a file under the folder's own name, and a place
  // where no folder can be made. The last is spelled out as std::string because the elements of
  // the list must share one type.
  for (const std::string& frames :
       {Out("plain-file/frames"), Out("plain-file"), std::string("/proc/veltrane-frames")}) {
    SCOPED_TRACE(frames);
    const TRun r = Run({"--progressive", "--frames", frames, "-o", Out("surface.png")});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("cannot make the frames folder \"" + frames + "\""), std::string::npos)
        << r.Err;
    EXPECT_TRUE(r.Out.empty());  // nothing was rendered
    EXPECT_EQ(Listing(), std::vector<std::string>{"plain-file"});
  }
}

// Option values are bytes: a file name that is not UTF-8 is written under
// exactly that name, and such bytes in the panel's texts read as the panel
// reads any text.
TEST_F(RenderTool, BytesThatAreNotUtf8AreTakenAsTheyAre) {
  // Neither 0xFF nor this 0xE9, with a dot after it, is valid UTF-8, so any conversion on the way
  // would change the name that Listing finds.
  const std::string name = "surface-\xff\xe9.ppm";
  const TRun written = Run({"-o", Out(name)});
  EXPECT_EQ(written.Status, 0) << written.Err;
  EXPECT_EQ(Listing(), std::vector<std::string>{name});

  const std::vector<std::vector<std::string>> texts = {
      {"--x", "\xff\xfe"}, {"--x1", "\xff"}, {"--alpha", "4\x80"}, {"--distance", "\xc3"}};
  for (const auto& option : texts) {
    SCOPED_TRACE(option[0]);
    const TRun r = Run({option[0], option[1], "-o", Out("text.png")});
    // Such a text may render or end in a reported error, but it must not count as a usage error,
    // whose status is 2, or end the tool without a message.
    EXPECT_TRUE(r.Status == 0 || (r.Status == 1 && !r.Err.empty())) << r.Status << r.Err;
    EXPECT_TRUE(fs::exists(Out("text.png")));
  }
}

// A link stays a link: the picture replaces the file it names.
TEST_F(RenderTool, AnOutputThroughALinkWritesTheFileItNames) {
  fs::create_directory(Out("pictures"));
  // A relative target is resolved from the link's own folder, not from the tool's working folder.
  fs::create_symlink("pictures/surface.png", Out("link.png"));
  const TRun r = Run({"-o", Out("link.png")});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // is_symlink looks at the link itself, so it fails if the tool put a regular file in its place.
  EXPECT_TRUE(fs::is_symlink(Out("link.png")));
  EXPECT_EQ(ReadFile(Out("pictures/surface.png")).substr(0, 4), "\x89PNG");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"link.png", "pictures", "pictures/surface.png"}));
}

TEST_F(RenderTool, AReportThatCannotBeWrittenExitsOne) {
  // Writes to /dev/full fail for lack of space. With buffered output a line this short fails only
  // when it is flushed, so a tool that ignored the flush would exit with 0.
  const TRun r = Run({"-o", Out("surface.png")}, "/dev/full");
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("cannot write the report line"), std::string::npos) << r.Err;
  EXPECT_TRUE(fs::exists(Out("surface.png")));  // the picture itself is fine
}

TEST_F(RenderTool, HelpExitsZero) {
  // Needs no -o, unlike a rendering, whereas --help=me is among the usage errors.
  const TRun r = Run({"--help"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(r.Out.find("--progressive"), std::string::npos);
}

// A panel file renders as its fields given as options; options after it
// change its fields, options before it are replaced by them.
TEST_F(RenderTool, APanelFileRendersAsTheSameOptions) {
  std::ofstream(Out("saddle.veltrane"))
      << R"({"format": "veltrane-panel", "version": 1, "title": "Saddle", "x": "r", "y": "s",
             "z": "(r*r-s*s)/8+t", "alpha": "40", "x1": "-12", "r1": "-5", "r2": "5",
             "s1": "-5", "s2": "5", "t": "0.5", "occlusion": "exact"})";
  // The file's fields as options. Its title has no counterpart here, so the comparison also shows
  // that a title does not change the picture.
  const std::vector<std::string> same = {
      "--x=r",   "--y=s",  "--z=(r*r-s*s)/8+t", "--alpha=40",       "--x1=-12", "--r1=-5", "--r2=5",
      "--s1=-5", "--s2=5", "--t=0.5",           "--occlusion=exact"};
  // Extra holds what must still count beside the file. An option placed before --panel loses to
  // it, as --alpha=70 does to the file's 40, so its Extra is empty.
  const struct {
    const char* Name;
    std::vector<std::string> WithFile;
    std::vector<std::string> Extra;  // after the same options
  } cases[] = {
      {"the file alone", {"--panel", Out("saddle.veltrane")}, {}},
      {"an option after it", {"--panel", Out("saddle.veltrane"), "--beta=60"}, {"--beta=60"}},
      {"an option before it", {"--alpha=70", "--panel=" + Out("saddle.veltrane")}, {}},
      {"y2 after it", {"--panel", Out("saddle.veltrane"), "--y2", "3"}, {"--y2", "3"}},
      {"the occlusion after it",
       {"--panel", Out("saddle.veltrane"), "--occlusion", "painter"},
       {"--occlusion", "painter"}},
      {"the occlusion before it", {"--occlusion=painter", "--panel", Out("saddle.veltrane")}, {}},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Name);
    std::vector<std::string> fromFile = testCase.WithFile;
    fromFile.insert(fromFile.end(), {"-o", Out("file.ppm")});
    std::vector<std::string> fromOptions = same;
    fromOptions.insert(fromOptions.end(), testCase.Extra.begin(), testCase.Extra.end());
    fromOptions.insert(fromOptions.end(), {"-o", Out("options.ppm")});
    const TRun a = Run(fromFile), b = Run(fromOptions);
    ASSERT_EQ(a.Status, 0) << a.Err;
    ASSERT_EQ(b.Status, 0) << b.Err;
    // No warning either: the title is a known key, unlike the "zoom" of a later test.
    EXPECT_EQ(a.Err, "");
    // Compares within EXPECT_TRUE so that a mismatch does not print two pictures of over a million
    // bytes each.
    EXPECT_TRUE(ReadFile(Out("file.ppm")) == ReadFile(Out("options.ppm")));
  }
}

// t at 0, given or not, in a formula or not, draws the default picture.
TEST_F(RenderTool, TAtZeroChangesNoPicture) {
  ASSERT_EQ(Run({"-o", Out("default.ppm")}).Status, 0);
  // The last case uses t without giving it, so it depends on t being 0 by default; --t=-0 checks
  // that a negative zero draws the same.
  const std::vector<std::vector<std::string>> cases = {
      {"--t", "0"},
      {"--t=-0"},
      {"--z=2*sin(s)+t", "--t", "0"},
      {"--x=2*sin(r)*(4+2*cos(s))+t*r"},
  };
  for (const auto& options : cases) {
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"-o", Out("t.ppm")});
    ASSERT_EQ(Run(arguments).Status, 0) << options[0];
    EXPECT_TRUE(ReadFile(Out("t.ppm")) == ReadFile(Out("default.ppm"))) << options[0];
  }
}

TEST_F(RenderTool, AnimatingTWritesAFramePerValue) {
  // The range reads as first, last and count: -1:1:3 gives -1, 0 and 1, both ends included. No -o
  // is given, so the frames are the only pictures.
  const TRun r = Run({"--z=2*sin(s)+t*2", "--animate-t", "-1:1:3", "--frames", Out("frames")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The tool prints a report line for each frame, and the group must match exactly three times.
  EXPECT_TRUE(
      std::regex_match(r.Out, std::regex("(facets=1722 repaints=1 bands=81 ms=[0-9]+\n){3}")))
      << r.Out;
  EXPECT_EQ(Listing(),
            (std::vector<std::string>{"frames", "frames/frame-0001.png", "frames/frame-0002.png",
                                      "frames/frame-0003.png"}));
  // Pairs each frame with the t it must show, so frames in the wrong order or with unevenly spaced
  // values fail. Each is compared with a separate rendering at that t.
  for (const auto& [Frame, T] : {std::pair{"0001", "-1"}, {"0002", "0"}, {"0003", "1"}}) {
    ASSERT_EQ(Run({"--z=2*sin(s)+t*2", "--t", T, "-o", Out("single.png")}).Status, 0);
    EXPECT_TRUE(ReadFile(Out(std::string("frames/frame-") + Frame + ".png")) ==
                ReadFile(Out("single.png")))
        << T;
  }
}

TEST_F(RenderTool, AnimationUsageErrorsExitTwo) {
  // The option needs a frames folder, excludes --progressive, may be given once, and takes three
  // parts. The count must be a whole number above 0 and below 10001.
  const std::vector<std::vector<std::string>> cases = {
      {"--animate-t", "0:1:3"},  // no frames folder
      {"--animate-t", "0:1:3", "--frames", Out("f"), "--progressive"},
      {"--animate-t", "0:1", "--frames", Out("f")},
      {"--animate-t", "a:1:3", "--frames", Out("f")},
      {"--animate-t", "0:1e3:3", "--frames", Out("f")},
      {"--animate-t", ":1:3", "--frames", Out("f")},
      {"--animate-t", "0:1:0", "--frames", Out("f")},
      {"--animate-t", "0:1:10001", "--frames", Out("f")},
      {"--animate-t", "0:1:2.5", "--frames", Out("f")},
      {"--animate-t", "0:1:3", "--animate-t", "0:1:3", "--frames", Out("f")},
  };
  for (const auto& arguments : cases) {
    const TRun r = Run(arguments);
    EXPECT_EQ(r.Status, 2) << arguments[1];
    EXPECT_NE(r.Err.find("--animate-t"), std::string::npos) << r.Err;
    EXPECT_EQ(Listing(), std::vector<std::string>{}) << arguments[1];
  }
}

// A refused panel file is named with its cause and draws nothing; a key
// the file should not hold is only a warning.
TEST_F(RenderTool, APanelFileIsCheckedBeforeAnythingIsDrawn) {
  std::ofstream(Out("bad.veltrane")) << R"({"format": "veltrane-panel", "version": 3})";
  const TRun bad = Run({"--panel", Out("bad.veltrane"), "-o", Out("a.png")});
  EXPECT_EQ(bad.Status, 1);
  // Pins the whole message. Columns count from 1 and point at the value, not the key: the 3 is the
  // 41st character of the line, and in the next file the opening quote of "z-buffer" is the 57th.
  EXPECT_EQ(bad.Err, "veltrane-render: \"" + Out("bad.veltrane") +
                         "\": \"version\" is the number 3: this Veltrane reads versions 1 and 2 "
                         "only (line 1, column 41)\n");
  EXPECT_FALSE(fs::exists(Out("a.png")));
  std::ofstream(Out("zbuffer.veltrane"))
      << R"({"format": "veltrane-panel", "version": 1, "occlusion": "z-buffer"})";
  const TRun occlusion = Run({"--panel", Out("zbuffer.veltrane"), "-o", Out("a.png")});
  EXPECT_EQ(occlusion.Status, 1);
  EXPECT_EQ(occlusion.Err, "veltrane-render: \"" + Out("zbuffer.veltrane") +
                               "\": \"occlusion\" is \"z-buffer\", not \"painter\" or \"exact\" "
                               "(line 1, column 57)\n");
  EXPECT_FALSE(fs::exists(Out("a.png")));
  const TRun missing = Run({"--panel", Out("missing.veltrane"), "-o", Out("a.png")});
  EXPECT_EQ(missing.Status, 1);
  EXPECT_NE(missing.Err.find("No such file or directory"), std::string::npos) << missing.Err;

  std::ofstream(Out("odd.veltrane"))
      << R"({"format": "veltrane-panel", "version": 1, "zoom": "2"})";
  const TRun odd = Run({"--panel", Out("odd.veltrane"), "-o", Out("a.png")});
  // An unknown key does not stop the rendering, whereas an unknown version or occlusion value
  // does.
  EXPECT_EQ(odd.Status, 0);
  EXPECT_EQ(odd.Err, "veltrane-render: warning: \"" + Out("odd.veltrane") +
                         "\": the unknown key \"zoom\" is ignored\n");
}

// A formula that gives the evaluator's message is named on standard error,
// one line each, and the picture is drawn all the same.
TEST_F(RenderTool, FailingFormulasAreToldOnStandardError) {
  // The counts are of grid points, 82 values of r by 22 of s. The logarithm fails while r + 1 is
  // not positive, which holds for the first 28 values of r, from -3.14 in steps of 0.0785: 28 * 22
  // = 616, the first point and 615 others. The z formula fails at all 82 * 22 = 1804.
  const TRun r = Run({"--x=ln(r+1)", "--z=s*r/5", "-o", Out("a.png")});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(
      r.Err,
      "veltrane-render: x(r,s)= Z\xC3\xA1porn\xC3\xBD argument logaritmu (the logarithm of a "
      "value of 1e-10 or less) at r = -3.14, s = 3.14, and at 615 other points\n"
      "veltrane-render: z(r,s)= Chybn\xC3\xA1 syntaxe v\xC3\xBDrazu (the parentheses no "
      "longer pair up: a blank, 2*-3, ...) at r = -3.14, s = 3.14, and at 1803 other points\n");
  EXPECT_TRUE(fs::exists(Out("a.png")));
}

// A scene given by options draws as the same scene from a version 2 file;
// its surfaces' messages and faults name the surface.
TEST_F(RenderTool, AScenesOptionsDrawAsItsFile) {
  std::ofstream(Out("two.veltrane")) << R"({"format": "veltrane-panel", "version": 2, "alpha": "40",
             "surfaces": [{"grid": "40x10"},
                          {"name": "plane", "x": "r", "y": "s", "z": "0.5*r", "r1": "-6",
                           "r2": "6", "s1": "-6", "s2": "6", "front": "#ff0000",
                           "grid": "12x12"}]})";
  const TRun file = Run({"--panel", Out("two.veltrane"), "-o", Out("file.ppm")});
  // The order matters: options before --surface describe the first surface, and --name, the
  // limits, --front and --grid after it describe the new one. That is why --grid can appear twice.
  const TRun options = Run({"--alpha",   "40",
                            "--grid",    "40x10",
                            "--surface", "r;s;0.5*r",
                            "--name",    "plane",
                            "--r1",      "-6",
                            "--r2",      "6",
                            "--s1",      "-6",
                            "--s2",      "6",
                            "--front",   "#ff0000",
                            "--grid",    "12x12",
                            "-o",        Out("options.ppm")});
  // The grids 40x10 and 12x12 give 41 and 13 rows, whose sum is the 54 bands reported below.
  ASSERT_EQ(file.Status, 0) << file.Err;
  ASSERT_EQ(options.Status, 0) << options.Err;
  // 21 + 41 x 11 + 13 x 13 facets.
  EXPECT_TRUE(std::regex_match(file.Out, std::regex("facets=641 repaints=1 bands=54 ms=[0-9]+\n")))
      << file.Out;
  EXPECT_TRUE(ReadFile(Out("file.ppm")) == ReadFile(Out("options.ppm")));
  // A control with the first surface alone: without it, the comparison above would also pass if
  // both runs left the second surface out.
  ASSERT_EQ(Run({"--grid", "40x10", "--alpha", "40", "-o", Out("one.ppm")}).Status, 0);
  EXPECT_FALSE(ReadFile(Out("file.ppm")) == ReadFile(Out("one.ppm")));

  // Here r starts at -1, where the logarithm gives a message and not a fault, so the picture is
  // drawn and the status is 0.
  const TRun messages =
      Run({"--surface", "r;s;ln(r)", "--name", "plane", "--r1", "-1", "-o", Out("messages.png")});
  EXPECT_EQ(messages.Status, 0);
  EXPECT_TRUE(messages.Err.starts_with("veltrane-render: Surface 2 (plane): z(r,s)= "))
      << messages.Err;
  // This surface has no name, so the message gives its number without parentheses. The overflow
  // comes once 1000*r passes about 709.8.
  const TRun fault = Run({"--surface", "r;s;exp(1000*r)", "-o", Out("fault.png")});
  EXPECT_EQ(fault.Status, 1);
  EXPECT_TRUE(fault.Err.starts_with("veltrane-render: Surface 2: Floating point overflow"))
      << fault.Err;

  // The last case gives --surface eight times, which with the first surface makes nine, more than
  // a scene may hold. The others break the format of a value or the range of a grid.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--surface", "r;s"},
           {"--grid", "0x20"},
           {"--grid", "80x2001"},
           {"--front", "red"},
           {"--surface", "1;2;3", "--surface", "1;2;3", "--surface", "1;2;3", "--surface", "1;2;3",
            "--surface", "1;2;3", "--surface", "1;2;3", "--surface", "1;2;3", "--surface",
            "1;2;3"}}) {
    std::vector<std::string> arguments = bad;
    arguments.insert(arguments.end(), {"-o", Out("bad.png")});
    EXPECT_EQ(Run(arguments).Status, 2) << bad[0] << " " << bad[1];
  }
}

}  // namespace
}  // namespace veltrane
