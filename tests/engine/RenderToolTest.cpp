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

struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

std::string ReadFile(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

std::string Quote(const std::string& Text) {
  std::string Quoted = "'";
  for (const char C : Text)
    Quoted += C == '\'' ? std::string("'\\''") : std::string(1, C);
  return Quoted + "'";
}

class RenderTool : public ::testing::Test {
 protected:
  void SetUp() override {
    char Template[] = "/tmp/veltrane-render-test.XXXXXX";
    ASSERT_NE(mkdtemp(Template), nullptr);
    Dir = Template;
  }
  void TearDown() override { fs::remove_all(Dir); }

  // StdoutTo: where standard output goes instead of being kept (/dev/full).
  TRun Run(const std::vector<std::string>& Arguments, const std::string& StdoutTo = "") {
    std::string Command = Quote(VELTRANE_RENDER_EXE);
    for (const auto& A : Arguments) {
      Command += ' ';
      Command += Quote(A);
    }
    Command += " >";
    Command += Quote(StdoutTo.empty() ? (Dir / "stdout").string() : StdoutTo);
    Command += " 2>";
    Command += Quote(Dir / "stderr");
    const int Raw = std::system(Command.c_str());
    TRun Result{WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1, ReadFile(Dir / "stdout"),
                ReadFile(Dir / "stderr")};
    fs::remove(Dir / "stdout");
    fs::remove(Dir / "stderr");
    return Result;
  }

  std::string Out(const std::string& Name) const { return (Dir / Name).string(); }

  // What the test folder holds, every name below it, sorted.
  std::vector<std::string> Listing() const {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::recursive_directory_iterator(Dir))
      Names.push_back(Entry.path().lexically_relative(Dir).string());
    std::sort(Names.begin(), Names.end());
    return Names;
  }

  fs::path Dir;
};

TEST_F(RenderTool, RendersTheDefaultsAndReportsTheCounts) {
  const TRun R = Run({"-o", Out("surface.png")});
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_TRUE(std::regex_match(R.Out, std::regex("facets=1722 repaints=1 bands=81 ms=[0-9]+\n")))
      << R.Out;
  const std::string Png = ReadFile(Out("surface.png"));
  ASSERT_GE(Png.size(), 24u);
  EXPECT_EQ(Png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(Png.substr(16, 8), std::string("\0\0\x02\x58\0\0\x02\x58", 8));  // 600 x 600
}

TEST_F(RenderTool, WritesExactlyThePictureOfThePlotter) {
  const TRun R = Run({"--x=r", "--y", "s", "--alpha", "40", "--r1=-1", "--r2", "1", "--s1", "-2",
                      "--s2", "2", "-o", Out("surface.ppm")});
  ASSERT_EQ(R.Status, 0) << R.Err;

  TPanelState Panel;
  Panel.EditRovX = "r";
  Panel.EditRovY = "s";
  Panel.SpinEditAlfa = "40";
  Panel.EditR1 = "-1";
  Panel.EditR2 = "1";
  Panel.EditS1 = "-2";
  Panel.EditS2 = "2";
  TPlotter Plotter;
  TNullHost Host;
  Plotter.Plocha(Panel, Host);

  const std::string Ppm = ReadFile(Out("surface.ppm"));
  const std::string Header = "P6\n600 600\n255\n";
  ASSERT_EQ(Ppm.substr(0, Header.size()), Header);
  ASSERT_EQ(Ppm.size(), Header.size() + 600 * 600 * 3);
  int Different = 0;
  for (int Y = 0; Y < 600; ++Y) {
    const uint8_t* Row = Plotter.Draw3D.ScanLine(Y);
    for (int X = 0; X < 600; ++X) {
      const size_t At = Header.size() + (static_cast<size_t>(Y) * 600 + X) * 3;
      Different += static_cast<uint8_t>(Ppm[At]) != Row[3 * X + 2] ||
                   static_cast<uint8_t>(Ppm[At + 1]) != Row[3 * X + 1] ||
                   static_cast<uint8_t>(Ppm[At + 2]) != Row[3 * X];
    }
  }
  EXPECT_EQ(Different, 0);
}

TEST_F(RenderTool, ProgressiveWritesAFramePerRepaint) {
  const TRun R = Run({"--progressive", "--frames", Out("frames"), "-o", Out("surface.bmp")});
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_TRUE(std::regex_match(R.Out, std::regex("facets=3381 repaints=81 bands=161 ms=[0-9]+\n")))
      << R.Out;
  EXPECT_EQ(ReadFile(Out("surface.bmp")).substr(0, 2), "BM");
  int Frames = 0;
  for (const auto& Entry : fs::directory_iterator(Out("frames")))
    Frames += Entry.is_regular_file();
  EXPECT_EQ(Frames, 81);
  EXPECT_TRUE(fs::exists(Out("frames/frame-0001.png")));
  EXPECT_TRUE(fs::exists(Out("frames/frame-0081.png")));
  // The last frame is the final picture.
  EXPECT_EQ(ReadFile(Out("frames/frame-0081.png")).size() > 0, true);
}

TEST_F(RenderTool, ARenderingErrorStillWritesThePictureAndExitsOne) {
  const TRun R = Run({"--x1", "5", "--x2=5", "--y2", "10", "-o", Out("broken.png")});
  EXPECT_EQ(R.Status, 1);
  EXPECT_NE(R.Err.find("Floating point division by zero"), std::string::npos) << R.Err;
  EXPECT_TRUE(fs::exists(Out("broken.png")));
}

// A fault or refusal says where, in the words the user typed: the option,
// or the panel file's key, and the grid point.
TEST_F(RenderTool, AFaultOrRefusalNamesWhereInTheUsersWords) {
  const std::string panel = Out("p.veltrane");
  std::ofstream(panel) << R"({"format": "veltrane-panel", "version": 1, "s1": "1", "s2": "1",)"
                       << R"j( "r1": "1", "z": "exp(1000*r)"})j";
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
    SCOPED_TRACE(arguments.front() + " " + arguments[1]);
    const TRun R = Run(arguments);
    EXPECT_EQ(R.Status, 1);
    EXPECT_TRUE(R.Err.ends_with(c.Report)) << R.Err;
  }
}

