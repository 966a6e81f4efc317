/*
 * Maps a request path onto a file under the client's folder and answers with it, or with
 * index.html when the path names no file and lies outside /assets/ and /sf/. serve_static first
 * confines the path with static_file_path, then picks the file and sets Cache-Control and an ETag
 * built from the file's size and modification time. It answers 304 when the client's tag matches
 * and the file is not a hashed asset. Otherwise it reads the whole file into the body, with a type
 * taken from its extension.
 */
#include "http/static_files.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qm::http {

namespace fs = std::filesystem;

std::optional<std::string> static_file_path(const std::string& root, const std::string& request_path) {
  // relative_path drops the leading slash, so joining onto root cannot replace it;
  // lexically_normal folds "a/../b" into "b", so any ".." that survives means the path climbs
  // above the folder, as "/../etc" stays "../etc".
  fs::path rel = fs::path(request_path).relative_path().lexically_normal();
  // "/" normalises to an empty path and "/." to ".", and both are served as index.html.
  if (rel.empty() || rel == ".") rel = "index.html";
  for (const auto& part : rel)
    if (part == ".." || part.string().find('\0') != std::string::npos) return std::nullopt;
  return (fs::path(root) / rel).string();
}

std::string mime_type(const std::string& path) {
  static const std::pair<const char*, const char*> types[] = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript"},  {".mjs", "text/javascript"},
      {".css", "text/css"},                  {".json", "application/json"}, {".svg", "image/svg+xml"},
      {".png", "image/png"},                 {".jpg", "image/jpeg"},      {".jpeg", "image/jpeg"},
      {".webp", "image/webp"},               {".ico", "image/x-icon"},    {".woff2", "font/woff2"},
      {".woff", "font/woff"},                {".ttf", "font/ttf"},        {".wasm", "application/wasm"},
      {".webmanifest", "application/manifest+json"}, {".txt", "text/plain; charset=utf-8"}, {".nnue", "application/octet-stream"},
  };
  // Only the last extension counts and the match is case-sensitive: "x.tar.gz" gives ".gz", and
  // "A.PNG" falls through to octet-stream.
  std::string ext = fs::path(path).extension().string();
  for (auto [e, t] : types)
    if (ext == e) return t;
  return "application/octet-stream";
}

bool is_file_only_path(const std::string& request_path) {
  return request_path.starts_with("/assets/") || request_path.starts_with("/sf/");
}

namespace {

// Size and modification-time ticks in quotes, such as "\"1520-1234567\""; the error_code overloads
// keep a vanished file from throwing here, and the later open then answers 404.
std::string entity_tag(const std::string& file) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  auto written = fs::last_write_time(file, ec).time_since_epoch().count();
  return "\"" + std::to_string(size) + "-" + std::to_string(written) + "\"";
}

}  // namespace

Response serve_static(const std::string& root, const std::string& request_path,
                      const std::optional<std::string>& if_none_match) {
  auto file = static_file_path(root, request_path);
  if (!file) fail(400, "bad_request", "The request path is not valid.");
  std::error_code ec;
  bool is_asset = fs::is_regular_file(*file, ec);
  // Under the file-only prefixes a missing file is a 404; anywhere else it falls back to
  // index.html.
  if (!is_asset && is_file_only_path(request_path)) fail(404, "not_found", "Not found.");
  std::string chosen = is_asset ? *file : (fs::path(root) / "index.html").string();
  // Built assets carry a content hash in their names; everything else is revalidated, which
  // keeps the engine's megabytes cached yet never a stale half of a new version.
  bool hashed = is_asset && request_path.starts_with("/assets/");
  Response r;
  r.headers.emplace_back("Cache-Control", hashed ? "public, max-age=31536000, immutable" : "no-cache");
  std::string tag = entity_tag(chosen);
  r.headers.emplace_back("ETag", tag);
  // Only revalidated responses answer 304; a matching If-None-Match keeps the ETag header but
  // sends no body and no content type.
  if (!hashed && if_none_match == tag) {
    r.status = 304;
    r.content_type.clear();
    return r;
  }
  std::ifstream in(chosen, std::ios::binary);
  if (!in) fail(404, "not_found", "Not found.");
  std::stringstream ss;
  ss << in.rdbuf();
  r.content_type = mime_type(chosen);
  r.body = ss.str();
  return r;
}

}  // namespace qm::http
