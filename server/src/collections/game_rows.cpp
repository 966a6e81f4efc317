/*
 * Writes and reads game rows. A game's tree is encoded into one column, and its header plus facts
 * derived from the tree (content hash, move tags, counts, main line key) are written beside it in
 * the same statement. insert_whole_game and store_game share HeaderColumns, HeaderValues and
 * header_params, so their positional parameters line up. load_fields and update_headers decode the
 * tree to get the header back. update_headers locks the rows, lets a callback change each header,
 * then re-stores the whole game. copy_games and copy_game duplicate rows inside SQL without
 * decoding them.
 */
#include "collections/game_rows.hpp"

#include <algorithm>
#include <stdexcept>

#include "collections/access.hpp"
#include "collections/content_key.hpp"
#include "game/encoding.hpp"
#include "games/tree_facts.hpp"

namespace qm::collections {

namespace {

// Upper bound on the number of ids a bulk body may carry in gameIds.
constexpr size_t MaxBulkIds = 10000;

// Everything a copy carries over: the header, the tree and what is derived from it.
constexpr const char* CopiedColumns =
    "white, black, white_elo, black_elo, event, site, round, game_date, result, eco, opening, variation, annotator, "
    "time_control, starting_fen, starting_comment, game_type, other_tags, tree, content_hash, move_tags, ply_count, variant_move_count, "
    "has_comments, main_line_key";

// An absent rating becomes a null parameter, and a present one becomes its decimal text for the
// ::integer cast.
db::Param opt_int(const std::optional<int>& v) { return v ? db::Param(std::to_string(*v)) : std::nullopt; }

// bytea in hex form keeps the parameter plain text.
std::string bytea_hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex = "\\x";
  hex.reserve(2 + 2 * bytes.size());
  // Each byte becomes two lowercase digits, high half first: the byte 0xA3 gives "a3".
  for (unsigned char ch : bytes) hex += digits[ch >> 4], hex += digits[ch & 15];
  return hex;
}

// Each tagged move's tags, once per move: what games.move_tags holds.
std::string move_tag_ids(const Game& game) {
  // A tag repeated on one move is kept once, but the same tag on two moves is kept twice. For
  // example, moves tagged {3,3,5} and {3} give {3,5,3}.
  std::vector<std::int64_t> ids;
  for (const MoveNode& n : game.nodes) {
    std::vector<std::int64_t> own = n.tags;
    std::sort(own.begin(), own.end());
    own.erase(std::unique(own.begin(), own.end()), own.end());
    ids.insert(ids.end(), own.begin(), own.end());
  }
  return id_array(ids);
}

// $2 .. $26 of the header statements below.
std::vector<db::Param> header_params(std::int64_t first, const GameFields& f, const Game& game, const std::string& tree) {
  const GameHeader& h = f.header;
  const games::TreeFacts facts = games::tree_facts(game);
  // The order must match HeaderColumns and HeaderValues. first is $1, which is the collection id
  // on insert and the game id on update. Then white is $2, and so on through hasComments at $26.
  // The main line key comes before the counts here and in the columns.
  return {std::to_string(first), h.white, h.black, opt_int(h.whiteElo), opt_int(h.blackElo), h.event, h.site, h.round,
          h.gameDate, h.result, h.eco, h.opening, h.variation, h.annotator, h.timeControl, h.startingFen,
          h.startingComment, f.gameType, other_tags_json(h), bytea_hex(tree), content_key(game), move_tag_ids(game),
          std::to_string(facts.mainLineKey), std::to_string(facts.plyCount), std::to_string(facts.variantMoveCount),
          facts.hasComments ? "true" : "false"};
}

constexpr const char* HeaderColumns =
    "white, black, white_elo, black_elo, event, site, round, game_date, result, eco, opening, variation, annotator, time_control, "
    "starting_fen, starting_comment, game_type, other_tags, tree, content_hash, move_tags, main_line_key, ply_count, variant_move_count, "
    "has_comments";
// $21 goes through decode(…, 'hex'), so the content key is passed as hex text. The tree arrives as
// \x-prefixed hex and is cast to bytea.
constexpr const char* HeaderValues =
    "$2, $3, $4::integer, $5::integer, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19::jsonb, $20::bytea, "
    "decode($21, 'hex'), $22::bigint[], $23::bigint, $24::integer, $25::integer, $26::boolean";

}  // namespace

// Writes the other tags as two-element arrays, keeping their order and any duplicates.
std::string other_tags_json(const GameHeader& h) {
  // jsonb takes no NUL character, which a file may hold.
  auto clean = [](std::string text) {
    std::erase(text, '\0');
    return text;
  };
  http::Json tags = http::Json::array();
  for (const auto& [name, value] : h.otherTags) tags.push_back({clean(name), clean(value)});
  // The replace handler substitutes invalid UTF-8 instead of throwing.
  return tags.dump(-1, ' ', false, http::Json::error_handler_t::replace);
}

std::int64_t insert_game(db::Connection& c, std::int64_t collection_id, const GameFields& fields) {
  // A new game has only a header and no moves. Its tree is still encoded and its facts computed
  // from that.
  Game game;
  game.header = fields.header;
  return insert_whole_game(c, collection_id, game, fields.gameType);
}

