/*
 * Reads and writes one collection's position index file and holds the games changed since it was
 * built. IndexFileWriter takes game facts in id order, sorts their entries through EntrySorter,
 * and writes the header, blocks, directory, games and the name and event tables to a temporary
 * file. It renames that file into place and reloads it through CollectionIndex::load, which checks
 * every section against the file size before using it. After loading, put and remove mark old
 * records dead and append new ones to an in-memory overlay. settle must run before the next visit,
 * and name_games is rebuilt after any change.
 */
#include "positions/collection_index.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "io/mapped_file.hpp"
#include "players/name_rule.hpp"
#include "positions/entry_sorter.hpp"

namespace qm::positions {

namespace fs = std::filesystem;

namespace {

// A new format number makes older files rebuild from the games.
constexpr char Magic[8] = {'Q', 'M', 'P', 'I', 'D', 'X', '0', '2'};

// Blocks follow the header; the directory and the games start 8-aligned after them.
struct FileHeader {
  char magic[8];
  std::int64_t collection, seq;
  std::uint64_t entries, blocksLength;
  std::uint64_t directoryOffset, directoryCount;
  std::uint64_t gamesOffset, gamesCount;
  std::uint64_t namesOffset, namesLength, eventsOffset, eventsLength;
};

// Rounds up to a multiple of 8: 13 gives 16, and 16 stays 16.
std::uint64_t aligned(std::uint64_t v) { return (v + 7) & ~std::uint64_t(7); }

void write_all(std::FILE* f, const void* data, std::size_t size) {
  if (size && std::fwrite(data, 1, size, f) != size) throw std::runtime_error("cannot write the position index (disk full?)");
}

// Called only with aligned(at), so at most 7 zero bytes are written; `to` must not be below `at`.
void pad_to(std::FILE* f, std::uint64_t& at, std::uint64_t to) {
  static const char zeros[8] = {};
  write_all(f, zeros, std::size_t(to - at));
  at = to;
}

// Each string is a 4-byte length in host byte order followed by its bytes, so "ab" takes 6 bytes.
std::string strings_bytes(const StringTable& table) {
  std::string out;
  for (const std::string& s : table.all()) {
    const std::uint32_t n = std::uint32_t(s.size());
    out.append(reinterpret_cast<const char*>(&n), 4);
    out += s;
  }
  return out;
}

// Returns nothing when a length prefix or a string body runs past `length`. A zero length gives an
// empty list.
std::optional<std::vector<std::string>> read_strings(const std::uint8_t* p, std::uint64_t length) {
  std::vector<std::string> out;
  for (std::uint64_t at = 0; at < length;) {
    if (length - at < 4) return std::nullopt;
    std::uint32_t n;
    std::memcpy(&n, p + at, 4);
    at += 4;
    if (length - at < n) return std::nullopt;
    out.emplace_back(reinterpret_cast<const char*>(p + at), n);
    at += n;
  }
  return out;
}

}  // namespace

CollectionIndex::CollectionIndex(std::int64_t collection) : collection_(collection) {}

CollectionIndex::~CollectionIndex() = default;

std::unique_ptr<CollectionIndex> CollectionIndex::load(const fs::path& path, std::int64_t collection) {
  auto file = std::make_unique<MappedFile>(path);
  if (!file->data() || file->size() < sizeof(FileHeader)) return nullptr;
  FileHeader h;
  std::memcpy(&h, file->data(), sizeof h);
  const std::uint64_t size = file->size();
  // Written as length <= size - offset so that offset + length cannot overflow.
  const auto fits = [&](std::uint64_t offset, std::uint64_t length) { return offset <= size && length <= size - offset; };
  // Counts are bounded by size / record size before they are multiplied, so the products cannot
  // overflow. The directory must hold exactly one BlockRef per started block of entries. Both
  // sections must start 8-aligned, matching how the writer pads them.
  if (std::memcmp(h.magic, Magic, 8) != 0 || h.collection != collection || !fits(sizeof h, h.blocksLength) ||
      h.directoryCount > size / sizeof(BlockRef) || !fits(h.directoryOffset, h.directoryCount * sizeof(BlockRef)) ||
      h.gamesCount > size / sizeof(GameFacts) || !fits(h.gamesOffset, h.gamesCount * sizeof(GameFacts)) ||
      !fits(h.namesOffset, h.namesLength) || !fits(h.eventsOffset, h.eventsLength) ||
      h.directoryCount != (h.entries + BlockEntries - 1) / BlockEntries || h.directoryOffset % 8 || h.gamesOffset % 8)
    return nullptr;
  auto names = read_strings(file->data() + h.namesOffset, h.namesLength);
  auto events = read_strings(file->data() + h.eventsOffset, h.eventsLength);
  // Both tables must hold at least one string.
  if (!names || !events || names->empty() || events->empty()) return nullptr;

  auto index = std::make_unique<CollectionIndex>(collection);
  index->seq = h.seq;
  index->games.resize(h.gamesCount);
  // The games are copied into a vector because put appends to them. The directory and blocks stay
  // in the mapping, which is why file_ must be kept at the end.
  std::memcpy(index->games.data(), file->data() + h.gamesOffset, h.gamesCount * sizeof(GameFacts));
  // Every name and event id from the file is checked, so any id later read from games falls within
  // its table.
  for (const GameFacts& g : index->games)
    if (g.white >= names->size() || g.black >= names->size() || g.event >= events->size()) return nullptr;
  index->names = StringTable(std::move(*names));
  index->events = StringTable(std::move(*events));
  index->directory_ = {reinterpret_cast<const BlockRef*>(file->data() + h.directoryOffset), h.directoryCount};
  index->blocks_ = file->data() + sizeof h;
  index->base_entries_ = h.entries;
  index->base_games_ = index->live_ = h.gamesCount;
  index->file_ = std::move(file);
  return index;
}

// The overlay map is checked first because it holds a changed game's newest ordinal. Otherwise a
// binary search runs over the base part only, which is in id order. A dead base record gives
// nothing.
std::optional<std::uint32_t> CollectionIndex::ordinal_of(std::int64_t game_id) const {
  if (const auto it = overlay_ids_.find(game_id); it != overlay_ids_.end()) return it->second;
  const auto end = games.begin() + std::ptrdiff_t(base_games_);
  const auto it = std::lower_bound(games.begin(), end, game_id, [](const GameFacts& g, std::int64_t id) { return g.id < id; });
  if (it == end || it->id != game_id || it->dead) return std::nullopt;
  return std::uint32_t(it - games.begin());
}

// The mutex lets several readers call this together; only the first after a change does the work.
const NameGames& CollectionIndex::name_games() const {
  std::lock_guard lock(name_games_mutex_);
  if (name_games_current_) return name_games_;
  // Names only ever join the table: earlier keys stay right.
  for (std::size_t i = name_games_.keys.size(); i < names.all().size(); ++i) {
    const players::NameKey k = players::name_key(names.all()[i]);
    // Names the rule reads as empty get an empty key instead of ",".
    name_games_.keys.push_back(k.surname.empty() && k.given.empty() ? std::string() : k.surname + "," + k.given);
  }
  // The game lists are always rebuilt whole, because deaths and new ordinals can touch any name.
  name_games_.games.assign(names.all().size(), {});
  for (std::uint32_t i = 0; i < games.size(); ++i) {
    const GameFacts& g = games[i];
    if (g.dead) continue;
    name_games_.games[g.white].push_back(i);
    // A game whose white and black are the same name is listed once for that name.
    if (g.black != g.white) name_games_.games[g.black].push_back(i);
  }
  name_games_current_ = true;
  return name_games_;
}

// Every call counts as a change and invalidates name_games, even when the id is unknown. The dead
// record's entries stay in the base or overlay, so visitors still meet them with `dead` set.
void CollectionIndex::remove(std::int64_t game_id) {
  ++changes_;
  name_games_current_ = false;
  if (const auto ordinal = ordinal_of(game_id)) {
    games[*ordinal].dead = true;
    --live_;
    overlay_ids_.erase(game_id);
  }
}

void CollectionIndex::put(const GameFacts& facts, const std::vector<PositionStep>& steps) {
  // Removing first kills any earlier record of the game. Appending then makes the new ordinal
  // games.size(), which is what overlay_ids_ records.
  remove(facts.id);
  name_games_current_ = false;
  const auto ordinal = std::uint32_t(games.size());
  games.push_back(facts);
  ++live_;
  overlay_ids_[facts.id] = ordinal;
  // Entries are appended unsorted; visit's lower_bound needs settle() first.
  for (const PositionStep& s : steps) overlay_.push_back({s.hash, ordinal, s.move, s.main});
}

void CollectionIndex::settle() {
  // The check costs one pass and skips sorting an overlay that has not changed since the last
  // settle.
  if (!std::is_sorted(overlay_.begin(), overlay_.end(), entry_less)) std::sort(overlay_.begin(), overlay_.end(), entry_less);
}

IndexFileWriter::IndexFileWriter(std::int64_t collection, fs::path temp_folder)
    : collection_(collection), sorter_(std::make_unique<EntrySorter>(std::move(temp_folder))) {}

IndexFileWriter::~IndexFileWriter() = default;

void IndexFileWriter::add(const GameFacts& facts, const std::vector<PositionStep>& steps) {
  // The ordinal is the position in games_, so games must arrive in id order for ordinal_of's
  // binary search over the base.
  const auto ordinal = std::uint32_t(games_.size());
  games_.push_back(facts);
  for (const PositionStep& s : steps) sorter_->add({s.hash, ordinal, s.move, s.main});
}

std::unique_ptr<CollectionIndex> IndexFileWriter::write(const fs::path& file, std::int64_t seq) {
  fs::create_directories(file.parent_path());
  // The temporary file sits in the same folder, so the rename replaces the old index in one step.
  const fs::path temp = file.string() + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + temp.string());
  try {
    FileHeader h{};
    std::memcpy(h.magic, Magic, 8);
    h.collection = collection_;
    h.seq = seq;
    // This header is a placeholder with zero offsets; it is written again at the end once the
    // sections are placed.
    write_all(f, &h, sizeof h);
    BlockWriter blocks;
    std::optional<Entry> previous;
    sorter_->drain([&](const Entry& e) {
      // Entries arrive sorted, so equal ones are adjacent and only the first is kept.
      if (previous && *previous == e) return;  // a game that reaches a position twice the same way
      previous = e;
      blocks.add(e);
      // The block buffer goes to disk at each 1 MiB, so memory stays bounded whatever the entry
      // count.
      if (blocks.buffer().size() >= (1 << 20)) {
        write_all(f, blocks.buffer().data(), blocks.buffer().size());
        blocks.drained();
      }
    });
    write_all(f, blocks.buffer().data(), blocks.buffer().size());
    blocks.drained();
    std::uint64_t at = std::uint64_t(std::ftell(f));
    h.entries = blocks.entries();
    // Blocks start right after the header, so their length is the position minus the header size.
    h.blocksLength = at - sizeof h;
    pad_to(f, at, aligned(at));
    h.directoryOffset = at;
    h.directoryCount = blocks.directory().size();
    write_all(f, blocks.directory().data(), blocks.directory().size() * sizeof(BlockRef));
    at += blocks.directory().size() * sizeof(BlockRef);
    h.gamesOffset = at;
    h.gamesCount = games_.size();
    write_all(f, games_.data(), games_.size() * sizeof(GameFacts));
    at += games_.size() * sizeof(GameFacts);
    for (auto [table, offset, length] : {std::tuple{&names_, &h.namesOffset, &h.namesLength}, std::tuple{&events_, &h.eventsOffset, &h.eventsLength}}) {
      const std::string bytes = strings_bytes(*table);
      *offset = at;
      *length = bytes.size();
      write_all(f, bytes.data(), bytes.size());
      at += bytes.size();
    }
    // The second write puts the filled-in header over the placeholder.
    std::rewind(f);
    write_all(f, &h, sizeof h);
    // Flushing and syncing before the rename means a crash leaves either the old file or the
    // complete new one under `file`.
    if (std::fflush(f) != 0 || ::fsync(fileno(f)) != 0) throw std::runtime_error("cannot write the position index (disk full?)");
    std::fclose(f);
    f = nullptr;
    fs::rename(temp, file);
  } catch (...) {
    if (f) std::fclose(f);
    std::error_code ec;
    fs::remove(temp, ec);
    throw;
  }
  // Loading the file just written both checks it and maps it for use.
  auto index = CollectionIndex::load(file, collection_);
  if (!index) throw std::runtime_error("the position index just written cannot be read: " + file.string());
  return index;
}

}  // namespace qm::positions
