// veltrane-render: renders the picture that the desktop program would show
// for a panel, and writes it as a picture file.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "common/SystemErrorText.h"
#include "common/Version.h"
#include "engine/Constants.h"
#include "engine/Plotter.h"
#include "engine/ReadPanel.h"
#include "imagefile/WholeFile.h"
#include "output/AnimationExport.h"
#include "output/FeedbackText.h"
#include "output/FitWindow.h"
#include "output/PictureExport.h"
#include "panel/PanelFile.h"
#include "tools/render/FaultReport.h"
#include "tools/render/FileHost.h"
#include "tools/render/HeapOnHugePage.h"
#include "tools/render/RenderOptions.h"

namespace {

using namespace veltrane;

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// The most pixels, anti-aliasing's included, that one picture drawn alone
// renders on one thread.
constexpr int64_t kMostPixelsOnOneThread = int64_t{1200} * 1200;

// Whether the process renders on its own thread alone: a single whole
// surface of a picture this small takes about a millisecond warm, and
// starting the second thread (its stack, its memory arena, the wait until
// the system runs it) costs about as much as it saves. An animation, the
// progressive rendering's passes or a larger picture repay it.
bool RendersOnOneThread(const TRenderOptions& Options) {
  const int64_t pixels =
      int64_t{Options.Width} * Options.Antialias * Options.Height * Options.Antialias;
  return !Options.Progressive && !Options.AnimateT && !Options.AnimateProgressive &&
         pixels <= kMostPixelsOnOneThread;
}

// Runs the rendering the options ask for; returns false when it stopped on
// an error, whose message has gone to stderr.
bool Render(TPlotter& Plotter, TRenderOptions& Options, const TPictureRequest& Request,
            IRenderHost& Host) {
  try {
    if (!Options.Y2Given) {
      SetY2(Options.Panel, Plotter.Draw3D, Options.Width, Options.Height);
    }
    RenderForRequest(Plotter, Options.Scene(), Request, Host);
    return true;
  } catch (const EFloatError& fault) {
    std::fprintf(stderr, "veltrane-render: %s\n", FaultReport(fault, Options).c_str());
    return false;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "veltrane-render: %s\n", error.what());
    return false;
  }
}

// Renders the whole surface once, unseen, and sets the panel's picture
// window to the one that shows all of it; false when the rendering failed or
// nothing of the surface projects, said on stderr.
bool FitPictureWindow(TPlotter& Plotter, TRenderOptions& Options, const TPictureRequest& Request) {
  TPictureRequest whole = Request;
  whole.Progressive = false;
  TNullHost unseen;
  if (!Render(Plotter, Options, whole, unseen)) return false;
  const double aspect = static_cast<double>(Options.Height) / Options.Width;
  const std::optional<TWindowEdges> window = FitWindow(Plotter, aspect);
  if (!window) {
    std::fprintf(stderr, "veltrane-render: --fit: no corner of the surface projects to a point\n");
    return false;
  }
  Options.Panel.EditX1 = ShortNumberText(window->X1);
  Options.Panel.EditX2 = ShortNumberText(window->X2);
  Options.Panel.EditY1 = ShortNumberText(window->Y1);
  return true;
}

// Whether what went to standard output got there; says so when not.
bool StdoutWritten(const char* What) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  std::fprintf(stderr, "veltrane-render: cannot write %s: %s\n", What,
               SystemErrorText(errno).c_str());
  return false;
}

// A line on standard error for each formula that gave the evaluator's
// message; the picture is drawn all the same.
void ReportFeedback(const TFormulaFeedback& Feedback, const std::string& Lead) {
  for (int formula = 0; formula < kFormulaCount; ++formula) {
    const std::string text = FeedbackText(Feedback[formula]);
    if (!text.empty()) {
      std::fprintf(stderr, "veltrane-render: %s%c(r,s)= %s\n", Lead.c_str(), "xyz"[formula],
                   text.c_str());
    }
  }
}

// A scene's surfaces each say theirs after their place: "Surface 2 (plane): ".
void ReportFeedback(const TPlotter& Plotter, const TRenderOptions& Options) {
  if (Plotter.SceneFacets() == nullptr) {
    ReportFeedback(Plotter.Feedback(), "");
    return;
  }
  const TSceneState scene = Options.Scene();
  const std::vector<TFormulaFeedback>& feedback = Plotter.SurfaceFeedback();
  for (size_t k = 0; k < feedback.size(); ++k)
    ReportFeedback(feedback[k], SurfacePlace(scene, static_cast<int>(k)) + ": ");
}

