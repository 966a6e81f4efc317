#include "imports/import_job.hpp"

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "auth/crypto.hpp"
#include "game/encoding.hpp"
#include "games/tree_facts.hpp"
#include "imports/duplicates.hpp"
#include "imports/game_copy.hpp"
#include "log.hpp"
#include "pgn/parallel_reader.hpp"

namespace qm::imports {

namespace {

using Clock = std::chrono::steady_clock;

// A batch is written when it holds this many games or bytes, or has waited this long.
constexpr std::size_t BatchGames = 2000;
constexpr std::size_t BatchBytes = std::size_t(4) << 20;
constexpr auto BatchWait = std::chrono::seconds(1);
// Unreadable games, and mended FEN tags, past this many are counted but not listed: the log stays readable.
constexpr std::int64_t ListedErrors = 1000;
// Threads reading, encoding and hashing a plain file's games while this one fills batches and another writes them.
constexpr unsigned ReadingThreads = 2;

struct Interrupted {};

std::string size_text(std::uint64_t bytes) {
  char out[32];
  if (bytes < 1024 * 1024) std::snprintf(out, sizeof out, "%.1f KB", double(bytes) / 1024);
  else std::snprintf(out, sizeof out, "%.1f MB", double(bytes) / (1024 * 1024));
  return out;
}

struct Counts {
  std::int64_t imported = 0, duplicates = 0, errors = 0;
};

// What a new collection's position index needs of a game until it is stored.
struct Indexed {
  positions::ImportedGame game;
  std::vector<PositionStep> steps;
};

// A game ready for its batch.
struct Prepared {
  std::string hash, row;
  std::optional<Indexed> indexed;  // when the import builds the index
  std::vector<PgnWarning> repairs;  // what the reader mended, for the log
};

// Games read and ready to write, with what the log says about them.
struct Batch {
  std::string rows = copy_header();  // one after the other, ready to send
  std::vector<std::pair<std::size_t, std::size_t>> spans;  // where each game lies in rows
  std::vector<std::string> hashes;
  std::vector<Indexed> indexed;  // beside spans, when the import builds the index
  std::unordered_set<std::string> seen;  // repeats within the batch are duplicates at once
  std::int64_t duplicates = 0, errors = 0;
  std::int64_t totalGames = 0;  // the log's estimate once it is written
  std::string log;
  bool last = false;
};

// Reading and writing overlap: the next batch is read while the database takes the last one.
class Run {
 public:
  Run(db::Connection& c, const ImportTask& task, const std::atomic<bool>& stop, positions::ImportedIndex* building,
      const std::function<void()>& index_positions)
      : c_(c), task_(task), stop_(stop), building_(building), index_positions_(index_positions) {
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
        entry_games_ = 0;
        if (!entry_.empty()) line("Archive entry " + entry_ + ".");
        if (!in.stream) {
          read_bytes_ = &text_read_;
          const auto base = std::size_t(in.text.data() - in.mapped->text().data());
          read_pgn_parallel<Prepared>(in.text, ReadingThreads, prepare_, [&](PreparedGame<Prepared>&& read, std::size_t after) {
            text_read_ = after;
            in.mapped->read_up_to(base + after);
            take(std::move(read));
          });
          return;
        }
        PgnReader reader(*in.stream);
        while (auto read = reader.next()) take(prepare_result(std::move(*read), prepare_));
      });
      read_bytes_ = nullptr;  // it counted inside the reading above
      if (stop_) throw Interrupted{};
      send(true);
      wait_for_writer();
      // The games are stored: from here on a repertoire check is due, and survives a restart.
      c_.exec("UPDATE imports SET check_cursor = 0 WHERE id = $1 AND check_repertoire", {std::to_string(task_.importId)});
      // The games are safe; an index that cannot follow now is rebuilt from them when next asked.
      try {
        c_.exec("UPDATE imports SET log = log || $2 WHERE id = $1", {std::to_string(task_.importId), "Indexing the positions of the new games.\n"});
        index_positions_();
      } catch (const std::exception& e) {
        log::error("import " + std::to_string(task_.importId) + ": the position index was not brought up to date: " + e.what());
      }
      // With a repertoire check due, the log stays running until the check closes it.
      c_.exec("UPDATE imports SET status = 'ok', finished_at = now(), "
              "elapsed_ms = (extract(epoch FROM clock_timestamp() - started_at) * 1000)::bigint WHERE id = $1 AND check_cursor IS NULL",
              {std::to_string(task_.importId)});
    } catch (const Interrupted&) {
      fail("interrupted", "Interrupted: the server is shutting down. The games of the batches written before were kept.");
    } catch (const std::exception& e) {
      log::error("import " + std::to_string(task_.importId) + " failed: " + e.what());
      fail(e.what(), std::string("Failed: ") + e.what() + ". The games of the batches written before were kept.");
    }
  }

 private:
  void line(const std::string& text) { batch_.log += text + "\n"; }

  // Encodes a game and writes its row: the costly part of taking it, done on the reading threads.
  Prepared prepare(const ReadGame& read) const {
    const Game& game = read.game;
    Prepared p;
    for (const PgnWarning& w : read.warnings)
      if (!w.repair.empty()) p.repairs.push_back(w);
    std::vector<PositionStep> steps;
    const std::string tree = encode_read_game(game, building_ ? &steps : nullptr);
    // Fresh from the reader: no round trip needed for its key.
    p.hash = auth::sha256_hex(tree);
    p.row = game_copy_row(game, tree, p.hash, stamp_);
    if (building_) p.indexed = Indexed{positions::imported_game(game.header, games::tree_facts(game).hasComments), std::move(steps)};
    return p;
  }

  void take(PreparedGame<Prepared>&& read) {
    if (stop_) throw Interrupted{};
    ++entry_games_;
    if (auto* game = std::get_if<Prepared>(&read)) {
      for (const PgnWarning& w : game->repairs) mended(w);
      add(std::move(*game));
    } else {
      unreadable(std::get<BrokenGame>(read));
    }
    // The clock is read every few games: on some virtual machines reading it is a system call.
    const bool waited = ++since_clock_ % 64 == 0 && Clock::now() - last_send_ >= BatchWait;
    if (batch_.spans.size() >= BatchGames || batch_.rows.size() >= BatchBytes || waited) send(false);
  }

  void add(Prepared&& game) {
    ++processed_;
    if (!batch_.seen.insert(game.hash).second) {
      ++batch_.duplicates;
      return;
    }
    const std::size_t at = batch_.rows.size();
    batch_.rows += game.row;
    batch_.spans.push_back({at, batch_.rows.size() - at});
    if (game.indexed) batch_.indexed.push_back(std::move(*game.indexed));
    batch_.hashes.push_back(std::move(game.hash));
  }

  void unreadable(const BrokenGame& broken) {
    ++processed_;
    ++batch_.errors;
    const std::int64_t number = ++errors_;
    if (number <= ListedErrors) game_line(broken.gameNumber, broken.line, broken.reason);
    if (number == ListedErrors) line("Further unreadable games are counted but not listed.");
  }

  // A game kept, and so not counted among the errors, whose FEN the reader had to mend.
  void mended(const PgnWarning& w) {
    const std::int64_t number = ++repairs_;
    if (number <= ListedErrors) game_line(entry_games_, w.line, w.repair + " (the tag said \"" + w.token + "\")");
    if (number == ListedErrors) line("Further mended FEN tags are not listed.");
  }

  void game_line(int game, int at_line, const std::string& text) {
    line((entry_.empty() ? "Game " : entry_ + ": game ") + std::to_string(game) + " (line " + std::to_string(at_line) +
         "): " + text);
  }

  // Games found in the file: known at the end, estimated meanwhile from the share of its bytes read.
  std::int64_t total_games(bool last) const {
    if (last) return processed_;
    if (!read_bytes_ || *read_bytes_ == 0) return 0;
    const double share = double(*read_bytes_) / double(std::max<std::uint64_t>(total_bytes_, *read_bytes_));
    return std::max(processed_, std::int64_t(double(processed_) / share));
  }

  // Hands the batch to the writer once it has written the one before.
  void send(bool last) {
    batch_.last = last;
    batch_.totalGames = total_games(last);
    wait_for_writer();
    writer_ = std::async(std::launch::async, [this, batch = std::move(batch_)]() mutable { write(batch); });
    batch_ = Batch{};
    last_send_ = Clock::now();
  }

  // Rethrows what went wrong in the writer.
  void wait_for_writer() {
    if (writer_.valid()) writer_.get();
  }

  // Each batch commits with the log's counters, so after a crash the log matches the games kept.
  void write(Batch& b) {
    Counts after = done_;
    std::int64_t imported = 0, duplicates = b.duplicates;
    c_.exec("BEGIN");
    try {
      lock_owner_imports(c_, task_.collectionId);
      const auto known = known_hashes(c_, task_.collectionId, b.hashes, DuplicateScope::Owner);
      if (known.empty()) {
        b.rows += copy_trailer();
        imported = std::int64_t(b.spans.size());
        if (imported) c_.copy_in(GameCopySql, b.rows);
      } else {
        std::string data = copy_header();
        for (std::size_t i = 0; i < b.spans.size(); ++i) {
          if (known.count(b.hashes[i])) {
            ++duplicates;
            continue;
          }
          data.append(b.rows, b.spans[i].first, b.spans[i].second);
          ++imported;
        }
        data += copy_trailer();
        if (imported) c_.copy_in(GameCopySql, data);
      }
      if (building_ && imported) index_stored(b, known);
      after.imported += imported, after.duplicates += duplicates, after.errors += b.errors;
      if (b.last) {
        b.log += "Done: " + std::to_string(after.imported) + " imported, " + std::to_string(after.duplicates) + " duplicates, " +
                 std::to_string(after.errors) + " unreadable.\n";
      }
      c_.exec(std::string("UPDATE imports SET imported = $2, duplicates = $3, errors = $4, total_games = $5, log = log || $6, "
                          "elapsed_ms = (extract(epoch FROM clock_timestamp() - started_at) * 1000)::bigint WHERE id = $1"),
              {std::to_string(task_.importId), std::to_string(after.imported), std::to_string(after.duplicates),
               std::to_string(after.errors), std::to_string(b.totalGames), b.log});
      c_.exec("COMMIT");
    } catch (...) {
      try {
        c_.exec("ROLLBACK");
      } catch (...) {
      }
      throw;
    }
    done_ = after;
  }

  // Hands the games just stored, in the order of their new ids, to the index being built.
  void index_stored(const Batch& b, const std::unordered_map<std::string, std::int64_t>& known) {
    std::vector<std::string> stored;
    for (const std::string& hash : b.hashes)
      if (!known.count(hash)) stored.push_back(hash);
    const auto ids = known_hashes(c_, task_.collectionId, stored, DuplicateScope::Collection);
    for (std::size_t i = 0; i < b.hashes.size(); ++i) {
      if (known.count(b.hashes[i])) continue;
      const auto id = ids.find(b.hashes[i]);
      if (id == ids.end()) return building_->abandon();
      building_->add(id->second, b.indexed[i].game, b.indexed[i].steps);
    }
  }

  // The batches not yet written are dropped: the log keeps counting only what was written.
  void fail(const std::string& message, const std::string& text) {
    try {
      wait_for_writer();
    } catch (...) {
    }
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
  positions::ImportedIndex* building_;  // the new collection's index, filled as games are stored
  const std::function<void()>& index_positions_;
  ImportStamp stamp_;
  const std::function<Prepared(ReadGame&&)> prepare_ = [this](ReadGame&& read) { return prepare(read); };
  std::uint64_t total_bytes_ = 0;
  const std::uint64_t* read_bytes_ = nullptr;
  std::uint64_t text_read_ = 0;  // progress through a mapped text
  std::string entry_;
  std::int64_t processed_ = 0, errors_ = 0;  // games read so far, and how many of them were unreadable
  std::int64_t repairs_ = 0;                 // FEN tags mended so far
  int entry_games_ = 0;                      // games of the current file or archive entry, for their numbers
  Batch batch_;
  Clock::time_point last_send_ = Clock::now();
  std::uint32_t since_clock_ = 0;  // games taken, so the clock is read every 64th
  Counts done_;  // the writer's alone
  std::future<void> writer_;
};

}  // namespace

void run_import(db::Connection& c, const ImportTask& task, const std::atomic<bool>& stop, positions::ImportedIndex* building,
                const std::function<void()>& index_positions) {
  Run(c, task, stop, building, index_positions).go();
}

}  // namespace qm::imports
