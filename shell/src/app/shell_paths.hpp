#pragma once
// Where the desktop program keeps and finds its files.
#include <filesystem>
#include <string>

namespace qm::shell {

// Names the per-user data folder as well.
inline constexpr const char* ApplicationId = "app.quillmate.Quillmate";

// The per-user data folder (XDG data home + application id); throws when there is no home to put it in.
std::filesystem::path app_data_dir();
// Downloads, else Documents, else the home folder; throws when none can be named.
std::filesystem::path downloads_dir();
// A file shipped with the program: beside it, or in ../lib/quillmate when installed. Throws when missing.
std::filesystem::path resource(const std::string& name);

}  // namespace qm::shell
