/*
 * Turns a command line into one TRenderOptions, or throws an exception whose message says what is
 * wrong. A reader walks the arguments, and the main loop offers each name to the panel fields
 * first, then to the looks and surfaces, then to its own chain of names. Options act in the order
 * given: a surface's options go to the last surface added, and a panel file replaces the panel,
 * the surfaces and the occlusion set before it. Rules that join several options are checked after
 * the loop, when their order no longer matters, and are skipped for help and version. Beside the
 * values, a text is kept for the origin of the fields given.
 */
#include "tools/render/RenderOptions.h"

#include <charconv>
#include <limits>
#include <string>
#include <string_view>

#include "imagefile/ImageFormat.h"
#include "panel/PanelFields.h"
#include "panel/PanelFile.h"

namespace veltrane {

namespace {

// A pause is for watching the first strip: beyond a minute it is a mistake,
// not a wish, and the tool would seem to hang.
constexpr int kLongestPauseMs = 60000;

// The whole text must be the number: from_chars skips no blanks and takes no plus sign, so " 5",
// "+5" and "5ms" are refused. "-5" does parse, and the range test refuses it; a number too large
// for int is refused through Error.
int ParsePause(const std::string& Text) {
  int value = -1;
  const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (Error != std::errc() || End != Text.data() + Text.size() || value < 0 ||
      value > kLongestPauseMs) {
    throw EUsageError("--pause-ms needs a whole number of milliseconds from 0 to " +
                      std::to_string(kLongestPauseMs) + ", not \"" + Text + "\"");
  }
  return value;
}

// A whole number of decimal digits, or -1. One too large for 32 bits is
// the largest 32-bit number: a size beyond the limits, refused as any other
// (with the same status), not a text the option cannot read.
int32_t WholeNumber(std::string_view Text) {
  // Stays as it is when the text is empty or has no digits, since from_chars writes only on
  // success.
  int32_t value = -1;
  // On overflow from_chars still moves End past all the digits, so the test of End below tells
  // "99999999999" from "99999999999x": only the first goes on to become the largest number.
  const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  // This comes before the overflow test, or "-99999999999" would turn into the largest positive
  // number. An empty text needs its own test because End then equals the end of the text, and it
  // must stand before front(), which needs a character.
  if (End != Text.data() + Text.size() || Text.empty() || Text.front() == '-') return -1;
  if (Error == std::errc::result_out_of_range) return std::numeric_limits<int32_t>::max();
  if (Error != std::errc()) return -1;
  return value;
}

// "W" for a square, or "WxH"; the engine refuses sizes beyond its limits.
void ParseSize(const std::string& Text, TRenderOptions& Options) {
  // "1600x900" has its cross at 4: the width is read from "1600" and the height from "900".
  // Without a cross, find gives npos and substr(0, npos) is the whole text. Only a small x parts
  // the two, so "1600X900" is refused as one bad number.
  const size_t cross = Text.find('x');
  Options.Width = WholeNumber(std::string_view(Text).substr(0, cross));
  Options.Height = cross == std::string::npos
                       ? Options.Width
                       : WholeNumber(std::string_view(Text).substr(cross + 1));
  // Catches the -1 of either side, so "1600x", "x900" and "1x2x3" end here: the missing or
  // malformed part is not a number. Zero and very large sizes pass.
  if (Options.Width < 0 || Options.Height < 0)
    throw EUsageError("--size needs W or WxH in pixels, such as 1200 or 1600x900, not \"" + Text +
                      "\"");
}

// WholeNumber's -1 for a bad text and its largest number for an overflow both fall outside the
// range, 10 to 10000 by the usage text, so one range test refuses them all.
int ParseFrameMs(const std::string& Text) {
  const int32_t value = WholeNumber(Text);
  if (value < kShortestFrameMs || value > kLongestFrameMs) {
    throw EUsageError("--frame-ms needs a whole number of milliseconds from " +
                      std::to_string(kShortestFrameMs) + " to " + std::to_string(kLongestFrameMs) +
                      ", not \"" + Text + "\"");
  }
  return value;
}

// The same single test as for the frame delay: -1 and the largest 32-bit number both lie outside 1
// to 4.
int32_t ParseAntialias(const std::string& Text) {
  const int32_t value = WholeNumber(Text);
  if (value < 1 || value > 4)
    throw EUsageError("--antialias needs a whole number from 1 to 4, not \"" + Text + "\"");
  return value;
}

// OcclusionNamed decides which names exist; the message spells them out again, so a new mode needs
// a change here too.
TOcclusion ParseOcclusion(const std::string& Text) {
  const std::optional<TOcclusion> occlusion = OcclusionNamed(Text);
  if (!occlusion) throw EUsageError("--occlusion needs painter or exact, not \"" + Text + "\"");
  return *occlusion;
}

// A file or folder option: given once, and not empty.
std::string Destination(const std::string& Name, const std::string& Value, bool AlreadyGiven,
                        const char* What) {
  // The callers work out AlreadyGiven from whether the stored text is non-empty. They also read
  // the value while making this call, so a second -o at the end of the line is reported as lacking
  // a value, not as given twice.
  if (AlreadyGiven) throw EUsageError(Name + ": " + What + " is given twice");
  // Refusing an empty text keeps the test for a repeated option right: a stored empty name would
  // look as if the option had not been given.
  if (Value.empty()) throw EUsageError(Name + " needs " + What + ", not an empty text");
  return Value;
}

// Reads the command line: an option's value is the next argument, whatever
// it looks like ("--x1 -10"), or the text after "=" ("--x1=-10").
class TArgumentReader {
 public:
  // Keeps the pointer to the arguments and copies nothing, so they must outlive the reader. The
  // index starts at 0 and Next raises it before reading, which skips the program's name.
  TArgumentReader(int Argc, const char* const Argv[]) : argc_(Argc), argv_(Argv) {}

