#pragma once
// Values fixed when the program is built (build_settings.env at the top of the tree).

namespace qm::app {

// The cloud a desktop's local server signs in through when neither the page nor QM_CLOUD_URL
// names one; empty when the build has none.
extern const char* const DefaultCloudUrl;

}  // namespace qm::app
