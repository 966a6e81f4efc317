#pragma once
// A game as the backend keeps it: header fields and a tree of move nodes.
// Member names follow the JSON fields the client reads.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

// Node ids are positive and unique within their game; NoNode is the root
// (the starting position), the parent of every root move.
using NodeId = std::int64_t;
constexpr NodeId NoNode = 0;

struct Eval {
  std::optional<int> cp;    // centipawns, White's point of view
  std::optional<int> mate;  // moves to mate, negative when Black mates
  bool operator==(const Eval&) const = default;
};

struct MarkedSquare {
  std::string sq;
  std::string color;  // "R", "G", "B", "Y" as read from PGN
  bool operator==(const MarkedSquare&) const = default;
};

struct MarkedArrow {
  std::string from, to, color;
  bool operator==(const MarkedArrow&) const = default;
};

// Annotations carried in from PGN commands ([%clk], [%eval], [%csl], [%cal]) and the third NAG.
struct CbAnnotations {
  std::optional<int> clk;
  std::optional<int> nag3;
  std::optional<Eval> eval;
  std::vector<MarkedSquare> squares;
  std::vector<MarkedArrow> arrows;
  bool empty() const { return !clk && !nag3 && !eval && squares.empty() && arrows.empty(); }
  bool operator==(const CbAnnotations&) const = default;
};

// The user's own drawings; colours are whatever the client sent ("#rrggbb" usually).
struct BoardAnnotations {
  std::vector<MarkedArrow> arrows;
  std::vector<MarkedSquare> squares;                          // one entry per square
  std::vector<std::pair<std::string, std::string>> commentColors;  // slot ("before"/"after") → colour
  bool empty() const { return arrows.empty() && squares.empty() && commentColors.empty(); }
  bool operator==(const BoardAnnotations&) const = default;
};

struct MoveNode {
  NodeId id = NoNode;
  NodeId parentId = NoNode;
  std::string fen;  // position key after the move
  std::string moveSan;
  std::string moveUci;
  int moveNumber = 1;
  bool isWhiteMove = true;
  bool isMainLine = true;
  int orderIndex = 0;
  std::optional<int> nag;
  std::optional<int> nag2;
  std::optional<std::string> commentBefore;
  std::optional<std::string> commentAfter;
  std::optional<CbAnnotations> cbAnnotations;   // never holds an empty record
  std::optional<BoardAnnotations> boardAnnotations;
  std::vector<std::int64_t> tags;  // move tag ids
  bool operator==(const MoveNode&) const = default;
};

// The PGN side of the header: what a PGN file can carry. The server adds its
// own fields (collection, role, import data) around it.
struct GameHeader {
  std::optional<std::string> white, black;
  std::optional<int> whiteElo, blackElo;
  std::optional<std::string> event, site, round;
  std::optional<std::string> gameDate;  // "YYYY.MM.DD", "??" for unknown parts
  std::optional<std::string> result;    // "1-0", "0-1", "1/2-1/2", "*"
  std::optional<std::string> eco, opening, variation;
  std::optional<std::string> annotator, timeControl;
  std::optional<std::string> startingFen;  // full FEN; none for the standard start
  std::optional<std::string> startingComment;
  // Every other tag of the PGN, in file order, so nothing read is lost on export.
  std::vector<std::pair<std::string, std::string>> otherTags;
  bool operator==(const GameHeader&) const = default;
};

// Nodes are kept parents before children; order among siblings is orderIndex.
struct Game {
  GameHeader header;
  std::vector<MoveNode> nodes;
  // The highest id the game has given out, or NoNode before its first edit. New nodes take ids
  // above it and above every node's, so a deleted move's id never comes to name another move.
  NodeId idMark = NoNode;
  bool operator==(const Game&) const = default;
};

}  // namespace qm
