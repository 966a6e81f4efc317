#pragma once
// The server's log file. Standard output is reserved for the phase and ready lines.
#include <string>

namespace qm::log {

void open(const std::string& path);
void info(const std::string& line);
void error(const std::string& line);

}  // namespace qm::log
