/*
 * Declares the functions that register the sign-in, account, recovery, desktop-link and
 * preferences routes on an app.
 */
#pragma once
#include "app/app.hpp"

namespace qm::auth {

void add_login_routes(app::App& app);
void add_account_routes(app::App& app);
void add_recovery_routes(app::App& app);
void add_desktop_link_routes(app::App& app);
void add_preferences_routes(app::App& app);

}  // namespace qm::auth
