#include "tools/render/RenderOptions.h"

#include <charconv>
#include <string>
#include <string_view>

#include "imagefile/ImageFormat.h"

namespace veltrane {

namespace {

struct TTextOption {
  const char* Name;
  std::string TPanelState::*Field;
};

// Every panel control that an option can set, by the option's name.
constexpr TTextOption kTextOptions[] = {
    {"--x", &TPanelState::EditRovX},
    {"--y", &TPanelState::EditRovY},
    {"--z", &TPanelState::EditRovZ},
    {"--alpha", &TPanelState::SpinEditAlfa},
    {"--beta", &TPanelState::SpinEditBeta},
    {"--light-alpha", &TPanelState::EditAlfaLight},
    {"--light-beta", &TPanelState::EditBetaLight},
    {"--distance", &TPanelState::EditD},
    {"--x1", &TPanelState::EditX1},
    {"--x2", &TPanelState::EditX2},
    {"--y1", &TPanelState::EditY1},
    {"--y2", &TPanelState::EditY2},
    {"--r1", &TPanelState::EditR1},
    {"--r2", &TPanelState::EditR2},
    {"--s1", &TPanelState::EditS1},
    {"--s2", &TPanelState::EditS2},
};

// A pause is for watching the first strip: beyond a minute it is a mistake,
// not a wish, and the tool would seem to hang.
constexpr int kLongestPauseMs = 60000;

int ParsePause(const std::string& Text) {
  int Value = -1;
  const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  if (Error != std::errc() || End != Text.data() + Text.size() || Value < 0 ||
      Value > kLongestPauseMs) {
    throw EUsageError("--pause-ms needs a whole number of milliseconds from 0 to " +
                      std::to_string(kLongestPauseMs) + ", not \"" + Text + "\"");
  }
  return Value;
}

// A whole number of decimal digits, or -1.
int32_t WholeNumber(std::string_view Text) {
  int32_t Value = -1;
  const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  if (Error != std::errc() || End != Text.data() + Text.size() || Text.empty() ||
      Text.front() == '-')
    return -1;
  return Value;
}

// "W" for a square, or "WxH"; the engine refuses sizes beyond its limits.
void ParseSize(const std::string& Text, TRenderOptions& Options) {
  const size_t Cross = Text.find('x');
  Options.Width = WholeNumber(std::string_view(Text).substr(0, Cross));
  Options.Height = Cross == std::string::npos
                       ? Options.Width
                       : WholeNumber(std::string_view(Text).substr(Cross + 1));
  if (Options.Width < 0 || Options.Height < 0)
    throw EUsageError("--size needs W or WxH in pixels, such as 1200 or 1600x900, not \"" + Text +
                      "\"");
}

int32_t ParseAntialias(const std::string& Text) {
  const int32_t Value = WholeNumber(Text);
  if (Value < 1 || Value > 4)
    throw EUsageError("--antialias needs a whole number from 1 to 4, not \"" + Text + "\"");
  return Value;
}

TOcclusion ParseOcclusion(const std::string& Text) {
  const std::optional<TOcclusion> occlusion = OcclusionNamed(Text);
  if (!occlusion) throw EUsageError("--occlusion needs painter or exact, not \"" + Text + "\"");
  return *occlusion;
}

// A file or folder option: given once, and not empty.
std::string Destination(const std::string& Name, const std::string& Value, bool AlreadyGiven,
                        const char* What) {
  if (AlreadyGiven) throw EUsageError(Name + ": " + What + " is given twice");
  if (Value.empty()) throw EUsageError(Name + " needs " + What + ", not an empty text");
  return Value;
}

// Reads the command line: an option's value is the next argument, whatever
// it looks like ("--x1 -10"), or the text after "=" ("--x1=-10").
class TArgumentReader {
 public:
  TArgumentReader(int argc, const char* const argv[]) : argc_(argc), argv_(argv) {}

  bool Next() {
    if (++index_ >= argc_) return false;
    const std::string_view Argument = argv_[index_];
    const size_t Equals = Argument.find('=');
    if (Argument.starts_with("-") && Equals != std::string_view::npos) {
      name_ = Argument.substr(0, Equals);
      inline_value_ = std::string(Argument.substr(Equals + 1));
    } else {
      name_ = Argument;
      inline_value_.reset();
    }
    return true;
  }
  const std::string& Name() const { return name_; }
  bool HasInlineValue() const { return inline_value_.has_value(); }
  std::string Value() {
    if (inline_value_) return *inline_value_;
    if (index_ + 1 >= argc_) throw EUsageError(name_ + " needs a value");
    return argv_[++index_];
  }

