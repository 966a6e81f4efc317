#pragma once
// Instants as milliseconds since 1970 (UTC) and as the ISO text the client writes.
#include <cstdint>
#include <optional>
#include <string>

namespace qm::training {

std::int64_t now_ms();
// "2026-03-29T01:59:59.999Z".
std::string iso_from_ms(std::int64_t ms);
// "YYYY-MM-DDTHH:MM:SS[.fff]Z" only (what toISOString writes); none for anything else.
std::optional<std::int64_t> ms_from_iso(const std::string& text);

}  // namespace qm::training
