/*
 * Hands each PGN text of an imported file to a callback. A plain PGN range is mapped whole and
 * passed as a string view. A ZIP archive is opened over just that byte range, and each entry whose
 * name ends in .pgn is passed as an istream that inflates as it is read. for_each_pgn picks the
 * path by format. For archives, total_bytes is the sum of the listed sizes and read_bytes points
 * at a counter inside read_zip, so it is meant to be read only while `each` runs.
 */
#include "imports/pgn_inputs.hpp"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <vector>

namespace qm::imports {

namespace {

// Size of the buffer each underflow refills: 1 MiB.
constexpr std::size_t PieceBytes = std::size_t(1) << 20;

// Reads through `pull(buffer, size)` (bytes got, 0 at the end) a piece at a time.
class PieceBuf : public std::streambuf {
 public:
  explicit PieceBuf(std::function<std::size_t(char*, std::size_t)> pull) : pull_(std::move(pull)), buf_(PieceBytes) {}

 protected:
  // Pulls a new piece only once the get area is used up. Each refill overwrites the whole buffer,
  // so nothing before the current piece can be put back. A pull of 0 bytes ends the stream.
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const std::size_t n = pull_(buf_.data(), buf_.size());
    if (n == 0) return traits_type::eof();
    setg(buf_.data(), buf_.data(), buf_.data() + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::function<std::size_t(char*, std::size_t)> pull_;
  std::vector<char> buf_;
};

// Takes the name by value so it can lowercase a copy. "Games/A.PGN" passes, while ".pgn" alone
// fails the size > 4 test.
bool is_pgn_name(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return name.size() > 4 && name.ends_with(".pgn") && !name.ends_with("/");
}

void read_range(const FileBytes& file, std::uint64_t& total_bytes, const std::function<void(PgnInput)>& each) {
  MappedFile mapped(file.path);
  // The size is compared against what is left after the offset, rather than adding offset + size,
  // so huge values cannot overflow past the check.
  if (!mapped.opened() || file.offset > mapped.size() || file.size > mapped.size() - file.offset)
    throw std::runtime_error("the file can no longer be read");
  total_bytes = file.size;
  // `mapped` is a local here, so the pointer is only good inside `each`. read_bytes is left as it
  // is.
  each({"", nullptr, &mapped, mapped.text().substr(file.offset, file.size)});
}

void read_zip(const FileBytes& file, std::uint64_t& total_bytes, const std::uint64_t*& read_bytes,
              const std::function<void(PgnInput)>& each) {
  zip_error_t error;
  zip_error_init(&error);
  // The source covers only [offset, offset + size) of the file, so an archive inside an upload is
  // read in place.
  zip_source_t* source = zip_source_file_create(file.path.c_str(), file.offset, zip_int64_t(file.size), &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!archive) {
    // A failed zip_open_from_source leaves the source to the caller. On success the archive owns
    // it, and zip_discard later frees both.
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    throw std::runtime_error("the file is not a readable ZIP archive");
  }
  // zip_discard closes the archive without writing anything back.
  std::unique_ptr<zip_t, decltype(&zip_discard)> owned(archive, &zip_discard);
  std::vector<zip_uint64_t> entries;
  total_bytes = 0;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    // Entries that cannot be stat'ed, have no name or are not .pgn are skipped. An entry without a
    // known size is still read, but adds nothing to total_bytes.
    if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !is_pgn_name(st.name)) continue;
    entries.push_back(zip_uint64_t(i));
    if (st.valid & ZIP_STAT_SIZE) total_bytes += st.size;
  }
  if (entries.empty()) throw std::runtime_error("the archive holds no .pgn file");
  std::uint64_t so_far = 0;
  read_bytes = &so_far;
  for (zip_uint64_t index : entries) {
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive, index, 0), &zip_fclose);
    if (!entry) throw std::runtime_error(std::string("an entry of the archive cannot be read: ") + zip_strerror(archive));
    bool failed = false;
    // A read error from zip_fread is returned as 0 bytes, so the stream just ends. `failed` lets
    // the error surface once `each` returns.
    PieceBuf buf([&](char* out, std::size_t n) -> std::size_t {
      const zip_int64_t got = zip_fread(entry.get(), out, n);
      if (got < 0) failed = true;
      const std::size_t taken = got > 0 ? std::size_t(got) : 0;
      so_far += taken;
      return taken;
    });
    std::istream text(&buf);
    each({zip_get_name(archive, index, 0), &text, nullptr, {}});
    // A damaged entry throws only after the reader has consumed what it could.
    if (failed) throw std::runtime_error(std::string("the archive entry ") + zip_get_name(archive, index, 0) + " is damaged");
  }
}

}  // namespace

// Zip goes to read_zip. Every other format is treated as one PGN text in the range.
void for_each_pgn(const FileBytes& file, ImportFormat format, std::uint64_t& total_bytes, const std::uint64_t*& read_bytes,
                  const std::function<void(PgnInput)>& each) {
  if (format == ImportFormat::Zip) read_zip(file, total_bytes, read_bytes, each);
  else read_range(file, total_bytes, each);
}

}  // namespace qm::imports
