/*
 * Reads and checks fields of node-operation and PGN request bodies. Whenever a value is out of
 * shape, it fails with 400 and a message naming the field, so handlers only ever get well-formed
 * ids, squares, promotions and non-blank text.
 */
#include "games/request_fields.hpp"

#include <cctype>

#include "collections/access.hpp"
#include "http/fields.hpp"

namespace qm::games {

namespace {

std::string square(const http::Json& body, const char* name) {
  auto s = http::opt_string(body, name, 2);
  // Files a..h and ranks 1..8 only, in lower case, so "e4" passes while "i9" or "E4" fail.
  if (!s || s->size() != 2 || (*s)[0] < 'a' || (*s)[0] > 'h' || (*s)[1] < '1' || (*s)[1] > '8')
    http::fail(400, "bad_request", std::string("'") + name + "' must be a square such as e4.");
  return *s;
}

}  // namespace

std::optional<NodeId> opt_id(const http::Json& body, const char* name) {
  auto it = body.find(name);
  if (it == body.end() || it->is_null()) return std::nullopt;
  std::optional<std::int64_t> id;
  if (it->is_string()) id = collections::parse_id(it->get<std::string>());
  // A negative JSON number is not unsigned, so id stays empty and fails. Zero passes this line but
  // is refused by the check below, and a fractional number also fails.
  if (it->is_number_unsigned()) id = it->get<std::int64_t>();
  if (!id || *id <= 0) http::fail(400, "bad_request", std::string("'") + name + "' must be a node id or null.");
  return *id;
}

SquareMove square_move(const http::Json& body) {
  SquareMove m{square(body, "from"), square(body, "to"), std::nullopt};
  if (auto p = http::opt_string(body, "promotion", 1); p && !p->empty()) {
    // Only the first character counts and its case is folded, so "Q" gives 'q'; an empty string
    // means no promotion.
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>((*p)[0])));
    if (letter != 'q' && letter != 'r' && letter != 'b' && letter != 'n')
      http::fail(400, "bad_request", "'promotion' must be one of q, r, b, n.");
    m.promotion = letter;
  }
  return m;
}

std::string pgn_text(const http::Json& body) {
  auto text = http::opt_string(body, "pgn", std::string::npos, false);
  if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) http::fail(400, "bad_request", "'pgn' must hold the PGN text.");
  return *text;
}

}  // namespace qm::games
