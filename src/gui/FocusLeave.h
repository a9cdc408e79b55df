// When the focus leaving a control counts as leaving it.
#pragma once

#include <QFocusEvent>

namespace veltrane {

// The focus moved to another control of the same window (Tab, a click, a
// shortcut). A window losing activation, or a popup menu opening, leaves the
// control's focus in place and raises no leaving event.
inline bool LeavesControl(const QFocusEvent& Event) {
  return Event.reason() != Qt::ActiveWindowFocusReason && Event.reason() != Qt::PopupFocusReason;
}

}  // namespace veltrane
