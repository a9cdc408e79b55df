/*
 * Each function opens its own QSettings and holds nothing between calls. Reading puts a default in
 * place of a missing or unusable value, while writing stores what it is given unchecked.
 */
#include "gui/RememberedChoices.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace veltrane {

namespace {

constexpr const char* kScaleKey = "picture/scale";
constexpr const char* kAntialiasedKey = "picture/antialiased";
constexpr const char* kFolderKey = "files/folder";

}  // namespace

// A value the settings file holds but the dialog does not offer is not taken.
TPictureChoice RememberedPictureChoice() {
  const QSettings settings;
  TPictureChoice choice;
  const int scale = settings.value(kScaleKey, 1).toInt();
  // A stored 3, or text that toInt reads as 0, leaves Scale at its default of 1.
  if (scale == 1 || scale == 2 || scale == 4) choice.Scale = scale;
  choice.Antialiased = settings.value(kAntialiasedKey, false).toBool();
  return choice;
}

void RememberPictureChoice(const TPictureChoice& Choice) {
  QSettings settings;
  settings.setValue(kScaleKey, Choice.Scale);
  settings.setValue(kAntialiasedKey, Choice.Antialiased);
}

QString RememberedFolder() {
  const QString folder = QSettings().value(kFolderKey).toString();
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void RememberFolderOf(const QString& Path) {
  // The file name is dropped, and a relative Path is resolved against the current folder.
  QSettings().setValue(kFolderKey, QFileInfo(Path).absolutePath());
}

}  // namespace veltrane
