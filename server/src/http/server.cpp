/*
 * Serves HTTP with Boost.Beast. One I/O thread accepts connections and reads them, and each
 * connection is a Session kept alive by the shared_ptr its pending callbacks hold. A Session reads
 * the header first, then picks a body limit and decides whether the body goes to memory or to a
 * file. It hands the finished Request to the short or the heavy worker pool, and the answer is
 * posted back to the connection's executor to be written. Server counts open connections, requests
 * in flight and heavy places taken, and keeps a list of connections waiting for a header, so the
 * oldest can be closed when room runs short.
 */
#include "http/server.hpp"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "http/connection_limits.hpp"
#include "http/url.hpp"
#include "log.hpp"

namespace qm::http {

namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// Everything of a request but its body.
template <class Body>
Request request_head(const bhttp::request<Body>& msg) {
  Request req;
  req.method = std::string(msg.method_string());
  for (const auto& field : msg) {
    // Names are lower-cased so Request::header finds them by lower-case name; a field sent twice
    // keeps only its last value.
    std::string name(field.name_string());
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    req.headers[name] = std::string(field.value());
  }
  return req;
}

// Room reserved in the read buffer for a file upload, so each read can take up to this many bytes.
constexpr std::size_t UploadReadBytes = std::size_t(1) << 20;

// Unique within this process; the folder is emptied at every start.
std::string new_upload_name() {
  // The counter is static and atomic, so each call gets a new number, even from different threads;
  // the process id keeps the names of different processes apart.
  static std::atomic<unsigned long> count{0};
  return "upload-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".part";
}

// Heavy requests past the workers and their queue.
Response busy() {
  Response r = error_response({503, "busy", "The server is busy with other large tasks; try again shortly."});
  // Tells the client to try again after five seconds.
  r.headers.emplace_back("Retry-After", "5");
  return r;
}

// Errors are ignored, and an empty path is skipped, so a missing file is no failure here.
void remove_file(const std::string& path) {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove(path, ec);
}

}  // namespace

// One connection, owned by the shared_ptrs captured in its pending callbacks and worker tasks. Its
// destructor removes any upload or response file still named in its members.
struct Server::Session : std::enable_shared_from_this<Session> {
  // open_ counts live sessions; accepted compares it with max_connections.
  Session(Server& server, tcp::socket socket) : server(server), stream(std::move(socket)) { ++server.open_; }
  ~Session() {
    --server.open_;
    remove_file(body_file);
    remove_file(response_file);
  }

  Server& server;
  beast::tcp_stream stream;
  beast::flat_buffer buffer;
  // Only one parser is in use at a time. head reads the header, and its contents are then moved
  // into parser for a body kept in memory, or into file_parser for a body written to a file.
  std::optional<bhttp::request_parser<bhttp::empty_body>> head;
  std::optional<bhttp::request_parser<bhttp::string_body>> parser;
  std::optional<bhttp::request_parser<bhttp::file_body>> file_parser;
  std::string body_file;  // being written; handed to the request once read whole
  bhttp::response<bhttp::string_body> response;
  std::optional<bhttp::response<bhttp::file_body>> file_response;
  std::optional<bhttp::response_serializer<bhttp::file_body>> file_serializer;
  std::string response_file;  // removed once sent
  // A member, because async_write needs the 100 Continue message to outlive the call that starts
  // it.
  bhttp::response<bhttp::empty_body> go_on;
  // This connection's place in server.waiting_ while it waits for a header.
  std::optional<std::list<std::weak_ptr<Session>>::iterator> waiting_place;
  // Fixed once the header is in; each file piece re-arms the stream to this same time, so reading
  // in pieces never extends it.
  std::chrono::steady_clock::time_point body_due;

  void stop_waiting() {
    // The place is reset after erasing, so a later call, or close_longest_waiting, never erases it
    // twice.
    if (waiting_place) server.waiting_.erase(*waiting_place);
    waiting_place.reset();
  }

