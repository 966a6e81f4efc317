#pragma once
// The page's inline scripts named by hash, so that a policy without 'unsafe-inline' still runs them.
#include <string>
#include <string_view>
#include <vector>

namespace qm::shell {

// One "'sha256-<Base64>'" source for each distinct <script> element without a src attribute, in page order.
std::vector<std::string> inline_script_hashes(std::string_view html);

}  // namespace qm::shell
