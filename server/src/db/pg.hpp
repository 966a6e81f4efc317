#pragma once
// libpq behind a small interface: parameterised statements only, a fixed pool
// of connections, and one transaction per unit of work.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace qm::db {

using Param = std::optional<std::string>;

struct PgError : std::runtime_error {
  PgError(const std::string& message, std::string sqlstate) : std::runtime_error(message), sqlstate(std::move(sqlstate)) {}
  std::string sqlstate;  // "23505" unique violation, ...
  bool unique_violation() const { return sqlstate == "23505"; }
};

class Result {
 public:
  explicit Result(pg_result* r) : r_(r, &release) {}
  int rows() const;
  bool null(int row, int col) const;
  std::string text(int row, int col) const;
  std::optional<std::string> opt_text(int row, int col) const;
  std::int64_t int64(int row, int col) const;
  std::optional<std::int64_t> opt_int64(int row, int col) const;
  bool boolean(int row, int col) const;
  std::string bytes(int row, int col) const;  // bytea in binary-safe form
  int affected() const;

 private:
  static void release(pg_result* r);
  std::shared_ptr<pg_result> r_;
};

class Connection {
 public:
  explicit Connection(const std::string& conninfo);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Result exec(const std::string& sql, const std::vector<Param>& params = {});
  // Several statements, no parameters: migrations only.
  void exec_script(const std::string& sql);
  // COPY ... FROM STDIN with `data` as the whole input; returns the rows copied.
  int copy_in(const std::string& sql, std::string_view data);
  bool ok() const;

 private:
  pg_conn* c_;
};

class Pool {
 public:
  Pool(std::string conninfo, std::size_t size);
  // Runs `work` on a pooled connection without a transaction: for reads that need one statement.
  template <class F>
  auto read(F&& work) {
    Lease lease(*this);
    return work(*lease);
  }

  // Runs `work` inside BEGIN/COMMIT on a pooled connection; rolls back when it throws.
  template <class F>
  auto transaction(F&& work) {
    Lease lease(*this);
    lease->exec("BEGIN");
    try {
      if constexpr (std::is_void_v<decltype(work(*lease))>) {
        work(*lease);
        lease->exec("COMMIT");
      } else {
        auto result = work(*lease);
        lease->exec("COMMIT");
        return result;
      }
    } catch (...) {
      try {
        lease->exec("ROLLBACK");
      } catch (...) {
        lease.discard();
      }
      throw;
    }
  }

 private:
  class Lease {
   public:
    explicit Lease(Pool& pool);
    ~Lease();
    Connection* operator->() { return conn_.get(); }
    Connection& operator*() { return *conn_; }
    void discard() { conn_.reset(); }

   private:
    Pool& pool_;
    std::unique_ptr<Connection> conn_;
  };

  std::string conninfo_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::size_t open_ = 0;
  std::size_t size_;
};

}  // namespace qm::db
