/*
 * Reads the request fields shared by the player preparation routes and finds the collections that
 * hold the player's games. player_filters turns the repeated player names, colour, game types and
 * start year into Filters, failing with 400 on anything it rejects. with_player_indexes resolves
 * player_collections to ids and runs the caller's function through app.positions->read with their
 * indexes, and this_year reads the calendar year from the system clock.
 */
#include "preparation/player_request.hpp"

#include <chrono>

#include "http/query_fields.hpp"
#include "http/url.hpp"
#include "positions/position_index.hpp"
#include "positions/scope.hpp"

namespace qm::preparation {

positions::Filters player_filters(const http::Request& req) {
  positions::Filters f;
  for (std::string name : http::query_values(req.query_string, "player")) {
    // Length is checked before blank names are dropped, so a 201-character name of spaces still
    // fails.
    if (name.size() > 200) http::fail(400, "bad_request", "A player name is at most 200 characters.");
    if (name.find_first_not_of(" \t") != std::string::npos) f.players.push_back(std::move(name));
  }
  // Both counts are taken after blank names are dropped.
  if (f.players.empty()) http::fail(400, "bad_request", "Name the player: 'player', once per spelling.");
  if (f.players.size() > 50) http::fail(400, "bad_request", "At most 50 spellings of one player.");
  const auto color = http::query_text(req.query, "color");
  if (!color || color == "both") f.playerSide = positions::Side::Both;
  else if (color == "white") f.playerSide = positions::Side::White;
  else if (color == "black") f.playerSide = positions::Side::Black;
  else http::fail(400, "bad_request", "'color' is white, black or both.");
  if (const auto types = http::query_text(req.query, "gameTypes")) {
    std::vector<positions::Speed> speeds;
    for (std::string_view t : http::comma_list(*types)) {
      if (t == "classical") speeds.push_back(positions::Speed::Classical);
      else if (t == "rapid") speeds.push_back(positions::Speed::Rapid);
      else if (t == "blitz") speeds.push_back(positions::Speed::Blitz);
      else if (t == "bullet") speeds.push_back(positions::Speed::Other);
      else http::fail(400, "bad_request", "'gameTypes' takes classical, rapid, blitz and bullet, joined by commas.");
    }
    f.speeds = speeds;
  }
  // Absent, sinceYear keeps the value Filters starts with.
  if (const auto since = http::query_text(req.query, "sinceYear")) f.sinceYear = http::whole_number(*since, "sinceYear", 0, 9999);
  return f;
}

void with_player_indexes(app::App& app, db::Connection& c, std::int64_t user,
                         const std::function<void(const std::vector<const positions::CollectionIndex*>&)>& f) {
  std::vector<std::int64_t> ids;
  for (const auto& used : positions::player_collections(c, user)) ids.push_back(used.id);
  // The index pointers are handed to f inside read and are meant for use only while f runs.
  app.positions->read(c, ids, f);
}

int this_year() {
  // system_clock counts UTC, so the year turns at UTC midnight, not local midnight.
  const auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  return int(today.year());
}

}  // namespace qm::preparation
