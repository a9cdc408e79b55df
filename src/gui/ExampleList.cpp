/*
 * Locates the examples folder and turns its panel files into a titled list. Each candidate is
 * parsed in full just to learn its title, so the list costs one read per file each time it is
 * asked for.
 */
#include "gui/ExampleList.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "panel/PanelFile.h"

namespace veltrane {

QString ExamplesFolder() {
  QString given = qEnvironmentVariable("VELTRANE_EXAMPLES_DIR");
  if (!given.isEmpty()) return given;
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" VELTRANE_EXAMPLES_FROM_BIN);
}

std::vector<TExample> ListExamples(const QString& Folder) {
  std::vector<TExample> examples;
  const QStringList names =
      QDir(Folder).entryList({QString("*") + kPanelFileExtension}, QDir::Files, QDir::Name);
  for (const QString& name : names) {
    const QString path = QDir(Folder).filePath(name);
    try {
      const TPanelFile file = ReadPanelFile(QFile::encodeName(path).toStdString());
      const QString title = QString::fromStdString(file.Title);
      examples.push_back({title.isEmpty() ? QFileInfo(name).completeBaseName() : title, path});
    } catch (const EPanelFileError&) {
    }
  }
  // Titles compare by the user's locale; the sort is not stable, so equal titles may come in
  // either order.
  std::sort(examples.begin(), examples.end(), [](const TExample& A, const TExample& B) {
    return QString::localeAwareCompare(A.Title, B.Title) < 0;
  });
  return examples;
}

}  // namespace veltrane
