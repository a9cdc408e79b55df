// The command line of veltrane-render: each panel control as an option taking
// the text that would stand in it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Constants.h"
#include "output/AnimationExport.h"
#include "panel/Occlusion.h"
#include "panel/PanelState.h"
#include "panel/Scene.h"
#include "tools/render/AnimationOption.h"

namespace veltrane {

struct TRenderOptions {
  TPanelState Panel;                  // the defaults of the panel, changed by the options
  TSurfaceLook FirstLook;             // the first surface's look: --grid, --front, ...
  std::vector<TSurface> More;         // each --surface, changed by the options after it
  bool Y2Given = false;               // otherwise EditY2 is derived as SetY2 derives it
  bool Fit = false;                   // the picture window fitted to the surface first
  bool Progressive = false;           // Sroubuj instead of Plocha
  std::optional<int> PauseMs;         // the pause of the progressive rendering, when asked
  std::string FramesDir;              // a picture after every repaint, when not empty
  std::optional<TSweepOfT> AnimateT;  // one whole surface per frame, t moving
  bool AnimateProgressive = false;    // the progressive rendering, a frame per repaint
  std::optional<int> FrameMs;         // each frame's delay in an animated PNG, when asked
  std::vector<std::string> Warnings;  // what a panel file's reading ignored
  // Where each field given came from, by its key: "--z", or "\"z\" in FILE";
  // a field not here has its default.
  std::map<std::string, std::string> FieldSources;
  std::string Output;
  bool Force = false;         // replaces a read-only file at Output
  int32_t Width = kViewSize;  // the picture's size, in pixels
  int32_t Height = kViewSize;
  int32_t Antialias = 1;  // rendered this many times larger, then averaged
  TOcclusion Occlusion = TOcclusion::Painter;
  std::string OcclusionFile;  // the panel file that set Occlusion, unless --occlusion came after
  bool Help = false;
  bool Version = false;

  TSceneState Scene() const {
    TSceneState scene;
    scene.Panel = Panel;
    scene.FirstLook = FirstLook;
    scene.More = More;
    return scene;
  }

  // Whether Output is an animated PNG: an animation asked for, and no
  // frames folder to take its frames.
  bool AnimatedOutput() const {
    return (AnimateT || AnimateProgressive) && FramesDir.empty() && !Output.empty();
  }
};

// A command line that cannot be read: the message says why.
class EUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A panel file that cannot be taken raises EPanelFileError (PanelFile.h).
TRenderOptions ParseRenderOptions(int Argc, const char* const Argv[]);

// The usage text printed for --help and after a usage error.
const char* RenderUsage();

}  // namespace veltrane