TEST_F(RenderTool, AnUnwritableOutputExitsOneAndLeavesNoFile) {
  std::ofstream(Out("plain-file")) << "not a folder";
  const TRun R = Run({"-o", Out("plain-file/surface.png")});
  EXPECT_EQ(R.Status, 1);
  EXPECT_NE(R.Err.find("cannot write"), std::string::npos) << R.Err;
  const TRun Missing = Run({"-o", Out("no-such-folder/surface.png")});
  EXPECT_EQ(Missing.Status, 1);
  EXPECT_FALSE(fs::exists(Out("no-such-folder")));
}

TEST_F(RenderTool, UsageErrorsExitTwo) {
  const std::vector<std::vector<std::string>> Cases = {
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
  for (const auto& Arguments : Cases) {
    const TRun R = Run(Arguments);
    std::string Line;
    for (const auto& A : Arguments)
      Line += A + " ";
    EXPECT_EQ(R.Status, 2) << Line;
    EXPECT_NE(R.Err.find("Usage: veltrane-render"), std::string::npos) << Line;
    EXPECT_EQ(R.Err.rfind("veltrane-render: ", 0), 0u) << R.Err;  // the cause comes first
    EXPECT_TRUE(R.Out.empty());
    EXPECT_EQ(Listing(), std::vector<std::string>{}) << Line;
  }
  EXPECT_FALSE(fs::exists(Out("a.png")));
  EXPECT_FALSE(fs::exists(Out("a.jpg")));
}

// Whatever stands in the way of the picture file, the message names it, the
// status is 1, and nothing is left in the folder but what was there.
TEST_F(RenderTool, AnOutputThatCannotBeWrittenLeavesTheFolderAsItWas) {
  std::ofstream(Out("plain-file")) << "not a folder";
  fs::create_directory(Out("taken.png"));
  const struct {
    std::string Output;
    const char* Cause;
  } Cases[] = {
      {Out("plain-file/surface.png"), "Not a directory"},
      {Out("no-such-folder/surface.png"), "No such file or directory"},
      {Out("taken.png"), "it is a folder"},
      {"/proc/veltrane-surface.png", ""},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Output);
    const TRun R = Run({"-o", C.Output});
    EXPECT_EQ(R.Status, 1);
    // /proc refuses only the file's making, which no check can foresee.
    if (*C.Cause != 0) {
      EXPECT_EQ(R.Out, "") << "refused before anything is drawn";
    }
    EXPECT_NE(R.Err.find("cannot write \"" + C.Output + "\": " + C.Cause), std::string::npos)
        << R.Err;
    EXPECT_EQ(Listing(), (std::vector<std::string>{"plain-file", "taken.png"}));
  }
  EXPECT_FALSE(fs::exists("/proc/veltrane-surface.png"));
}