  void read() {
    // Each request starts with a fresh header parser. The buffer is kept, so bytes already read
    // past the previous request are not lost.
    head.emplace();
    parser.reset();
    file_parser.reset();
    head->header_limit(16 * 1024);
    // Beast checks Content-Length against the limit while reading the header; the real limit is known only after it.
    head->body_limit(server.options_.upload_limit);
    // If the header does not arrive by then, the read fails, and on_header closes the connection.
    stream.expires_after(HeaderDeadline);
    // Listed as waiting until the header is in, so close_longest_waiting can pick this connection;
    // the weak_ptr does not keep it alive.
    waiting_place = server.waiting_.insert(server.waiting_.end(), weak_from_this());
    bhttp::async_read_header(stream, buffer, *head, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->on_header(ec);
    });
  }

  void on_header(beast::error_code ec) {
    // Leaves the waiting list first, whatever the outcome.
    stop_waiting();
    // A Content-Length above upload_limit is refused by the header parser itself and ends up here.
    if (ec == bhttp::error::body_limit) return too_large();
    if (ec) return close();
    const auto& h = head->get();
    std::string target(h.target());
    // The raw path, before percent-decoding, is what the socket routes and the upload, heavy and
    // file predicates see; on_read decodes it again for the handler.
    std::string path = target.substr(0, target.find('?'));
    const std::string method(h.method_string());
    if (beast::websocket::is_upgrade(h)) {
      if (auto route = server.socket_routes_.find(path); route != server.socket_routes_.end()) return upgrade(route->second, target);
    }
    bool upload = server.is_upload_ && server.is_upload_(method, path);
    // A heavy upload that would be refused once read is refused before its body is read.
    if (upload && server.is_heavy_ && server.is_heavy_(method, path) && server.heavy_full()) return answer_now(busy(), false);
    std::uint64_t limit = upload ? server.options_.upload_limit : server.options_.body_limit;
    // With a Content-Length, the limit for this path is checked before any body byte is read. For
    // example, with body_limit at 1 MiB, a non-upload POST that declares 2 MiB is refused here. A
    // chunked body is caught instead by the body parser's limit, in on_read.
    if (auto length = head->content_length(); length && *length > limit) return too_large();
    // A file body needs an upload path, the file predicate and an upload folder; without a folder,
    // the upload is read into memory.
    const bool to_file = upload && server.is_file_body_ && server.is_file_body_(method, path) && !server.options_.upload_dir.empty();
    const bool expects_continue = beast::iequals(h[bhttp::field::expect], "100-continue");
    const unsigned version = h.version();  // `h` is moved into the body's parser below
    // Nothing would ever come to read; the import needs a file.
    if (to_file && head->is_done()) return answer_now(error_response({400, "bad_request", "The upload has no body."}), h.keep_alive());
    // Once the header is in, the whole body has a time in proportion to its size.
    body_due = std::chrono::steady_clock::now() + body_deadline(head->content_length().value_or(limit));
    // When there is no Content-Length, the deadline is computed from the path's limit.
    stream.expires_at(body_due);
    if (to_file) {
      // The body parser takes over everything the header parser read; head is not used again until
      // read() creates it anew.
      file_parser.emplace(std::move(*head));
      // The limit is set again on the new parser, now to the limit for this path.
      file_parser->body_limit(limit);
      // The buffer reads no more than its free room at a time: a small one makes a large upload
      // take a system call every few kilobytes.
      buffer.reserve(UploadReadBytes);
      body_file = (std::filesystem::path(server.options_.upload_dir) / new_upload_name()).string();
      beast::error_code open_ec;
      file_parser->get().body().open(body_file.c_str(), beast::file_mode::write, open_ec);
      if (open_ec) {
        log::error("cannot write an upload to " + body_file + ": " + open_ec.message());
        // Cleared so the destructor does not try to remove a file that was never made.
        body_file.clear();
        return close();
      }
    } else {
      parser.emplace(std::move(*head));
      parser->body_limit(limit);
    }
    if (!expects_continue) return read_body();
    // Clients that ask wait for this before sending a large body.
    go_on = {bhttp::status::continue_, version};
    bhttp::async_write(stream, go_on, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->close();
      self->read_body();
    });
  }

  // The connection leaves this session for the socket's.
  void upgrade(const SocketRoute& route, const std::string& target) {
    // Builds the request without a body: the header, the decoded path, the query and the peer
    // address.
    Request req = request_head(head->get());
    const size_t q = target.find('?');
    // A path that does not decode becomes empty instead of refusing the upgrade.
    req.path = url_decode(std::string_view(target).substr(0, q), false).value_or("");
    if (q != std::string::npos) {
      req.query_string = target.substr(q + 1);
      req.query = parse_query(req.query_string);
    }
    beast::error_code peer_ec;
    auto endpoint = stream.socket().remote_endpoint(peer_ec);
    if (!peer_ec) req.peer = endpoint.address().to_string();
    // The stream and the parsed request move to the socket layer. When this call returns, nothing
    // holds the Session, so it ends and stops counting in open_.
    start_web_socket(std::move(stream), head->release(), std::move(req), route, server.sockets_);
  }

  void read_body() {
    if (file_parser) return read_file_piece();
    bhttp::async_read(stream, buffer, *parser, [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_read(ec); });
  }

  void read_file_piece() {
    // Re-armed to the same absolute time, so the whole body, not each piece, is bounded by
    // body_due.
    stream.expires_at(body_due);
    bhttp::async_read_some(stream, buffer, *file_parser, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      // Both an error and the end of the body go to on_read, which tells them apart.
      if (ec || self->file_parser->is_done()) return self->on_read(ec);
      self->read_file_piece();
    });
  }

  // keep_alive is false because the unread body is still on the wire, so the connection is closed
  // after this answer.
  void too_large() { answer_now(error_response({413, "payload_too_large", "The request body is too large."}), false); }

  // An answer from this layer before the request reaches a handler.
  void answer_now(Response r, bool keep_alive) {
    // Counted in flight like any other answer, since written() counts it down again.
    ++server.in_flight_;
    // The head is in whichever parser was reading when the request was refused.
    Request req = file_parser ? request_head(file_parser->get()) : parser ? request_head(parser->get()) : request_head(head->get());
    add_headers(req, r);
    // Answered as HTTP/1.1, because this runs before the request's version is taken from a body
    // parser.
    write(std::move(r), keep_alive, 11);
  }

  void add_headers(const Request& req, Response& r) {
    if (server.response_headers_) server.response_headers_(req, r);
  }

  void on_read(beast::error_code ec) {
    // The same 413 applies when a chunked or file body outgrows its limit while being read.
    if (ec == bhttp::error::body_limit) return too_large();
    if (ec) return close();
    Request req;
    int version = 11;
    bool keep_alive = false;
    std::string target;
    if (file_parser) {
      auto& msg = file_parser->get();
      req = request_head(msg);
      version = msg.version(), keep_alive = msg.keep_alive(), target = std::string(msg.target());
      msg.body().file().close(ec);
      // The path now belongs to the request; clearing body_file keeps the destructor from removing
      // the file before the handler is done.
      req.body_file = std::move(body_file);
      body_file.clear();
    } else {
      auto& msg = parser->get();
      req = request_head(msg);
      version = msg.version(), keep_alive = msg.keep_alive(), target = std::string(msg.target());
      req.body = std::move(msg.body());
    }
    size_t q = target.find('?');
    auto path = url_decode(std::string_view(target).substr(0, q), false);
    if (q != std::string::npos) {
      req.query_string = target.substr(q + 1);
      req.query = parse_query(req.query_string);
    }
    beast::error_code peer_ec;
    auto endpoint = stream.socket().remote_endpoint(peer_ec);
    if (!peer_ec) req.peer = endpoint.address().to_string();

    // From here on, every branch ends in write(), whose written() counts this down; stop() waits
    // on this count.
    ++server.in_flight_;
    // A path that does not decode, or one not starting with '/', is refused before routing.
    if (!path || path->empty() || path->front() != '/') {
      // The upload file is removed now, because no handler will see it.
      remove_file(req.body_file);
      Response r = error_response({400, "bad_request", "The request path is not valid."});
      add_headers(req, r);
      return write(std::move(r), keep_alive, version);
    }
    req.path = std::move(*path);
    const bool heavy = server.is_heavy_ && server.is_heavy_(req.method, req.path);
    // This takes a place for real, unlike the heavy_full check in on_header, since places may have
    // filled while the body was read.
    if (heavy && !server.take_heavy_place()) {
      remove_file(req.body_file);
      Response r = busy();
      add_headers(req, r);
      return write(std::move(r), keep_alive, version);
    }
    // Handlers run off the I/O thread; heavy ones have their own pool, so they never fill the
    // short pool. The captured self keeps the session alive while the handler runs.
    net::post(heavy ? server.heavy_workers_ : server.workers_, [self = shared_from_this(), req = std::move(req), keep_alive, version, heavy]() mutable {
      Response r;
      try {
        // An ApiError keeps its own status. Any other exception is logged with its text and
        // answered as a plain 500 that leaves the text out.
        r = self->server.handle_(req);
      } catch (const ApiError& e) {
        r = error_response(e);
      } catch (const std::exception& e) {
        log::error("request " + req.method + " " + req.path + " failed: " + e.what());
        r = error_response({500, "internal", "Internal server error."});
      }
      // The heavy place is freed as soon as the handler returns, before the answer is written.
      if (heavy) --self->server.heavy_taken_;
      self->add_headers(req, r);
      // Once the handler is done, any upload file still at this path is removed.
      remove_file(req.body_file);
      // Writing is posted back to the session's executor, because the stream is driven there and
      // not from a worker thread.
      net::post(self->stream.get_executor(), [self, r = std::move(r), keep_alive, version]() mutable {
        self->write(std::move(r), keep_alive, version);
      });
    });
  }

  template <class Body>
  void head_of(bhttp::response<Body>& msg, Response& r, bool keep_alive, int version) {
    msg.version(version);
    msg.result(static_cast<bhttp::status>(r.status));
    msg.set(bhttp::field::server, "quillmate");
    if (!r.content_type.empty()) msg.set(bhttp::field::content_type, r.content_type);
    for (auto& [name, value] : r.headers) msg.set(name, value);
    // Once the server is stopping, every answer turns keep-alive off, so connections close after
    // their current answer.
    msg.keep_alive(keep_alive && !server.stopping_);
  }

  void write(Response r, bool keep_alive, int version) {
    // A fresh 120-second deadline for writing, which replaces the body deadline.
    stream.expires_after(std::chrono::seconds(120));
    if (!r.body_file.empty()) return write_file(std::move(r), keep_alive, version);
    // Reset so that no header or body from an earlier answer on this connection remains.
    response = {};
    head_of(response, r, keep_alive, version);
    response.body() = std::move(r.body);
    // Sets Content-Length from the body.
    response.prepare_payload();
    bhttp::async_write(stream, response, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      // Read back from the message, because head_of may have turned keep-alive off.
      self->written(ec, self->response.keep_alive());
    });
  }

  // A file may take longer to send than one deadline allows; each piece gets its own.
  void write_file(Response r, bool keep_alive, int version) {
    // From here the member owns the path, so the destructor removes the file if the connection
    // dies mid-send.
    response_file = std::move(r.body_file);
    file_response.emplace();
    head_of(*file_response, r, keep_alive, version);
    beast::error_code ec;
    file_response->body().open(response_file.c_str(), beast::file_mode::scan, ec);
    if (ec) {
      log::error("cannot send " + response_file + ": " + ec.message());
      // Counted down here, because written() will not run on this path.
      --server.in_flight_;
      return close();
    }
    file_response->prepare_payload();
    // The serializer refers to file_response; both are members, so they outlive the piecewise
    // writes.
    file_serializer.emplace(*file_response);
    write_file_piece();
  }

  void write_file_piece() {
    stream.expires_after(std::chrono::seconds(120));
    bhttp::async_write_some(stream, *file_serializer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (!ec && !self->file_serializer->is_done()) return self->write_file_piece();
      // Taken before the message is reset below.
      const bool keep_alive = self->file_response->keep_alive();
      self->file_serializer.reset();
      self->file_response.reset();
      // The file is removed whether the send finished or failed.
      remove_file(self->response_file);
      self->response_file.clear();
      self->written(ec, keep_alive);
    });
  }

  void written(beast::error_code ec, bool keep_alive) {
    --server.in_flight_;
    if (ec || !keep_alive) return close();
    // Reads the next request on the same connection; the buffer may already hold its first bytes.
    read();
  }

  void close() {
    beast::error_code ec;
    // The send side is shut down first, then the socket is closed; errors are ignored because the
    // socket may already be gone.
    stream.socket().shutdown(tcp::socket::shutdown_send, ec);
    stream.socket().close(ec);
  }
};

