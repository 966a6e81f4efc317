#pragma once
// The server's side of an upgraded connection, and the list the server closes at shutdown.
#include <list>
#include <memory>
#include <mutex>

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>

#include "http/web_socket.hpp"

namespace qm::http {

class SocketSession;

class OpenSockets {
 public:
  void add(const std::shared_ptr<SocketSession>& s);
  // Drops the TCP connections at once: their handlers hear `closed` on their strands.
  void drop_all();
  bool empty();

 private:
  friend class SocketSession;
  std::mutex mutex_;
  std::list<std::weak_ptr<SocketSession>> open_;
};

// Completes the handshake for `upgrade`, then serves frames through the route's handler.
void start_web_socket(boost::beast::tcp_stream stream, boost::beast::http::request<boost::beast::http::empty_body> upgrade, Request head,
                      const SocketRoute& route, OpenSockets& open);

}  // namespace qm::http
