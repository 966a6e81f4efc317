#pragma once
// Training goals as stored in the preferences: normalised on every write and read, so the
// client may send anything and always reads back the same clean record.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace qm::training {

constexpr int MaxCategoryGoal = 1000;
constexpr int MaxExternalItems = 12;

// Category goals floored into 0…1000; the daily goal is their sum when above 0, else the stored
// one within 0…7000; external items keep a non-empty id not seen before in the list, else get
// `new_id()`. Normalising a normalised record changes nothing.
nlohmann::json normalize_goals(const nlohmann::json& stored, const std::function<std::string()>& new_id);

}  // namespace qm::training
