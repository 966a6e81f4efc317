/*
 * Turns a requested download name into one usable on disk. header_file_name checks and
 * percent-decodes the header value, and sanitize_download_name cleans the text as code points.
 * split_name and numbered_name then build alternatives such as "game (2).pgn".
 */
#include "rules/download_names.hpp"

#include <algorithm>

#include "rules/utf8.hpp"

namespace qm::shell {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_replaced(char32_t c) {
  // C0 controls, DEL, C1 controls and the nine characters Windows reserves in names.
  return c < 32 || (c >= 127 && c <= 159) || std::u32string_view(U"*/:<>?\\|\"").find(c) != std::u32string_view::npos;
}

// Unicode White_Space, less the controls that are replaced before trimming.
bool is_space(char32_t c) {
  return c == U' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both hex digits must be present, so "%4" or a "%" at the end stays literal. In "%%41" the
    // first "%" is kept and the second decodes to "A".
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      // The decoded byte may be zero or not ASCII. header_file_name repairs invalid UTF-8
      // afterwards.
      out += char(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<std::string> header_file_name(std::string_view raw) {
  bool visible = std::all_of(raw.begin(), raw.end(), [](char c) { return c == '\t' || (c >= 0x20 && c <= 0x7E); });
  if (!visible) return std::nullopt;
  return valid_utf8(percent_decode(raw));
}

std::string sanitize_download_name(std::string_view name) {
  std::u32string text = decode_utf8(name);
  // Replacement runs before trimming, so a tab at either end becomes "_" and stays in the name.
  std::replace_if(text.begin(), text.end(), is_replaced, U'_');
  auto first = std::find_if_not(text.begin(), text.end(), is_space);
  // The backward search stops at first, so an all-space name ends with first == last.
  auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), is_space).base();
  // Leading dots are removed after the trim, so ". game.pgn" keeps its space as " game.pgn".
  first = std::find_if(first, last, [](char32_t c) { return c != U'.'; });
  // Covers names that were empty, only spaces or only dots.
  if (first == last) return "quillmate";
  return encode_utf8(std::u32string(first, last));
}

StemExt split_name(std::string_view name) {
  std::size_t dot = name.rfind('.');
  // A dot at position 0 keeps ".bashrc" whole as the stem.
  if (dot == std::string_view::npos || dot == 0) return {std::string(name), ""};
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
}

std::string numbered_name(const StemExt& name, int n) { return name.stem + " (" + std::to_string(n) + ")" + name.ext; }

}  // namespace qm::shell
