/*
 * Appends timestamped one-line entries to a single log file shared by all threads. open() picks
 * the file, and info() and error() write through one mutex, so lines never interleave. Nothing is
 * written before open() succeeds.
 */
#include "log.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace qm::log {

namespace {
std::mutex mutex;
std::FILE* file = nullptr;

void write(const char* level, const std::string& line) {
  std::lock_guard lock(mutex);
  if (!file) return;
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::gmtime(&now));
  std::fprintf(file, "%s %s %s\n", stamp, level, escape_controls(line).c_str());
  // Flushed on every entry, so the file holds each line as soon as it is logged.
  std::fflush(file);
}
}  // namespace

std::string escape_controls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (byte < 0x20 || byte == 0x7F) {
      static const char* digits = "0123456789abcdef";
      out += "\\x";
      // Byte 0x1B gives high nibble 1 and low nibble 11, so it is written as \x1b.
      out += digits[byte >> 4];
      out += digits[byte & 15];
    } else out += c;
  }
  return out;
}

void open(const std::string& path) {
  std::lock_guard lock(mutex);
  if (file) std::fclose(file);
  file = std::fopen(path.c_str(), "a");
}

void info(const std::string& line) { write("info", line); }
void error(const std::string& line) { write("error", line); }

}  // namespace qm::log
