#pragma once
// Roles on a collection, weakest first, so that a comparison says who may do more.
#include <optional>
#include <string>

namespace qm::collections {

enum class Role { Reader, Editor, Admin };

std::optional<Role> parse_role(const std::string& name);
const char* role_name(Role role);

}  // namespace qm::collections
