#pragma once
// Training records and results in PostgreSQL.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "collections/uses.hpp"
#include "db/pg.hpp"
#include "training/schedule.hpp"

namespace qm::training {

// The stored record, none when the game was never trained.
std::optional<TrainingRecord> load_record(db::Connection& c, std::int64_t user, std::int64_t game);
// The record, created new when missing, locked until the transaction ends: concurrent answers
// for one game apply one after the other and none is lost.
TrainingRecord lock_record(db::Connection& c, std::int64_t user, std::int64_t game);
void store_record(db::Connection& c, std::int64_t user, std::int64_t game, const TrainingRecord& record);

// Every game of a collection with a record, by game id.
std::vector<std::pair<std::string, TrainingRecord>> collection_records(db::Connection& c, std::int64_t user, std::int64_t collection);

struct ResultRow {
  std::string resultId;
  std::int64_t game = 0;
  std::string kind;  // "attempt" or "line"
  std::optional<std::string> category;
  bool lineBased = false;
  bool success = false;
  std::optional<std::string> failedLeafIds;  // bigint[] literal
  std::int64_t atMs = 0;
};

// Stores the result on its local day in `zone` with the call's `answer`; false when this resultId
// was stored before. Whatever today's count takes is added to the day's tally in the same transaction.
bool insert_result(db::Connection& c, std::int64_t user, const ResultRow& row, const std::string& zone, const std::string& answer);
// What the first call with this resultId answered.
std::optional<std::string> stored_answer(db::Connection& c, std::int64_t user, const std::string& result_id);

// The caller's training category of a collection, from their effective uses.
std::optional<std::string> collection_category(db::Connection& c, std::int64_t user, std::int64_t collection);

struct TrainableCollection {
  std::int64_t id = 0;
  std::string name;
  collections::Kind kind;
  std::string category;
  std::int64_t gameCount = 0;
};
// The caller's collections that take part in training now: in the active zone, switched on,
// trainable by their uses, not a History archive.
std::vector<TrainableCollection> trainable_collections(db::Connection& c, std::int64_t user);

}  // namespace qm::training
