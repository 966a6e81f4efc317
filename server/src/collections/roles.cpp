/*
 * Converts a Role to and from its lowercase name: "reader", "editor" or "admin".
 */
#include "collections/roles.hpp"

namespace qm::collections {

// Matching is exact and case-sensitive; for example "Admin" gives nullopt, which callers must
// reject.
std::optional<Role> parse_role(const std::string& name) {
  if (name == "reader") return Role::Reader;
  if (name == "editor") return Role::Editor;
  if (name == "admin") return Role::Admin;
  return std::nullopt;
}

const char* role_name(Role role) {
  switch (role) {
    case Role::Reader: return "reader";
    case Role::Editor: return "editor";
    case Role::Admin: return "admin";
  }
  // Reached only for a value outside the three enumerators, which then reads as "reader".
  return "reader";
}

}  // namespace qm::collections