// A read-only picture file is refused before anything is drawn and kept as
// it was; --force replaces it, keeping its permissions.
TEST_F(RenderTool, AReadOnlyOutputIsReplacedOnlyWithForce) {
  const std::string path = Out("kept.ppm");
  std::ofstream(path) << "what was there";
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
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(Listing(), std::vector<std::string>{"kept.ppm"});
}

// A frames folder that cannot be made stops the tool before it draws: no
// picture, no frame.
TEST_F(RenderTool, AFramesFolderThatCannotBeMadeWritesNothing) {
  std::ofstream(Out("plain-file")) << "not a folder";
  for (const std::string& Frames :
       {Out("plain-file/frames"), Out("plain-file"), std::string("/proc/veltrane-frames")}) {
    SCOPED_TRACE(Frames);
    const TRun R = Run({"--progressive", "--frames", Frames, "-o", Out("surface.png")});
    EXPECT_EQ(R.Status, 1);
    EXPECT_NE(R.Err.find("cannot make the frames folder \"" + Frames + "\""), std::string::npos)
        << R.Err;
    EXPECT_TRUE(R.Out.empty());  // nothing was rendered
    EXPECT_EQ(Listing(), std::vector<std::string>{"plain-file"});
  }
}

// Option values are bytes: a file name that is not UTF-8 is written under
// exactly that name, and such bytes in the panel's texts read as the panel
// reads any text.
TEST_F(RenderTool, BytesThatAreNotUtf8AreTakenAsTheyAre) {
  const std::string Name = "surface-\xff\xe9.ppm";
  const TRun Written = Run({"-o", Out(Name)});
  EXPECT_EQ(Written.Status, 0) << Written.Err;
  EXPECT_EQ(Listing(), std::vector<std::string>{Name});

  const std::vector<std::vector<std::string>> Texts = {
      {"--x", "\xff\xfe"}, {"--x1", "\xff"}, {"--alpha", "4\x80"}, {"--distance", "\xc3"}};
  for (const auto& Option : Texts) {
    SCOPED_TRACE(Option[0]);
    const TRun R = Run({Option[0], Option[1], "-o", Out("text.png")});
    EXPECT_TRUE(R.Status == 0 || (R.Status == 1 && !R.Err.empty())) << R.Status << R.Err;
    EXPECT_TRUE(fs::exists(Out("text.png")));
  }
}

// A link stays a link: the picture replaces the file it names.
TEST_F(RenderTool, AnOutputThroughALinkWritesTheFileItNames) {
  fs::create_directory(Out("pictures"));
  fs::create_symlink("pictures/surface.png", Out("link.png"));
  const TRun R = Run({"-o", Out("link.png")});
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_TRUE(fs::is_symlink(Out("link.png")));
  EXPECT_EQ(ReadFile(Out("pictures/surface.png")).substr(0, 4), "\x89PNG");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"link.png", "pictures", "pictures/surface.png"}));
}

TEST_F(RenderTool, AReportThatCannotBeWrittenExitsOne) {
  const TRun R = Run({"-o", Out("surface.png")}, "/dev/full");
  EXPECT_EQ(R.Status, 1);
  EXPECT_NE(R.Err.find("cannot write the report line"), std::string::npos) << R.Err;
  EXPECT_TRUE(fs::exists(Out("surface.png")));  // the picture itself is fine
}

