#pragma once
// Writing the files the page saves: a file reported as saved is whole and on the disk, and no
// other file is lost on the way.
#include <filesystem>
#include <string_view>

namespace qm::shell {

// folder/name, or the first free "stem (n).ext" from n = 2 on. Each name is claimed by creating
// it, so two saves of one name at once never share a file. Returns the path written.
std::filesystem::path save_new_file(const std::filesystem::path& folder, std::string_view name, std::string_view bytes);

// Puts the bytes at `path`, replacing what is there: written beside it first and renamed over it,
// so a failure leaves the old file as it was.
void replace_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace qm::shell
