#pragma once
// The database server of a backend that had to be killed: it runs in a session of its own, so it
// outlives the kill and would hold the cluster (and its port) until the next boot.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace qm::shell {

// The postmaster's pid from the first line of "postmaster.pid"; none unless it names one process.
std::optional<pid_t> postmaster_pid(std::string_view file);

// Asks the postmaster of the cluster in `pg_dir` for a fast shutdown and kills it when it is still
// there 10 seconds later. Does nothing when no postgres process is running in that folder.
void stop_leftover_postgres(const std::filesystem::path& pg_dir);

}  // namespace qm::shell
