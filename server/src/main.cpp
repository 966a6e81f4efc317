// quillmate-server: the REST server, as the desktop's local backend or as the cloud service.
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "app/app.hpp"
#include "app/cors.hpp"
#include "app/routes.hpp"
#include "auth/crypto.hpp"
#include "auth/mail_sender.hpp"
#include "db/migrations.hpp"
#include "engines/engine_hub.hpp"
#include "files/file_ticket.hpp"
#include "http/connection_limits.hpp"
#include "http/server.hpp"
#include "imports/import_rows.hpp"
#include "imports/jobs.hpp"
#include "positions/position_index.hpp"
#include "local/cluster.hpp"
#include "local/stop_request.hpp"
#include "log.hpp"

namespace fs = std::filesystem;
using namespace qm;

namespace {

void say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The schema installed beside the program, for a cloud server started without --schema.
std::string default_schema_path() {
  fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
  for (fs::path p : {exe / "schema-full.sql", exe / "../share/quillmate/schema-full.sql"})
    if (fs::exists(p)) return p.lexically_normal().string();
  return (exe / "schema-full.sql").string();
}

// The client installed beside the program, when there is one and --client-dir names none.
std::optional<std::string> default_client_dir() {
  fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
  for (fs::path p : {exe / "client", exe / "../share/quillmate/client"})
    if (fs::exists(p / "index.html")) return p.lexically_normal().string();
  return std::nullopt;
}

std::string token_secret(db::Pool& pool) {
  return pool.transaction([](db::Connection& c) {
    c.exec("INSERT INTO server_settings (name, value) VALUES ('token_secret', $1) ON CONFLICT DO NOTHING", {auth::random_hex(32)});
    return c.exec("SELECT value FROM server_settings WHERE name = 'token_secret'").text(0, 0);
  });
}

// QM_ADMINS: user names or e-mail addresses, comma-separated, that administer the server.
void grant_admins(db::Pool& pool, const std::string& list) {
  std::string item;
  std::stringstream in(list);
  while (std::getline(in, item, ',')) {
    size_t a = item.find_first_not_of(' '), b = item.find_last_not_of(' ');
    if (a == std::string::npos) continue;
    std::string login = item.substr(a, b - a + 1);
    pool.transaction([&](db::Connection& c) {
      c.exec("UPDATE users SET is_system_admin = true WHERE lower(username) = lower($1) OR lower(email) = lower($1)", {login});
    });
  }
}

// "shutdown" or the end of standard input, SIGTERM or SIGINT, in whichever phase they come. The
// listening threads share the request, so it lives as long as the last of them.
std::shared_ptr<local::StopRequest> listen_for_shutdown() {
  auto stop = std::make_shared<local::StopRequest>();
  std::thread([stop] {
    std::string line;
    while (std::getline(std::cin, line))
      if (line == "shutdown" || line == "shutdown\r") break;
    stop->request();
  }).detach();
  std::thread([stop] {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    int sig = 0;
    sigwait(&set, &sig);
    stop->request();
  }).detach();
  return stop;
}

// The desktop program's key for the files it hands over. Taken out of the environment at once, so
// that neither the settings nor PostgreSQL, which inherits the environment, ever hold it.
std::string take_file_ticket_key() {
  const char* value = std::getenv(FileTicketKeyVariable);
  std::string key = value ? value : "";
  unsetenv(FileTicketKeyVariable);
  return key;
}

// A whole number of at least one from the settings, or `fallback` when it is not set.
std::size_t count_setting(const app::Settings& settings, const std::string& name, std::size_t fallback) {
  const std::string text = settings.get(name);
  if (text.empty()) return fallback;
  std::size_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value == 0) throw std::runtime_error(name + " must be a whole number above zero");
  return value;
}

