#pragma once
// Running PostgreSQL's programs. PostgreSQL refuses to run as root, so when
// this server is root they run as an unprivileged service user instead.
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "local/stop_request.hpp"

namespace qm::local {

struct RunAs {
  uid_t uid;
  gid_t gid;
};

// The account to run PostgreSQL as: none when we are not root, else the
// service user (QM_PG_USER, default "postgres"). Throws when it does not exist.
std::optional<RunAs> postgres_account();

// Runs a program to completion with output appended to `log_path`; returns its exit status (-1 when it could not run
// or was killed). With `stop`, a stop request kills it. It stays in our process group, so that whoever kills
// the group kills it too.
int run_program(const std::vector<std::string>& argv, const std::optional<RunAs>& as, const std::string& log_path,
                StopRequest* stop = nullptr);

}  // namespace qm::local
