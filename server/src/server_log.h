// The server's log: one line per request on standard output, failures on standard error. Under
// systemd both go to the journal, which rotates and caps them; run by hand, a pipe to a
// rotating writer does the same.
#pragma once

#include <string>
#include <string_view>

namespace server {

void LogLine(std::string_view line);
void LogError(std::string_view line);

// A field from outside as it may stand in a line: control characters, bytes past ASCII, the
// backslash and the space written as \xNN, so no field can end a line, fake another field, or
// put a NUL in the log.
std::string EscapeField(std::string_view field);

}  // namespace server
