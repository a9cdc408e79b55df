#include "imagefile/WholeFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "common/SystemErrorText.h"

namespace veltrane {

namespace {

[[noreturn]] void Fail(const std::string& Path, int Error) {
  throw std::runtime_error("cannot write \"" + Path + "\": " + SystemErrorText(Error));
}

// The file that a name stands for: the target of a symbolic link (of a chain
// of them, even one that ends nowhere yet), so that the link stays and the
// file it names is the one written.
std::string FileBehind(const std::string& Path) {
  constexpr int kMostLinks = 40;  // as the system itself follows them
  std::filesystem::path file = Path;
  std::error_code error;
  for (int links = 0; links < kMostLinks && std::filesystem::is_symlink(file, error); ++links) {
    const std::filesystem::path target = std::filesystem::read_symlink(file, error);
    if (error) break;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  if (std::filesystem::is_symlink(file, error)) Fail(Path, ELOOP);
  return file.string();
}

std::string FolderOf(const std::string& Path) {
  const size_t slash = Path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : Path.substr(0, slash);
}

// A file replaced keeps its permissions; a new one gets what the user's
// mask allows, as a plain create would.
mode_t ModeFor(const std::string& Path) {
  struct stat existing;
  if (stat(Path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    return existing.st_mode & 07777;
  }
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The temporary file, removed again unless it was renamed into place.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(const std::string& Folder) : name_(Folder + "/.veltrane-XXXXXX") {
    fd_ = mkstemp(name_.data());
    open_error_ = fd_ < 0 ? errno : 0;
  }
  ~TTemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (open_error_ == 0 && !kept_) unlink(name_.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  int OpenError() const { return open_error_; }  // 0 once made
  int Fd() const { return fd_; }
  const std::string& Name() const { return name_; }

  int Close() {
    const int result = close(fd_);
    fd_ = -1;
    return result;
  }
  void Keep() { kept_ = true; }

 private:
  std::string name_;
  int fd_ = -1;
  int open_error_ = 0;
  bool kept_ = false;
};

void WriteAll(int Fd, std::string_view Bytes, const std::string& Path) {
  while (!Bytes.empty()) {
    const ssize_t written = write(Fd, Bytes.data(), Bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(Path, errno);
    }
    Bytes.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace

void WriteWholeFile(const std::string& Path, std::string_view Bytes) {
  const std::string target = FileBehind(Path);
  TTemporaryFile temporary(FolderOf(target));
  if (temporary.OpenError() != 0) Fail(Path, temporary.OpenError());
  if (fchmod(temporary.Fd(), ModeFor(target)) != 0) Fail(Path, errno);
  WriteAll(temporary.Fd(), Bytes, Path);
  if (fsync(temporary.Fd()) != 0) Fail(Path, errno);
  if (temporary.Close() != 0) Fail(Path, errno);
  if (rename(temporary.Name().c_str(), target.c_str()) != 0) Fail(Path, errno);
  temporary.Keep();
}

}  // namespace veltrane
