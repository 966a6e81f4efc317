#pragma once
// The server's log file. Standard output is reserved for the phase and ready lines.
#include <string>
#include <string_view>

namespace qm::log {

void open(const std::string& path);
void info(const std::string& line);
void error(const std::string& line);

// One entry is one line: control characters (line breaks, escapes, DEL) are written as \n, \r, \t
// or \xHH, and a backslash as \\, so text taken from a request cannot forge entries.
std::string escape_controls(std::string_view text);

}  // namespace qm::log