int run(const app::Options& options) {
  const std::string file_ticket_key = take_file_ticket_key();
  // Each connection, upload and index file takes a descriptor; the default 1,024 is too few.
  const std::uint64_t descriptors = http::raise_descriptor_limit();
  std::shared_ptr<local::StopRequest> stop = listen_for_shutdown();
  // Each phase begins only when no shutdown came first.
  auto phase = [&stop](const std::string& name) {
    stop->check();
    log::info("phase " + name);
    say("QUILLMATE_PHASE " + name);
  };
  app::Settings settings = app::Settings::load(options.config);
  std::unique_ptr<local::Cluster> cluster;
  std::string conninfo;
  std::string schema_path = options.schema;
  fs::path imports_folder;  // beside the log: uploads wait there while they are imported

  if (options.role == app::Role::Local) {
    fs::path data = fs::absolute(options.data_dir);
    fs::create_directories(data.parent_path());
    log::open((data.parent_path() / "quillmate-server.log").string());
    imports_folder = data.parent_path() / "imports";
    log::info("starting the local server for " + data.string());
    cluster = std::make_unique<local::Cluster>(data.string(), options.pg_port, phase, *stop);
  } else {
    const fs::path log_file = fs::absolute(settings.get("QM_LOG_FILE", "quillmate-server.log"));
    log::open(log_file.string());
    imports_folder = log_file.parent_path() / "imports";
    log::info("starting the cloud server");
    conninfo = options.database_url;
    if (schema_path.empty()) schema_path = default_schema_path();
  }

  try {
    if (cluster) {
      cluster->start();
      conninfo = cluster->conninfo();
    }
    phase("schema");
    // Two workers per core: more only adds context switches between them and PostgreSQL.
    const std::size_t workers = std::max(4u, 2 * std::thread::hardware_concurrency());
    const std::size_t heavy_workers = count_setting(settings, "QM_HEAVY_WORKERS", std::max(2u, std::thread::hardware_concurrency() / 2));
    db::Pool pool(conninfo, workers + heavy_workers);
    {
      db::Connection c(conninfo);
      int applied = db::migrate(c, db::split_migrations(read_file(schema_path)));
      log::info("schema ready, " + std::to_string(applied) + " migrations applied");
      if (int stale = imports::fail_stale_imports(c)) log::info(std::to_string(stale) + " imports left running were marked failed");
    }
    // Beside the uploads: the position indexes, files the server rebuilds from the games at need.
    positions::PositionIndex position_index(conninfo, imports_folder.parent_path() / "positions");
    {
      db::Connection c(conninfo);
      position_index.remove_stale_files(c);
    }
    imports::Jobs import_jobs(conninfo, imports_folder, position_index, count_setting(settings, "QM_IMPORT_SLOTS", 3));
    import_jobs.resume_checks();

    grant_admins(pool, settings.get("QM_ADMINS"));
    auth::MailSender mail(pool, settings);

    phase("server");
    app::App application{options.role, pool, settings, token_secret(pool), options.client_dir ? options.client_dir : default_client_dir(), {}, {}};
    application.imports = &import_jobs;
    application.positions = &position_index;
    if (options.role == app::Role::Local) application.file_ticket_key = file_ticket_key;
    app::add_routes(application);
    http::ServerOptions server_options{.workers = workers,
                                       .heavy_workers = heavy_workers,
                                       .heavy_queue = count_setting(settings, "QM_HEAVY_QUEUE", 32),
                                       .max_connections = count_setting(settings, "QM_MAX_CONNECTIONS", http::connection_cap(descriptors)),
                                       .upload_dir = imports_folder.string()};
    if (const std::string mb = settings.get("QM_UPLOAD_LIMIT_MB"); !mb.empty()) server_options.upload_limit = std::stoull(mb) << 20;
    engines::EngineHub engine_hub(application);
    http::Server server(server_options, [&application](http::Request& req) { return application.handle(req); });
    server.set_upload_predicate(app::is_upload);
    server.set_file_body_predicate(app::is_file_upload);
    server.set_heavy_predicate([&application](const std::string& method, const std::string& path) { return application.router.is_heavy(method, path); });
    server.add_socket_route("/api/engine/ws", engine_hub.route());
    server.set_response_headers([role = options.role](const http::Request& req, http::Response& r) { app::add_origin_headers(role, req, r); });
    std::string address = options.role == app::Role::Local ? "127.0.0.1" : settings.get("QM_BIND_ADDRESS", "0.0.0.0");
    std::uint16_t port = server.listen(address, std::uint16_t(options.api_port));
    if (!port) port = server.listen(address, 0);  // the usual port is taken: any free one will do
    if (!port) throw std::runtime_error("cannot listen on " + address);
    application.port = port;
    server.start();
    log::info("listening on " + address + ":" + std::to_string(port));
    stop->check();
    say("QUILLMATE_READY " + std::to_string(port));

    stop->wait();
    log::info("shutting down");
    server.stop();
    engine_hub.stop_all();
    import_jobs.stop();
  } catch (...) {
    if (cluster) cluster->stop();
    throw;
  }
  if (cluster) cluster->stop();
  log::info("stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Signals are taken by one thread with sigwait, so every other thread blocks them.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  signal(SIGPIPE, SIG_IGN);

  app::Options options;
  try {
    options = app::parse_options(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  try {
    return run(options);
  } catch (const local::Stopped& e) {
    log::info(e.what());
    return 0;
  } catch (const std::exception& e) {
    log::error(e.what());
    std::fprintf(stderr, "quillmate-server: %s\n", e.what());
    return 1;
  }
}
