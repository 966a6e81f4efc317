#pragma once
// Account rows and their JSON form.
#include <cstdint>
#include <optional>
#include <string>

#include "db/pg.hpp"
#include "http/message.hpp"

namespace qm::auth {

struct User {
  std::int64_t id = 0;
  std::string username;
  std::optional<std::string> email;
  std::string displayName;
  bool emailVerified = false;
  bool isSystemAdmin = false;
  bool suspended = false;
  bool onboardingPending = true;
  std::string language;
  bool hasPassword = false;
  bool hasAvatar = false;
  std::int64_t tokenGeneration = 0;
};

http::Json user_json(const User& u);

std::optional<User> load_user(db::Connection& c, std::int64_t id);
// By user name or e-mail, either case.
std::optional<User> find_user_by_login(db::Connection& c, const std::string& login);
std::optional<std::string> password_hash(db::Connection& c, std::int64_t id);

struct NewUser {
  std::string usernameBase;  // made unique by a numeric suffix
  std::optional<std::string> email;
  std::string displayName;
  std::optional<std::string> passwordHash;
  std::string language = "ca";
  bool emailVerified = false;
  std::optional<std::string> cloudUrl;
  std::optional<std::int64_t> cloudUserId;
};
User create_user(db::Connection& c, const NewUser& n);

// Lower-case letters, digits, ".", "_" and "-" from `text`, at most 30 of them; "user" when nothing is left.
std::string username_base(const std::string& text);
bool plausible_email(const std::string& email);

constexpr const char* Languages[] = {"ca", "es", "en", "ru", "eu", "pt", "zh", "ar"};
bool is_language(const std::string& lang);

}  // namespace qm::auth
