#pragma once
// Repertoires read from their games and kept until the collection changes.
#include <cstdint>
#include <memory>

#include "db/pg.hpp"
#include "repertoire/repertoire_positions.hpp"

namespace qm::repertoire {

// The collection's repertoire as its live games stand now.
std::shared_ptr<const RepertoirePositions> repertoire_of(db::Connection& c, std::int64_t collection);

}  // namespace qm::repertoire
