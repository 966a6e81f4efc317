#include "http/server.hpp"

#include <chrono>
#include <optional>
#include <thread>

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "http/url.hpp"
#include "log.hpp"

namespace qm::http {

namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

struct Server::Session : std::enable_shared_from_this<Session> {
  Session(Server& server, tcp::socket socket) : server(server), stream(std::move(socket)) {}

  Server& server;
  beast::tcp_stream stream;
  beast::flat_buffer buffer;
  std::optional<bhttp::request_parser<bhttp::string_body>> parser;
  bhttp::response<bhttp::string_body> response;

  void read() {
    parser.emplace();
    parser->header_limit(16 * 1024);
    // Beast checks Content-Length against the limit while reading the header; the real limit is known only after it.
    parser->body_limit(server.options_.upload_limit);
    stream.expires_after(std::chrono::seconds(120));
    bhttp::async_read_header(stream, buffer, *parser, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->on_header(ec);
    });
  }

  void on_header(beast::error_code ec) {
    if (ec == bhttp::error::body_limit) return too_large();
    if (ec) return close();
    const auto& h = parser->get();
    std::string target(h.target());
    std::string path = target.substr(0, target.find('?'));
    bool upload = server.is_upload_ && server.is_upload_(std::string(h.method_string()), path);
    std::uint64_t limit = upload ? server.options_.upload_limit : server.options_.body_limit;
    if (auto length = parser->content_length(); length && *length > limit) return too_large();
    parser->body_limit(limit);
    bhttp::async_read(stream, buffer, *parser, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->on_read(ec);
    });
  }

  void too_large() {
    ++server.in_flight_;
    Response r = error_response({413, "payload_too_large", "The request body is too large."});
    write(std::move(r), false, 11);
  }

  void on_read(beast::error_code ec) {
    if (ec == bhttp::error::body_limit) return too_large();
    if (ec) return close();
    auto& msg = parser->get();
    int version = msg.version();
    bool keep_alive = msg.keep_alive();

    Request req;
    req.method = std::string(msg.method_string());
    std::string target(msg.target());
    size_t q = target.find('?');
    auto path = url_decode(std::string_view(target).substr(0, q), false);
    if (q != std::string::npos) req.query = parse_query(std::string_view(target).substr(q + 1));
    for (const auto& field : msg) {
      std::string name(field.name_string());
      for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
      req.headers[name] = std::string(field.value());
    }
    req.body = std::move(msg.body());
    beast::error_code peer_ec;
    auto endpoint = stream.socket().remote_endpoint(peer_ec);
    if (!peer_ec) req.peer = endpoint.address().to_string();

    ++server.in_flight_;
    if (!path || path->empty() || path->front() != '/') {
      Response r = error_response({400, "bad_request", "The request path is not valid."});
      return write(std::move(r), keep_alive, version);
    }
    req.path = std::move(*path);
    net::post(server.workers_, [self = shared_from_this(), req = std::move(req), keep_alive, version]() mutable {
      Response r;
      try {
        r = self->server.handle_(req);
      } catch (const ApiError& e) {
        r = error_response(e);
      } catch (const std::exception& e) {
        log::error("request " + req.method + " " + req.path + " failed: " + e.what());
        r = error_response({500, "internal", "Internal server error."});
      }
      net::post(self->stream.get_executor(), [self, r = std::move(r), keep_alive, version]() mutable {
        self->write(std::move(r), keep_alive, version);
      });
    });
  }

  void write(Response r, bool keep_alive, int version) {
    response = {};
    response.version(version);
    response.result(static_cast<bhttp::status>(r.status));
    response.set(bhttp::field::server, "quillmate");
    if (!r.content_type.empty()) response.set(bhttp::field::content_type, r.content_type);
    for (auto& [name, value] : r.headers) response.set(name, value);
    response.body() = std::move(r.body);
    response.keep_alive(keep_alive && !server.stopping_);
    response.prepare_payload();
    stream.expires_after(std::chrono::seconds(120));
    bhttp::async_write(stream, response, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      --self->server.in_flight_;
      if (ec || !self->response.keep_alive()) return self->close();
      self->read();
    });
  }

  void close() {
    beast::error_code ec;
    stream.socket().shutdown(tcp::socket::shutdown_send, ec);
    stream.socket().close(ec);
  }
};

Server::Server(ServerOptions options, Handle handle)
    : options_(options), handle_(std::move(handle)), workers_(options.workers), acceptor_(io_) {}

Server::~Server() {
  if (io_thread_.joinable()) stop(0);
}

std::uint16_t Server::listen(const std::string& address, std::uint16_t port) {
  beast::error_code ec;
  tcp::endpoint endpoint(net::ip::make_address(address), port);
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
  return acceptor_.local_endpoint().port();
}

void Server::start() {
  accept();
  io_thread_ = std::thread([this] { io_.run(); });
}

void Server::accept() {
  acceptor_.async_accept(net::make_strand(io_), [this](beast::error_code ec, tcp::socket socket) {
    if (ec) {
      if (!stopping_) accept();
      return;
    }
    beast::error_code nodelay_ec;
    socket.set_option(tcp::no_delay(true), nodelay_ec);  // answers go out whole; no reason to wait for ACKs
    std::make_shared<Session>(*this, std::move(socket))->read();
    accept();
  });
}

void Server::stop(int grace_ms) {
  stopping_ = true;
  net::post(io_, [this] {
    beast::error_code ec;
    acceptor_.close(ec);
  });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(grace_ms);
  while (in_flight_ > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  io_.stop();
  if (io_thread_.joinable()) io_thread_.join();
  workers_.join();
}

}  // namespace qm::http
