/*
 * Splits one schema text into named migrations and applies the ones not yet recorded. Lines before
 * the first marker are dropped. migrate creates the tracking table and holds a Postgres advisory
 * lock while it works, so only one process applies migrations at a time. It runs each migration
 * and its record in one transaction, and releases the lock whether or not a migration fails.
 */
#include "db/migrations.hpp"

namespace qm::db {

std::vector<Migration> split_migrations(std::string_view schema) {
  constexpr std::string_view Marker = "-- migration: ";
  std::vector<Migration> out;
  size_t pos = 0;
  while (pos < schema.size()) {
    size_t end = schema.find('\n', pos);
    if (end == std::string_view::npos) end = schema.size();
    std::string_view line = schema.substr(pos, end - pos);
    // A marker line opens a new migration named by the rest of the line, with trailing carriage
    // returns and spaces removed.
    if (line.substr(0, Marker.size()) == Marker) {
      std::string name(line.substr(Marker.size()));
      while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
      out.push_back({name, ""});
    } else if (!out.empty()) {
      // Every kept line gets its newline back, including a last line that had none.
      out.back().sql.append(line).push_back('\n');
    }
    pos = end + 1;
  }
  return out;
}

int migrate(Connection& conn, const std::vector<Migration>& migrations) {
  conn.exec_script(
      "CREATE TABLE IF NOT EXISTS schema_migrations (name text PRIMARY KEY, applied_at timestamptz NOT NULL DEFAULT now())");
  // Several cloud processes may start at once; one migrates, the others wait.
  conn.exec("SELECT pg_advisory_lock(7172001)");
  int applied = 0;
  try {
    for (const auto& m : migrations) {
      // A migration already recorded by name is skipped, so a rerun applies only new ones.
      if (conn.exec("SELECT 1 FROM schema_migrations WHERE name = $1", {m.name}).rows()) continue;
      conn.exec_script("BEGIN");
      try {
        conn.exec_script(m.sql);
        // The record goes in the same transaction, so a failing migration leaves neither its
        // changes nor its name.
        conn.exec("INSERT INTO schema_migrations (name) VALUES ($1)", {m.name});
        conn.exec_script("COMMIT");
      } catch (...) {
        conn.exec_script("ROLLBACK");
        throw;
      }
      ++applied;
    }
  } catch (...) {
    // The lock is released on failure too; the error then goes on to the caller.
    conn.exec("SELECT pg_advisory_unlock(7172001)");
    throw;
  }
  conn.exec("SELECT pg_advisory_unlock(7172001)");
  return applied;
}

}  // namespace qm::db