 private:
  int argc_;
  const char* const* argv_;
  int index_ = 0;
  std::string name_;
  std::optional<std::string> inline_value_;
};

bool SetTextOption(TRenderOptions& Options, TArgumentReader& Reader) {
  for (const auto& Option : kTextOptions) {
    if (Reader.Name() != Option.Name) continue;
    Options.Panel.*Option.Field = Reader.Value();
    if (Option.Field == &TPanelState::EditY2) Options.Y2Given = true;
    return true;
  }
  return false;
}

void RefuseValue(TArgumentReader& Reader) {
  if (Reader.HasInlineValue()) throw EUsageError(Reader.Name() + " takes no value");
}

}  // namespace

TRenderOptions ParseRenderOptions(int argc, const char* const argv[]) {
  TRenderOptions Options;
  TArgumentReader Reader(argc, argv);
  while (Reader.Next()) {
    const std::string& Name = Reader.Name();
    if (SetTextOption(Options, Reader)) continue;
    if (Name == "-o" || Name == "--output") {
      Options.Output =
          Destination(Name, Reader.Value(), !Options.Output.empty(), "the picture file");
    } else if (Name == "--size") {
      ParseSize(Reader.Value(), Options);
    } else if (Name == "--antialias") {
      Options.Antialias = ParseAntialias(Reader.Value());
    } else if (Name == "--occlusion") {
      Options.Occlusion = ParseOcclusion(Reader.Value());
    } else if (Name == "--progressive") {
      RefuseValue(Reader);
      Options.Progressive = true;
    } else if (Name == "--pause-ms") {
      Options.PauseMs = ParsePause(Reader.Value());
    } else if (Name == "--frames") {
      Options.FramesDir =
          Destination(Name, Reader.Value(), !Options.FramesDir.empty(), "the frames folder");
    } else if (Name == "--help" || Name == "-h") {
      RefuseValue(Reader);
      Options.Help = true;
    } else if (Name == "--version") {
      RefuseValue(Reader);
      Options.Version = true;
    } else if (!Name.starts_with("-")) {
      throw EUsageError("unexpected argument \"" + Name + "\": every value follows its option");
    } else {
      throw EUsageError("unknown option " + Name);
    }
  }
  if (Options.Help || Options.Version) return Options;
  if (Options.Output.empty()) throw EUsageError("no output file: give -o FILE");
  if (!ImageFormatOf(Options.Output)) {
    throw EUsageError("cannot tell the picture format of \"" + Options.Output +
                      "\": the name must end in .png, .ppm, .bmp or .svg");
  }
  if (Options.Antialias > 1 && ImageFormatOf(Options.Output) == EImageFormat::Svg)
    throw EUsageError(
        "--antialias is for raster pictures: an SVG picture has no pixels to average");
  if (Options.Occlusion == TOcclusion::Exact && ImageFormatOf(Options.Output) == EImageFormat::Svg)
    throw EUsageError(
        "--occlusion exact is for raster pictures: an SVG picture holds whole polygons, "
        "farthest first");
  return Options;
}

const char* RenderUsage() {
  return R"(Usage: veltrane-render [OPTION ...] -o FILE

Renders, without a display, the picture that the desktop program shows for
a panel, at any size, and writes it as PNG, PPM, BMP or SVG, chosen by the
extension of FILE.
Each panel option takes the text that would stand in its control, read by
the same rules and with the same defaults, as the next argument or after "="
(--x1 -10, --x1=-10).

Panel options:
  --x, --y, --z TEXT     the formulas x(r,s), y(r,s), z(r,s); default
                         2*sin(r)*(4+2*cos(s)), r/2*cos(r)*(4+2*cos(s)),
                         2*sin(s)
  --alpha, --beta N      the view angles in degrees, the spin boxes
                         (default 30 and 25)
  --light-alpha, --light-beta N
                         the light angles in degrees (default 60 and 30)
  --distance N           the eye's distance from the centre (default 40)
  --x1, --x2, --y1 N     the left, right and bottom edges of the picture
                         window (default -10, 10, -10)
  --y2 N                 its top edge; without it, derived from the other
                         three as the panel derives it for a view of the
                         picture's size
  --r1, --r2, --s1, --s2 N
                         the limits of r and s (default -3.14, 3.14, 3.14,
                         6.28)

Other options:
  -o, --output FILE      the picture to write (.png, .ppm, .bmp or .svg); it
                         takes the name only once complete, so a failure
                         leaves no partly written file. An SVG holds the
                         background and the facets' polygons, farthest
                         first, each stroked in its own colour so that no
                         seam shows between neighbours
  --size W[xH]           the picture's width and height in pixels, 16 to
                         8192 each (default 600, a square when H is left
                         out); the picture window stays the panel's
  --antialias N          render N times as wide and high (1 to 4, default
                         1) and average each N x N block into one pixel;
                         raster pictures only
  --occlusion MODE       which facet a pixel shows: painter (the default)
                         paints the facets from the farthest to the nearest,
                         so a far facet may show over a near one where they
                         overlap in depth; exact shows in every pixel the
                         facet nearest to the eye along its line of sight
                         (raster pictures only)
  --progressive          the progressive rendering of the Start button (band
                         by band, a repaint after every strip) instead of the
                         whole surface at once; it does not pause unless asked
  --pause-ms N           pause N ms (0 to 60000) where the progressive
                         rendering pauses
  --frames DIR           also write the picture after every repaint, as
                         DIR/frame-0001.png, DIR/frame-0002.png, ... (DIR is
                         made when missing, before anything is drawn)
  -h, --help             show this text and exit
  --version              show the version and exit

After rendering it prints one line, "facets=N repaints=N bands=N ms=T". A grid
that would never end (equal r or s limits, or r limits reversed for
--progressive) is refused with a message naming the fields to change.

Exit status: 0 when done; 1 when the rendering stopped on an error (the
message goes to standard error and the picture is still written as it stands),
when the picture, a frame or the report line could not be written, or when
the frames folder could not be made or the size is refused (then nothing is
drawn or written; an SVG picture is not made of --progressive); 2 for
a usage error (-o and --frames may each be given once).
)";
}

}  // namespace veltrane
