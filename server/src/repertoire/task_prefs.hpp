#pragma once
// The preferences that govern repertoire comparisons, cleaned to their ranges: clients store
// whatever they send.
#include <array>
#include <string>
#include <vector>

#include "http/message.hpp"
#include "repertoire/time_class.hpp"

namespace qm::repertoire {

struct TaskPrefs {
  int moveDepth = 10;
  int minElo = 0;
  bool myColorOnly = false;
  std::array<bool, 5> reviewTypes{true, true, true, true, true};  // by TimeClass
  bool reviewImport = true;
  bool deviationMine = false, deviationTheirs = false;
  int deviationMaxMove = 20;  // 0: no limit
  std::array<bool, 5> deviationTypes{true, true, true, true, true};
  std::vector<std::string> names;  // the user's own names and online accounts, folded
};

TaskPrefs task_prefs(const http::Json& preferences);

// Whether `name` is one of the user's (case and spacing aside).
bool is_users_name(const TaskPrefs& prefs, const std::string& name);

}  // namespace qm::repertoire
