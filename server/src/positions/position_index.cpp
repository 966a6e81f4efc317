/*
 * Keeps one position index per collection, on disk and in memory, in step with the database's
 * change log and clock. Each collection's Slot has an update mutex that serialises loading,
 * patching and building, and a shared `use` lock that readers hold while they query. read()
 * catches every requested collection up to its clock before calling back under shared locks.
 * catch_up() patches changed games or rebuilds past a threshold, and build() streams all games
 * through a cursor into a sorted index file. An import into an empty collection can instead
 * install the index made from its own replay.
 */
#include "positions/position_index.hpp"

#include <algorithm>
#include <deque>
#include <future>
#include <unordered_set>

#include "collections/access.hpp"
#include "collections/game_rows.hpp"
#include "http/message.hpp"
#include "log.hpp"

namespace qm::positions {

namespace fs = std::filesystem;

namespace {

// Each macro use is a subquery giving the value of the first pair in other_tags with that name.
// facts_of below reads columns by number, so this order is fixed: 0 id, 11 tree, 13 set-up flag,
// 14 to 17 the tags.
#define QM_TAG(name) "(SELECT t->>1 FROM jsonb_array_elements(other_tags) t WHERE t->>0 = '" name "' LIMIT 1)"
constexpr const char* FactColumns =
    "id, white, black, event, game_date, white_elo, black_elo, result, game_type, time_control, has_comments, tree, eco, "
    "starting_fen IS NOT NULL, " QM_TAG("WhiteFideId") ", " QM_TAG("BlackFideId") ", " QM_TAG("WhiteType") ", " QM_TAG("BlackType");
#undef QM_TAG

// Past this many changed games the index is built again rather than patched: the changes are kept
// in memory (a couple of kilobytes a game) and read again from the games at every start.
constexpr std::size_t RebuildAfter = 20000;

// The numbers follow FactColumns, so changing the column list means changing them here. Column 8,
// game_type, is the stored speed.
GameFacts facts_of(const db::Result& r, int i, const std::vector<PositionStep>& steps, StringTable& names, StringTable& events) {
  const std::optional<std::string> white = r.opt_text(i, 1), black = r.opt_text(i, 2), event = r.opt_text(i, 3), date = r.opt_text(i, 4),
                                   result = r.opt_text(i, 7), game_type = r.opt_text(i, 8), time_control = r.opt_text(i, 9),
                                   eco = r.opt_text(i, 12), white_fide = r.opt_text(i, 14), black_fide = r.opt_text(i, 15),
                                   white_type = r.opt_text(i, 16), black_type = r.opt_text(i, 17);
  return positions::facts_of({r.int64(i, 0), white, black, event, date, result, game_type, time_control, r.opt_int64(i, 5), r.opt_int64(i, 6),
                              r.boolean(i, 10), eco, white_fide, black_fide, white_type, black_type, r.boolean(i, 13)},
                             steps, names, events);
}

using Steps = std::vector<std::vector<PositionStep>>;

// A damaged tree is only logged, and the loop goes on with the next row.
void decode_rows(const db::Result& r, int from, int to, Steps& steps) {
  for (int i = from; i < to; ++i)
    if (!game_positions(r.bytes(i, 11), steps[std::size_t(i)]))
      log::error("game " + r.text(i, 0) + " has a damaged tree: its positions are left out of the index");
}

// The rows' steps, worked out on two cores.
Steps steps_of(const db::Result& r) {
  Steps steps(std::size_t(r.rows()));
  // For 1001 rows, half is 500: the other thread does rows 500 to 1000 and this one does 0 to 499.
  // Each writes its own elements of the presized vector, so no lock is needed.
  const int half = r.rows() / 2;
  auto other = std::async(std::launch::async, [&] { decode_rows(r, half, r.rows(), steps); });
  decode_rows(r, 0, half, steps);
  // get() waits for the other half and passes on any exception it threw.
  other.get();
  return steps;
}

struct Decoded {
  db::Result rows;
  Steps steps;
};

// Changes a written index holds need not be replayed again.
void forget_changes(db::Connection& c, std::int64_t collection, std::int64_t clock) {
  // Changes up to and including the clock are removed.
  c.exec("DELETE FROM position_changes WHERE collection_id = $1 AND seq <= $2", {std::to_string(collection), std::to_string(clock)});
}

std::int64_t clock_of(db::Connection& c, std::int64_t collection) {
  const auto r = c.exec("SELECT seq FROM position_clocks WHERE collection_id = $1", {std::to_string(collection)});
  // A collection with no clock row counts as clock 0.
  return r.rows() ? r.int64(0, 0) : 0;
}

}  // namespace

PositionIndex::PositionIndex(std::string conninfo, fs::path folder) : conninfo_(std::move(conninfo)), folder_(std::move(folder)) {
  // The folder must exist before any index, sort or import files are written.
  fs::create_directories(folder_);
}

fs::path PositionIndex::file_of(std::int64_t collection) const {
  fs::path name = std::to_string(collection);
  name += ".idx";
  return folder_ / name;
}

// The slot is created on first use under the map's mutex. It is held by pointer, so a Slot, which
// holds mutexes, never moves and the reference stays valid.
PositionIndex::Slot& PositionIndex::slot(std::int64_t collection) {
  std::lock_guard lock(slots_mutex_);
  auto& s = slots_[collection];
  if (!s) s = std::make_unique<Slot>();
  return *s;
}

void PositionIndex::read(db::Connection& c, const std::vector<std::int64_t>& collections,
                         const std::function<void(const std::vector<const CollectionIndex*>&)>& f) {
  // Each collection is caught up and locked once, in ascending id order.
  std::vector<std::int64_t> ids = collections;
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::unordered_map<std::int64_t, std::int64_t> clocks;
  // A collection without a clock row gets 0 from the map's default.
  const auto r = c.exec("SELECT collection_id, seq FROM position_clocks WHERE collection_id = ANY($1::bigint[])", {collections::id_array(ids)});
  for (int i = 0; i < r.rows(); ++i) clocks[r.int64(i, 0)] = r.int64(i, 1);

  std::vector<Slot*> slots;
  for (std::int64_t id : ids) {
    Slot& s = slot(id);
    // Readers do not wait long for a build, so they may see an index older than the clock.
    catch_up(c, s, id, clocks[id], false);
    slots.push_back(&s);
  }
  // Shared locks stay held until `f` returns, so a patch, which takes `use` exclusively, waits for
  // the query.
  std::vector<std::shared_lock<std::shared_mutex>> locks;
  std::vector<const CollectionIndex*> indexes;
  for (Slot* s : slots) {
    locks.emplace_back(s->use);
    indexes.push_back(s->index.get());
  }
  f(indexes);
}

// A refresh waits for any running build and reads the clock afresh.
void PositionIndex::refresh(db::Connection& c, std::int64_t collection) { catch_up(c, slot(collection), collection, clock_of(c, collection), true); }

void PositionIndex::catch_up(db::Connection& c, Slot& s, std::int64_t collection, std::int64_t clock, bool wait) {
  // A long build (a large import just ended) must not hold every request worker: past a moment's
  // wait, questions take the index as it stands, or learn that it is not there yet.
  std::unique_lock update(s.update, std::defer_lock);
  if (wait) {
    update.lock();
  } else if (!update.try_lock_for(std::chrono::seconds(2))) {
    // The shared lock keeps a concurrent install from changing `s.index` while it is checked.
    std::shared_lock use(s.use);
    if (s.index) return;
    http::fail(503, "index_building", "The position index of this collection is being built. Try again in a minute.");
  }
  // On first use the index is loaded from its file. If no index results, it is built below.
  if (!s.index) s.install(CollectionIndex::load(file_of(collection), collection));
  // An index at or past the clock needs nothing.
  if (s.index && s.index->seq >= clock) return;

  std::vector<std::int64_t> changed;
  if (s.index) {
    // DISTINCT patches a game changed several times only once.
    const auto r = c.exec("SELECT DISTINCT game_id FROM position_changes WHERE collection_id = $1 AND seq > $2 AND seq <= $3",
                          {std::to_string(collection), std::to_string(s.index->seq), std::to_string(clock)});
    for (int i = 0; i < r.rows(); ++i) changed.push_back(r.int64(i, 0));
  }
  // For example, 19990 changed games already held plus 11 new ones make 20001, which is past
  // RebuildAfter, so the index is rebuilt.
  if (!s.index || s.index->changed_games() + changed.size() > RebuildAfter) {
    s.install(build(collection));
    return;
  }

  // Deleted games, or games no longer in this collection, are not returned; they are removed
  // below.
  const auto rows = c.exec(std::string("SELECT ") + FactColumns +
                               " FROM games WHERE id = ANY($1::bigint[]) AND collection_id = $2 AND deleted_at IS NULL",
                           {collections::id_array(changed), std::to_string(collection)});
  // Decoding runs before `use` is locked, so readers wait only for the filing loop.
  const auto steps = steps_of(rows);
  std::unordered_set<std::int64_t> present;
  std::unique_lock use(s.use);
  CollectionIndex& index = *s.index;
  for (int i = 0; i < rows.rows(); ++i) {
    index.put(facts_of(rows, i, steps[std::size_t(i)], index.names, index.events), steps[std::size_t(i)]);
    present.insert(rows.int64(i, 0));
  }
  for (std::int64_t id : changed)
    if (!present.count(id)) index.remove(id);
  // seq is set to the clock only after the index has been patched and settled.
  index.settle();
  index.seq = clock;
}

std::unique_ptr<CollectionIndex> PositionIndex::build(std::int64_t collection) {
  db::Connection c(conninfo_);
  const std::string id = std::to_string(collection);
  // One snapshot for the clock and the games, so the index holds exactly the changes up to the clock.
  c.exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
  const std::int64_t clock = clock_of(c, collection);
  c.exec(std::string("DECLARE games_to_index NO SCROLL CURSOR FOR SELECT ") + FactColumns +
             " FROM games WHERE collection_id = $1 AND deleted_at IS NULL ORDER BY id",
         {id});
  // The writer sorts its entries through a folder of its own for this collection.
  IndexFileWriter writer(collection, folder_ / ("sort-" + id));
  // Batches are decoded two at a time while this thread fetches the next and files the oldest, in order.
  std::deque<std::future<Decoded>> decoding;
  const auto file_oldest = [&] {
    const Decoded d = decoding.front().get();
    decoding.pop_front();
    // Batches are filed in fetch order, and the query orders by id, so the writer sees games by
    // ascending id.
    for (int i = 0; i < d.rows.rows(); ++i) writer.add(facts_of(d.rows, i, d.steps[std::size_t(i)], writer.names(), writer.events()), d.steps[std::size_t(i)]);
  };
  for (;;) {
    db::Result r = c.exec("FETCH 1000 FROM games_to_index");
    if (r.rows() == 0) break;
    decoding.push_back(std::async(std::launch::async, [r = std::move(r)]() mutable {
      Steps steps(std::size_t(r.rows()));
      decode_rows(r, 0, r.rows(), steps);
      return Decoded{std::move(r), std::move(steps)};
    }));
    // At most two batches decode at once; at the second, the oldest is waited for and filed.
    if (decoding.size() == 2) file_oldest();
  }
  while (!decoding.empty()) file_oldest();
  c.exec("COMMIT");
  // Changes are forgotten only after the file is written. If writing throws, they stay to be
  // replayed.
  auto index = writer.write(file_of(collection), clock);
  forget_changes(c, collection, clock);
  std::error_code ec;
  // The sort folder is removed, and an error in removing it is ignored.
  fs::remove_all(folder_ / ("sort-" + id), ec);
  return index;
}

std::size_t PositionIndex::rebuild(std::int64_t collection) {
  Slot& s = slot(collection);
  // Holding the update lock makes reads and patches of this collection wait for the build.
  std::lock_guard update(s.update);
  s.install(build(collection));
  return s.index->live_games();
}

std::unique_ptr<ImportedIndex> PositionIndex::start_import(db::Connection& c, std::int64_t collection, std::int64_t import_id) {
  const std::string id = std::to_string(collection);
  // An import builds its own index only for a collection with no games and no clock row.
  const auto r = c.exec("SELECT NOT EXISTS (SELECT 1 FROM games WHERE collection_id = $1) "
                        "AND NOT EXISTS (SELECT 1 FROM position_clocks WHERE collection_id = $1)",
                        {id});
  if (!r.boolean(0, 0)) return nullptr;
  return std::make_unique<ImportedIndex>(collection, folder_ / ("import-" + std::to_string(import_id)));
}

void PositionIndex::finish_import(db::Connection& c, std::int64_t collection, std::unique_ptr<ImportedIndex> built) {
  Slot& s = slot(collection);
  {
    std::lock_guard update(s.update);
    const std::string id = std::to_string(collection);
    const std::int64_t clock = clock_of(c, collection);
    // Each stored game of the import logged one change; anything else changed the collection too.
    const auto r = c.exec("SELECT (SELECT count(*) FROM position_changes WHERE collection_id = $1 AND seq <= $2), "
                          "(SELECT count(*) FROM games WHERE collection_id = $1 AND deleted_at IS NULL)",
                          {id, std::to_string(clock)});
    const auto games = std::int64_t(built->games());
    if (!built->abandoned() && r.int64(0, 0) == games && r.int64(0, 1) == games) {
      // The writer is given the clock read here, and the changes up to it are forgotten once the
      // file exists.
      auto index = built->writer().write(file_of(collection), clock);
      forget_changes(c, collection, clock);
      s.install(std::move(index));
      return;
    }
  }
  // The update lock is released before this point because catch_up locks `s.update` again.
  // Resetting deletes the import's temp folder.
  built.reset();
  refresh(c, collection);
}

void PositionIndex::remove_stale_files(db::Connection& c) {
  std::vector<std::int64_t> ids;
  std::vector<fs::path> stale;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    const fs::path& path = entry.path();
    // Anything not ending in .idx goes, whether a file or a folder.
    if (path.extension() != ".idx") {
      stale.push_back(path);  // sort files and half-written indexes
      continue;
    }
    // Only .idx files whose stem reads as an id are checked against the collections table.
    if (const auto id = collections::parse_id(path.stem().string())) ids.push_back(*id);
  }
  const auto r = c.exec("SELECT id FROM collections WHERE id = ANY($1::bigint[])", {collections::id_array(ids)});
  std::unordered_set<std::int64_t> live;
  for (int i = 0; i < r.rows(); ++i) live.insert(r.int64(i, 0));
  // An index of a collection that no longer exists is removed.
  for (std::int64_t id : ids)
    if (!live.count(id)) stale.push_back(file_of(id));
  for (const fs::path& path : stale) {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
}

}  // namespace qm::positions
