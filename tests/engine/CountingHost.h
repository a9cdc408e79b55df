// A rendering host that records what the rendering asked of it, in order.
#pragma once

#include <string>
#include <vector>

#include "engine/RenderHost.h"

namespace veltrane::testing {

class TCountingHost : public IRenderHost {
 public:
  void ShowView() override { Calls.push_back("show"); }
  void Repaint() override { Calls.push_back("repaint"); }
  void Sleep(int Milliseconds) override {
    Calls.push_back("sleep " + std::to_string(Milliseconds));
  }

  int Count(const std::string& Call) const {
    int n = 0;
    for (const auto& c : Calls)
      n += c == Call;
    return n;
  }

  std::vector<std::string> Calls;
};

}  // namespace veltrane::testing
