#pragma once
// Which web pages may call the API from another origin, and which callers the local server answers.
#include <cstdint>
#include <optional>
#include <string>

#include "app/settings.hpp"
#include "http/message.hpp"

namespace qm::app {

// The desktop program's pages: served from its own compiled-in table under this origin.
inline constexpr const char* DesktopOrigin = "quillmate://app";

// The origin to allow for a request's Origin header, if any. The cloud takes every page (its
// sessions are bearer tokens, never cookies); the local backend only the desktop program's own.
std::optional<std::string> allowed_origin(Role role, const std::optional<std::string>& origin);

// On every answer, the HTTP layer's own refusals included: without them the page sees a network
// error instead of the answer.
void add_origin_headers(Role role, const http::Request& req, http::Response& r);

// Whether the local server answers a request: it serves this computer's own program only. The Host
// must name the loopback address and port it listens on (a page using DNS rebinding sends its own
// name), and an Origin, when sent, must be the desktop program's or the server's own address.
bool local_caller_allowed(std::uint16_t port, const std::optional<std::string>& host, const std::optional<std::string>& origin);

}  // namespace qm::app
