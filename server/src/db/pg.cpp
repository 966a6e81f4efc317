/*
 * Wraps libpq: a Connection runs statements and turns any failing status into PgError; a Result
 * shares the libpq result and reads fields from its text form; a Pool hands out connections
 * through Lease. A Lease takes an idle connection or opens a new one while fewer than size_ exist,
 * and its destructor returns a working connection or frees its slot. The pool's mutex guards idle_
 * and open_, and the condition variable wakes one waiting lease each time a slot or connection
 * comes back.
 */
#include "db/pg.hpp"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>

namespace qm::db {

namespace {
[[noreturn]] void throw_result(PGresult* r, PGconn* c) {
  // The result's own message and SQLSTATE come first; with no result, the connection's message is
  // used with an empty SQLSTATE.
  std::string message = r ? PQresultErrorMessage(r) : PQerrorMessage(c);
  const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  std::string sqlstate = state ? state : "";
  // The result is cleared before the throw, so it must not be used afterwards.
  if (r) PQclear(r);
  throw PgError(message, sqlstate);
}
}  // namespace

// Deleter for the shared handle: the last copy of a Result clears the libpq result.
void Result::release(pg_result* r) { PQclear(r); }
int Result::rows() const { return PQntuples(r_.get()); }
bool Result::null(int row, int col) const { return PQgetisnull(r_.get(), row, col); }
std::string Result::text(int row, int col) const {
  return std::string(PQgetvalue(r_.get(), row, col), PQgetlength(r_.get(), row, col));
}
std::optional<std::string> Result::opt_text(int row, int col) const {
  if (null(row, col)) return std::nullopt;
  return text(row, col);
}
// Parses the text form; for nullable columns opt_int64 checks for NULL first.
std::int64_t Result::int64(int row, int col) const { return std::stoll(PQgetvalue(r_.get(), row, col)); }
std::optional<std::int64_t> Result::opt_int64(int row, int col) const {
  if (null(row, col)) return std::nullopt;
  return int64(row, col);
}
// Text-format booleans arrive as "t" or "f".
bool Result::boolean(int row, int col) const { return PQgetvalue(r_.get(), row, col)[0] == 't'; }
std::string Result::bytes(int row, int col) const {
  size_t len = 0;
  // Results come in text format, so a bytea arrives escaped and is decoded here into raw bytes.
  unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(r_.get(), row, col)), &len);
  if (!raw) throw PgError("bytea decoding failed", "");
  std::string out(reinterpret_cast<char*>(raw), len);
  PQfreemem(raw);
  return out;
}
int Result::affected() const {
  const char* n = PQcmdTuples(r_.get());
  // Commands that report no row count give an empty string, read as 0.
  return n && *n ? std::atoi(n) : 0;
}

Connection::Connection(const std::string& conninfo) : c_(PQconnectdb(conninfo.c_str())) {
  if (PQstatus(c_) != CONNECTION_OK) {
    std::string message = PQerrorMessage(c_);
    PQfinish(c_);
    throw PgError("cannot connect to the database: " + message, "08000");
  }
  // Server notices are dropped instead of going to libpq's default printer.
  PQsetNoticeProcessor(c_, [](void*, const char*) {}, nullptr);
}

Connection::~Connection() { PQfinish(c_); }

bool Connection::ok() const { return PQstatus(c_) == CONNECTION_OK; }

Result Connection::exec(const std::string& sql, const std::vector<Param>& params) {
  std::vector<const char*> values;
  values.reserve(params.size());
  // An empty Param becomes SQL NULL; every parameter is sent in text format.
  for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
  std::vector<int> lengths, formats;
  for (const auto& p : params) lengths.push_back(p ? int(p->size()) : 0), formats.push_back(0);
  // The final 0 asks for text-format results, which every Result reader assumes.
  PGresult* r = PQexecParams(c_, sql.c_str(), int(values.size()), nullptr, values.data(), lengths.data(), formats.data(), 0);
  auto status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw_result(r, c_);
  return Result(r);
}

void Connection::exec_script(const std::string& sql) {
  // PQexec, unlike PQexecParams, takes several statements in one string.
  PGresult* r = PQexec(c_, sql.c_str());
  auto status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw_result(r, c_);
  PQclear(r);
}

int Connection::copy_in(const std::string& sql, std::string_view data) {
  PGresult* r = PQexec(c_, sql.c_str());
  if (!r || PQresultStatus(r) != PGRES_COPY_IN) throw_result(r, c_);
  PQclear(r);
  // libpq takes the data in pieces; a piece it cannot send yet is queued (blocking connection).
  constexpr std::size_t Piece = 1 << 20;
  bool sent = true;
  // Sent in 1 MiB pieces: 2.5 MiB of data goes as 1, 1 and 0.5 MiB. The loop stops after the first
  // piece that fails.
  for (std::size_t at = 0; at < data.size() && sent; at += Piece) {
    const std::size_t n = std::min(Piece, data.size() - at);
    sent = PQputCopyData(c_, data.data() + at, int(n)) == 1;
  }
  // An error message makes the server abort the COPY, so a partial input is not stored.
  PQputCopyEnd(c_, sent ? nullptr : "sending failed");
  r = PQgetResult(c_);
  if (!r || PQresultStatus(r) != PGRES_COMMAND_OK) {
    while (PGresult* more = PQgetResult(c_)) PQclear(more);
    throw_result(r, c_);
  }
  const char* n = PQcmdTuples(r);
  const int rows = n && *n ? std::atoi(n) : 0;
  PQclear(r);
  while (PGresult* more = PQgetResult(c_)) PQclear(more);
  return rows;
}

Pool::Pool(std::string conninfo, std::size_t size) : conninfo_(std::move(conninfo)), size_(size) {}

Pool::Lease::Lease(Pool& pool) : pool_(pool) {
  std::unique_lock lock(pool.mutex_);
  // open_ counts every connection the pool has opened, leased or idle, so the wait ends when one
  // is idle or a new one fits under size_.
  pool.available_.wait(lock, [&] { return !pool.idle_.empty() || pool.open_ < pool.size_; });
  if (!pool.idle_.empty()) {
    conn_ = std::move(pool.idle_.back());
    pool.idle_.pop_back();
    return;
  }
  // The slot is reserved before unlocking, so the blocking connect runs outside the lock and no
  // other lease can overshoot size_.
  ++pool.open_;
  lock.unlock();
  try {
    conn_ = std::make_unique<Connection>(pool.conninfo_);
  } catch (...) {
    // A failed connect gives its slot back and wakes one waiter to try again.
    std::lock_guard relock(pool.mutex_);
    --pool.open_;
    pool.available_.notify_one();
    throw;
  }
}

Pool::Lease::~Lease() {
  std::lock_guard lock(pool_.mutex_);
  // A broken connection is dropped; the next lease opens a fresh one.
  if (conn_ && conn_->ok()) pool_.idle_.push_back(std::move(conn_));
  else --pool_.open_;
  // Returned or dropped, either way one waiting lease can proceed.
  pool_.available_.notify_one();
}

}  // namespace qm::db
