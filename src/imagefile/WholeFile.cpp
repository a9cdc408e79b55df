#include "imagefile/WholeFile.h"

#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "common/SystemErrorText.h"

namespace veltrane {

namespace {

[[noreturn]] void Fail(const std::string& Path, const std::string& Reason) {
  throw std::runtime_error("cannot write \"" + Path + "\": " + Reason);
}

[[noreturn]] void Fail(const std::string& Path, int Error) {
  Fail(Path, SystemErrorText(Error));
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

// What is at the target already: nothing, or a regular file the user may
// replace. Anything else is refused before a byte is written.
void CheckTarget(const std::string& Path, const std::string& Target, TReplace Replace) {
  struct stat existing;
  if (stat(Target.c_str(), &existing) != 0) {
    if (errno == ENOENT) return;
    Fail(Path, errno);
  }
  if (S_ISDIR(existing.st_mode)) Fail(Path, "it is a folder");
  if (S_ISFIFO(existing.st_mode)) Fail(Path, "it is a FIFO, not a regular file");
  if (S_ISSOCK(existing.st_mode)) Fail(Path, "it is a socket, not a regular file");
  if (!S_ISREG(existing.st_mode)) Fail(Path, "it is a device, not a regular file");
  if (Replace == TReplace::EvenReadOnly) return;
  if (access(Target.c_str(), W_OK) != 0) Fail(Path, errno);
  // The superuser may write any file: one that nobody may write is
  // read-only all the same, as rm and cp -i take it.
  if ((existing.st_mode & 0222) == 0) Fail(Path, "the file is read-only");
}

// The signals that end a process politely; a temporary file being written
// is removed before one of them ends it.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kEndingSignalCount = 3;

// What the handler reads: set aside before it is armed, since a handler may
// call nothing that allocates or locks. One temporary file at a time is
// covered, process-wide; a second write under way at the same time (none is,
// in these programs) is covered by its own removal on failure alone.
char g_pending_name[PATH_MAX];
volatile sig_atomic_t g_armed = 0;
struct sigaction g_previous[kEndingSignalCount];
std::atomic<bool> g_cleanup_in_use{false};

// Removes the temporary file, puts the signal's previous action back and
// raises the signal again, so that the process ends as it would have.
extern "C" void RemovePendingAndReraise(int Signal) {
  const int savedErrno = errno;
  if (g_armed) unlink(g_pending_name);
  for (int i = 0; i < kEndingSignalCount; ++i) {
    if (kEndingSignals[i] == Signal) sigaction(Signal, &g_previous[i], nullptr);
  }
  raise(Signal);
  errno = savedErrno;
}

// The ending signals held back on this thread for a while: between making
// the temporary file and arming the handler with its name, no signal may
// end the process unseen.
class TSignalsHeld {
 public:
  TSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kEndingSignals)
      sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~TSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  TSignalsHeld(const TSignalsHeld&) = delete;
  TSignalsHeld& operator=(const TSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Arms the handler with a temporary file's name for as long as it lives. A
// signal the process ignores (nohup's SIGHUP) stays ignored.
class TRemovalOnSignal {
 public:
  explicit TRemovalOnSignal(const std::string& Name) {
    if (Name.size() >= sizeof g_pending_name || g_cleanup_in_use.exchange(true)) return;
    owner_ = true;
    std::memcpy(g_pending_name, Name.c_str(), Name.size() + 1);
    g_armed = 1;
    struct sigaction action {};
    action.sa_handler = RemovePendingAndReraise;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kEndingSignalCount; ++i) {
      sigaction(kEndingSignals[i], nullptr, &g_previous[i]);
      installed_[i] = g_previous[i].sa_handler != SIG_IGN;
      if (installed_[i]) sigaction(kEndingSignals[i], &action, nullptr);
    }
  }
  ~TRemovalOnSignal() {
    if (!owner_) return;
    for (int i = 0; i < kEndingSignalCount; ++i) {
      if (installed_[i]) sigaction(kEndingSignals[i], &g_previous[i], nullptr);
    }
    g_armed = 0;
    g_cleanup_in_use.store(false);
  }
  TRemovalOnSignal(const TRemovalOnSignal&) = delete;
  TRemovalOnSignal& operator=(const TRemovalOnSignal&) = delete;

 private:
  bool owner_ = false;
  bool installed_[kEndingSignalCount] = {};
};

// The temporary file, removed again unless it was renamed into place, and
// removed by the ending signals while it exists.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(const std::string& Folder) : name_(Folder + "/.veltrane-XXXXXX") {
    const TSignalsHeld held;
    fd_ = mkstemp(name_.data());
    open_error_ = fd_ < 0 ? errno : 0;
    if (open_error_ == 0) removal_.emplace(name_);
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
  // Disarmed after the destructor has removed the file (or it was renamed).
  std::optional<TRemovalOnSignal> removal_;
};

// A write to a regular file is not interrupted by a signal: it goes in
// pieces, so that an ending signal ends the process within one piece.
constexpr size_t kWritePiece = size_t{4} << 20;

void WriteAll(int Fd, std::string_view Bytes, const std::string& Path) {
  while (!Bytes.empty()) {
    const ssize_t written = write(Fd, Bytes.data(), std::min(Bytes.size(), kWritePiece));
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(Path, errno);
    }
    Bytes.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace

void CheckWholeFileTarget(const std::string& Path, TReplace Replace) {
  const std::string target = FileBehind(Path);
  CheckTarget(Path, target, Replace);
  const std::string folder = FolderOf(target);
  struct stat existing;
  if (stat(folder.c_str(), &existing) != 0) Fail(Path, errno);
  if (!S_ISDIR(existing.st_mode)) Fail(Path, ENOTDIR);
  if (access(folder.c_str(), W_OK | X_OK) != 0) Fail(Path, errno);
}

void WriteWholeFile(const std::string& Path, std::string_view Bytes, TReplace Replace) {
  const std::string target = FileBehind(Path);
  CheckTarget(Path, target, Replace);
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
