// The system's words for an error number, as strerror gives them, from a
// function that any thread may call (strerror may share one buffer between
// threads).
#pragma once

#include <string>
#include <system_error>

namespace veltrane {

inline std::string SystemErrorText(int Number) {
  return std::error_code(Number, std::generic_category()).message();
}

}  // namespace veltrane