Server::Server(ServerOptions options, Handle handle)
    : options_(options),
      handle_(std::move(handle)),
      workers_(options.workers),
      heavy_workers_(options.heavy_workers),
      acceptor_(io_),
      accept_pause_(io_) {}

Server::~Server() {
  // A server that is still running is stopped with no grace period.
  if (io_thread_.joinable()) stop(0);
}

std::uint16_t Server::listen(const std::string& address, std::uint16_t port) {
  beast::error_code ec;
  tcp::endpoint endpoint(net::ip::make_address(address), port);
  // listen may be called again; any acceptor already open is closed first.
  if (acceptor_.is_open()) acceptor_.close(ec);
  acceptor_.open(endpoint.protocol(), ec);
  if (ec) return 0;
  acceptor_.set_option(net::socket_base::reuse_address(true), ec);
  acceptor_.bind(endpoint, ec);
  if (ec) {
    acceptor_.close(ec);
    return 0;
  }
  acceptor_.listen(net::socket_base::max_listen_connections, ec);
  if (ec) return 0;
  // With port 0, this is the port the system chose.
  return acceptor_.local_endpoint().port();
}

void Server::start() {
  accept();
  // The accept is queued before the thread starts, so io_.run has work and does not return at
  // once.
  io_thread_ = std::thread([this] { io_.run(); });
}

