#pragma once
// Creating a collection: the row and its owner's admin grant.
#include <cstdint>
#include <string>
#include <vector>

#include "db/pg.hpp"

namespace qm::collections {

struct NewCollection {
  std::string name, shortName, description;
  std::vector<std::string> uses;
};

std::int64_t create_collection(db::Connection& c, std::int64_t owner_id, const NewCollection& n);

std::vector<std::string> defined_uses(db::Connection& c, std::int64_t collection_id);

}  // namespace qm::collections
