/*
 * Finds a page's inline scripts with a hand-written scan and hashes each script's text as a
 * browser does for a content security policy. inline_script_hashes walks from one '<' to the next,
 * skipping comments, recognises script start tags by name, reads their attributes to find where
 * the tag ends and whether it has src, finds the following </script>, and hashes the text between.
 * An unterminated comment, tag, quoted value or script ends the scan, keeping the hashes found so
 * far.
 */
#include "assets/inline_scripts.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace qm::shell {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool starts_with_nocase(std::string_view text, std::size_t at, std::string_view word) {
  // Bounds are checked first, so an `at` past the end or a word running off the text is simply no
  // match.
  if (at > text.size() || text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  return true;
}

// `word` (lower case) at `at`, as a whole tag name: followed by a space, '/' or '>'.
bool tag_name_at(std::string_view html, std::size_t at, std::string_view word) {
  if (!starts_with_nocase(html, at, word)) return false;
  std::size_t after = at + word.size();
  // With no character after the name there is no match; "<scripts" fails because 's' follows.
  return after < html.size() && (is_space(html[after]) || html[after] == '/' || html[after] == '>');
}

struct StartTag {
  std::size_t end;  // just past '>'
  bool has_src;
};

// The start tag whose attributes begin at `at`; a '>' inside a quoted value does not end it.
std::optional<StartTag> read_attributes(std::string_view html, std::size_t at) {
  StartTag tag{0, false};
  std::size_t i = at;
  while (i < html.size()) {
    if (is_space(html[i]) || html[i] == '/') {
      ++i;
      continue;
    }
    if (html[i] == '>') {
      tag.end = i + 1;
      return tag;
    }
    std::size_t name_start = i;
    while (i < html.size() && !is_space(html[i]) && html[i] != '/' && html[i] != '>' && html[i] != '=') ++i;
    // Only an attribute named exactly src, in any case, counts; data-src is longer and is ignored.
    if (i - name_start == 3 && starts_with_nocase(html, name_start, "src")) tag.has_src = true;
    while (i < html.size() && is_space(html[i])) ++i;
    // An attribute without '=' has no value; the loop goes on to the next name.
    if (i >= html.size() || html[i] != '=') continue;
    ++i;
    while (i < html.size() && is_space(html[i])) ++i;
    if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
      std::size_t close = html.find(html[i], i + 1);
      // An unclosed quote means the tag never ends.
      if (close == std::string_view::npos) return std::nullopt;
      i = close + 1;
    } else {
      while (i < html.size() && !is_space(html[i]) && html[i] != '>') ++i;
    }
  }
  return std::nullopt;
}

std::size_t find_end_tag(std::string_view html, std::size_t from) {
  // Takes the first "</" followed by the whole name script, in any case; a "</" before anything
  // else in the script text is passed over.
  for (std::size_t i = html.find("</", from); i != std::string_view::npos; i = html.find("</", i + 1))
    if (tag_name_at(html, i + 2, "script")) return i;
  return std::string_view::npos;
}

// The browser hashes the parsed text, in which every CR LF and lone CR has become LF.
std::string normalise_newlines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // CR followed by LF is dropped and a lone CR becomes LF: "a\r\nb\rc" gives "a\nb\nc".
    if (text[i] != '\r') out += text[i];
    else if (i + 1 == text.size() || text[i + 1] != '\n') out += '\n';
  }
  return out;
}

std::string sha256_source(std::string_view script) {
  std::string text = normalise_newlines(script);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_size = 0;
  EVP_Digest(text.data(), text.size(), digest, &digest_size, EVP_sha256(), nullptr);
  // Base64 takes 4 characters per 3 bytes, rounded up, plus the NUL EVP_EncodeBlock writes; a
  // 32-byte SHA-256 digest gives 44 characters.
  unsigned char base64[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
  int length = EVP_EncodeBlock(base64, digest, static_cast<int>(digest_size));
  return "'sha256-" + std::string(reinterpret_cast<char*>(base64), length) + "'";
}

}  // namespace

std::vector<std::string> inline_script_hashes(std::string_view html) {
  std::vector<std::string> hashes;
  std::size_t i = 0;
  while ((i = html.find('<', i)) != std::string_view::npos) {
    if (html.substr(i, 4) == "<!--") {
      std::size_t close = html.find("-->", i + 4);
      if (close == std::string_view::npos) break;
      i = close + 3;
      continue;
    }
    if (!tag_name_at(html, i + 1, "script")) {
      ++i;
      continue;
    }
    // i + 7 is just past "<script", where the attributes begin.
    auto tag = read_attributes(html, i + 7);
    if (!tag) break;
    std::size_t end = find_end_tag(html, tag->end);
    if (end == std::string_view::npos) break;
    if (!tag->has_src) {
      std::string hash = sha256_source(html.substr(tag->end, end - tag->end));
      // Identical scripts add one source, kept at the place of the first.
      if (std::find(hashes.begin(), hashes.end(), hash) == hashes.end()) hashes.push_back(std::move(hash));
    }
    // Resumes at the end tag's '<', which is not a script start, so the next pass just steps over
    // it.
    i = end;
  }
  return hashes;
}

}  // namespace qm::shell
