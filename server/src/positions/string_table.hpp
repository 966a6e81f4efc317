#pragma once
// Player names or events of one index, each stored once and referred to by number.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm::positions {

class StringTable {
 public:
  StringTable() { intern(""); }  // 0 is "unknown"
  explicit StringTable(std::vector<std::string> strings) : strings_(std::move(strings)) {}

  std::uint32_t intern(std::string_view s) {
    if (ids_.size() != strings_.size()) index();
    const auto [it, added] = ids_.try_emplace(std::string(s), std::uint32_t(strings_.size()));
    if (added) strings_.emplace_back(s);
    return it->second;
  }
  const std::string& operator[](std::uint32_t id) const { return strings_[id]; }
  const std::vector<std::string>& all() const { return strings_; }

 private:
  // Loaded tables are looked up only once games change, so the map is built on first need.
  void index() {
    ids_.clear();
    for (std::uint32_t i = 0; i < strings_.size(); ++i) ids_.emplace(strings_[i], i);
  }
  std::vector<std::string> strings_;
  std::unordered_map<std::string, std::uint32_t> ids_;
};

}  // namespace qm::positions
