#pragma once
// The zone a user's training days are counted in: the one their program sends (X-Time-Zone, an
// IANA name PostgreSQL knows), kept as their last; UTC until one was sent.
#include <cstdint>
#include <string>

#include "db/pg.hpp"
#include "http/message.hpp"

namespace qm::training {

bool known_zone(db::Connection& c, const std::string& name);

struct LocalDays {
  std::string day;     // "2026-03-29": the calendar day the instant falls on there
  std::string monday;  // the Monday its week began on
};
// By PostgreSQL's zone rules, so days are 23 or 25 hours long at clock changes.
LocalDays days_at(db::Connection& c, std::int64_t at_ms, const std::string& zone);

// The caller's zone for `user`, storing the request's when it names a known zone.
std::string user_zone(db::Connection& c, const http::Request& req, std::int64_t user);

}  // namespace qm::training
