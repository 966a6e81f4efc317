/*
 * Maps a regular file read-only into memory and lets a reader give back pages it has already
 * passed. The descriptor is closed right after mmap, because the mapping stays valid without it.
 * The destructor unmaps, so each object owns its mapping, which is why copying is deleted.
 */
#include "io/mapped_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace qm {

MappedFile::MappedFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (st.st_size == 0) {
      opened_ = true;
    } else {
      void* p = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
      if (p != MAP_FAILED) data_ = static_cast<const std::uint8_t*>(p), size_ = std::size_t(st.st_size), opened_ = true;
    }
  }
  ::close(fd);
}

void MappedFile::read_up_to(std::size_t offset) {
  // A system call per few megabytes, not per game.
  constexpr std::size_t Step = std::size_t(4) << 20;
  if (offset < released_ + Step || !data_) return;
  const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
  // The end is rounded down to a page, since madvise takes whole pages. With 4096-byte pages, an
  // offset of 5,000,000 releases up to byte 4,997,120.
  const std::size_t end = std::min(offset, size_) / page * page;
  ::madvise(const_cast<std::uint8_t*>(data_) + released_, end - released_, MADV_DONTNEED);
  released_ = end;
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

}  // namespace qm
