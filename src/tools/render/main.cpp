// veltrane-render: renders the picture that the desktop program would show
// for a panel, and writes it as a picture file.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>

#include "common/Version.h"
#include "engine/Constants.h"
#include "engine/PictureExport.h"
#include "engine/Plotter.h"
#include "engine/ReadPanel.h"
#include "imagefile/WholeFile.h"
#include "tools/render/FileHost.h"
#include "tools/render/RenderOptions.h"

namespace {

using namespace veltrane;

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// Runs the rendering the options ask for; returns false when it stopped on
// an error, whose message has gone to stderr.
bool Render(TPlotter& Plotter, TRenderOptions& Options, const TPictureRequest& Request,
            TFileHost& Host) {
  try {
    if (!Options.Y2Given) {
      SetY2(Options.Panel, Plotter.Draw3D, Options.Width, Options.Height);
    }
    RenderForRequest(Plotter, Options.Panel, Request, Host);
    return true;
  } catch (const std::exception& Error) {
    std::fprintf(stderr, "veltrane-render: %s\n", Error.what());
    return false;
  }
}

// Whether what went to standard output got there; says so when not.
bool StdoutWritten(const char* What) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  std::fprintf(stderr, "veltrane-render: cannot write %s: %s\n", What, std::strerror(errno));
  return false;
}

int Run(int argc, char* argv[]) {
  TRenderOptions Options;
  try {
    Options = ParseRenderOptions(argc, argv);
  } catch (const EUsageError& Error) {
    std::fprintf(stderr, "veltrane-render: %s\n\n%s", Error.what(), RenderUsage());
    return kExitUsage;
  }
  if (Options.Help) {
    std::fputs(RenderUsage(), stdout);
    return StdoutWritten("the usage text") ? 0 : kExitError;
  }
  if (Options.Version) {
    std::printf("veltrane-render %s\n", kVersion);
    return StdoutWritten("the version") ? 0 : kExitError;
  }

  const TPictureRequest Request{.Width = Options.Width,
                                .Height = Options.Height,
                                .Antialias = Options.Antialias,
                                .Format = *ImageFormatOf(Options.Output),
                                .Progressive = Options.Progressive,
                                .Occlusion = Options.Occlusion};
  TPlotter Plotter;
  TFileHost Host(Plotter.Draw3D, Options.FramesDir, Options.PauseMs);
  try {
    SizeForRequest(Plotter.Draw3D, Request);
    Host.MakeFramesFolder();
  } catch (const std::exception& Error) {
    std::fprintf(stderr, "veltrane-render: %s\n", Error.what());
    return kExitError;
  }
  const auto Start = std::chrono::steady_clock::now();
  bool Done = Render(Plotter, Options, Request, Host);
  const auto Elapsed = std::chrono::steady_clock::now() - Start;

  const TRenderStats& Stats = Plotter.Stats();
  std::printf("facets=%d repaints=%d bands=%d ms=%lld\n", Stats.Facets, Stats.Repaints, Stats.Bands,
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed).count()));
  if (!StdoutWritten("the report line")) Done = false;
  try {
    WriteWholeFile(Options.Output, EncodePicture(Plotter, Request));
  } catch (const std::exception& Error) {
    std::fprintf(stderr, "veltrane-render: %s\n", Error.what());
    Done = false;
  }
  return Done ? 0 : kExitError;
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& Error) {
    // Only a fault of the system itself gets here, such as no memory left.
    std::fprintf(stderr, "veltrane-render: %s\n", Error.what());
    return kExitError;
  }
}
