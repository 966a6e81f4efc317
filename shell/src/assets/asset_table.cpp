/*
 * Serves the compiled-in client: resolve_asset maps a request path to a table entry through a
 * chain of fallbacks, decompress unpacks an entry's Brotli bytes into a string of its recorded
 * size, and content_security_policy builds the policy from fixed directives plus the table's
 * inline script hashes.
 */
#include "assets/asset_table.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace qm::shell {

namespace {

const AssetEntry* find(const AssetTable& table, std::string_view path) {
  // Linear scan comparing whole paths case-sensitively; the first match wins.
  auto it = std::find_if(table.entries.begin(), table.entries.end(), [&](const AssetEntry& e) { return e.path == path; });
  return it == table.entries.end() ? nullptr : &*it;
}

}  // namespace

const AssetEntry* resolve_asset(const AssetTable& table, std::string_view request_path) {
  // Cuts at the first '?' or '#'; with neither, find_first_of gives npos and substr keeps the
  // whole path.
  std::string_view path = request_path.substr(0, request_path.find_first_of("?#"));
  if (const AssetEntry* e = find(table, path)) return e;
  // Scripts and the engine's files never fall back to the page (it would compile as garbage).
  if (path.starts_with("/assets/") || path.starts_with("/sf/")) return nullptr;
  if (const AssetEntry* e = find(table, std::string(path) + ".html")) return e;
  // Drops one trailing slash so "/docs/" and "/docs" both try "/docs/index.html"; "/" becomes
  // empty and tries "/index.html".
  std::string_view folder = path.ends_with('/') ? path.substr(0, path.size() - 1) : path;
  if (const AssetEntry* e = find(table, std::string(folder) + "/index.html")) return e;
  return find(table, "/index.html");
}

std::string decompress(const AssetEntry& entry) {
  // Sized to the recorded size: output that does not fit makes Brotli fail, and output that falls
  // short is caught by the written check.
  std::string out(entry.size, '\0');
  std::size_t written = out.size();
  auto result = BrotliDecoderDecompress(entry.compressed_size, entry.data, &written, reinterpret_cast<std::uint8_t*>(out.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || written != entry.size)
    throw std::runtime_error("corrupt compiled-in file " + std::string(entry.path));
  return out;
}

std::string content_security_policy(const AssetTable& table) {
  std::string script_src = "'self' 'wasm-unsafe-eval' blob:";
  for (std::string_view hash : table.inline_script_hashes) script_src += ' ', script_src += hash;
  const std::pair<std::string_view, std::string_view> directives[] = {
      {"default-src", "'self'"},
      {"connect-src", "'self' ipc: http://ipc.localhost http://127.0.0.1:* http://localhost:* ws://127.0.0.1:* https: wss:"},
      {"font-src", "'self' data:"},
      {"img-src", "'self' data: blob: https:"},
      {"media-src", "'self' https: blob:"},
      {"script-src", script_src},
      {"style-src", "'self' 'unsafe-inline'"},
      {"worker-src", "'self' blob:"},
  };
  std::string policy;
  // Directives are joined by "; " in array order, each as name, a space, then its sources.
  for (auto [name, sources] : directives) {
    if (!policy.empty()) policy += "; ";
    policy.append(name).append(" ").append(sources);
  }
  return policy;
}

}  // namespace qm::shell
