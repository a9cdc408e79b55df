#include "imagefile/WholeFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace veltrane {

namespace {

[[noreturn]] void Fail(const std::string& Path, int Error) {
  throw std::runtime_error("cannot write \"" + Path + "\": " + std::strerror(Error));
}

// The file that a name stands for: the target of a symbolic link (of a chain
// of them, even one that ends nowhere yet), so that the link stays and the
// file it names is the one written.
std::string FileBehind(const std::string& Path) {
  constexpr int kMostLinks = 40;  // as the system itself follows them
  std::filesystem::path File = Path;
  std::error_code Error;
  for (int Links = 0; Links < kMostLinks && std::filesystem::is_symlink(File, Error); ++Links) {
    const std::filesystem::path Target = std::filesystem::read_symlink(File, Error);
    if (Error) break;
    File = Target.is_absolute() ? Target : File.parent_path() / Target;
  }
  if (std::filesystem::is_symlink(File, Error)) Fail(Path, ELOOP);
  return File.string();
}

std::string FolderOf(const std::string& Path) {
  const size_t Slash = Path.find_last_of('/');
  if (Slash == std::string::npos) return ".";
  return Slash == 0 ? "/" : Path.substr(0, Slash);
}

// A file replaced keeps its permissions; a new one gets what the user's
// mask allows, as a plain create would.
mode_t ModeFor(const std::string& Path) {
  struct stat Existing;
  if (stat(Path.c_str(), &Existing) == 0 && S_ISREG(Existing.st_mode)) {
    return Existing.st_mode & 07777;
  }
  const mode_t Mask = umask(0);
  umask(Mask);
  return 0666 & ~Mask;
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
    const int Result = close(fd_);
    fd_ = -1;
    return Result;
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
    const ssize_t Written = write(Fd, Bytes.data(), Bytes.size());
    if (Written < 0) {
      if (errno == EINTR) continue;
      Fail(Path, errno);
    }
    Bytes.remove_prefix(static_cast<size_t>(Written));
  }
}

}  // namespace

void WriteWholeFile(const std::string& Path, std::string_view Bytes) {
  const std::string Target = FileBehind(Path);
  TTemporaryFile Temporary(FolderOf(Target));
  if (Temporary.OpenError() != 0) Fail(Path, Temporary.OpenError());
  if (fchmod(Temporary.Fd(), ModeFor(Target)) != 0) Fail(Path, errno);
  WriteAll(Temporary.Fd(), Bytes, Path);
  if (fsync(Temporary.Fd()) != 0) Fail(Path, errno);
  if (Temporary.Close() != 0) Fail(Path, errno);
  if (rename(Temporary.Name().c_str(), Target.c_str()) != 0) Fail(Path, errno);
  Temporary.Keep();
}

}  // namespace veltrane
