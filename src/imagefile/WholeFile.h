// Writing a file all or nothing.
#pragma once

#include <string>
#include <string_view>

namespace veltrane {

// Writes Bytes as the file Path, whose name is taken byte for byte, whatever
// its encoding. The bytes go to a temporary file in the same folder that
// takes the name only once complete and on disk, so a failure never leaves a
// partly written file under Path, and a file already there stays as it was.
// A symbolic link is followed: the file it names is replaced. Throws
// std::runtime_error with a message naming the file and the cause.
void WriteWholeFile(const std::string& Path, std::string_view Bytes);

}  // namespace veltrane
