/*
 * Finds the program's folders through GLib's per-user directory lookups, and the files it ships
 * with relative to the running executable.
 */
#include "app/shell_paths.hpp"

#include <glib.h>

#include <stdexcept>

namespace qm::shell {

namespace fs = std::filesystem;

fs::path app_data_dir() {
  const char* data = g_get_user_data_dir();
  if (!data || !*data) throw std::runtime_error("no per-user data folder");
  return fs::path(data) / ApplicationId;
}

fs::path downloads_dir() {
  for (auto which : {G_USER_DIRECTORY_DOWNLOAD, G_USER_DIRECTORY_DOCUMENTS})
    if (const char* dir = g_get_user_special_dir(which); dir && *dir) return dir;
  const char* home = g_get_home_dir();
  if (!home || !*home) throw std::runtime_error("no Downloads, Documents or home folder");
  return home;
}

fs::path resource(const std::string& name) {
  // The resolved path of the running binary, so a launcher reached through a symlink still looks
  // beside the real executable.
  fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
  for (const fs::path& dir : {exe, exe / "../lib/quillmate"})
    if (fs::exists(dir / name)) return (dir / name).lexically_normal();
  throw std::runtime_error(name + " is neither beside " + exe.string() + " nor in ../lib/quillmate");
}

}  // namespace qm::shell
