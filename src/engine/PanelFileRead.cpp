// Reading a panel file from its path: at most one byte more than a panel file
// may hold, from a regular file only, so that a huge file, a folder or a pipe
// is refused without being read through or waited on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/PanelFile.h"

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
  struct stat Status;
  if (fstat(Fd, &Status) != 0) Refuse(Path, std::strerror(errno));
  if (S_ISDIR(Status.st_mode)) Refuse(Path, "it is a folder, not a panel file");
  if (!S_ISREG(Status.st_mode)) Refuse(Path, "it is not a regular file");
}

// Up to Limit bytes, or Limit + 1 when the file holds more.
std::string ReadUpTo(int Fd, size_t Limit, const std::string& Path) {
  std::string Bytes(Limit + 1, '\0');
  size_t Got = 0;
  while (Got < Bytes.size()) {
    const ssize_t Read = read(Fd, Bytes.data() + Got, Bytes.size() - Got);
    if (Read < 0 && errno == EINTR) continue;
    if (Read < 0) Refuse(Path, std::strerror(errno));
    if (Read == 0) break;
    Got += static_cast<size_t>(Read);
  }
  Bytes.resize(Got);
  return Bytes;
}

}  // namespace

TPanelFile ReadPanelFile(const std::string& Path) {
  const TOpenFile File(Path);
  if (File.Fd() < 0) Refuse(Path, std::strerror(errno));
  RequireRegularFile(File.Fd(), Path);
  return ParsePanelFile(ReadUpTo(File.Fd(), kMaxPanelFileBytes, Path), Path);
}

}  // namespace veltrane
