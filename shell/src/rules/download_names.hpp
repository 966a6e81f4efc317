#pragma once
// Names of the files the page asks to save: from the request header to the name on disk.
#include <optional>
#include <string>
#include <string_view>

namespace qm::shell {

// "%" and two hex digits become that byte; anything else stays as it is.
std::string percent_decode(std::string_view text);
// The wanted name from the "x-filename" header; none when the raw value holds anything but tab
// and visible ASCII (a client that sends that did not encode the name).
std::optional<std::string> header_file_name(std::string_view raw);
// A name safe in any file system: reserved and control characters become "_", no surrounding
// white space, no leading dots (hidden files, "..").
std::string sanitize_download_name(std::string_view name);

struct StemExt {
  std::string stem;
  std::string ext;  // with its dot; empty when the name has none
};
// At the last dot; a name whose only dot leads it (".bashrc") is all stem.
StemExt split_name(std::string_view name);
// "stem (n).ext"
std::string numbered_name(const StemExt& name, int n);

}  // namespace qm::shell
