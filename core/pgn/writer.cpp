/*
 * Renders a Game as PGN text: a tag section, a blank line, the movetext wrapped at 80 columns and
 * a final blank line. tag_section writes the seven standard tags with placeholders, then the
 * optional ones, then other tags with valid names not yet written, then SetUp and FEN when a
 * starting position is set. MovetextWriter walks the node tree from the start, follows main-line
 * children and puts each other child in a parenthesised variation after the move it replaces,
 * writing each node at most once. Each move's clock, eval, marks and comment merge into one brace
 * comment; wrap then breaks the single-spaced text only at spaces.
 */
#include "pgn/writer.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chess/clock.hpp"
#include "chess/white_space.hpp"

namespace qm {

namespace {

constexpr std::size_t LineWidth = 80;

// ---- Tag pairs

bool is_tag_name(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// A tag pair must stay on one line, so line breaks become a space.
std::string tag_value(std::string_view value) {
  std::string out;
  bool in_break = false;
  // Any run of \r and \n gives one space, so "a\r\nb" becomes "a b"; a backslash or quote gets a
  // backslash before it.
  for (char c : value) {
    const bool line_break = c == '\n' || c == '\r';
    if (line_break && !in_break) out += ' ';
    in_break = line_break;
    if (line_break) continue;
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

class TagWriter {
 public:
  void add(std::string_view name, std::string_view value) {
    out_ += '[';
    out_ += name;
    out_ += " \"";
    out_ += tag_value(value);
    out_ += "\"]\n";
    names_.emplace_back(name);
  }
  void add_if(std::string_view name, const std::optional<std::string>& value) {
    if (value) add(name, *value);
  }
  void add_if(std::string_view name, const std::optional<int>& value) {
    if (value) add(name, std::to_string(*value));
  }
  // A linear search over the names in the order they were added.
  bool has(std::string_view name) const { return std::find(names_.begin(), names_.end(), name) != names_.end(); }
  const std::string& text() const { return out_; }

 private:
  std::string out_;
  std::vector<std::string> names_;
};

std::string tag_section(const GameHeader& h) {
  TagWriter tags;
  std::string date = h.gameDate.value_or("????.??.??");
  // Hyphens become dots, the PGN date separator; with no date the unknown placeholder is written.
  std::replace(date.begin(), date.end(), '-', '.');
  tags.add("Event", h.event.value_or("?"));
  tags.add("Site", h.site.value_or("?"));
  tags.add("Date", date);
  tags.add("Round", h.round.value_or("?"));
  tags.add("White", h.white.value_or("?"));
  tags.add("Black", h.black.value_or("?"));
  tags.add("Result", h.result.value_or("*"));
  tags.add_if("ECO", h.eco);
  tags.add_if("Opening", h.opening);
  tags.add_if("Variation", h.variation);
  tags.add_if("WhiteElo", h.whiteElo);
  tags.add_if("BlackElo", h.blackElo);
  tags.add_if("Annotator", h.annotator);
  tags.add_if("TimeControl", h.timeControl);
  // The starting position is startingFen's alone; a stray FEN or SetUp tag would contradict it.
  for (const auto& [name, value] : h.otherTags)
    if (is_tag_name(name) && name != "FEN" && name != "SetUp" && !tags.has(name)) tags.add(name, value);
  // SetUp and FEN come last, after every other tag.
  if (h.startingFen) {
    tags.add("SetUp", "1");
    tags.add("FEN", *h.startingFen);
  }
  return tags.text();
}

// A result token the reader stops at; anything else would be read as a move.
std::string_view termination(const GameHeader& h) {
  constexpr std::array<std::string_view, 4> Results{"1-0", "0-1", "1/2-1/2", "*"};
  // Any other result, such as free text, is written as "*".
  if (h.result && std::find(Results.begin(), Results.end(), *h.result) != Results.end()) return *h.result;
  return "*";
}

// ---- Drawings

struct Rgb {
  double r, g, b;
};

// Each mark letter with an RGB triple; colour_letter picks the letter whose triple lies nearest.
constexpr std::array<std::pair<char, Rgb>, 4> Letters{{
    {'R', {235, 64, 52}},
    {'G', {52, 199, 89}},
    {'B', {59, 130, 246}},
    {'Y', {250, 204, 21}},
}};

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Rgb> hash_rgb(std::string_view c) {
  // Exactly "#" and six hex digits: "#ff0000" gives 255, 0, 0, while "#fff" is rejected.
  if (c.size() != 7 || c[0] != '#') return std::nullopt;
  int v[6];
  for (int i = 0; i < 6; ++i)
    if ((v[i] = hex_digit(c[i + 1])) < 0) return std::nullopt;
  return Rgb{double(v[0] * 16 + v[1]), double(v[2] * 16 + v[3]), double(v[4] * 16 + v[5])};
}

// "rgb(r, g, b)" or "rgba(r, g, b, a)"; the alpha plays no part.
std::optional<Rgb> functional_rgb(std::string_view c) {
  for (std::string_view prefix : {"rgba(", "rgb("}) {
    if (!c.starts_with(prefix) || !c.ends_with(')')) continue;
    std::string_view body = c.substr(prefix.size(), c.size() - prefix.size() - 1);
    double v[3];
    for (double& component : v) {
      while (!body.empty() && (body.front() == ',' || is_white_space(body.front()))) body.remove_prefix(1);
      const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), component);
      if (ec != std::errc{}) return std::nullopt;
      body.remove_prefix(std::size_t(end - body.data()));
    }
    return Rgb{v[0], v[1], v[2]};
  }
  return std::nullopt;
}

char colour_letter(std::string_view colour) {
  colour = trim(colour);
  if (colour.size() == 1) {
    // Clearing bit 0x20 turns an ASCII lowercase letter into uppercase, so "r" and "R" both match.
    const char up = char(colour[0] & ~0x20);
    for (const auto& [letter, rgb] : Letters)
      if (up == letter) return letter;
  }
  std::optional<Rgb> rgb = hash_rgb(colour);
  if (!rgb) rgb = functional_rgb(colour);
  // A colour that cannot be read becomes G.
  if (!rgb) return 'G';
  // Squared distance; for 255, 0, 0 it is 7200 to R and 42082 to Y, so R is chosen.
  const auto distance = [&](const Rgb& to) {
    return (rgb->r - to.r) * (rgb->r - to.r) + (rgb->g - to.g) * (rgb->g - to.g) + (rgb->b - to.b) * (rgb->b - to.b);
  };
  // min_element keeps the first of equal distances, so ties go to the earlier letter.
  const auto nearest = std::min_element(Letters.begin(), Letters.end(), [&](const auto& a, const auto& b) {
    return distance(a.second) < distance(b.second);
  });
  return nearest->first;
}

bool is_square(std::string_view s) { return s.size() == 2 && s[0] >= 'a' && s[0] <= 'h' && s[1] >= '1' && s[1] <= '8'; }

// Squares or arrows keyed by their squares: a later colour for the same key
// wins, the first one keeps its place.
class Marks {
 public:
  // Keys are a square such as "e4" or an arrow such as "e2e4".
  void add(std::string key, std::string_view colour) {
    const char letter = colour_letter(colour);
    for (auto& [k, l] : marks_)
      if (k == key) {
        l = letter;
        return;
      }
    marks_.emplace_back(std::move(key), letter);
  }
  // "[%csl Ra4,Gb5]", or nothing when there are no marks.
  std::optional<std::string> command(std::string_view name) const {
    if (marks_.empty()) return std::nullopt;
    // Squares e4 red and d5 green give "[%csl Re4,Gd5]".
    std::string out = "[%" + std::string(name) + ' ';
    for (std::size_t i = 0; i < marks_.size(); ++i) {
      if (i > 0) out += ',';
      out += marks_[i].second;
      out += marks_[i].first;
    }
    return out + ']';
  }

 private:
  std::vector<std::pair<std::string, char>> marks_;
};

void add_squares(Marks& marks, const std::vector<MarkedSquare>& squares) {
  for (const auto& s : squares)
    if (is_square(s.sq)) marks.add(s.sq, s.color);
}

void add_arrows(Marks& marks, const std::vector<MarkedArrow>& arrows) {
  for (const auto& a : arrows)
    if (is_square(a.from) && is_square(a.to)) marks.add(a.from + a.to, a.color);
}

// ---- Comments

std::optional<std::string> eval_command(const Eval& eval) {
  // A mate score takes the place of any centipawn value.
  if (eval.mate) return "[%eval #" + std::to_string(*eval.mate) + "]";
  if (!eval.cp) return std::nullopt;
  const long long cp = *eval.cp;
  char buffer[32];
  // Centipawns are written as pawns with two decimals: 153 gives "1.53", -5 gives "-0.05". The
  // sign is written apart because -5 / 100 is 0 and would lose it.
  std::snprintf(buffer, sizeof buffer, "[%%eval %s%lld.%02lld]", cp < 0 ? "-" : "", std::llabs(cp) / 100,
                std::llabs(cp) % 100);
  return std::string(buffer);
}

// Comment text that a reader would take for a "[%...]" command keeps a space
// after the bracket, so the text reads back as text.
std::string plain_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Each "[%" becomes "[ %": the text up to and including "[" is copied, a space added, and the
  // search goes on from the "%".
  for (std::size_t at; (at = text.find("[%")) != std::string_view::npos; text.remove_prefix(at + 1)) {
    out.append(text.substr(0, at + 1));
    out += ' ';
  }
  out.append(text);
  return out;
}


// Everything said after a move, in the order readers expect: clock, eval,
// drawings, then the annotator's text.
std::string after_move_text(const MoveNode& n, const PgnWriteOptions& options) {
  std::vector<std::string> parts;
  const auto& cb = n.cbAnnotations;
  if (cb && cb->clk) {
    if (const auto time = format_clock(*cb->clk, true)) {
      // The options choose, per side, whether the clock is written as plain text or as a %clk
      // command.
      const bool as_text = n.isWhiteMove ? options.clockWhite : options.clockBlack;
      parts.push_back(as_text ? *time : "[%clk " + *time + "]");
    }
  }
  if (cb && cb->eval)
    if (auto e = eval_command(*cb->eval)) parts.push_back(std::move(*e));
  Marks squares, arrows;
  if (cb) {
    add_squares(squares, cb->squares);
    add_arrows(arrows, cb->arrows);
  }
  if (n.boardAnnotations) {
    add_squares(squares, n.boardAnnotations->squares);
    add_arrows(arrows, n.boardAnnotations->arrows);
  }
  if (auto csl = squares.command("csl")) parts.push_back(std::move(*csl));
  if (auto cal = arrows.command("cal")) parts.push_back(std::move(*cal));
  if (n.commentAfter) parts.push_back(plain_text(*n.commentAfter));
  std::string text;
  for (const auto& part : parts) {
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

// Braces would close the comment early; runs of white space are tidied the
// way readers tidy them anyway.
std::string comment_body(std::string_view text) {
  std::string out;
  // A run of white space gives one space, none at the start; a text of only white space ends
  // empty, and comment() then writes nothing.
  for (char c : text) {
    if (is_white_space(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c == '{' ? '(' : c == '}' ? ')' : c;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// ---- Movetext

class MovetextWriter {
 public:
  MovetextWriter(const Game& game, const PgnWriteOptions& options) : game_(game), options_(options) {
    // Children are grouped by parent id and sorted by orderIndex; stable_sort keeps node order
    // among equal indices.
    for (std::size_t i = 0; i < game.nodes.size(); ++i) children_[game.nodes[i].parentId].push_back(i);
    for (auto& [parent, kids] : children_)
      std::stable_sort(kids.begin(), kids.end(), [&](std::size_t a, std::size_t b) {
        return game.nodes[a].orderIndex < game.nodes[b].orderIndex;
      });
    written_.assign(game.nodes.size(), false);
  }

  // Single-spaced, not yet wrapped.
  std::string text() {
    if (game_.header.startingComment) comment(plain_text(*game_.header.startingComment));
    // Starts from the nodes with no parent, following the main line.
    line(std::nullopt, true);
    word(termination(game_.header));
    return std::move(out_);
  }

 private:
  // Writes the moves after `parent` (nullopt: the start) down its line,
  // alternatives as variations after the move they replace.
  void line(std::optional<std::size_t> parent, bool main) {
    while (true) {
      const std::vector<std::size_t> kids = children(parent);
      if (kids.empty()) return;
      // On the main line the next move is the child marked isMainLine; inside a variation the
      // first child in order continues it.
      auto next = main
                      ? std::find_if(kids.begin(), kids.end(), [&](std::size_t k) { return game_.nodes[k].isMainLine; })
                      : kids.begin();
      if (next == kids.end()) {
        // The main line ends here and every continuation is analysis: each
        // one repeats the last main-line move so it reads as a side line.
        for (std::size_t kid : kids) {
          // Each side line repeats the last main-line move, e.g. "(12. Nf3 Nc6)", and opening the
          // parenthesis makes a black move get its "12..." number.
          open();
          if (parent) {
            number(game_.nodes[*parent]);
            word(game_.nodes[*parent].moveSan);
          }
          variation_from(kid);
          close();
        }
        return;
      }
      // The main move is written first and its siblings follow as variations, before the loop
      // moves on to the main move's children.
      move(*next);
      for (std::size_t kid : kids)
        if (kid != *next) {
          open();
          variation_from(kid);
          close();
        }
      parent = *next;
    }
  }

  void variation_from(std::size_t first) {
    move(first);
    line(first, false);
  }

  // Unwritten children in sibling order; a node is never written twice,
  // even when broken ids make the tree loop.
  std::vector<std::size_t> children(std::optional<std::size_t> parent) const {
    std::vector<std::size_t> kids;
    // The start's children are stored under NoNode.
    const auto it = children_.find(parent ? game_.nodes[*parent].id : NoNode);
    if (it == children_.end()) return kids;
    for (std::size_t k : it->second)
      if (!written_[k]) kids.push_back(k);
    return kids;
  }

  void move(std::size_t index) {
    // Marked before anything else is written, so a loop in the ids finds this node already
    // written.
    written_[index] = true;
    const MoveNode& n = game_.nodes[index];
    if (n.commentBefore) comment(plain_text(*n.commentBefore));
    number(n);
    word(n.moveSan);
    // Up to three NAGs, each as "$n".
    for (const auto& nag : {n.nag, n.nag2, n.cbAnnotations ? n.cbAnnotations->nag3 : std::nullopt})
      if (nag) word('$' + std::to_string(*nag));
    comment(after_move_text(n, options_));
  }

  void number(const MoveNode& n) {
    // A white move always gets its number; a black move gets "n..." only after a comment or a
    // parenthesis has broken the flow.
    if (n.isWhiteMove)
      word(std::to_string(n.moveNumber) + ".");
    else if (number_next_)
      word(std::to_string(n.moveNumber) + "...");
    number_next_ = false;
  }

  void comment(std::string_view text) {
    const std::string body = comment_body(text);
    if (body.empty()) return;
    word("{ " + body + " }");
    number_next_ = true;
  }

  void open() {
    word("(");
    number_next_ = true;
  }

  void close() {
    out_ += ')';
    number_next_ = true;
  }

  void word(std::string_view w) {
    // No space after "(", so a variation reads "(1. d4"; close() adds ")" with no space before it.
    if (!out_.empty() && out_.back() != '(') out_ += ' ';
    out_ += w;
  }

  const Game& game_;
  const PgnWriteOptions& options_;
  std::unordered_map<NodeId, std::vector<std::size_t>> children_;
  std::vector<bool> written_;
  std::string out_;
  bool number_next_ = true;
};

// Columns count characters, not UTF-8 continuation bytes.
std::size_t columns(std::string_view word) {
  // Counts every byte that is not a UTF-8 continuation byte, of the form 10xxxxxx.
  return std::size_t(std::count_if(word.begin(), word.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Breaks only at spaces; a word wider than a line gets a line of its own.
std::string wrap(std::string_view text) {
  std::string out;
  std::size_t width = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view w = text.substr(start, end - start);
    start = end + 1;
    // Double spaces would give empty words; they are skipped.
    if (w.empty()) continue;
    // With width 0 a word is placed whatever its size, so a word wider than 80 columns takes a
    // line of its own.
    if (width > 0 && width + 1 + columns(w) > LineWidth) {
      out += '\n';
      width = 0;
    }
    if (width > 0) {
      out += ' ';
      ++width;
    }
    out += w;
    width += columns(w);
  }
  return out + '\n';
}

}  // namespace

std::string write_pgn(const Game& game, const PgnWriteOptions& options) {
  // The tag section, a blank line, the wrapped movetext ending in a line break, and a blank line
  // after the game.
  return tag_section(game.header) + '\n' + wrap(MovetextWriter(game, options).text()) + '\n';
}

}  // namespace qm
