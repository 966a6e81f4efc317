/*
 * Tests asset_table against tables built at run time the way the generated one is laid out: each
 * file compressed with the Brotli encoder and stored with its uncompressed size. The fixture keeps
 * the compressed buffers, entries and hashes as members because AssetEntry and AssetTable only
 * hold views and spans into them. The cases cover path resolution and its fallbacks, round-trips
 * through decompress, rejection of damaged entries, and the exact directive list of the security
 * policy.
 */
#include "assets/asset_table.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace qm::shell {
namespace {

std::vector<unsigned char> brotli(std::string_view text) {
  std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(text.size()) + 1);
  // Goes in as the buffer's capacity and comes back as the number of bytes written, which resize
  // then keeps.
  std::size_t size = out.size();
  BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                        reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data());
  out.resize(size);
  return out;
}

struct File {
  std::string_view path;
  std::string_view text;
};

// A table made the way the generated one is: compressed bytes, uncompressed size.
class AssetTableTest : public ::testing::Test {
 protected:
  // Each call clears both lists first, so the table names only the files of the latest call;
  // hashes_ is used as it stands when build runs.
  void build(std::initializer_list<File> files) {
    compressed_.clear();
    entries_.clear();
    for (const File& f : files) compressed_.push_back(brotli(f.text));
    std::size_t i = 0;
    for (const File& f : files) {
      entries_.push_back({f.path, "text/plain; charset=utf-8", f.text.size(), compressed_[i].data(), compressed_[i].size()});
      ++i;
    }
    // The spans look at entries_ and hashes_, so changing either afterwards needs another build,
    // as the policy test does.
    table_ = {entries_, hashes_};
  }

  std::string_view resolved(std::string_view request) {
    const AssetEntry* e = resolve_asset(table_, request);
    // "(none)" stands for nullptr so a failed lookup shows up in the comparison.
    return e ? e->path : "(none)";
  }

  std::vector<std::vector<unsigned char>> compressed_;
  std::vector<AssetEntry> entries_;
  std::vector<std::string_view> hashes_;
  AssetTable table_;
};

TEST_F(AssetTableTest, ResolvesFilesPagesFoldersAndClientRoutes) {
  build({{"/index.html", "<!doctype html>"},
         {"/assets/app-1a2b.js", "export {}"},
         {"/about.html", "about"},
         {"/docs/index.html", "docs"},
         {"/sw.js", "self"}});
  struct Case {
    std::string_view request;
    std::string_view served;
  } cases[] = {
      {"/assets/app-1a2b.js", "/assets/app-1a2b.js"},
      {"/assets/app-1a2b.js?v=3", "/assets/app-1a2b.js"},
      {"/sw.js#top", "/sw.js"},
      {"/about", "/about.html"},
      {"/about?tab=2", "/about.html"},
      {"/docs", "/docs/index.html"},
      {"/docs/", "/docs/index.html"},
      {"/docs/?x=1", "/docs/index.html"},
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html", "/index.html"},
      {"/collections/12/games/4", "/index.html"},
      {"/collections/12?view=list#g4", "/index.html"},
      {"/assets/gone-9z9z.js", "(none)"},
      {"/sf/stockfish.wasm", "(none)"},
      {"/ABOUT", "/index.html"},
  };
  // Streaming the request names the failing case. "/ABOUT" reaches the single page because
  // matching is case-sensitive, and "" resolves like "/" since its empty folder name gives
  // "/index.html".
  for (const auto& c : cases) EXPECT_EQ(resolved(c.request), c.served) << c.request;
}

TEST_F(AssetTableTest, NothingToServeWithoutTheSinglePage) {
  build({{"/assets/app.js", "export {}"}});
  EXPECT_EQ(resolved("/assets/app.js"), "/assets/app.js");
  // Without "/index.html" the last fallback finds nothing, so client routes and the root give
  // nullptr while exact files still resolve.
  EXPECT_EQ(resolved("/collections/12"), "(none)");
  EXPECT_EQ(resolved("/"), "(none)");
}

