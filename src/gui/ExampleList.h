// The example panels shipped with the program: where they are, and their
// titles.
#pragma once

#include <QString>
#include <vector>

namespace veltrane {

struct TExample {
  QString Title;
  QString Path;
};

// The folder of the examples: $VELTRANE_EXAMPLES_DIR when set, else
// share/veltrane/examples beside the program's bin/, where they are installed
// and where the build puts them, so that the program finds them wherever its
// prefix is.
QString ExamplesFolder();

// Every readable .veltrane file of Folder by its title (its file name when
// it has none), sorted by title; a file that cannot be read is left out.
std::vector<TExample> ListExamples(const QString& Folder);

}  // namespace veltrane
