#pragma once
// Creating a collection: the row and its owner's admin grant.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "db/pg.hpp"

namespace qm::collections {

struct NewCollection {
  std::string name, shortName, description;
  std::vector<std::string> uses;
};

std::int64_t create_collection(db::Connection& c, std::int64_t owner_id, const NewCollection& n);

// A name cut to a collection's limit on a character boundary.
std::string fit_collection_name(std::string name);

// A model-games collection for a repertoire, named after it and linked to it; returns its id and name.
std::pair<std::int64_t, std::string> create_model_games(db::Connection& c, std::int64_t owner_id, std::int64_t repertoire_id, const std::string& repertoire_name);

std::vector<std::string> defined_uses(db::Connection& c, std::int64_t collection_id);

}  // namespace qm::collections
