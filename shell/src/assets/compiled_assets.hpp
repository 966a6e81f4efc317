#pragma once
// The table generated from client/dist at build time (library shell_compiled_assets).
#include "assets/asset_table.hpp"

namespace qm::shell {

const AssetTable& compiled_assets();

}  // namespace qm::shell
