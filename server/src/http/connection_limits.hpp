#pragma once
// How long a connection may take over each part of a request, and how many may be open at once.
#include <chrono>
#include <cstdint>

namespace qm::http {

// A client that cannot send its header in this time is stalling, not slow.
inline constexpr std::chrono::seconds HeaderDeadline{10};

// Time to send a body of `bytes`: the header's allowance plus what a slow uplink (32 KiB/s) needs.
std::chrono::seconds body_deadline(std::uint64_t bytes);

// Open connections allowed with `descriptors` file descriptors: half of them, leaving the rest for
// uploads being written, exports, database connections and index files.
std::uint64_t connection_cap(std::uint64_t descriptors);

// Raises this process's descriptor limit to its hard maximum; returns the limit now in force.
std::uint64_t raise_descriptor_limit();

}  // namespace qm::http
