#pragma once
// Calls from the desktop's local server to the cloud server it is paired with.
#include <optional>
#include <string>

#include "http/message.hpp"

namespace qm::auth {

struct CloudAnswer {
  int status = 0;  // 0: no answer at all (unreachable, time-out)
  http::Json body;
};

// Only http and https addresses are called; anything else counts as unreachable.
CloudAnswer cloud_call(const std::string& base, const std::string& method, const std::string& path,
                       const std::optional<http::Json>& body, const std::optional<std::string>& bearer, long timeout_seconds = 10);

// "https://host:port/prefix" without trailing slashes, or none when it is not an http(s) address.
std::optional<std::string> normalise_cloud_url(const std::string& url);

}  // namespace qm::auth
