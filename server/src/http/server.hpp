#pragma once
// The HTTP front: sockets on an I/O thread, handlers on a worker pool so a slow
// database call never holds up other connections. Heavy requests get their own few workers and
// a bounded queue, so short calls never wait behind them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include "http/message.hpp"
#include "http/web_socket.hpp"
#include "http/web_socket_session.hpp"

namespace qm::http {

struct ServerOptions {
  std::size_t workers = 4;  // one database connection each
  std::size_t heavy_workers = 2;  // for heavy requests; one database connection each too
  std::size_t heavy_queue = 32;   // heavy requests waiting for a worker; past this they are told to come back
  std::uint64_t max_connections = 512;  // past this the connection idle the longest is closed
  std::uint64_t body_limit = 1 << 20;  // JSON bodies; larger uploads raise it per request
  std::uint64_t upload_limit = 512ull << 20;
  std::string upload_dir;  // where file bodies are written (see set_file_body_predicate)
};

class Server {
 public:
  // `handle` answers one request and may throw ApiError; anything else becomes a 500.
  using Handle = std::function<Response(Request&)>;

  Server(ServerOptions options, Handle handle);
  ~Server();

  // Binds 127.0.0.1 or the given address; port 0 takes any free port. Returns the bound port, or 0 when the port is taken.
  std::uint16_t listen(const std::string& address, std::uint16_t port);
  void start();
  // Stops accepting, lets in-flight requests finish (up to `grace_ms`), then stops.
  void stop(int grace_ms = 10000);

  // Paths whose requests may carry bodies up to upload_limit.
  void set_upload_predicate(std::function<bool(const std::string& method, const std::string& path)> p) { is_upload_ = std::move(p); }
  // Upload paths whose bodies go to a file in upload_dir instead of memory (Request::body_file).
  void set_file_body_predicate(std::function<bool(const std::string& method, const std::string& path)> p) { is_file_body_ = std::move(p); }

  // Requests that run on the heavy workers.
  void set_heavy_predicate(std::function<bool(const std::string& method, const std::string& path)> p) { is_heavy_ = std::move(p); }

  // Upgrade requests for `path` become WebSocket connections served by `route`.
  void add_socket_route(const std::string& path, SocketRoute route) { socket_routes_[path] = std::move(route); }

  // Headers for every answer, the ones this layer makes itself (413, 400, 500) included.
  void set_response_headers(std::function<void(const Request& req, Response& r)> add) { response_headers_ = std::move(add); }

  struct Session;

 private:
  void accept();
  void accepted(boost::asio::ip::tcp::socket socket);
  // Closes the connection that has waited longest for a request; false when none waits.
  bool close_longest_waiting();
  // A place among the heavy requests running or queued; false when they are full.
  bool take_heavy_place();
  bool heavy_full() const;

  ServerOptions options_;
  Handle handle_;
  std::function<bool(const std::string&, const std::string&)> is_upload_;
  std::function<bool(const std::string&, const std::string&)> is_file_body_;
  std::function<bool(const std::string&, const std::string&)> is_heavy_;
  std::function<void(const Request&, Response&)> response_headers_;
  std::map<std::string, SocketRoute> socket_routes_;
  OpenSockets sockets_;
  boost::asio::io_context io_;
  boost::asio::thread_pool workers_;
  boost::asio::thread_pool heavy_workers_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer accept_pause_;
  // Connections waiting for a request's header, longest first; touched on the I/O thread only.
  std::list<std::weak_ptr<Session>> waiting_;
  std::atomic<std::uint64_t> open_{0};
  std::atomic<std::size_t> heavy_taken_{0};
  std::thread io_thread_;
  std::atomic<int> in_flight_{0};
  std::atomic<bool> stopping_{false};
  friend struct Session;
};

}  // namespace qm::http
