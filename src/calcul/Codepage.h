// Texts of the evaluator are bytes in Windows-1250; the outside world speaks
// UTF-8. Both conversions go through the code page's table here, which
// needs no system converter and reads the same on every system.
#pragma once

#include <string>
#include <string_view>

namespace veltrane {

// UTF-8 to Windows-1250; a character the code page cannot hold (and any byte
// sequence that is not valid UTF-8) becomes "?".
std::string Utf8ToCp1250(std::string_view Utf8);

// Windows-1250 to UTF-8, for display.
std::string Cp1250ToUtf8(std::string_view Cp1250);

}  // namespace veltrane
