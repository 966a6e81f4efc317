#pragma once
#include <string>

#include "app/app.hpp"

namespace qm::app {

void add_routes(App& app);
// Requests that may carry large bodies (file uploads).
bool is_upload(const std::string& method, const std::string& path);
// Uploads whose bodies go to a file: imported files, of any size.
bool is_file_upload(const std::string& method, const std::string& path);

}  // namespace qm::app
