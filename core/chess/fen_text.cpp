/*
 * Splits FEN text into whitespace-separated fields and builds other strings from those fields.
 * These are position keys made of the first four or three fields, repaired or completed full FENs,
 * and a hex SHA-256 of a key. Every function works on fen_fields' output, so repeated, leading or
 * trailing whitespace never yields an empty field.
 */
#include "chess/fen_text.hpp"

#include <openssl/sha.h>

#include <algorithm>

#include "chess/white_space.hpp"

namespace qm {

namespace {

// Joins up to `count` fields with single spaces; with fewer fields the result is simply shorter.
std::string join_first(const std::vector<std::string_view>& fields, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < std::min(count, fields.size()); ++i) {
    if (i > 0) out += ' ';
    out += fields[i];
  }
  return out;
}

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<std::string_view> fen_fields(std::string_view fen) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < fen.size()) {
    while (i < fen.size() && is_white_space(fen[i])) ++i;
    const std::size_t start = i;
    while (i < fen.size() && !is_white_space(fen[i])) ++i;
    if (i > start) fields.push_back(fen.substr(start, i - start));
  }
  return fields;
}

std::string position_key(std::string_view fen) { return join_first(fen_fields(fen), 4); }

std::string loose_position_key(std::string_view fen) { return join_first(fen_fields(fen), 3); }

bool same_position_loose(std::string_view a, std::string_view b) {
  return loose_position_key(a) == loose_position_key(b);
}

std::string repair_fen(std::string_view fen) {
  const auto fields = fen_fields(fen);
  if (fields.size() != 6) return std::string(fen);
  const std::string_view half = fields[4];
  const std::string_view full = fields[5];
  // The fullmove field must be all digits with at least one nonzero digit, so "0" or "00" becomes
  // "1"; a non-numeric halfmove clock becomes "0".
  const bool full_ok = all_digits(full) && full.find_first_not_of('0') != std::string_view::npos;
  return join_first(fields, 4) + ' ' + std::string(all_digits(half) ? half : "0") + ' ' +
         std::string(full_ok ? full : "1");
}

std::string full_fen(std::string_view key_or_fen, std::optional<MoveNumbering> node) {
  const auto fields = fen_fields(key_or_fen);
  if (!node) {
    // Without a node, input with six or more fields is kept as given, and shorter input gets "0 1"
    // appended after its first four fields.
    if (fields.size() >= 6) return std::string(key_or_fen);
    return join_first(fields, 4) + " 0 1";
  }
  // A move number of 12 gives 12 when isWhiteMove is set and 13 otherwise; the halfmove clock is
  // always written as 0.
  const int next = node->isWhiteMove ? node->moveNumber : node->moveNumber + 1;
  return join_first(fields, 4) + " 0 " + std::to_string(next);
}

std::string fen_hash(std::string_view key) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(key.data()), key.size(), digest);
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * SHA256_DIGEST_LENGTH);
  // Each digest byte becomes two lowercase hex digits, so the result has 64 characters.
  for (unsigned char byte : digest) {
    out += hex[byte >> 4];
    out += hex[byte & 0x0f];
  }
  return out;
}

}  // namespace qm
