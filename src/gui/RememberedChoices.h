// The choices the dialogs remember between runs, in the program's settings
// (QSettings, under the application's names): the picture's size and
// anti-aliasing, and the folder a file was last opened from or saved to.
#pragma once

#include <cstdint>

#include <QString>

namespace veltrane {

struct TPictureChoice {
  int32_t Scale = 1;  // 1, 2 or 4
  bool Antialiased = false;
};

TPictureChoice RememberedPictureChoice();
void RememberPictureChoice(const TPictureChoice& Choice);

// The folder last used, or the home folder when none is remembered or the
// one remembered is gone.
QString RememberedFolder();
void RememberFolderOf(const QString& Path);

}  // namespace veltrane
