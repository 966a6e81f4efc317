/*
 * Recognises the backend's marker lines and rebuilds whole lines from its output chunks. Both
 * parsers go through after_marker, which needs the marker at the start of the trimmed line
 * followed by white space or nothing. LineBuffer keeps the unfinished tail between feed calls, and
 * finish hands over what is left once the output ends.
 */
#include "rules/backend_lines.hpp"

#include "rules/utf8.hpp"

namespace qm::shell {

namespace {

// The six ASCII white-space bytes. Bytes of 0x80 and above never match, so trimming cannot cut
// into a multi-byte UTF-8 character.
bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_white_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_white_space(s.back())) s.remove_suffix(1);
  return s;
}

// The rest of the trimmed line after `marker`, when the marker stands alone as a word.
std::optional<std::string_view> after_marker(std::string_view line, std::string_view marker) {
  line = trim(line);
  if (!line.starts_with(marker)) return std::nullopt;
  std::string_view rest = line.substr(marker.size());
  // "QUILLMATE_PHASEX" also starts with the marker, and this check refuses it.
  if (!rest.empty() && !is_white_space(rest.front())) return std::nullopt;
  return trim(rest);
}

std::optional<int> parse_port(std::string_view text) {
  // A leading plus is allowed, so "+80" reads as 80. A lone "+" is left empty and is refused on
  // the next line.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int port = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
    // Checked after every digit, so a long run such as "99999999999999999999" stops as soon as the
    // value passes 65535, well before int could overflow.
    if (port > 65535) return std::nullopt;
  }
  return port;
}

void add_line(std::vector<std::string>& lines, std::string_view raw) {
  // Validation runs on the joined line, so a character split across two chunks is checked in one
  // piece.
  std::string line = valid_utf8(trim(raw));
  if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

std::optional<std::string> phase_of(std::string_view line) {
  auto rest = after_marker(line, "QUILLMATE_PHASE");
  if (!rest || rest->empty()) return std::nullopt;
  return valid_utf8(*rest);
}

std::optional<int> ready_port(std::string_view line) {
  auto rest = after_marker(line, "QUILLMATE_READY");
  if (!rest) return std::nullopt;
  // A marker followed by anything that is not a port, such as "abc", "-1" or "40 00", gives the
  // default rather than none.
  return parse_port(*rest).value_or(kDefaultApiPort);
}

std::vector<std::string> LineBuffer::feed(std::string_view chunk) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = chunk.find('\n', start)) != std::string_view::npos; start = end + 1) {
    if (tail_.empty()) {
      add_line(lines, chunk.substr(start, end - start));
    } else {
      // The start of this line came in an earlier chunk, so it is joined before it is trimmed and
      // validated.
      tail_.append(chunk.substr(start, end - start));
      add_line(lines, tail_);
      tail_.clear();
    }
  }
  tail_.append(chunk.substr(start));
  // For example, two chunks of half MaxTail with no line feed make a tail of exactly MaxTail,
  // which is still kept. Two more bytes push it past the limit, and it is flushed as one line.
  if (tail_.size() > MaxTail) {
    add_line(lines, tail_);
    tail_.clear();
  }
  return lines;
}

std::optional<std::string> LineBuffer::finish() {
  std::vector<std::string> lines;
  // A blank tail gives none. The tail is cleared either way, so a second call also gives none.
  add_line(lines, tail_);
  tail_.clear();
  if (lines.empty()) return std::nullopt;
  return std::move(lines.front());
}

}  // namespace qm::shell
