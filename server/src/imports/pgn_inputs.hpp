#pragma once
// The PGN texts inside an imported file: the upload's own bytes, mapped into memory whole, or each
// ".pgn" entry of a ZIP archive in turn, as a stream that counts what it gave out.
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

#include "imports/import_format.hpp"
#include "io/mapped_file.hpp"

namespace qm::imports {

// Where the file's bytes lie: a whole file, or part of an upload.
struct FileBytes {
  std::string path;
  std::uint64_t offset = 0, size = 0;
};

struct PgnInput {
  std::string name;         // the archive entry; the file's own name otherwise
  std::istream* stream;     // an archive entry, unpacked as it is read
  // Without a stream, the file mapped whole and its PGN text there: their reader counts progress.
  MappedFile* mapped;
  std::string_view text;
};

// Calls `each` for every PGN text of the file, in order. `read_bytes` counts the bytes of the
// streams handed to the reader so far out of `total_bytes` (set before the first call): a measure
// of progress. It stays null for a mapped text.
// Throws std::runtime_error for an archive that cannot be read.
void for_each_pgn(const FileBytes& file, ImportFormat format, std::uint64_t& total_bytes, const std::uint64_t*& read_bytes,
                  const std::function<void(PgnInput)>& each);

}  // namespace qm::imports