void Server::accept() {
  // Each connection gets its own strand, even though a single thread runs io_.
  acceptor_.async_accept(net::make_strand(io_), [this](beast::error_code ec, tcp::socket socket) {
    // Once stop has begun, any completion, even a successful one, ends the accept loop and drops
    // its socket.
    if (stopping_) return;
    if (!ec) {
      accepted(std::move(socket));
      return accept();
    }
    const bool out_of_descriptors = ec == net::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system ||
                                    ec == net::error::no_buffer_space || ec == net::error::no_memory;
    // Other errors end only this one accept; the loop accepts again at once.
    if (!out_of_descriptors) return accept();
    // Accepting again at once would fail again at once: free what can be freed and wait a little.
    close_longest_waiting();
    accept_pause_.expires_after(std::chrono::milliseconds(100));
    accept_pause_.async_wait([this](beast::error_code wait_ec) {
      if (!wait_ec && !stopping_) accept();
    });
  });
}

void Server::accepted(tcp::socket socket) {
  // At max_connections, a connection idle while waiting for a header is closed to make room. open_
  // keeps counting it until its session ends.
  if (open_ >= options_.max_connections && !close_longest_waiting()) {
    beast::error_code ec;
    socket.close(ec);  // every connection is busy with a request: this one waits its turn in the client
    return;
  }
  beast::error_code nodelay_ec;
  socket.set_option(tcp::no_delay(true), nodelay_ec);  // answers go out whole; no reason to wait for ACKs
  std::make_shared<Session>(*this, std::move(socket))->read();
}

