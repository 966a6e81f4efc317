#pragma once
#include "app/app.hpp"

namespace qm::repertoire {

// POST /coverage/repertoire-review: one repertoire against a collection's games.
void add_report_route(app::App& app);
// POST /repertoire-tasks/scan.
void add_scan_route(app::App& app);
// /repertoire-tasks and its calls on one task.
void add_task_routes(app::App& app);

inline void add_routes(app::App& app) {
  add_report_route(app);
  add_scan_route(app);  // before the task routes: "scan" is no task id
  add_task_routes(app);
}

}  // namespace qm::repertoire
