#pragma once
// The game list's query string, checked and turned into SQL pieces.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm::collections {

enum class DeletedFilter { Hide, All, Only };
// "analysis" alone: games without any Elo; "model" alone: games with one; both or neither: every game.
enum class KindFilter { All, Analyses, Rated };

struct GameListQuery {
  int page = 1;
  int limit = 50;
  std::vector<std::string> words;  // every one must occur in the searched header text
  std::optional<std::string> eco;  // prefix, upper-cased
  std::optional<std::string> result, gameType;
  std::optional<int> minElo;
  std::optional<std::int64_t> tagId;  // games with a move carrying this move tag
  std::optional<std::uint64_t> positionHash;  // games reaching this position, in side lines too
  std::optional<std::int64_t> repertoireId;  // games reaching this repertoire within repMoveDepth moves
  std::optional<int> repMoveDepth;           // none: the user's preference
  std::optional<std::vector<std::int64_t>> gameIds;  // those games, looked up by the caller in the position index
  std::optional<std::string> sortBy, sortDir;  // none: the collection's stored order
  DeletedFilter deleted = DeletedFilter::Hide;
  KindFilter kind = KindFilter::All;

  // Whether every live game is listed, so the maintained count is the total.
  bool unfiltered() const;
  // Whether the listed games are exactly the live ones of gameIds, so their number is the total.
  bool ids_alone() const;
};

constexpr int MaxPageSize = 500;

// 400 for a page or limit that is not a whole number in range, an unknown sort field,
// direction or deleted filter, a minimum Elo that is not a positive whole number, or a `fen`
// that is no position.
GameListQuery parse_game_list_query(const std::map<std::string, std::string>& query);

// The column a sort field orders by; none for an unknown field.
std::optional<std::string> sort_column(const std::string& sort_by);

// ORDER BY of a listing sorted by `sort_by` (a known field, else the date) and `dir`, ties by id.
std::string order_by(const std::string& sort_by, const std::string& dir);

// `text` with LIKE's wildcards and escape character taken literally.
std::string like_escape(const std::string& text);

}  // namespace qm::collections
