#include "app/cors.hpp"

#include <gtest/gtest.h>

namespace qm::app {
namespace {

TEST(Cors, CloudTakesAnyPageLocalOnlyTheDesktopProgram) {
  using O = std::optional<std::string>;
  struct Case {
    Role role;
    O origin;
    O allowed;
  } cases[] = {
      {Role::Cloud, O("https://example.org"), O("https://example.org")},
      {Role::Cloud, O("quillmate://app"), O("quillmate://app")},
      {Role::Cloud, std::nullopt, std::nullopt},
      {Role::Cloud, O("null"), std::nullopt},
      {Role::Local, O("quillmate://app"), O("quillmate://app")},
      {Role::Local, O("https://evil.example"), std::nullopt},
      {Role::Local, O("http://127.0.0.1:3199"), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(allowed_origin(c.role, c.origin), c.allowed) << c.origin.value_or("(none)");
}

}  // namespace
}  // namespace qm::app
