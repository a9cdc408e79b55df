// Writing a file all or nothing.
#pragma once

#include <string>
#include <string_view>

namespace veltrane {

// Whether a file already there that its owner has made read-only is
// replaced: not unless the user asked for it (a tool's --force, a dialog
// that asked before it chose the name).
enum class TReplace { Writable, EvenReadOnly };

// Writes Bytes as the file Path, whose name is taken byte for byte, whatever
// its encoding. A symbolic link is followed: the file it names is the one
// written, and the link stays.
//
// What is there is refused, and stays as it was: anything that is not a
// regular file (a folder, a FIFO, a device, a socket), and a read-only file
// unless Replace says otherwise.
//
// The bytes go to a temporary file in the target's folder that takes the
// name only once complete and on disk, so a failure never leaves a partly
// written file under Path. The temporary file is removed on every failure,
// and when SIGINT, SIGTERM or SIGHUP ends the process while it is written;
// only a signal that cannot be caught (SIGKILL), or a crash, leaves it
// behind, as a hidden ".veltrane-XXXXXX" file beside the target.
//
// Throws std::runtime_error with a message naming the file and the cause.
void WriteWholeFile(const std::string& Path, std::string_view Bytes,
                    TReplace Replace = TReplace::Writable);

// Raises, as WriteWholeFile would, the refusal of a target that it would
// refuse now (what is there, or a folder that is missing or may not be
// written), without making anything: a tool checks its output before a long
// rendering, not after it.
void CheckWholeFileTarget(const std::string& Path, TReplace Replace = TReplace::Writable);

}  // namespace veltrane
