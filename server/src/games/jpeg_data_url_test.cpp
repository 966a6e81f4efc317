/*
 * Checks that jpeg_from_data_url takes JPEG bytes up to exactly MaxShareImageBytes. It also checks
 * that each refused case gives none: a payload one byte too large, a PNG media type, PNG bytes
 * labelled as JPEG, text that is not base64, a URL without the base64 marker, and an empty string.
 */
#include "games/jpeg_data_url.hpp"

#include <gtest/gtest.h>

#include "auth/crypto.hpp"

namespace qm::games {
namespace {

// base64 of the bytes, standard alphabet with padding.
std::string base64(const std::string& bytes) {
  std::string out = auth::base64url_encode(bytes);
  // The helper builds standard padded base64 from the URL-safe encoder by mapping '-' to '+' and
  // '_' to '/', then padding with '=' to a multiple of four.
  for (char& c : out) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (out.size() % 4) out += '=';
  return out;
}

TEST(JpegDataUrl, TakesJpegBytesUpToTheLimit) {
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "rest of the picture";
  EXPECT_EQ(jpeg_from_data_url("data:image/jpeg;base64," + base64(jpeg)), jpeg);

  // Exactly MaxShareImageBytes long, so it sits on the limit; the same bytes plus one more in the
  // list below must be refused.
  std::string largest = std::string("\xFF\xD8\xFF", 3) + std::string(MaxShareImageBytes - 3, 'x');
  EXPECT_EQ(jpeg_from_data_url("data:image/jpeg;base64," + base64(largest)), largest);

  const std::string refused[] = {
      "data:image/jpeg;base64," + base64(largest + "x"),
      "data:image/png;base64," + base64(jpeg),
      "data:image/jpeg;base64," + base64("\x89PNG\r\n"),
      "data:image/jpeg;base64,not base64!",
      "data:image/jpeg," + jpeg,
      "",
  };
  for (const auto& url : refused) EXPECT_FALSE(jpeg_from_data_url(url)) << url.substr(0, 40);
}

}  // namespace
}  // namespace qm::games
