#pragma once
// Schema migrations: one file holds them all in order, each under a
// "-- migration: NAME" line. Each runs once, in its own transaction.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/pg.hpp"

namespace qm::db {

struct Migration {
  std::string name;
  std::string sql;
};

std::vector<Migration> split_migrations(std::string_view schema);
// Applies the migrations not yet recorded; returns how many ran.
int migrate(Connection& conn, const std::vector<Migration>& migrations);

}  // namespace qm::db