// One rendering and its report line; false when either failed.
bool RenderAndReport(TPlotter& Plotter, TRenderOptions& Options, const TPictureRequest& Request,
                     TFileHost& Host) {
  const auto start = std::chrono::steady_clock::now();
  const bool done = Render(Plotter, Options, Request, Host);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ReportFeedback(Plotter, Options);

  const TRenderStats& stats = Plotter.Stats();
  std::printf("facets=%d repaints=%d bands=%d ms=%lld\n", stats.Facets, stats.Repaints, stats.Bands,
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
  return StdoutWritten("the report line") && done;
}

// The animated PNG of the frames so far: each repaint a frame, and after a
// rendering that stopped on an error, the picture as it stands.
std::string AnimationBytes(TPictureAnimation& Animation, const TPlotter& Plotter, bool Done) {
  if (!Done) Animation.AddPicture(Plotter.Draw3D);
  return Animation.Finish();
}

int Run(int Argc, char* Argv[]) {
  TRenderOptions options;
  try {
    options = ParseRenderOptions(Argc, Argv);
  } catch (const EUsageError& error) {
    std::fprintf(stderr, "veltrane-render: %s\n\n%s", error.what(), RenderUsage());
    return kExitUsage;
  } catch (const EPanelFileError& error) {
    std::fprintf(stderr, "veltrane-render: %s\n", error.what());
    return kExitError;
  }
  for (const std::string& warning : options.Warnings)
    std::fprintf(stderr, "veltrane-render: warning: %s\n", warning.c_str());
  if (options.Help) {
    std::fputs(RenderUsage(), stdout);
    return StdoutWritten("the usage text") ? 0 : kExitError;
  }
  if (options.Version) {
    std::printf("veltrane-render %s\n", kVersion);
    return StdoutWritten("the version") ? 0 : kExitError;
  }

  const TPictureRequest request{.Width = options.Width,
                                .Height = options.Height,
                                .Antialias = options.Antialias,
                                .Format = ImageFormatOf(options.Output).value_or(TImageFormat::Png),
                                .Progressive = options.Progressive,
                                .Occlusion = options.Occlusion};
  const TReplace replace = options.Force ? TReplace::EvenReadOnly : TReplace::Writable;
  TPlotter plotter;
  plotter.UseOneThread(RendersOnOneThread(options));
  std::optional<TPictureAnimation> animation;
  try {
    SizeForRequest(plotter.Draw3D, request);
    if (!options.Output.empty()) CheckWholeFileTarget(options.Output, replace);
    if (options.AnimatedOutput())
      animation.emplace(request, options.FrameMs.value_or(kDefaultFrameMs));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "veltrane-render: %s\n", error.what());
    return kExitError;
  }
  TFileHost host(plotter.Draw3D, options.FramesDir, options.PauseMs,
                 animation ? &*animation : nullptr);
  try {
    host.MakeFramesFolder();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "veltrane-render: %s\n", error.what());
    return kExitError;
  }
  if (options.AnimateT) options.Panel.T = FrameT(*options.AnimateT, 0);
  if (options.Fit && !FitPictureWindow(plotter, options, request)) return kExitError;
  bool done = true;
  const int renderings = options.AnimateT ? options.AnimateT->Frames : 1;
  for (int frame = 0; frame < renderings && done; ++frame) {
    if (options.AnimateT) options.Panel.T = FrameT(*options.AnimateT, frame);
    done = RenderAndReport(plotter, options, request, host);
  }
  if (options.Output.empty()) return done ? 0 : kExitError;
  try {
    WriteWholeFile(
        options.Output,
        animation ? AnimationBytes(*animation, plotter, done) : EncodePicture(plotter, request),
        replace);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "veltrane-render: %s\n", error.what());
    done = false;
  }
  return done ? 0 : kExitError;
}

}  // namespace

int main(int argc, char* argv[]) {
  veltrane::PutHeapOnHugePage();
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    // Only a fault of the system itself gets here, such as no memory left.
    std::fprintf(stderr, "veltrane-render: %s\n", error.what());
    return kExitError;
  }
}
