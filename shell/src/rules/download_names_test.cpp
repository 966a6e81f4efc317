/*
 * Table tests for percent decoding, the header check, sanitising, and numbered names built from
 * split parts.
 */
#include "rules/download_names.hpp"

#include <gtest/gtest.h>

namespace qm::shell {
namespace {

// Incomplete or non-hex escapes are copied as they are. A valid escape may produce a zero byte,
// and that byte is kept.
TEST(DownloadNames, PercentDecodesOnlyCompleteEscapes) {
  struct Case {
    const char* text;
    std::string decoded;
  } cases[] = {
      {"game%20one.pgn", "game one.pgn"},
      {"caf%C3%a9", "caf\xC3\xA9"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz%41", "%zzA"},
      {"%%41", "%A"},
      {"%00", std::string(1, '\0')},
  };
  for (const auto& c : cases) EXPECT_EQ(percent_decode(c.text), c.decoded) << c.text;
}

// The raw header must be printable ASCII or tab before decoding. Invalid UTF-8 that decoding
// produces is repaired rather than refused, and an empty header gives an empty name.
TEST(DownloadNames, HeaderNameMustBeVisibleAscii) {
  using N = std::optional<std::string>;
  struct Case {
    std::string raw;
    N name;
  } cases[] = {
      {"Partida%20%C3%A9pica.pgn", N("Partida \xC3\xA9pica.pgn")},
      {"a\tb.pgn", N("a\tb.pgn")},
      {"%FF.pgn", N("\xEF\xBF\xBD.pgn")},  // decodes to no text: replaced, not refused
      {"", N("")},
      {"caf\xC3\xA9.pgn", std::nullopt},  // raw non-ASCII byte: the client did not encode it
      {"a\nb", std::nullopt},
      {"a\x7F", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(header_file_name(c.raw), c.name) << testing::PrintToString(c.raw);
}

// Only leading dots go, so "..hidden.pgn" becomes "hidden.pgn". C1 controls sent as two-byte UTF-8
// are replaced, while a no-break space inside the name is kept because only the ends are trimmed.
TEST(DownloadNames, SanitizedNamesAreSafeAndNeverEmpty) {
  struct Case {
    std::string wanted, name;
  } cases[] = {
      {"a/b:c?.pgn", "a_b_c_.pgn"},
      {R"(*<>\|".pgn)", "______.pgn"},
      {"tab\there\x1F.pgn", "tab_here_.pgn"},
      {"del\x7F" "c1\xC2\x80" "c1\xC2\x9F" "nbsp\xC2\xA0x", "del_c1_c1_nbsp\xC2\xA0x"},
      {"...", "quillmate"},
      {"", "quillmate"},
      {"   ", "quillmate"},
      {"..hidden.pgn", "hidden.pgn"},
      {"  game.pgn \xE3\x80\x80", "game.pgn"},  // ideographic space trimmed too
      {". game.pgn", " game.pgn"},             // dots go after the trim
      {"Gàmbit de dama.pgn", "Gàmbit de dama.pgn"},
      {"bad\xFF.pgn", "bad\xEF\xBF\xBD.pgn"},
  };
  // PrintToString is used so that control and invalid bytes appear escaped in the failure message.
  for (const auto& c : cases) EXPECT_EQ(sanitize_download_name(c.wanted), c.name) << testing::PrintToString(c.wanted);
}

// Only the last dot splits, so "games.tar.gz" is numbered before ".gz". A trailing dot forms an
// extension of its own.
TEST(DownloadNames, SplitsAtTheLastDotAndNumbersBeforeTheExtension) {
  struct Case {
    const char* name;
    const char* stem;
    const char* ext;
    const char* second;
  } cases[] = {
      {"game.pgn", "game", ".pgn", "game (2).pgn"},
      {"games.tar.gz", "games.tar", ".gz", "games.tar (2).gz"},
      {"README", "README", "", "README (2)"},
      {".bashrc", ".bashrc", "", ".bashrc (2)"},
      {"x.", "x", ".", "x (2)."},
  };
  for (const auto& c : cases) {
    StemExt parts = split_name(c.name);
    EXPECT_EQ(parts.stem, c.stem) << c.name;
    EXPECT_EQ(parts.ext, c.ext) << c.name;
    EXPECT_EQ(numbered_name(parts, 2), c.second) << c.name;
  }
}

}  // namespace
}  // namespace qm::shell
