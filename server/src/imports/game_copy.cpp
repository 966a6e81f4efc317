/*
 * Builds PostgreSQL binary COPY data for the games table: a fixed header, then one tuple per game,
 * then a trailer. Each tuple's fields follow GameCopySql's columns in order. Each field is a
 * 32-bit big-endian length followed by its bytes, or a length of -1 for NULL, and the helpers here
 * write that framing for integers, booleans, text, bytea and jsonb. Callers concatenate
 * copy_header, any number of game_copy_row results and copy_trailer into one stream.
 */
#include "imports/game_copy.hpp"

#include "collections/game_rows.hpp"
#include "games/tree_facts.hpp"

namespace qm::imports {

const char* const GameCopySql =
    "COPY games (collection_id, white, black, white_elo, black_elo, event, site, round, game_date, result, eco, opening, variation, "
    "annotator, time_control, starting_fen, starting_comment, other_tags, tree, content_hash, ply_count, variant_move_count, has_comments, "
    "main_line_key, source_file, imported_at, import_id) FROM STDIN (FORMAT binary)";

namespace {

// Must equal both the column list of GameCopySql and the number of fields game_copy_row writes, or
// the server rejects the row.
constexpr std::int16_t ColumnCount = 27;
// PostgreSQL counts timestamps from 2000-01-01 UTC.
constexpr std::int64_t PgEpochMicros = 946'684'800'000'000;

void be16(std::string& out, std::uint16_t v) { out += char(v >> 8), out += char(v); }
void be32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char(v >> shift);
}
void be64(std::string& out, std::uint64_t v) {
  for (int shift = 56; shift >= 0; shift -= 8) out += char(v >> shift);
}

// 0xFFFFFFFF is -1 as a signed length, COPY's mark for NULL.
void null(std::string& out) { be32(out, 0xFFFFFFFFu); }
void bytes(std::string& out, std::string_view v) {
  be32(out, std::uint32_t(v.size()));
  out += v;
}
void hex_bytes(std::string& out, std::string_view hex) {
  // Expects lowercase hex digits, two per byte, so "1f" gives 0x1F.
  auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  be32(out, std::uint32_t(hex.size() / 2));
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += char(digit(hex[i]) << 4 | digit(hex[i + 1]));
}
void int8(std::string& out, std::int64_t v) { be32(out, 8), be64(out, std::uint64_t(v)); }
void int4(std::string& out, std::int32_t v) { be32(out, 4), be32(out, std::uint32_t(v)); }
void int4(std::string& out, const std::optional<int>& v) { v ? int4(out, *v) : null(out); }
void boolean(std::string& out, bool v) { be32(out, 1), out += char(v ? 1 : 0); }

// PostgreSQL text holds no NUL character; a file may.
void text(std::string& out, std::string_view v) {
  if (v.find('\0') == std::string_view::npos) return bytes(out, v);
  std::string clean(v);
  // Removing NULs shortens the text, so "a\0b" is stored as "ab".
  std::erase(clean, '\0');
  bytes(out, clean);
}
void text(std::string& out, const std::optional<std::string>& v) { v ? text(out, std::string_view(*v)) : null(out); }

void jsonb(std::string& out, const std::string& json) {
  // The length counts the version byte as well as the JSON text.
  be32(out, std::uint32_t(json.size() + 1));
  out += char(1);  // jsonb's binary format version
  out += json;
}

}  // namespace

std::string copy_header() {
  // The 11-byte signature holds a NUL, so the length is given explicitly; the plain char*
  // constructor would stop before it.
  std::string out("PGCOPY\n\377\r\n\0", 11);
  be32(out, 0);  // flags
  be32(out, 0);  // header extension
  return out;
}

std::string copy_trailer() {
  std::string out;
  // A field count of -1 marks the end of the data.
  be16(out, 0xFFFF);
  return out;
}

std::string game_copy_row(const Game& game, const std::string& tree, std::string_view key_hex, const ImportStamp& stamp) {
  const GameHeader& h = game.header;
  const games::TreeFacts facts = games::tree_facts(game);
  std::string out;
  out.reserve(tree.size() + 512);
  be16(out, ColumnCount);
  int8(out, stamp.collectionId);
  text(out, h.white), text(out, h.black), int4(out, h.whiteElo), int4(out, h.blackElo);
  text(out, h.event), text(out, h.site), text(out, h.round), text(out, h.gameDate), text(out, h.result);
  text(out, h.eco), text(out, h.opening), text(out, h.variation), text(out, h.annotator), text(out, h.timeControl);
  text(out, h.startingFen), text(out, h.startingComment);
  jsonb(out, collections::other_tags_json(h));
  bytes(out, tree);
  hex_bytes(out, key_hex);
  int4(out, facts.plyCount), int4(out, facts.variantMoveCount), boolean(out, facts.hasComments);
  int8(out, facts.mainLineKey);
  text(out, std::string_view(stamp.sourceFile));
  // The stamp is Unix microseconds; subtracting the offset moves it to PostgreSQL's epoch, so Unix
  // 946684800000000 becomes 0.
  int8(out, stamp.importedAtMicros - PgEpochMicros);
  int8(out, stamp.importId);
  return out;
}

}  // namespace qm::imports
