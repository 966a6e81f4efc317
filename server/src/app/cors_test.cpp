/*
 * Table tests for allowed_origin by role and for local_caller_allowed with the server on port
 * 3199. The cases cover each loopback spelling, rebinding hosts, wrong ports, a Host without a
 * port, other schemes and the "null" origin.
 */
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
  // A Local server refuses even its own loopback address as an origin here: allowed_origin admits
  // only the desktop origin, while local_caller_allowed accepts loopback origins.
  for (const auto& c : cases) EXPECT_EQ(allowed_origin(c.role, c.origin), c.allowed) << c.origin.value_or("(none)");
}

TEST(LocalCaller, OnlyThisComputersOwnProgramIsAnswered) {
  using O = std::optional<std::string>;
  struct Case {
    O host, origin;
    bool allowed;
  } cases[] = {
      {O("127.0.0.1:3199"), std::nullopt, true},
      {O("localhost:3199"), O("quillmate://app"), true},
      {O("[::1]:3199"), O("http://[::1]:3199"), true},
      {O("127.0.0.1:3199"), O("http://127.0.0.1:3199"), true},
      {O("127.0.0.1:3199"), O("http://localhost:3199"), true},
      // DNS rebinding: a page's own name resolved to 127.0.0.1.
      {O("evil.example:3199"), O("http://evil.example:3199"), false},
      {O("127.0.0.1.evil.example:3199"), std::nullopt, false},
      {O("127.0.0.1:3200"), std::nullopt, false},
      {O("127.0.0.1"), std::nullopt, false},
      {std::nullopt, std::nullopt, false},
      {O("127.0.0.1:3199"), O("https://evil.example"), false},
      {O("127.0.0.1:3199"), O("http://127.0.0.1:3200"), false},
      {O("127.0.0.1:3199"), O("https://127.0.0.1:3199"), false},
      {O("127.0.0.1:3199"), O("null"), false},
  };
  // The port is fixed at 3199, so the 3200 cases show that Host and Origin must both name the
  // listening port.
  for (const auto& c : cases)
    EXPECT_EQ(local_caller_allowed(3199, c.host, c.origin), c.allowed) << c.host.value_or("(none)") << " " << c.origin.value_or("(none)");
}

}  // namespace
}  // namespace qm::app
