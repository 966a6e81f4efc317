#pragma once
// The built client: files under one folder, with the single-page fallback to
// /index.html for paths that name no file outside the file-only folders.
#include <optional>
#include <string>

#include "http/message.hpp"

namespace qm::http {

// The file a request path maps to, or none when the path tries to leave the folder.
std::optional<std::string> static_file_path(const std::string& root, const std::string& request_path);
std::string mime_type(const std::string& path);
// Built scripts and the engine's files: a missing one is a 404, never the page, which would
// otherwise reach the browser as a garbled script or WASM compile.
bool is_file_only_path(const std::string& request_path);
// `if_none_match` is the request's header: a file unchanged since answers 304.
Response serve_static(const std::string& root, const std::string& request_path,
                      const std::optional<std::string>& if_none_match);

}  // namespace qm::http
