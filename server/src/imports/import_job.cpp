#include "imports/import_job.hpp"

#include <chrono>
#include <unordered_set>
#include <vector>

#include "collections/content_key.hpp"
#include "game/encoding.hpp"
#include "imports/duplicates.hpp"
#include "imports/game_copy.hpp"
#include "log.hpp"
#include "pgn/reader.hpp"

namespace qm::imports {

namespace {

using Clock = std::chrono::steady_clock;

// A batch is written when it holds this many games or bytes, or has waited this long.
constexpr std::size_t BatchGames = 2000;
constexpr std::size_t BatchBytes = std::size_t(4) << 20;
constexpr auto BatchWait = std::chrono::seconds(1);
// Unreadable games past this many are counted but not listed: the log stays readable.
constexpr std::int64_t ListedErrors = 1000;

struct Interrupted {};

std::string size_text(std::uint64_t bytes) {
  char out[32];
  if (bytes < 1024 * 1024) std::snprintf(out, sizeof out, "%.1f KB", double(bytes) / 1024);
  else std::snprintf(out, sizeof out, "%.1f MB", double(bytes) / (1024 * 1024));
  return out;
}

struct Counts {
  std::int64_t imported = 0, duplicates = 0, errors = 0;
  std::int64_t processed() const { return imported + duplicates + errors; }
};

class Run {
 public:
  Run(db::Connection& c, const ImportTask& task, const std::atomic<bool>& stop) : c_(c), task_(task), stop_(stop) {
    stamp_.collectionId = task.collectionId;
    stamp_.importId = task.importId;
    stamp_.sourceFile = task.fileName;
    stamp_.importedAtMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  }

  void go() {
    try {
      line("Reading " + task_.fileName + " (" + size_text(task_.file.size) + ").");
      for_each_pgn(task_.file, task_.format, total_bytes_, read_bytes_, [this](PgnInput in) {
        entry_ = in.name;
        if (!entry_.empty()) line("Archive entry " + entry_ + ".");
        PgnReader reader(in.text);
        while (auto read = reader.next()) {
          if (stop_) throw Interrupted{};
          if (auto* game = std::get_if<ReadGame>(&*read)) add(game->game);
          else unreadable(std::get<BrokenGame>(*read));
          if (spans_.size() >= BatchGames || rows_.size() >= BatchBytes || Clock::now() - last_commit_ >= BatchWait) commit(false);
        }
      });
      read_bytes_ = nullptr;  // it counted inside the reading above
      if (stop_) throw Interrupted{};
      commit(true);
    } catch (const Interrupted&) {
      fail("interrupted", "Interrupted: the server is shutting down. The games of the batches written before were kept.");
    } catch (const std::exception& e) {
      log::error("import " + std::to_string(task_.importId) + " failed: " + e.what());
      fail(e.what(), std::string("Failed: ") + e.what() + ". The games of the batches written before were kept.");
    }
  }

 private:
  void line(const std::string& text) { pending_log_ += text + "\n"; }

  void add(const Game& game) {
    std::string tree = encode_game(game);
    // Fresh from the reader: no round trip needed for its key.
    std::string hash = collections::sha256_hex(tree);
    if (!batch_hashes_.insert(hash).second) {
      ++batch_.duplicates;
      return;
    }
    const std::size_t at = rows_.size();
    rows_ += game_copy_row(game, tree, hash, stamp_);
    spans_.push_back({at, rows_.size() - at});
    hashes_.push_back(std::move(hash));
  }

  void unreadable(const BrokenGame& broken) {
    ++batch_.errors;
    const std::int64_t number = done_.errors + batch_.errors;
    if (number <= ListedErrors) {
      line((entry_.empty() ? "Game " : entry_ + ": game ") + std::to_string(broken.gameNumber) + " (line " +
           std::to_string(broken.line) + "): " + broken.reason);
    }
    if (number == ListedErrors) line("Further unreadable games are counted but not listed.");
  }

