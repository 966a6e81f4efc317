/*
 * Decides whether a typed SAN move counts as the expected one. Both moves lose annotation marks,
 * check marks and surrounding space, and equal text matches at once. Otherwise both must parse as
 * piece moves with the same piece and the same capture and target text. Each character of the
 * played disambiguation must then appear in the expected one.
 */
#include "chess/moves_match.hpp"

#include <optional>
#include <string>

#include "chess/white_space.hpp"

namespace qm {

namespace {

std::string strip_marks(std::string_view san) {
  std::string out;
  for (char c : san)
    if (c != '!' && c != '?' && c != '+' && c != '#') out += c;
  // Trimming after the marks are removed also clears space left around them, as in " e4!? ".
  return std::string(trim(out));
}

struct PieceMove {
  char piece;
  std::string_view disambiguation;
  std::string_view rest;  // from the capture mark on
};

bool is_file(char c) { return c >= 'a' && c <= 'h'; }
bool is_rank(char c) { return c >= '1' && c <= '8'; }

bool is_target(std::string_view rest) {
  if (!rest.empty() && rest.front() == 'x') rest.remove_prefix(1);
  return rest.size() >= 2 && is_file(rest[0]) && is_rank(rest[1]);
}

std::optional<PieceMove> parse_piece_move(std::string_view san) {
  if (san.empty() || std::string_view("KQRBN").find(san.front()) == std::string_view::npos) return std::nullopt;
  const std::string_view body = san.substr(1);
  std::size_t longest = 0;
  // Disambiguation is at most one file then one rank, so longest is 0 to 2.
  if (longest < body.size() && is_file(body[longest])) ++longest;
  if (longest < body.size() && is_rank(body[longest])) ++longest;
  // Longest disambiguation that still leaves a target square: "Nb1d2", "Nd2".
  for (std::size_t len = longest + 1; len-- > 0;)
    if (is_target(body.substr(len))) return PieceMove{san.front(), body.substr(0, len), body.substr(len)};
  return std::nullopt;
}

}  // namespace

bool moves_match(std::string_view played_san, std::string_view expected_san) {
  const std::string played = strip_marks(played_san);
  const std::string expected = strip_marks(expected_san);
  if (played == expected) return true;
  const auto p = parse_piece_move(played);
  const auto e = parse_piece_move(expected);
  if (!p || !e || p->piece != e->piece || p->rest != e->rest) return false;
  // Checked character by character, so "N1d2" matches "Nb1d2" but "Nfd2" does not match "Nbd2".
  for (char c : p->disambiguation)
    if (e->disambiguation.find(c) == std::string_view::npos) return false;
  return true;
}

}  // namespace qm
