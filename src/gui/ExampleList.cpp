#include "gui/ExampleList.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "engine/PanelFile.h"

namespace veltrane {

QString ExamplesFolder() {
  const QString Given = qEnvironmentVariable("VELTRANE_EXAMPLES_DIR");
  if (!Given.isEmpty()) return Given;
  const QString Installed = QCoreApplication::applicationDirPath() + "/../share/veltrane/examples";
  if (QFileInfo(Installed).isDir()) return QDir::cleanPath(Installed);
  return QStringLiteral(VELTRANE_SOURCE_EXAMPLES);
}

std::vector<TExample> ListExamples(const QString& Folder) {
  std::vector<TExample> Examples;
  const QStringList Names =
      QDir(Folder).entryList({QString("*") + kPanelFileExtension}, QDir::Files, QDir::Name);
  for (const QString& Name : Names) {
    const QString Path = QDir(Folder).filePath(Name);
    try {
      const TPanelFile File = ReadPanelFile(QFile::encodeName(Path).toStdString());
      const QString Title = QString::fromStdString(File.Title);
      Examples.push_back({Title.isEmpty() ? QFileInfo(Name).completeBaseName() : Title, Path});
    } catch (const EPanelFileError&) {
    }
  }
  std::sort(Examples.begin(), Examples.end(), [](const TExample& A, const TExample& B) {
    return QString::localeAwareCompare(A.Title, B.Title) < 0;
  });
  return Examples;
}

}  // namespace veltrane
