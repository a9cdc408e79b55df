// The places of the two windows, remembered between runs in the program's
// settings: taken back at start when they lie on a screen of this one, and
// kept when the program ends (Exit, or the view window closed). A window
// larger than its place allows (a screen scaled twice, a small screen) is
// moved in, so that as much of it as the screen holds is on it.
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
  // Moves each window left and up as far as its right and bottom edges need
  // to come onto its screen's free area, never past the area's top-left.
  void KeepOnScreen();

 private:
  TControl_Panel& panel_;
};

}  // namespace veltrane
