/*
 * Sends one HTTP/1.1 request over a new loopback connection and blocks until the response has been
 * parsed. Connecting, writing and reading each go through run. run sets the stream's expiry and
 * drives a private io_context until that one operation ends, so a stalled server shows up as a
 * timeout error instead of a hang. A failed connect or read throws. A failed write is only kept,
 * and is reported along with a later read failure.
 */
#include "http_client.hpp"

#include <cctype>
#include <chrono>
#include <stdexcept>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace qm::test {

namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
namespace net = boost::asio;

namespace {

// Only a hung server takes this long; the tests would otherwise wait forever.
constexpr auto IoTimeout = std::chrono::seconds(60);

// Runs one asynchronous operation to completion, so tcp_stream's timeout applies to it.
template <class Start>
beast::error_code run(net::io_context& io, beast::tcp_stream& stream, Start start) {
  beast::error_code result;
  // The expiry covers only the next operation, so it is set again before each step and every step
  // gets the full 60 seconds.
  stream.expires_after(IoTimeout);
  start([&result](beast::error_code ec, auto&&...) { result = ec; });
  // After the previous step the io_context is left stopped. Without restart, run would return at
  // once and the operation would never be driven.
  io.restart();
  io.run();
  return result;
}

}  // namespace

HttpResponse HttpClient::request(const std::string& method, const std::string& target, const std::string& body,
                                 const std::map<std::string, std::string>& headers) const {
  net::io_context io;
  beast::tcp_stream stream(io);
  net::ip::tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_));
  if (auto ec = run(io, stream, [&](auto done) { stream.async_connect(endpoint, done); }))
    throw std::runtime_error("cannot connect to port " + std::to_string(port_) + ": " + ec.message());

  bhttp::request<bhttp::string_body> req;
  req.method_string(method);
  req.target(target);
  req.version(11);
  req.set(bhttp::field::host, "127.0.0.1:" + std::to_string(port_));
  // This default is set before the caller's headers, and set replaces a field, so a Content-Type
  // in `headers` wins.
  if (!body.empty()) req.set(bhttp::field::content_type, "application/json");
  for (const auto& [name, value] : headers) req.set(name, value);
  req.body() = body;
  // With keep-alive off, the server closes the connection after its answer. Each call is one
  // connection, and the read below can end at the close.
  req.keep_alive(false);
  req.prepare_payload();

  // A server may answer before it has read the whole body (413) and close; its answer is still there to read.
  beast::error_code write_ec = run(io, stream, [&](auto done) { bhttp::async_write(stream, req, done); });

  beast::flat_buffer buffer;
  bhttp::response_parser<bhttp::string_body> parser;
  // Removes the parser's default limit on body size, so large responses such as a whole
  // collection's PGN export are read in full.
  parser.body_limit(boost::none);
  if (auto ec = run(io, stream, [&](auto done) { bhttp::async_read(stream, buffer, parser, done); }))
    throw std::runtime_error(method + " " + target + ": no answer (" + ec.message() +
                             (write_ec ? ", after sending failed: " + write_ec.message() : "") + ")");

  HttpResponse out;
  const auto& res = parser.get();
  out.status = int(res.result_int());
  for (const auto& field : res) {
    std::string name(field.name_string());
    // Lower-cased so lookups do not depend on the server's casing. If a header name repeats, the
    // last value wins in the map.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    out.headers[name] = std::string(field.value());
  }
  out.body = res.body();
  return out;
}

}  // namespace qm::test
