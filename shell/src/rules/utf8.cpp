/*
 * Decodes bytes into code points, turning each maximal invalid subsequence into one U+FFFD, and
 * encodes code points back to UTF-8. valid_utf8 chains the two so that any byte string comes out
 * well-formed. lead_of gives the sequence length, the payload bits and the allowed range of the
 * next byte, and decode_utf8 checks each continuation against it as it reads.
 */
#include "rules/utf8.hpp"

namespace qm::shell {

namespace {

// Bounds of the second byte depend on the lead byte: they rule out overlong forms,
// surrogates and code points past U+10FFFF.
struct Lead {
  int length;
  unsigned char second_low, second_high;
  char32_t bits;
};

// A byte that cannot start a sequence gets length 0. This covers the continuation bytes 0x80 to
// 0xBF, C0, C1 and F5 upward.
Lead lead_of(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF, char32_t(b & 0x1F)};
  if (b == 0xE0) return {3, 0xA0, 0xBF, char32_t(b & 0x0F)};
  if (b == 0xED) return {3, 0x80, 0x9F, char32_t(b & 0x0F)};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF, char32_t(b & 0x0F)};
  if (b == 0xF0) return {4, 0x90, 0xBF, char32_t(b & 0x07)};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF, char32_t(b & 0x07)};
  if (b == 0xF4) return {4, 0x80, 0x8F, char32_t(b & 0x07)};
  return {0, 0, 0, 0};
}

}  // namespace

std::u32string decode_utf8(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out += char32_t(b);
      ++i;
      continue;
    }
    Lead lead = lead_of(b);
    if (lead.length == 0) {
      out += ReplacementCharacter;
      ++i;
      continue;
    }
    char32_t cp = lead.bits;
    std::size_t taken = 1;
    // Stops at the end of the input or at the first out-of-range byte. That byte is not consumed,
    // so it is read again as a possible new start. For E2 99 'x', the 'x' fails at taken 2, which
    // gives one U+FFFD followed by 'x'.
    for (; taken < std::size_t(lead.length) && i + taken < bytes.size(); ++taken) {
      auto c = static_cast<unsigned char>(bytes[i + taken]);
      unsigned char low = taken == 1 ? lead.second_low : 0x80;
      unsigned char high = taken == 1 ? lead.second_high : 0xBF;
      if (c < low || c > high) break;
      cp = (cp << 6) | (c & 0x3F);
    }
    // A short count means truncation or a bad byte, and everything read so far becomes a single
    // U+FFFD.
    out += taken == std::size_t(lead.length) ? cp : ReplacementCharacter;
    i += taken;
  }
  return out;
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::string valid_utf8(std::string_view bytes) { return encode_utf8(decode_utf8(bytes)); }

}  // namespace qm::shell
