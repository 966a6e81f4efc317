/*
 * Checks inline_script_hashes against fixed hash strings on small pages: which script elements
 * count, in what order and with duplicates merged, and that text is hashed after newline
 * normalisation but otherwise byte for byte.
 */
#include "assets/inline_scripts.hpp"

#include <gtest/gtest.h>

namespace qm::shell {
namespace {

// Known values: SHA-256 of "alert('Hello, world.');" and of the empty text.
const std::string Hello = "'sha256-qznLcsROx4GACP2dm0UCKCzCG+HiZ1guq6ZZDob/Tng='";
const std::string Empty = "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='";

TEST(InlineScripts, HashesTheTextOfScriptsWithoutSrc) {
  using V = std::vector<std::string>;
  struct Case {
    const char* html;
    V hashes;
  } cases[] = {
      {"<script>alert('Hello, world.');</script>", {Hello}},
      {"<head><script id=\"qm-theme\">alert('Hello, world.');</script></head>", {Hello}},
      {"<SCRIPT Id=qm-theme>alert('Hello, world.');</Script >", {Hello}},
      {"<script data-note=\"a > b\">alert('Hello, world.');</script>", {Hello}},
      {"<script data-src=\"x.js\">alert('Hello, world.');</script>", {Hello}},
      {"<script id='loading'></script>", {Empty}},
      {"<script type=\"module\" crossorigin src=\"/assets/index-BSexa0O-.js\"></script>", {}},
      {"<script SRC=/sw.js></script><script>alert('Hello, world.');</script>", {Hello}},
      {"<script>alert('Hello, world.');</script><p>x</p><script></script>", {Hello, Empty}},
      {"<script></script><script>alert('Hello, world.');</script>", {Empty, Hello}},
      {"<script>alert('Hello, world.');</script><script>alert('Hello, world.');</script>", {Hello}},
      {"<!-- <script>alert('Hello, world.');</script> --><script></script>", {Empty}},
      {"<scripts>alert('Hello, world.');</scripts><noscript>x</noscript>", {}},
      {"<script>alert('Hello, world.');", {}},
  };
  // Among these: a '>' inside a quoted value does not end the tag, data-src is not src, a script
  // inside a comment is skipped, and an unclosed script yields nothing.
  for (const auto& c : cases) EXPECT_EQ(inline_script_hashes(c.html), c.hashes) << c.html;
}

TEST(InlineScripts, HashesTheTextAsTheBrowserParsesIt) {
  // Line ends become LF before the browser hashes; the bytes in between stay exactly as written.
  auto lf = inline_script_hashes("<script>\n  var a = 1;\n  var b = 2;\n</script>");
  ASSERT_EQ(lf.size(), 1u);
  // CR LF and a lone CR both become LF, so this matches the LF-only page.
  EXPECT_EQ(inline_script_hashes("<script>\r\n  var a = 1;\r  var b = 2;\r\n</script>"), lf);
  // Dropping the final newline changes the text, and so the hash.
  EXPECT_NE(inline_script_hashes("<script>\n  var a = 1;\n  var b = 2;</script>"), lf);
  // A tab for two spaces, or a leading space, changes it too: only line ends are normalised.
  EXPECT_NE(inline_script_hashes("<script>\n  var a = 1;\n\tvar b = 2;\n</script>"), lf);
  EXPECT_NE(inline_script_hashes("<script> alert('Hello, world.');</script>"), std::vector{Hello});
}

}  // namespace
}  // namespace qm::shell