  // Games found in the file: known at the end, estimated meanwhile from the share of its bytes read.
  std::int64_t total_games(const Counts& after, bool last) const {
    if (last || !read_bytes_ || *read_bytes_ == 0) return last ? after.processed() : 0;
    const double share = double(*read_bytes_) / double(std::max<std::uint64_t>(total_bytes_, *read_bytes_));
    return std::max(after.processed(), std::int64_t(double(after.processed()) / share));
  }

  void commit(bool last) {
    Counts after = done_;
    c_.exec("BEGIN");
    try {
      lock_owner_imports(c_, task_.collectionId);
      const auto known = known_hashes(c_, task_.collectionId, hashes_, DuplicateScope::Owner);
      if (known.empty()) {
        rows_ += copy_trailer();
        batch_.imported = std::int64_t(spans_.size());
        if (batch_.imported) c_.copy_in(GameCopySql, rows_);
      } else {
        std::string data = copy_header();
        for (std::size_t i = 0; i < spans_.size(); ++i) {
          if (known.count(hashes_[i])) {
            ++batch_.duplicates;
            continue;
          }
          data.append(rows_, spans_[i].first, spans_[i].second);
          ++batch_.imported;
        }
        data += copy_trailer();
        if (batch_.imported) c_.copy_in(GameCopySql, data);
      }
      after.imported += batch_.imported, after.duplicates += batch_.duplicates, after.errors += batch_.errors;
      if (last) {
        line("Done: " + std::to_string(after.imported) + " imported, " + std::to_string(after.duplicates) + " duplicates, " +
             std::to_string(after.errors) + " unreadable.");
      }
      c_.exec(std::string("UPDATE imports SET imported = $2, duplicates = $3, errors = $4, total_games = $5, log = log || $6, "
                          "elapsed_ms = (extract(epoch FROM clock_timestamp() - started_at) * 1000)::bigint") +
                  (last ? ", status = 'ok', finished_at = now()" : "") + " WHERE id = $1",
              {std::to_string(task_.importId), std::to_string(after.imported), std::to_string(after.duplicates),
               std::to_string(after.errors), std::to_string(total_games(after, last)), pending_log_});
      c_.exec("COMMIT");
    } catch (...) {
      try {
        c_.exec("ROLLBACK");
      } catch (...) {
      }
      throw;
    }
    done_ = after;
    batch_ = {};
    rows_ = copy_header();
    spans_.clear();
    hashes_.clear();
    batch_hashes_.clear();
    pending_log_.clear();
    last_commit_ = Clock::now();
  }

  // The batch in flight is dropped: the log keeps counting only what was written.
  void fail(const std::string& message, const std::string& text) {
    try {
      c_.exec("UPDATE imports SET status = 'error', error_message = $2, log = log || $3, finished_at = now(), "
              "elapsed_ms = (extract(epoch FROM clock_timestamp() - started_at) * 1000)::bigint WHERE id = $1",
              {std::to_string(task_.importId), message, text + "\n"});
    } catch (const std::exception& e) {
      log::error("import " + std::to_string(task_.importId) + ": the log could not be closed: " + e.what());
    }
  }

  db::Connection& c_;
  const ImportTask& task_;
  const std::atomic<bool>& stop_;
  ImportStamp stamp_;
  std::uint64_t total_bytes_ = 0;
  const std::uint64_t* read_bytes_ = nullptr;
  std::string entry_;
  Counts done_, batch_;
  std::string rows_ = copy_header();  // the batch's rows one after the other, ready to send
  std::vector<std::pair<std::size_t, std::size_t>> spans_;  // where each lies in rows_
  std::vector<std::string> hashes_;
  std::unordered_set<std::string> batch_hashes_;
  std::string pending_log_;
  Clock::time_point last_commit_ = Clock::now();
};

}  // namespace

void run_import(db::Connection& c, const ImportTask& task, const std::atomic<bool>& stop) { Run(c, task, stop).go(); }

}  // namespace qm::imports
