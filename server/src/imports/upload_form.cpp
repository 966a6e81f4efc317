/*
 * Finds one file part of a multipart/form-data body stored in a file. A Cursor keeps only a
 * sliding window of the file in memory. form_boundary takes the boundary from the Content-Type.
 * find_form_file then walks the body part by part: read_part_header parses each header, and the
 * part's body is skipped to the next delimiter. Only the wanted file part yields its offset, size,
 * folder-less name and a SHA-256 hash built as its bytes pass by. Any malformed envelope ends in a
 * 400 through malformed.
 */
#include "imports/upload_form.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>

#include "chess/white_space.hpp"
#include "http/message.hpp"
#include "imports/file_hash.hpp"

namespace qm::imports {

namespace {

// Each read adds 1 MiB, and a part header may hold at most 16 KiB.
constexpr std::size_t ChunkBytes = std::size_t(1) << 20;
constexpr std::size_t MaxPartHeaderBytes = 16 * 1024;

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// A parameter of a header value such as `form-data; name="pgn"; filename="a.pgn"`.
std::optional<std::string> parameter(std::string_view value, std::string_view name) {
  // Walks the ';'-separated pieces and compares each lowercased, trimmed key with `name`, so
  // `name` must be given in lower case. A quoted value is unescaped, with a backslash taking the
  // next character as it is. An unquoted value runs to the next ';'. For `form-data; name="pgn";
  // filename="a.pgn"` and name "filename", the piece "name" does not match, and the next piece
  // yields a.pgn.
  while (true) {
    const auto semi = value.find(';');
    if (semi == std::string_view::npos) return std::nullopt;
    value.remove_prefix(semi + 1);
    const auto eq = value.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    if (lower(trim(value.substr(0, eq))) != name) continue;
    std::string_view rest = trim(value.substr(eq + 1));
    if (rest.empty() || rest.front() != '"') return std::string(trim(rest.substr(0, rest.find(';'))));
    std::string out;
    for (std::size_t i = 1; i < rest.size() && rest[i] != '"'; ++i) {
      if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
      out += rest[i];
    }
    return out;
  }
}

// Every envelope error goes through here as a 400 with code bad_request.
[[noreturn]] void malformed(const std::string& why) { http::fail(400, "bad_request", "The upload is not a valid multipart form: " + why + "."); }

// The upload read forward in pieces; `base` is the upload offset of buf[0].
class Cursor {
 public:
  // An upload that cannot be opened is a runtime_error, not a 400.
  explicit Cursor(const std::string& path) : in_(path, std::ios::binary) {
    if (!in_) throw std::runtime_error("cannot read the upload " + path);
  }
  std::string_view rest() const { return std::string_view(buf_).substr(pos_); }
  // Absolute position in the upload: base_ counts the bytes already dropped from buf_.
  std::uint64_t offset() const { return base_ + pos_; }
  void skip(std::size_t n) { pos_ += n; }
  // Appends the next piece; false at the end of the file.
  bool more() {
    // Drops the consumed bytes before reading, so buf_ holds only the unread tail plus the new
    // chunk. base_ grows by what was dropped to keep offset() right.
    base_ += pos_;
    buf_.erase(0, pos_);
    pos_ = 0;
    const std::size_t had = buf_.size();
    buf_.resize(had + ChunkBytes);
    in_.read(buf_.data() + had, std::streamsize(ChunkBytes));
    buf_.resize(had + std::size_t(in_.gcount()));
    // False only when the read added no bytes.
    return buf_.size() > had;
  }
  // Moves to just past `what`, passing the bytes before it to `skipped`; false when the file ends first.
  bool pass(std::string_view what, const std::function<void(std::string_view)>& skipped = {}) {
    const std::boyer_moore_horspool_searcher searcher(what.begin(), what.end());
    while (true) {
      const std::string_view r = rest();
      const auto found = std::search(r.begin(), r.end(), searcher);
      if (found != r.end()) {
        const std::size_t at = std::size_t(found - r.begin());
        if (skipped) skipped(r.substr(0, at));
        skip(at + what.size());
        return true;
      }
      // Keep what could be the start of `what`.
      const std::size_t safe = r.size() >= what.size() ? r.size() - what.size() + 1 : 0;
      // With an 8-byte `what` and 100 bytes left, 93 bytes are passed on and 7 are kept, one short
      // of a full match. A delimiter split across two chunks is therefore still found.
      if (skipped) skipped(r.substr(0, safe));
      skip(safe);
      if (!more()) return false;
    }
  }
  // At least `n` bytes ahead, unless the file ends.
  bool ahead(std::size_t n) {
    // Loads chunks until `n` bytes are buffered past the cursor.
    while (rest().size() < n)
      if (!more()) return false;
    return true;
  }

