// The server's log: one line per request on standard output, failures on standard error.
#pragma once

#include <string_view>

namespace server {

void LogLine(std::string_view line);
void LogError(std::string_view line);

}  // namespace server
