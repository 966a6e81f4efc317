/*
 * Tickets a file by resolving its path, reading its stat identity and taking an HMAC-SHA256 of
 * both under the key, as lowercase hex. A check recomputes the ticket from the file as it is now
 * and compares it with the given one, so both sides need the same key.
 */
#include "files/file_ticket.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include <stdexcept>
#include <system_error>

namespace qm {

namespace fs = std::filesystem;

namespace {

std::string hex(const unsigned char* bytes, std::size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Two digits per byte, high nibble first: 0xA5 becomes "a5".
  for (std::size_t i = 0; i < size; ++i) out += digits[bytes[i] >> 4], out += digits[bytes[i] & 15];
  return out;
}

}  // namespace

std::string new_ticket_key() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for the file ticket key");
  return hex(bytes, sizeof bytes);
}

std::optional<TicketedFile> ticket_file(std::string_view key, const fs::path& path) {
  if (key.empty()) return std::nullopt;
  std::error_code ec;
  const fs::path resolved = fs::canonical(path, ec);
  struct stat st {};
  // A missing path makes canonical fail; directories and other non-regular files give no ticket.
  if (ec || stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // The NUL cannot occur in a path, so no two files share a message.
  const std::string message = resolved.string() + '\0' + std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino) + ':' +
                              std::to_string(st.st_size) + ':' + std::to_string(st.st_mtim.tv_sec) + '.' +
                              std::to_string(st.st_mtim.tv_nsec);
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &size);
  return TicketedFile{resolved.string(), hex(mac, size)};
}

bool ticket_matches(std::string_view key, const std::string& path, std::string_view ticket) {
  const std::optional<TicketedFile> now = ticket_file(key, path);
  // Path equality rejects a relative or symlinked path even when it leads to the same file; the
  // size check keeps CRYPTO_memcmp within both strings.
  return now && now->path == path && now->ticket.size() == ticket.size() &&
         CRYPTO_memcmp(now->ticket.data(), ticket.data(), ticket.size()) == 0;
}

}  // namespace qm
