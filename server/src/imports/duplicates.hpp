#pragma once
// Games already held, by content key (collections/content_key.hpp).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/pg.hpp"

namespace qm::imports {

enum class DuplicateScope {
  Collection,  // the collection alone
  Owner,       // also every other collection of its owner, unless it allows external duplicates
};

// Those of `hashes` that live games in the scope already hold, each with one such game's id. Runs
// inside a transaction.
std::unordered_map<std::string, std::int64_t> known_hashes(db::Connection& c, std::int64_t collection_id,
                                                           const std::vector<std::string>& hashes, DuplicateScope scope);

// Until the transaction ends, no other import checks and writes games of the same owner: two files
// holding the same game, imported at once, would otherwise both store it.
void lock_owner_imports(db::Connection& c, std::int64_t collection_id);

}  // namespace qm::imports
