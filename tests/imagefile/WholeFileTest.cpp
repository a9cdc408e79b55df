// The whole-file writer against what a hostile or careless user may name as
// its target, and against the signals that end a process while it writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "imagefile/WholeFile.h"
#include "support/TempFolder.h"

namespace veltrane {
namespace {

namespace fs = std::filesystem;

// A path that cannot be opened gives "", since the iterator of a failed stream equals the end
// iterator at once.
std::string ContentsOf(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the semicolon and the bytes are in the
// file when Put returns.
void Put(const std::string& Path, const std::string& Bytes) {
  std::ofstream(Path, std::ios::binary) << Bytes;
}

// No temporary file of the writer is left in the folder.
bool NoTemporaryIn(const std::string& Folder) {
  // The iterator throws when Folder cannot be opened, so a missing folder is not mistaken for one
  // without temporary files.
  for (const auto& entry : fs::directory_iterator(Folder)) {
    if (entry.path().filename().string().starts_with(".veltrane-")) return false;
  }
  return true;
}

// The message of the refusal, or "" when the write went through.
std::string Refusal(const std::function<void()>& Write) {
  // Only std::runtime_error and its derived types count as a refusal; anything else propagates and
  // fails the test.
  try {
    Write();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

struct THostileTarget {
  const char* Name;
  // Makes what stands at Path; false when this machine cannot (a device
  // node needs the superuser).
  std::function<bool(const testing::TTempFolder&, const std::string& Path)> Make;
  const char* Reason;  // the end of the message
};

TEST(WholeFile, RefusesWhatIsNotARegularFileAndChangesNothing) {
  const THostileTarget targets[] = {
      {"a folder", [](auto&, const std::string& Path) { return fs::create_directory(Path); },
       "it is a folder"},
      {"a FIFO", [](auto&, const std::string& Path) { return mkfifo(Path.c_str(), 0644) == 0; },
       "it is a FIFO, not a regular file"},
      {"a FIFO through a symbolic link",
       [](const testing::TTempFolder& Folder, const std::string& Path) {
         return mkfifo(Folder.Path("fifo").c_str(), 0644) == 0 &&
                symlink(Folder.Path("fifo").c_str(), Path.c_str()) == 0;
       },
       "it is a FIFO, not a regular file"},
      {"a device through a symbolic link",
       [](const testing::TTempFolder& Folder, const std::string& Path) {
         // When mknod is not permitted, && stops before the link is made, Make returns false and
         // the case is skipped.
         return mknod(Folder.Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                symlink(Folder.Path("null").c_str(), Path.c_str()) == 0;
       },
       "it is a device, not a regular file"},
      {"a socket",
       [](auto&, const std::string& Path) {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // The address starts zeroed and the last byte is not copied to, so sun_path stays
         // terminated.
         std::strncpy(address.sun_path, Path.c_str(), sizeof address.sun_path - 1);
         const bool bound =
             fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
         // Closing the descriptor does not unlink the socket's name, so the entry stands at Path
         // for the writer to meet.
         if (fd >= 0) close(fd);
         return bound;
       },
       "it is a socket, not a regular file"},
  };
  for (const THostileTarget& target : targets) {
    SCOPED_TRACE(target.Name);
    const testing::TTempFolder folder;
    const std::string path = folder.Path("x.png");
    if (!target.Make(folder, path)) {
      std::cout << "not made here: " << target.Name << '\n';
      continue;
    }
    struct stat before;
    // lstat looks at the link itself. With stat, a link replaced by a regular file could not be
    // told from a change to what it points to.
    ASSERT_EQ(lstat(path.c_str(), &before), 0);
    // EvenReadOnly waives the read-only refusal alone: both modes must give the same message for
    // what is not a regular file.
    for (const TReplace replace : {TReplace::Writable, TReplace::EvenReadOnly}) {
      EXPECT_EQ(Refusal([&] { WriteWholeFile(path, "bytes", replace); }),
                "cannot write \"" + path + "\": " + target.Reason);
    }
    struct stat after;
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    // st_mode holds the file type as well as the permissions, and the inode tells an entry that
    // was removed and made again.
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_TRUE(NoTemporaryIn(folder.Path("")));
  }
}

TEST(WholeFile, ReplacesAReadOnlyFileOnlyWhenAsked) {
  const testing::TTempFolder folder;
  const std::string path = folder.Path("kept.ppm");
  Put(path, "what was there");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);

  // Without a third argument the call must refuse a read-only file, just as the default has to.
  EXPECT_EQ(Refusal([&] { WriteWholeFile(path, "new"); }),
            "cannot write \"" + path + "\": the file is read-only");
  EXPECT_EQ(ContentsOf(path), "what was there");

  EXPECT_EQ(Refusal([&] { WriteWholeFile(path, "new", TReplace::EvenReadOnly); }), "");
  EXPECT_EQ(ContentsOf(path), "new");
  struct stat replaced;
  ASSERT_EQ(stat(path.c_str(), &replaced), 0);
  // The mask drops the file type: a regular file's 0100444 becomes 0444.
  EXPECT_EQ(replaced.st_mode & 07777, 0444u) << "a file replaced keeps its permissions";
  EXPECT_TRUE(NoTemporaryIn(folder.Path("")));
}

TEST(WholeFile, WritesThroughALinkAndRefusesAMissingFolder) {
  const testing::TTempFolder folder;
  Put(folder.Path("real.svg"), "old");
  // The link's text is relative, so it resolves against the link's own folder and not the working
  // directory.
  ASSERT_EQ(symlink("real.svg", folder.Path("link.svg").c_str()), 0);
  WriteWholeFile(folder.Path("link.svg"), "new");
  EXPECT_EQ(ContentsOf(folder.Path("real.svg")), "new");
  // Had the writer renamed its temporary file over the link, this would be a regular file and
  // real.svg would still hold "old".
  EXPECT_TRUE(fs::is_symlink(folder.Path("link.svg")));

  const std::string missing = folder.Path("no-such-folder/a.png");
  EXPECT_EQ(Refusal([&] { WriteWholeFile(missing, "bytes"); }),
            "cannot write \"" + missing + "\": No such file or directory");
  EXPECT_TRUE(NoTemporaryIn(folder.Path("")));
}

// A child process writes a large file and is ended by Signal as soon as its
// temporary file appears: it dies of that signal, and leaves neither the
// temporary file nor the target.
TEST(WholeFile, AnEndingSignalMidWriteLeavesNoTemporaryFile) {
  // 32 << 20 is 33,554,432 bytes, which gives the parent time to see the temporary file before the
  // write ends.
  constexpr size_t kLargeWrite = size_t{32} << 20;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const testing::TTempFolder folder;
    const std::string path = folder.Path("large.bmp");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        WriteWholeFile(path, std::string(kLargeWrite, 'x'));
      } catch (...) {
        // _exit keeps the child from returning into the test runner and from destroying its copies
        // of the parent's objects, folder among them.
        _exit(2);
      }
      _exit(0);
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (NoTemporaryIn(folder.Path("")) && std::chrono::steady_clock::now() < giveUp) {
      int status = 0;
      // WNOHANG makes waitpid return 0 while the child runs; getting its pid means it has ended
      // and been reaped, so no signal may be sent to that pid.
      if (waitpid(child, &status, WNOHANG) == child) FAIL() << "the child ended before it wrote";
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // A child that has just ended remains a zombie until the waitpid below, so its pid cannot yet
    // belong to another process.
    kill(child, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child may finish between the last poll and the signal; exit status 0 then means a
    // completed write, and the target rightly exists.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      std::cout << "the write ended before the signal came; nothing to check\n";
      continue;
    }
    // An exit status, even a nonzero one, fails here: a writer that catches the signal to clean up
    // must still let the process die of it.
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_TRUE(NoTemporaryIn(folder.Path("")));
    EXPECT_FALSE(fs::exists(path));
  }
}

}  // namespace
}  // namespace veltrane
