#include "app/file_writes.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "rules/download_names.hpp"

namespace qm::shell {

namespace fs = std::filesystem;

namespace {

std::runtime_error save_error(int error) { return std::runtime_error(std::string("no puc desar el fitxer: ") + std::strerror(error)); }

// Writes every byte, flushes them to the disk and closes; the errno of the first failure, else 0.
int write_and_close(int fd, std::string_view bytes) {
  int error = 0;
  while (!bytes.empty() && !error) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    else bytes.remove_prefix(std::size_t(n));
  }
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  return error;
}

// The new name itself must reach the disk too.
void sync_folder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// False when the name is taken (by a file, a folder or a link, dangling or not): left untouched.
bool write_new(const fs::path& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    throw save_error(errno);
  }
  if (int error = write_and_close(fd, bytes)) {
    ::unlink(path.c_str());
    throw save_error(error);
  }
  return true;
}

}  // namespace

fs::path save_new_file(const fs::path& folder, std::string_view name, std::string_view bytes) {
  StemExt parts = split_name(name);
  for (int n = 1;; ++n) {
    fs::path target = folder / (n == 1 ? std::string(name) : numbered_name(parts, n));
    if (write_new(target, bytes)) {
      sync_folder(folder);
      return target;
    }
  }
}

void replace_file(const fs::path& path, std::string_view bytes) {
  static std::atomic<unsigned> count{0};
  const fs::path folder = path.parent_path();
  fs::path beside;
  do {
    beside = folder / (".quillmate-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".part");
  } while (!write_new(beside, bytes));
  if (::rename(beside.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(beside.c_str());
    throw save_error(error);
  }
  sync_folder(folder);
}

}  // namespace qm::shell
