#pragma once
// The built client: files under one folder, with the single-page fallback to
// /index.html for paths that name no file.
#include <optional>
#include <string>

#include "http/message.hpp"

namespace qm::http {

// The file a request path maps to, or none when the path tries to leave the folder.
std::optional<std::string> static_file_path(const std::string& root, const std::string& request_path);
std::string mime_type(const std::string& path);
Response serve_static(const std::string& root, const std::string& request_path);

}  // namespace qm::http