 private:
  std::ifstream in_;
  std::string buf_;
  std::size_t pos_ = 0;
  std::uint64_t base_ = 0;
};

// A field stays empty when there is no Content-Disposition line or it lacks that parameter.
struct PartHeader {
  std::optional<std::string> name, fileName;
};

// The header text is collected up to the blank line, and its size is checked as bytes arrive, so
// an endless header stops near 16 KiB. Only Content-Disposition lines are read, and a later one
// overrides an earlier one.
PartHeader read_part_header(Cursor& in) {
  std::string text;
  if (!in.pass("\r\n\r\n", [&](std::string_view bytes) {
        text += bytes;
        if (text.size() > MaxPartHeaderBytes) malformed("a part's header is too long");
      }))
    malformed("a part's header does not end");
  PartHeader h;
  std::string_view lines(text);
  while (!lines.empty()) {
    const auto end = lines.find("\r\n");
    const std::string_view line = lines.substr(0, end);
    // A last line without CRLF uses up the rest of the text.
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 2);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || lower(trim(line.substr(0, colon))) != "content-disposition") continue;
    h.name = parameter(line.substr(colon + 1), "name");
    h.fileName = parameter(line.substr(colon + 1), "filename");
  }
  return h;
}

}  // namespace

// The media type is compared without regard to case. `Multipart/Form-Data;boundary="a b;c"` gives
// `a b;c`. An empty boundary, or one over 200 characters, counts as none.
std::optional<std::string> form_boundary(std::string_view content_type) {
  const auto semi = content_type.find(';');
  if (lower(trim(content_type.substr(0, semi))) != "multipart/form-data") return std::nullopt;
  auto boundary = parameter(content_type, "boundary");
  if (!boundary || boundary->empty() || boundary->size() > 200) return std::nullopt;
  return boundary;
}

std::optional<FormFile> find_form_file(const std::string& path, std::string_view boundary, std::string_view field) {
  Cursor in(path);
  // Each body ends just before this CRLF, so the line break that closes a part is never part of
  // the file.
  const std::string delimiter = "\r\n--" + std::string(boundary);
  // The first delimiter may open the body, without the line break before it.
  if (!in.ahead(delimiter.size() - 2)) malformed("it is empty");
  if (in.rest().starts_with(std::string_view(delimiter).substr(2))) in.skip(delimiter.size() - 2);
  else if (!in.pass(delimiter)) malformed("no part starts");
  while (true) {
    // After a delimiter, "--" marks the closing line. Otherwise the CRLF ending the delimiter line
    // stays in the header text as an empty first line, which the header parser skips.
    if (!in.ahead(2)) malformed("it ends without its closing line");
    if (in.rest().starts_with("--")) return std::nullopt;
    const PartHeader h = read_part_header(in);
    // A field needs a filename parameter to count, so a text field with the same name is passed
    // over.
    const bool wanted = h.name == field && h.fileName;
    FormFile file;
    Sha256 hash;
    file.offset = in.offset();
    // Every part's body is walked to its delimiter, but only the wanted part is hashed.
    const bool closed = in.pass(delimiter, [&](std::string_view bytes) {
      if (wanted) hash.add(bytes);
    });
    if (!closed) malformed("a part does not end");
    if (!wanted) continue;
    // Example: the body starts at 100 and holds 5 bytes, and "\r\n--XyZ" is 7 bytes. The offset
    // after the pass is 112, and 112 - 7 - 100 gives 5.
    file.size = in.offset() - delimiter.size() - file.offset;
    file.fileName = *h.fileName;
    // Both '/' and '\\' count as folder separators, so a Windows path loses its folders too.
    if (const auto slash = file.fileName.find_last_of("/\\"); slash != std::string::npos) file.fileName.erase(0, slash + 1);
    file.sha256 = hash.hex();
    return file;
  }
}

}  // namespace qm::imports
