/*
 * Wraps libsodium for random bytes, base64 codecs, password hashing and constant-time comparison,
 * and OpenSSL for SHA-256 and HMAC-SHA-256. Each libsodium entry point first calls ensure_sodium,
 * whose static makes sodium_init run once. Hex and base64url outputs are text for storage and
 * links; HMAC returns raw bytes.
 */
#include "auth/crypto.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>
#include <sodium.h>

#include <stdexcept>

namespace qm::auth {

namespace {
void ensure_sodium() {
  // The static is set on first use only, so a failed init throws on that call and on every later
  // one.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium failed to initialise");
}
}  // namespace

std::string random_hex(std::size_t bytes) {
  ensure_sodium();
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), bytes);
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Each byte gives two hex digits, so 16 bytes yield 32 characters.
  for (unsigned char c : raw) out += digits[c >> 4], out += digits[c & 15];
  return out;
}

std::string random_uuid() {
  std::string hex = random_hex(16);
  hex[12] = '4';                                                    // version 4
  // "89ab"[x & 3] keeps the nibble's low two bits and sets its top bits to 10; for example, hex
  // digit 'e' (1110) gives index 2, which is 'a'.
  hex[16] = "89ab"[std::stoi(hex.substr(16, 1), nullptr, 16) & 3];  // RFC 4122 variant
  // The 32 digits are split 8-4-4-4-12, so index 12 opens the third group and index 16 the fourth.
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" + hex.substr(20);
}

std::string random_base64url(std::size_t bytes) {
  ensure_sodium();
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), bytes);
  return base64url_encode(raw);
}

std::string sha256_hex(std::string_view data) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : digest) out += digits[c >> 4], out += digits[c & 15];
  return out;
}

std::string hmac_sha256(std::string_view key, std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &len);
  // The result is raw binary, 32 bytes for SHA-256, unlike sha256_hex.
  return std::string(reinterpret_cast<char*>(out), len);
}

std::string base64url_encode(std::string_view data) {
  ensure_sodium();
  // ENCODED_LEN counts a terminating NUL; the resize below trims to the real length, for example
  // 43 characters for 32 bytes.
  std::string out(sodium_base64_ENCODED_LEN(data.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out;
}

std::optional<std::string> base64url_decode(std::string_view text) {
  ensure_sodium();
  // Decoded data is always shorter than its text, so text.size() bytes is enough room.
  std::string out(text.size(), '\0');
  size_t len = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr, &len,
                        nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
    return std::nullopt;
  out.resize(len);
  return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
  ensure_sodium();
  std::string out(text.size(), '\0');
  size_t len = 0;
  // Unlike base64url_decode, spaces, CRs and LFs are skipped here and the padded standard alphabet
  // is used.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), " \r\n", &len,
                        nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  out.resize(len);
  return out;
}

bool constant_time_equal(std::string_view a, std::string_view b) {
  // Lengths are compared first and differing lengths return at once; only equal-length contents go
  // through sodium_memcmp.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string hash_password(std::string_view password) {
  ensure_sodium();
  char out[crypto_pwhash_STRBYTES];
  // Interactive limits keep a sign-in well under a second on a small machine.
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("out of memory while hashing a password");
  // The string encodes the salt and the cost settings (the tests expect an "$argon2id$" prefix),
  // so verify_password needs nothing else.
  return out;
}

bool verify_password(const std::string& hash, std::string_view password) {
  ensure_sodium();
  // The cost settings are read back from the stored string, so hashes made with other limits still
  // verify.
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace qm::auth
