#pragma once
// The built client as the program carries it: every file Brotli-compressed, unpacked when asked for.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace qm::shell {

struct AssetEntry {
  std::string_view path;  // absolute URL path, "/assets/x.js"
  std::string_view mime;
  std::size_t size;  // uncompressed
  const unsigned char* data;
  std::size_t compressed_size;
};

struct AssetTable {
  std::span<const AssetEntry> entries;
  std::span<const std::string_view> inline_script_hashes;  // "'sha256-…'" sources for index.html's inline scripts
};

// The file a request is answered with: the exact path, then path + ".html", then path as a folder holding
// "index.html", else "/index.html" so that every client route loads the single page. Query and fragment are
// ignored. nullptr for a missing file under /assets/ or /sf/, or when the table has no "/index.html".
const AssetEntry* resolve_asset(const AssetTable& table, std::string_view request_path);

// Throws std::runtime_error when the stored bytes do not unpack to exactly `size` bytes.
std::string decompress(const AssetEntry& entry);

// The policy sent with every page; script-src also names the page's inline scripts by hash.
std::string content_security_policy(const AssetTable& table);

}  // namespace qm::shell
