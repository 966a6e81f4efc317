#pragma once
// Proof that the desktop program handed a file over: an HMAC, under a key the program shares with
// the server it starts, of the file's resolved path and identity (device, inode, size, modification time).
// A ticket stops matching once the path leads elsewhere or the file is replaced or written to.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The environment variable that carries the key from the program to its server.
inline constexpr const char* FileTicketKeyVariable = "QM_FILE_TICKET_KEY";

// 32 random bytes as hex.
std::string new_ticket_key();

struct TicketedFile {
  std::string path;  // symlinks resolved
  std::string ticket;
};

// None when `path` does not lead to a regular file, or there is no key.
std::optional<TicketedFile> ticket_file(std::string_view key, const std::filesystem::path& path);

// True only when `path` is already resolved, names a regular file, and `ticket` is its ticket now.
bool ticket_matches(std::string_view key, const std::string& path, std::string_view ticket);

}  // namespace qm
