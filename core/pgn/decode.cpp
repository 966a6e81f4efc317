/*
 * Turns PGN bytes into UTF-8. A leading byte-order mark is dropped first. The rest is kept as it
 * is when it passes a strict UTF-8 check; otherwise every byte is reread as Windows-1252. The
 * check skips ASCII in 32- and 8-byte blocks before it decodes a single lead byte.
 */
#include "pgn/decode.hpp"

#include <cstdint>
#include <cstring>

namespace qm {

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// 0x80-0x9F; the rest of the upper half is Latin-1.
constexpr char16_t High1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    // Nearly all PGN text is ASCII: skip it 32, then eight bytes at a time.
    if (i + 32 <= n) {
      std::uint64_t words[4];
      std::memcpy(words, s + i, 32);
      // A byte with its top bit set makes the masked value non-zero. memcpy reads bytes at any
      // alignment.
      if (!((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL)) {
        i += 32;
        continue;
      }
    }
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, s + i, 8);
      if (!(word & 0x8080808080808080ULL)) {
        i += 8;
        continue;
      }
    }
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    // The second-byte range rules out what the lead byte cannot. After E0 it must be at least A0,
    // so nothing is overlong. After ED it is at most 9F, so there are no surrogates. After F0 it
    // is at least 90, and after F4 at most 8F. C0, C1, F5 and up, and lone continuations, are
    // refused outright.
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF)
      len = 2;
    else if (c == 0xE0)
      len = 3, lo = 0xA0;
    else if (c == 0xED)
      len = 3, hi = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF)
      len = 3;
    else if (c == 0xF0)
      len = 4, lo = 0x90;
    else if (c == 0xF4)
      len = 4, hi = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3)
      len = 4;
    else
      return false;
    // The length is checked before the second byte is read, so a sequence cut off at the end is
    // refused rather than read past.
    if (i + len > n || s[i + 1] < lo || s[i + 1] > hi) return false;
    for (std::size_t k = 2; k < len; ++k)
      if (!continuation(s[i + k])) return false;
    i += len;
  }
  return true;
}

std::string windows1252_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
      continue;
    }
    // Bytes A0 to FF are their own code points. Bytes 80 to 9F go through the table: 0x80 becomes
    // U+20AC, written E2 82 AC.
    const char16_t u = c < 0xA0 ? High1252[c - 0x80] : char16_t(c);
    // Every table value and every byte from A0 needs only two or three UTF-8 bytes, never four.
    if (u < 0x800) {
      out += char(0xC0 | (u >> 6));
    } else {
      out += char(0xE0 | (u >> 12));
      out += char(0x80 | ((u >> 6) & 0x3F));
    }
    out += char(0x80 | (u & 0x3F));
  }
  return out;
}

std::string decode_pgn_bytes(std::string_view bytes) {
  // A byte-order mark says UTF-8 was meant; kept as "ï»¿" it would only
  // spoil the first tag line.
  if (bytes.starts_with(Bom)) bytes.remove_prefix(Bom.size());
  if (is_valid_utf8(bytes)) return std::string(bytes);
  return windows1252_to_utf8(bytes);
}

}  // namespace qm