// Entries whose session has already ended are skipped, and the first live one is closed; its
// pending header read then fails in on_header.
bool Server::close_longest_waiting() {
  while (!waiting_.empty()) {
    std::shared_ptr<Session> session = waiting_.front().lock();
    waiting_.pop_front();
    if (!session) continue;
    // Reset so that the failing read's stop_waiting does not erase the entry popped here a second
    // time.
    session->waiting_place.reset();
    session->close();
    return true;
  }
  return false;
}

// For example, with two heavy workers and a queue of 32, a new heavy request that finds 34 places
// taken is refused.
bool Server::heavy_full() const { return heavy_taken_ >= options_.heavy_workers + options_.heavy_queue; }

bool Server::take_heavy_place() {
  // Workers lower the count from their own threads, so the reservation is one atomic step.
  // Whichever request overshoots the limit gives its place back.
  if (heavy_taken_.fetch_add(1) < options_.heavy_workers + options_.heavy_queue) return true;
  --heavy_taken_;
  return false;
}

void Server::stop(int grace_ms) {
  // Set first, so answers written from now on turn keep-alive off and accept callbacks stop.
  stopping_ = true;
  // The acceptor and the timer are closed on the I/O thread that uses them.
  net::post(io_, [this] {
    beast::error_code ec;
    acceptor_.close(ec);
    accept_pause_.cancel();
  });
  // Sockets live on; they are closed at once, and their handlers get a moment to wind down.
  sockets_.drop_all();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(grace_ms);
  // Waits up to grace_ms, checking every 10 ms, until no request is in flight and no socket is
  // open.
  while ((in_flight_ > 0 || !sockets_.empty()) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Stopping io_ ends any read still pending; joining the pools waits for the handlers already
  // running.
  io_.stop();
  if (io_thread_.joinable()) io_thread_.join();
  workers_.join();
  heavy_workers_.join();
}

}  // namespace qm::http