std::int64_t insert_whole_game(db::Connection& c, std::int64_t collection_id, const Game& game, const std::optional<std::string>& game_type) {
  auto r = c.exec(std::string("INSERT INTO games (collection_id, ") + HeaderColumns + ") VALUES ($1, " + HeaderValues + ") RETURNING id",
                  header_params(collection_id, {game.header, game_type}, game, encode_game(game)));
  return r.int64(0, 0);
}

GameFields load_fields(db::Connection& c, std::int64_t game_id) {
  auto r = c.exec("SELECT tree, game_type FROM games WHERE id = $1", {std::to_string(game_id)});
  // A missing row is a 404, while a tree that cannot be decoded is treated as a server error.
  if (!r.rows()) http::fail(404, "not_found", "The game does not exist.");
  auto game = decode_game(r.bytes(0, 0));
  if (!game) throw std::runtime_error("game " + std::to_string(game_id) + " has a damaged tree");
  return {game->header, r.opt_text(0, 1)};
}

void update_headers(db::Connection& c, const std::vector<std::int64_t>& game_ids, const std::function<void(GameFields&)>& change) {
  // Rows are locked in id order, so overlapping calls take their locks in the same sequence. Ids
  // with no row are skipped silently.
  auto r = c.exec("SELECT id, tree, game_type FROM games WHERE id = ANY($1::bigint[]) ORDER BY id FOR UPDATE", {id_array(game_ids)});
  for (int i = 0; i < r.rows(); ++i) {
    auto game = decode_game(r.bytes(i, 1));
    if (!game) throw std::runtime_error("game " + r.text(i, 0) + " has a damaged tree");
    GameFields fields{game->header, r.opt_text(i, 2)};
    // The callback sees the decoded header and may throw, for example with a 400 from
    // apply_header_fields, before this row is stored.
    change(fields);
    game->header = fields.header;
    // The whole game is re-encoded and every derived column rewritten, even when only the header
    // changed.
    store_game(c, r.int64(i, 0), *game, fields.gameType);
  }
}

std::string store_game(db::Connection& c, std::int64_t game_id, const Game& game, const std::optional<std::string>& game_type) {
  // The encoded tree is returned so a caller can reuse it without encoding it again.
  std::string tree = encode_game(game);
  c.exec(std::string("UPDATE games SET (") + HeaderColumns + ") = (" + HeaderValues + "), updated_at = now() WHERE id = $1",
         header_params(game_id, {game.header, game_type}, game, tree));
  return tree;
}

std::vector<std::int64_t> parse_id_list(const http::Json& ids, const std::string& field, std::size_t min, std::size_t max) {
  // Size limits are checked first: with a minimum of 1, an empty list is refused.
  if (!ids.is_array() || ids.size() < min || ids.size() > max)
    http::fail(400, "bad_request", "'" + field + "' must be a list of " + std::to_string(min) + " to " + std::to_string(max) + " game ids.");
  std::vector<std::int64_t> out;
  for (const auto& id : ids) {
    // Accepts a non-negative JSON integer, or a string that parse_id accepts. Negative numbers,
    // fractions and any other type are refused.
    auto parsed = id.is_number_unsigned() ? std::optional(id.get<std::int64_t>()) : id.is_string() ? parse_id(id.get<std::string>()) : std::nullopt;
    if (!parsed) http::fail(400, "bad_request", "'" + field + "' must hold game ids.");
    out.push_back(*parsed);
  }
  return out;
}

std::vector<std::int64_t> parse_game_ids(const http::Json& body) {
  // A missing gameIds becomes null, which fails the array check with a 400.
  return parse_id_list(body.value("gameIds", http::Json()), "gameIds", 1, MaxBulkIds);
}

std::string id_array(const std::vector<std::int64_t>& ids) {
  // Builds a Postgres array literal: {1,2,3}, or {} for no ids.
  std::string out = "{";
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(ids[i]);
  }
  return out + "}";
}

int copy_games(db::Connection& c, std::int64_t target, const std::string& where, const std::vector<db::Param>& params) {
  std::vector<db::Param> all = params;
  // The target goes last so the caller's $1..$n in `where` keep their numbers; with two params,
  // the target becomes $3.
  all.push_back(std::to_string(target));
  std::string target_param = "$";
  target_param += std::to_string(all.size());
  // Rows are selected in source id order, and the count of inserted rows is returned.
  return c.exec(std::string("INSERT INTO games (collection_id, ") + CopiedColumns + ") SELECT " + target_param + ", " + CopiedColumns +
                    " FROM games g WHERE " + where + " ORDER BY g.id",
                all)
      .affected();
}

std::int64_t copy_game(db::Connection& c, std::int64_t game_id, std::int64_t target) {
  // The copy would be live: a deleted game is restored first, not copied.
  const auto r = c.exec(std::string("INSERT INTO games (collection_id, ") + CopiedColumns + ") SELECT $2, " + CopiedColumns +
                            " FROM games WHERE id = $1 AND deleted_at IS NULL RETURNING id",
                        {std::to_string(game_id), std::to_string(target)});
  // Both a missing game and a deleted one produce no row, and both answer 409.
  if (r.rows() == 0) http::fail(409, "game_deleted", "The game is deleted: restore it before copying it.");
  return r.int64(0, 0);
}

}  // namespace qm::collections