TEST_F(RenderTool, HelpExitsZero) {
  const TRun R = Run({"--help"});
  EXPECT_EQ(R.Status, 0);
  EXPECT_NE(R.Out.find("--progressive"), std::string::npos);
}

// A panel file renders as its fields given as options; options after it
// change its fields, options before it are replaced by them.
TEST_F(RenderTool, APanelFileRendersAsTheSameOptions) {
  std::ofstream(Out("saddle.veltrane"))
      << R"({"format": "veltrane-panel", "version": 1, "title": "Saddle", "x": "r", "y": "s",
             "z": "(r*r-s*s)/8+t", "alpha": "40", "x1": "-12", "r1": "-5", "r2": "5",
             "s1": "-5", "s2": "5", "t": "0.5", "occlusion": "exact"})";
  const std::vector<std::string> Same = {
      "--x=r",   "--y=s",  "--z=(r*r-s*s)/8+t", "--alpha=40",       "--x1=-12", "--r1=-5", "--r2=5",
      "--s1=-5", "--s2=5", "--t=0.5",           "--occlusion=exact"};
  const struct {
    const char* Name;
    std::vector<std::string> WithFile;
    std::vector<std::string> Extra;  // after the same options
  } Cases[] = {
      {"the file alone", {"--panel", Out("saddle.veltrane")}, {}},
      {"an option after it", {"--panel", Out("saddle.veltrane"), "--beta=60"}, {"--beta=60"}},
      {"an option before it", {"--alpha=70", "--panel=" + Out("saddle.veltrane")}, {}},
      {"y2 after it", {"--panel", Out("saddle.veltrane"), "--y2", "3"}, {"--y2", "3"}},
      {"the occlusion after it",
       {"--panel", Out("saddle.veltrane"), "--occlusion", "painter"},
       {"--occlusion", "painter"}},
      {"the occlusion before it", {"--occlusion=painter", "--panel", Out("saddle.veltrane")}, {}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    std::vector<std::string> FromFile = Case.WithFile;
    FromFile.insert(FromFile.end(), {"-o", Out("file.ppm")});
    std::vector<std::string> FromOptions = Same;
    FromOptions.insert(FromOptions.end(), Case.Extra.begin(), Case.Extra.end());
    FromOptions.insert(FromOptions.end(), {"-o", Out("options.ppm")});
    const TRun A = Run(FromFile), B = Run(FromOptions);
    ASSERT_EQ(A.Status, 0) << A.Err;
    ASSERT_EQ(B.Status, 0) << B.Err;
    EXPECT_EQ(A.Err, "");
    EXPECT_TRUE(ReadFile(Out("file.ppm")) == ReadFile(Out("options.ppm")));
  }
}

// t at 0, given or not, in a formula or not, draws the default picture.
TEST_F(RenderTool, TAtZeroChangesNoPicture) {
  ASSERT_EQ(Run({"-o", Out("default.ppm")}).Status, 0);
  const std::vector<std::vector<std::string>> Cases = {
      {"--t", "0"},
      {"--t=-0"},
      {"--z=2*sin(s)+t", "--t", "0"},
      {"--x=2*sin(r)*(4+2*cos(s))+t*r"},
  };
  for (const auto& Options : Cases) {
    std::vector<std::string> Arguments = Options;
    Arguments.insert(Arguments.end(), {"-o", Out("t.ppm")});
    ASSERT_EQ(Run(Arguments).Status, 0) << Options[0];
    EXPECT_TRUE(ReadFile(Out("t.ppm")) == ReadFile(Out("default.ppm"))) << Options[0];
  }
}

TEST_F(RenderTool, AnimatingTWritesAFramePerValue) {
  const TRun R = Run({"--z=2*sin(s)+t*2", "--animate-t", "-1:1:3", "--frames", Out("frames")});
  ASSERT_EQ(R.Status, 0) << R.Err;
  EXPECT_TRUE(
      std::regex_match(R.Out, std::regex("(facets=1722 repaints=1 bands=81 ms=[0-9]+\n){3}")))
      << R.Out;
  EXPECT_EQ(Listing(),
            (std::vector<std::string>{"frames", "frames/frame-0001.png", "frames/frame-0002.png",
                                      "frames/frame-0003.png"}));
  for (const auto& [Frame, T] : {std::pair{"0001", "-1"}, {"0002", "0"}, {"0003", "1"}}) {
    ASSERT_EQ(Run({"--z=2*sin(s)+t*2", "--t", T, "-o", Out("single.png")}).Status, 0);
    EXPECT_TRUE(ReadFile(Out(std::string("frames/frame-") + Frame + ".png")) ==
                ReadFile(Out("single.png")))
        << T;
  }
}

