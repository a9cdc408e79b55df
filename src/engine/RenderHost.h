// What a rendering asks of the platform it runs on.
#pragma once

namespace veltrane {

class IRenderHost {
 public:
  virtual ~IRenderHost() = default;
  // Make the view window visible (it may have been hidden).
  virtual void ShowView() = 0;
  // Put the current raster on screen; the picture is there when this returns.
  virtual void Repaint() = 0;
  // Block for the given number of milliseconds.
  virtual void Sleep(int Milliseconds) = 0;
};

// A host that does nothing: for tests and headless renderings.
class TNullHost : public IRenderHost {
 public:
  void ShowView() override {}
  void Repaint() override {}
  void Sleep(int) override {}
};

}  // namespace veltrane