TEST_F(AssetTableTest, DecompressGivesBackTheFile) {
  // An explicit length of 10 is needed because the text starts with a zero byte, where the
  // C-string constructor would stop.
  std::string binary("\0\x01\xff\x89PNG\r\n\x1a\n", 10);
  std::string large;
  // 20000 lines of about 28 characters, roughly 570 KB, so the output is far larger than the
  // compressed input.
  for (int i = 0; i < 20000; ++i) large += "<div class=\"square\">" + std::to_string(i % 64) + "</div>\n";
  build({{"/index.html", "<!doctype html><title>Quillmate</title>"}, {"/icon.png", binary}, {"/empty.txt", ""}, {"/big.html", large}});
  ASSERT_EQ(entries_.size(), 4u);
  EXPECT_EQ(decompress(entries_[0]), "<!doctype html><title>Quillmate</title>");
  EXPECT_EQ(decompress(entries_[1]), binary);
  // An empty file still round-trips with a recorded size of zero.
  EXPECT_EQ(decompress(entries_[2]), "");
  EXPECT_EQ(decompress(entries_[3]), large);
}

TEST_F(AssetTableTest, CorruptDataThrows) {
  const std::string_view text = "the quick brown fox jumps over the lazy dog, twice: the quick brown fox jumps over the lazy dog";
  build({{"/a.txt", text}});
  const AssetEntry good = entries_[0];
  std::vector<unsigned char> garbage = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0};
  struct Case {
    const char* what;
    AssetEntry entry;
  } cases[] = {
      {"truncated", {good.path, good.mime, good.size, good.data, good.compressed_size / 2}},
      {"not brotli", {good.path, good.mime, good.size, garbage.data(), garbage.size()}},
      {"longer than stored", {good.path, good.mime, good.size + 1, good.data, good.compressed_size}},
      {"shorter than stored", {good.path, good.mime, good.size - 1, good.data, good.compressed_size}},
      {"nothing stored", {good.path, good.mime, good.size, good.data, 0}},
  };
  // Each damaged entry fails in Brotli (cut short, foreign bytes or no bytes) or in the size
  // check: a size one too large leaves written short of it, one too small makes the output not
  // fit.
  for (const auto& c : cases) EXPECT_THROW(decompress(c.entry), std::runtime_error) << c.what;
}

// Splits on "; " so the test compares directive by directive and a mismatch points at the one that
// differs.
std::vector<std::string> directives(const std::string& policy) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = policy.find("; ", start)) != std::string::npos; start = end + 2)
    out.push_back(policy.substr(start, end - start));
  out.push_back(policy.substr(start));
  return out;
}

TEST_F(AssetTableTest, PolicyListsEveryDirectiveAndNamesTheInlineScripts) {
  // The table passes these strings through unchecked; the policy appends them in order after
  // blob:.
  hashes_ = {"'sha256-qznLcsROx4GACP2dm0UCKCzCG+HiZ1guq6ZZDob/Tng='", "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='"};
  build({{"/index.html", "<!doctype html>"}});
  std::vector<std::string> expected = {
      "default-src 'self'",
      "connect-src 'self' ipc: http://ipc.localhost http://127.0.0.1:* http://localhost:* ws://127.0.0.1:* https: wss:",
      "font-src 'self' data:",
      "img-src 'self' data: blob: https:",
      "media-src 'self' https: blob:",
      "script-src 'self' 'wasm-unsafe-eval' blob: 'sha256-qznLcsROx4GACP2dm0UCKCzCG+HiZ1guq6ZZDob/Tng=' "
      "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='",
      "style-src 'self' 'unsafe-inline'",
      "worker-src 'self' blob:",
  };
  EXPECT_EQ(directives(content_security_policy(table_)), expected);

  hashes_.clear();
  build({{"/index.html", "<!doctype html>"}});
  // With no hashes script-src ends at blob: with no trailing space, since each hash brings its own
  // leading space.
  expected[5] = "script-src 'self' 'wasm-unsafe-eval' blob:";
  EXPECT_EQ(directives(content_security_policy(table_)), expected);
}

}  // namespace
}  // namespace qm::shell