  // Moves to the next argument and splits it, or returns false at the end. It counts on the option
  // before having taken its value through Value; a value left behind would be read as an argument
  // of its own.
  bool Next() {
    if (++index_ >= argc_) return false;
    const std::string_view argument = argv_[index_];
    const size_t equals = argument.find('=');
    // Only an argument that starts with a dash is split, and at its first equals sign:
    // "--name=a=b" gives the name "--name" and the value "a=b". An empty value, as in "--name=",
    // still counts as given, so the next argument is not taken for it.
    if (argument.starts_with("-") && equals != std::string_view::npos) {
      name_ = argument.substr(0, equals);
      inline_value_ = std::string(argument.substr(equals + 1));
    } else {
      name_ = argument;
      // Without this the value of an earlier "--x1=-10" would be handed to a later option written
      // without an equals sign.
      inline_value_.reset();
    }
    return true;
  }
  // The reference shows the current name until the next call of Next. Value leaves the name alone,
  // so callers may use it in messages after reading the value.
  const std::string& Name() const { return name_; }
  bool HasInlineValue() const { return inline_value_.has_value(); }
  // Call it once per option: without an inline value each call moves the index on and takes
  // another argument. The argument is taken unseen, so "-o --force" writes to a file named
  // "--force".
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

// The key under which FieldSources holds a field of a surface: the key
// itself for the first, "2:z" for the second surface's z.
std::string SourceKey(size_t Surface, const std::string& Key) {
  // Surface counts from 0 while the key shows a number counted from 1, so surface 1 with "z"
  // becomes "2:z".
  return Surface == 0 ? Key : std::to_string(Surface + 1) + ":" + Key;
}

// Every panel field is an option named "--" and its key. After --surface,
// a surface's own fields (x, y, z, r1, r2, s1, s2) are that surface's.
bool SetTextOption(TRenderOptions& Options, TArgumentReader& Reader) {
  // A name that matches no field returns false with no value read, so the caller can offer the
  // same option to the next handler.
  for (const TPanelField& field : kPanelFields) {
    if (Reader.Name() != std::string("--") + field.Key) continue;
    // While there is no further surface, or for a field of the whole scene such as the view
    // angles, the text goes into the panel below, even after --surface.
    if (!Options.More.empty() && IsSurfaceKey(field.Key)) {
      // The value is read inside the match, so a panel field must match one entry of
      // kSurfaceFields and no more: a second match would take one more argument.
      for (const TSurfaceField& own : kSurfaceFields)
        if (own.PanelText == field.Text) Options.More.back().Texts.*own.Text = Reader.Value();
      // The last of More has the index More.size(), since the first surface is not in More. With
      // one added, "--z" is stored under "2:z" as "--z of --surface 2".
      Options.FieldSources[SourceKey(Options.More.size(), field.Key)] =
          Reader.Name() + " of --surface " + std::to_string(Options.More.size() + 1);
      return true;
    }
    Options.Panel.*field.Text = Reader.Value();
    Options.FieldSources[field.Key] = Reader.Name();
    // Only the panel's top edge sets this. It stops --fit later, which derives that edge itself.
    if (field.Text == &TPanelState::EditY2) Options.Y2Given = true;
    return true;
  }
  return false;
}

// The reference may point into More, so use it at once: adding a surface or reading a panel file
// can move or replace the elements.
TSurfaceLook& CurrentLook(TRenderOptions& Options) {
  return Options.More.empty() ? Options.FirstLook : Options.More.back().Look;
}

// --surface X;Y;Z: a surface of these formulas after those so far.
void AddSurface(TRenderOptions& Options, const std::string& Formulas) {
  // The 1 stands for the first surface, which is not in More. With the limit of 8 that the usage
  // text gives, seven entries in More are already full.
  if (1 + Options.More.size() >= kMaxSurfaces)
    throw EUsageError("--surface: a scene has at most " + std::to_string(kMaxSurfaces) +
                      " surfaces");
  // Starts with one empty part, so there is one part more than there are semicolons: "r;s;r*s"
  // gives three, "r;s" gives two and is refused. An empty part, as in "r;;s", counts and is kept
  // as an empty formula.
  std::vector<std::string> parts(1);
  for (const char c : Formulas) {
    if (c == ';') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  if (parts.size() != 3)
    throw EUsageError("--surface needs the three formulas as X;Y;Z, such as \"r;s;r*s\", not \"" +
                      Formulas + "\"");
  // Whatever is not set here keeps TSurface's defaults; nothing is copied from the surface before
  // it.
  TSurface surface;
  surface.Texts.EditRovX = parts[0];
  surface.Texts.EditRovY = parts[1];
  surface.Texts.EditRovZ = parts[2];
  Options.More.push_back(surface);
  // Counted after the push: the first --surface leaves one entry in More and is therefore surface
  // 2, with its sources under "2:x", "2:y" and "2:z".
  const std::string source = "--surface " + std::to_string(Options.More.size() + 1);
  for (const char* key : {"x", "y", "z"})
    Options.FieldSources[SourceKey(Options.More.size(), key)] = source;
}

// Serves --front and --back; Name only tells the message which of them was meant.
TRgb ParseColour(const std::string& Name, const std::string& Text) {
  const std::optional<TRgb> colour = ColourNamed(Text);
  if (!colour) throw EUsageError(Name + " needs a colour written #rrggbb, not \"" + Text + "\"");
  return *colour;
}

// The look of the surface that the options describe: the first, or the
// last --surface.
bool SetLookOption(TRenderOptions& Options, TArgumentReader& Reader) {
  const std::string& name = Reader.Name();
  if (name == "--grid") {
    // Kept in a variable because the error message needs the text again, and a second call of
    // Value could take another argument.
    const std::string text = Reader.Value();
    const std::optional<TSurfaceGrid> grid = GridNamed(text);
    if (!grid)
      throw EUsageError("--grid needs rows and columns as RxC, each from 1 to " +
                        std::to_string(kMaxGridSide) + ", such as 160x40, not \"" + text + "\"");
    CurrentLook(Options).Grid = *grid;
  } else if (name == "--name") {
    CurrentLook(Options).Name = Reader.Value();
  } else if (name == "--front") {
    CurrentLook(Options).Front = ParseColour(name, Reader.Value());
  } else if (name == "--back") {
    CurrentLook(Options).Back = ParseColour(name, Reader.Value());
  } else if (name == "--hidden") {
    // Only the form with an equals sign is caught here. A separate word after the option is read
    // as the next argument.
    if (Reader.HasInlineValue()) throw EUsageError(name + " takes no value");
    CurrentLook(Options).Shown = false;
  } else if (name == "--surface") {
    AddSurface(Options, Reader.Value());
  } else {
    // No value has been read at this point, so the main loop can go on to test the name itself.
    return false;
  }
  return true;
}

// The file's panel and occlusion replace those so far, as if its fields
// were given as options here; a file without y2 lets it be derived.
void SetPanelFile(TRenderOptions& Options, const std::string& Path) {
  // The file is read in full before the options change, and an exception from reading it passes
  // through to the caller.
  const TPanelFile file = ReadPanelFile(Path);
  Options.Panel = file.Panel;
  Options.FirstLook = file.FirstLook;
  Options.More = file.More;
  Options.Occlusion = file.Occlusion;
  // Remembers the file so that a later refusal of exact occlusion can name it; an --occlusion
  // after this clears it.
  Options.OcclusionFile = Path;
  // Also drops a --y2 given before the file, as its value has just been replaced.
  Options.Y2Given = file.FieldsGiven.contains("y2");
  // The earlier sources describe values that are gone. The output, the size and the other options
  // outside the panel are untouched.
  Options.FieldSources.clear();
  // Builds a text with the key in quotes, such as "z" in FILE, matching the form described at
  // FieldSources.
  for (const std::string& key : file.FieldsGiven) {
    std::string& source = Options.FieldSources[key];
    source = '"';
    source += key;
    source += "\" in ";
    source += Path;
  }
  // k counts the entries of More from 0, so k = 0 is stored under surface index 1, giving keys
  // like "2:z", and is called surface 2 in the text. Every surface field gets an entry here,
  // without a look at FieldsGiven.
  for (size_t k = 0; k < file.More.size(); ++k) {
    for (const TSurfaceField& field : kSurfaceFields) {
      Options.FieldSources[SourceKey(k + 1, field.Key)] =
          '"' + std::string(field.Key) + "\" of surface " + std::to_string(k + 2) + " in " + Path;
    }
  }
  // Added, not replaced: with two panel files the warnings of both remain.
  Options.Warnings.insert(Options.Warnings.end(), file.Warnings.begin(), file.Warnings.end());
}

// For options that are plain switches: "--fit=1" is refused here, while the 1 in "--fit 1" is
// refused by the main loop as an unexpected argument.
void RefuseValue(TArgumentReader& Reader) {
  if (Reader.HasInlineValue()) throw EUsageError(Reader.Name() + " takes no value");
}

bool NamesAPng(const std::string& Path) {
  return ImageFormatOf(Path) == TImageFormat::Png;
}

// An animation's frames go into the --frames folder, or else into -o as an
// animated PNG; the sweep of t has no progressive rendering to show.
void CheckAnimation(const TRenderOptions& Options) {
  // Must come first: --animate-progressive also sets Progressive, so the next test would otherwise
  // blame a --progressive that the user may not have typed.
  if (Options.AnimateT && Options.AnimateProgressive)
    throw EUsageError("--animate-t and --animate-progressive do not go together");
  if (Options.AnimateT) {
    if (Options.Progressive) throw EUsageError("--animate-t and --progressive do not go together");
    // Once this has passed, a sweep without an output file is known to have a frames folder; the
    // test for a missing output file relies on that.
    if (Options.FramesDir.empty() && Options.Output.empty())
      throw EUsageError("--animate-t needs -o FILE.png for an animated PNG, or --frames DIR");
    if (Options.FramesDir.empty() && !NamesAPng(Options.Output))
      throw EUsageError("--animate-t writes an animated PNG: -o must name a .png file, not \"" +
                        Options.Output + "\" (or give --frames DIR for a picture per frame)");
  }
  if (Options.AnimateProgressive) {
    if (!Options.FramesDir.empty())
      throw EUsageError(
          "--animate-progressive writes its frames into -o FILE.png, not into --frames DIR: for "
          "a picture per repaint give --progressive --frames DIR");
    // An empty Output fails here too, so a missing -o gets this message and not the general one
    // about the output file.
    if (!NamesAPng(Options.Output))
      throw EUsageError("--animate-progressive writes an animated PNG: it needs -o FILE.png");
  }
  // Stands last, when the tests above have made sure that an animated output is a PNG. With
  // --frames the pictures are separate files and have no delay.
  if (Options.FrameMs && !Options.AnimatedOutput())
    throw EUsageError(
        "--frame-ms is the delay of an animated PNG's frames: it goes with --animate-t or "
        "--animate-progressive and -o FILE.png, without --frames");
}

}  // namespace

// Throws at the first argument it cannot read, so a returned result has passed the whole line. The
// caller must look at Help and Version first, as the rest is then unchecked.
TRenderOptions ParseRenderOptions(int Argc, const char* const Argv[]) {
  TRenderOptions options;
  TArgumentReader reader(Argc, Argv);
  while (reader.Next()) {
    // A reference into the reader, which keeps its value while the option's own value is read.
    const std::string& name = reader.Name();
    if (SetTextOption(options, reader)) continue;
    if (SetLookOption(options, reader)) continue;
    if (name == "-o" || name == "--output") {
      options.Output =
          Destination(name, reader.Value(), !options.Output.empty(), "the picture file");
    } else if (name == "--force") {
      RefuseValue(reader);
      options.Force = true;
    } else if (name == "--fit") {
      RefuseValue(reader);
      options.Fit = true;
    } else if (name == "--size") {
      ParseSize(reader.Value(), options);
    } else if (name == "--antialias") {
      options.Antialias = ParseAntialias(reader.Value());
    } else if (name == "--occlusion") {
      options.Occlusion = ParseOcclusion(reader.Value());
      // The mode now comes from the command line, so a refusal must not name the panel file.
      options.OcclusionFile.clear();
    } else if (name == "--progressive") {
      RefuseValue(reader);
      options.Progressive = true;
    } else if (name == "--pause-ms") {
      options.PauseMs = ParsePause(reader.Value());
    } else if (name == "--frames") {
      options.FramesDir =
          Destination(name, reader.Value(), !options.FramesDir.empty(), "the frames folder");
    } else if (name == "--panel") {
      SetPanelFile(options, reader.Value());
    } else if (name == "--animate-t") {
      if (options.AnimateT) throw EUsageError("--animate-t is given twice");
      options.AnimateT = ParseAnimation(reader.Value());
    } else if (name == "--animate-progressive") {
      RefuseValue(reader);
      options.AnimateProgressive = true;
      // Makes the rendering progressive as well, so --animate-progressive needs no --progressive
      // beside it.
      options.Progressive = true;
    } else if (name == "--frame-ms") {
      options.FrameMs = ParseFrameMs(reader.Value());
    } else if (name == "--help" || name == "-h") {
      RefuseValue(reader);
      options.Help = true;
    } else if (name == "--version") {
      RefuseValue(reader);
      options.Version = true;
    } else if (!name.starts_with("-")) {
      // Reached by a word that no option took as its value, for example the second half of a
      // formula split by an unquoted blank.
      throw EUsageError("unexpected argument \"" + name + "\": every value follows its option");
    } else {
      throw EUsageError("unknown option " + name);
    }
  }
  // Returns before the joint rules, so --help works without -o. An unreadable argument anywhere on
  // the line, even after --help, has already thrown.
  if (options.Help || options.Version) return options;
  CheckAnimation(options);
  // Y2Given is true for a top edge from a panel file as well, unless a later panel file left it
  // out.
  if (options.Fit && options.Y2Given)
    throw EUsageError("--fit sets the picture window, whose top edge it derives: leave out --y2");
  // A sweep of t may go without an output file because CheckAnimation has then seen a frames
  // folder.
  if (options.Output.empty() && !options.AnimateT)
    throw EUsageError("no output file: give -o FILE");
  if (!options.Output.empty() && !ImageFormatOf(options.Output)) {
    throw EUsageError("cannot tell the picture format of \"" + options.Output +
                      "\": the name must end in .png, .ppm, .bmp or .svg");
  }
  if (options.Antialias > 1 && ImageFormatOf(options.Output) == TImageFormat::Svg)
    throw EUsageError(
        "--antialias is for raster pictures: an SVG picture has no pixels to average");
  if (options.Occlusion == TOcclusion::Exact &&
      ImageFormatOf(options.Output) == TImageFormat::Svg) {
    // Starts with a blank because it is appended to either of the two messages below.
    const char* why =
        " is for raster pictures: an SVG picture holds whole polygons, farthest first";
    // A value from a file is the file's, not an option the user never typed.
    if (!options.OcclusionFile.empty())
      throw EPanelFileError(options.OcclusionFile + ": \"occlusion\": \"exact\"" + why +
                            "; give --occlusion painter, or a raster picture");
    throw EUsageError(std::string("--occlusion exact") + why);
  }
  return options;
}

// Returns a string literal, which lasts as long as the program and must not be freed. Limits and
// defaults are written out in the text, such as 60000 for the pause, so a change of
// kLongestPauseMs or of a range tested above needs a change here as well.
const char* RenderUsage() {
  // In a raw string the line breaks and the backslash in the example are printed as they stand. A
  // closing parenthesis directly followed by a double quote would end the text early.
  return R"(Usage: veltrane-render [OPTION ...] -o FILE

Renders, without a display, the picture that the desktop program shows for
a panel, at any size, and writes it as PNG, PPM, BMP or SVG, chosen by the
extension of FILE, or an animation (of t, or of the progressive rendering)
as an animated PNG.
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
  --t N                  the value of the formulas' variable t (default 0)
  --panel FILE           every field, every surface and the occlusion from a
                         panel file (.veltrane), those not in it at their
                         defaults; options after it change them, and y2 is
                         derived unless the file or a later --y2 gives it

Scenes of several surfaces (up to 8, 2,000,000 facets in all):
  --surface X;Y;Z        add a surface of the formulas x(r,s), y(r,s) and
                         z(r,s); the options --x, --y, --z, --r1, --r2,
                         --s1, --s2 and those below that follow it are this
                         surface's (its limits default to the panel's
                         initial ones), the others stay the scene's
  --grid RxC             the surface's grid: r in R steps, s in C steps,
                         each 1 to 2000 (default 80x20, the panel's)
  --front, --back #rrggbb
                         the surface's colour seen from the front and from
                         the back (default #8febff and #ffbc70), scaled by
                         the light
  --name TEXT            the surface's name, for its messages
  --hidden               leave the surface out of the picture
  Before the first --surface they describe the first surface, the panel's:
    veltrane-render --grid 160x40 --surface "r;s;0.5*r" --r1 -5 --r2 5 \
      --s1 -5 --s2 5 --front "#c0c0c0" --occlusion exact -o scene.png

Other options:
  -o, --output FILE      the picture to write (.png, .ppm, .bmp or .svg); it
                         takes the name only once complete, so a failure
                         leaves no partly written file. An SVG holds the
                         background and the facets' polygons, farthest
                         first, each stroked in its own colour so that no
                         seam shows between neighbours. A folder, FIFO,
                         device or socket of that name is refused, and so
                         is a read-only file unless --force is given; both
                         are checked before anything is drawn
  --force                replace FILE even when it is read-only
  --fit                  set the picture window (x1, x2, y1; y2 derived) so
                         that the whole surface shows, centred, with a
                         margin of 5 % on each side: the whole surface is
                         rendered once unseen for it (with --animate-t, at
                         the first frame's t)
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
  --animate-t FROM:TO:N  render the whole surface N times, t going from FROM
                         to TO in equal steps, a report line per frame; the
                         frames go into -o FILE.png as an animated PNG, or,
                         with --frames DIR, each picture a frame in the
                         folder (then -o is optional: the last picture)
  --animate-progressive  the progressive rendering, each repaint a frame of
                         -o FILE.png as an animated PNG
  --frame-ms MS          show each frame of the animated PNG for MS
                         milliseconds (10 to 10000, default 100); it plays
                         for ever
  -h, --help             show this text and exit
  --version              show the version and exit

After rendering it prints one line, "facets=N repaints=N bands=N ms=T", and on
standard error one line for each formula that gave the evaluator's message:
the message, its meaning, the first grid point and how many others. A grid
that would never end (equal r or s limits, or r limits reversed for
--progressive) is refused with a message naming the fields to change.

Exit status: 0 when done; 1 for a refusal or a fault: the rendering stopped
on an error (the message goes to standard error and the picture is still
written as it stands), the picture, a frame or the report line could not be
written, or the picture file, the frames folder, the size or a panel file is
refused (then nothing is drawn or written; an SVG picture is not made of
--progressive); 2 for a usage error, a command line that cannot be read
(-o and --frames may each be given once).
)";
}

}  // namespace veltrane