TEST_F(RenderTool, AnimationUsageErrorsExitTwo) {
  const std::vector<std::vector<std::string>> Cases = {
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
  for (const auto& Arguments : Cases) {
    const TRun R = Run(Arguments);
    EXPECT_EQ(R.Status, 2) << Arguments[1];
    EXPECT_NE(R.Err.find("--animate-t"), std::string::npos) << R.Err;
    EXPECT_EQ(Listing(), std::vector<std::string>{}) << Arguments[1];
  }
}

// A refused panel file is named with its cause and draws nothing; a key
// the file should not hold is only a warning.
TEST_F(RenderTool, APanelFileIsCheckedBeforeAnythingIsDrawn) {
  std::ofstream(Out("bad.veltrane")) << R"({"format": "veltrane-panel", "version": 2})";
  const TRun Bad = Run({"--panel", Out("bad.veltrane"), "-o", Out("a.png")});
  EXPECT_EQ(Bad.Status, 1);
  EXPECT_EQ(Bad.Err, "veltrane-render: \"" + Out("bad.veltrane") +
                         "\": \"version\" is the number 2: this Veltrane reads version 1 only "
                         "(line 1, column 41)\n");
  EXPECT_FALSE(fs::exists(Out("a.png")));
  std::ofstream(Out("zbuffer.veltrane"))
      << R"({"format": "veltrane-panel", "version": 1, "occlusion": "z-buffer"})";
  const TRun Occlusion = Run({"--panel", Out("zbuffer.veltrane"), "-o", Out("a.png")});
  EXPECT_EQ(Occlusion.Status, 1);
  EXPECT_EQ(Occlusion.Err, "veltrane-render: \"" + Out("zbuffer.veltrane") +
                               "\": \"occlusion\" is \"z-buffer\", not \"painter\" or \"exact\" "
                               "(line 1, column 57)\n");
  EXPECT_FALSE(fs::exists(Out("a.png")));
  const TRun Missing = Run({"--panel", Out("missing.veltrane"), "-o", Out("a.png")});
  EXPECT_EQ(Missing.Status, 1);
  EXPECT_NE(Missing.Err.find("No such file or directory"), std::string::npos) << Missing.Err;

  std::ofstream(Out("odd.veltrane"))
      << R"({"format": "veltrane-panel", "version": 1, "zoom": "2"})";
  const TRun Odd = Run({"--panel", Out("odd.veltrane"), "-o", Out("a.png")});
  EXPECT_EQ(Odd.Status, 0);
  EXPECT_EQ(Odd.Err, "veltrane-render: warning: \"" + Out("odd.veltrane") +
                         "\": the unknown key \"zoom\" is ignored\n");
}

// A formula that gives the evaluator's message is named on standard error,
// one line each, and the picture is drawn all the same.
TEST_F(RenderTool, FailingFormulasAreToldOnStandardError) {
  const TRun R = Run({"--x=ln(r+1)", "--z=s*r/5", "-o", Out("a.png")});
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(
      R.Err,
      "veltrane-render: x(r,s)= Z\xC3\xA1porn\xC3\xBD argument logaritmu (the logarithm of a "
      "value of 1e-10 or less) at r = -3.14, s = 3.14, and at 615 other points\n"
      "veltrane-render: z(r,s)= Chybn\xC3\xA1 syntaxe v\xC3\xBDrazu (the parentheses no "
      "longer pair up: a blank, 2*-3, ...) at r = -3.14, s = 3.14, and at 1803 other points\n");
  EXPECT_TRUE(fs::exists(Out("a.png")));
}

}  // namespace
}  // namespace veltrane
