// The places of the two windows, remembered between runs in the program's
// settings: taken back at start when they lie on a screen of this one, and
// kept when the program ends (Exit, or the view window closed).
#pragma once

#include <QObject>

namespace veltrane {

class TControl_Panel;

class TWindowPlaces : public QObject {
 public:
  explicit TWindowPlaces(TControl_Panel& Panel);

  // Moves the windows where they were, each left where it is when no place
  // is remembered or the one remembered is off every screen.
  void Restore();
  void Keep();

 private:
  TControl_Panel& panel_;
};

}  // namespace veltrane
