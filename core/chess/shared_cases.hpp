#pragma once
// Case tables the client's tests read too (chess_cases/ at the top of the tree): the rules
// implemented on both sides are held to one set of answers.

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qm::test_support {

inline nlohmann::json shared_cases(std::string_view file) {
  const std::string path = std::string(QM_CHESS_CASES) + "/" + std::string(file);
  std::ifstream in(path);
  if (!in) throw std::runtime_error("no case table at " + path);
  return nlohmann::json::parse(in);
}

// A field that may be null.
template <typename T>
std::optional<T> maybe(const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  return value.get<T>();
}

}  // namespace qm::test_support
