// Reading a panel file from its path: at most one byte more than a panel file
// may hold, from a regular file only, so that a huge file, a folder or a pipe
// is refused without being read through or waited on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "common/SystemErrorText.h"
#include "panel/PanelFile.h"

namespace veltrane {

namespace {

[[noreturn]] void Refuse(const std::string& Path, const std::string& Why) {
  throw EPanelFileError("cannot open \"" + Path + "\": " + Why);
}

// Closes the descriptor however the reading ends.
class TOpenFile {
 public:
  explicit TOpenFile(const std::string& Path)
      : fd_(open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~TOpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  TOpenFile(const TOpenFile&) = delete;
  TOpenFile& operator=(const TOpenFile&) = delete;

  int Fd() const { return fd_; }

 private:
  int fd_;
};

void RequireRegularFile(int Fd, const std::string& Path) {
  struct stat status;
  if (fstat(Fd, &status) != 0) Refuse(Path, SystemErrorText(errno));
  if (S_ISDIR(status.st_mode)) Refuse(Path, "it is a folder, not a panel file");
  if (!S_ISREG(status.st_mode)) Refuse(Path, "it is not a regular file");
}

// Up to Limit bytes, or Limit + 1 when the file holds more.
std::string ReadUpTo(int Fd, size_t Limit, const std::string& Path) {
  std::string bytes(Limit + 1, '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t count = read(Fd, bytes.data() + got, bytes.size() - got);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Refuse(Path, SystemErrorText(errno));
    if (count == 0) break;
    got += static_cast<size_t>(count);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace

TPanelFile ReadPanelFile(const std::string& Path) {
  const TOpenFile file(Path);
  if (file.Fd() < 0) Refuse(Path, SystemErrorText(errno));
  RequireRegularFile(file.Fd(), Path);
  return ParsePanelFile(ReadUpTo(file.Fd(), kMaxPanelFileBytes, Path), Path);
}

}  // namespace veltrane
