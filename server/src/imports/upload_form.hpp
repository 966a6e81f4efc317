#pragma once
// The file of a multipart/form-data upload that the server wrote to disk: found by reading the
// envelope in pieces, so an upload of any size never sits in memory.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm::imports {

// The boundary named by a multipart/form-data Content-Type; none for any other type.
std::optional<std::string> form_boundary(std::string_view content_type);

struct FormFile {
  std::string fileName;  // as the client named it, without folders
  std::uint64_t offset = 0, size = 0;  // where its bytes lie in the upload
  std::string sha256;  // hex of those bytes
  bool operator==(const FormFile&) const = default;
};

// The part named `field` of the multipart body in the file at `path`; none when there is no such
// part. Throws ApiError 400 when the envelope is malformed.
std::optional<FormFile> find_form_file(const std::string& path, std::string_view boundary, std::string_view field);

}  // namespace qm::imports
