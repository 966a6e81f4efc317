#pragma once
// WebSocket connections: one text frame in, one text frame out, each on its connection's strand.
// A route hands back the handler that serves one connection.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <boost/asio/any_io_executor.hpp>

#include "http/message.hpp"

namespace qm::http {

class WebSocket {
 public:
  virtual ~WebSocket() = default;
  // Both may be called from any thread; frames go out in order.
  virtual void send(std::string frame) = 0;
  virtual void close(unsigned short code, std::string reason) = 0;
  // Frames waiting to be written: a slow reader shows here first.
  virtual std::size_t backlog() const = 0;
  // The connection's strand: handlers run on it, and their own timers and pipes may share it.
  virtual boost::asio::any_io_executor executor() = 0;
};

class SocketHandler {
 public:
  virtual ~SocketHandler() = default;
  virtual void received(std::string frame) = 0;
  // The connection ended, from either side; called once, and nothing after it.
  virtual void closed() = 0;
};

// Called once the handshake is done, with the upgrade request's head (query parsed).
using SocketRoute = std::function<std::shared_ptr<SocketHandler>(const Request& head, std::shared_ptr<WebSocket> socket)>;

// Largest frame a client may send.
constexpr std::size_t SocketFrameLimit = 4096;

}  // namespace qm::http
