/*
 * Serves one upgraded connection per SocketSession. start completes the handshake, asks the route
 * for a handler, then loops reading frames into it. send and close post onto the stream's
 * executor, so the outgoing queue, closing_ and the write chain are handled there. Writes go out
 * one at a time from the queue, and a requested close waits until the queue drains. OpenSockets
 * keeps a weak list of live sessions, each session erasing its own entry on destruction, so that
 * shutdown can reach every connection still open.
 */
#include "http/web_socket_session.hpp"

#include <atomic>
#include <chrono>
#include <deque>
#include <vector>

#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

namespace qm::http {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
namespace net = boost::asio;

namespace {
// Larger frames than this are read whole only to be refused by their size with the socket's own
// close code; beyond it the library refuses them itself.
constexpr std::size_t ReadLimit = 1 << 20;
}  // namespace

class SocketSession : public WebSocket, public std::enable_shared_from_this<SocketSession> {
 public:
  SocketSession(beast::tcp_stream stream, Request head, SocketRoute route, OpenSockets& open)
      : ws_(std::move(stream)), head_(std::move(head)), route_(std::move(route)), open_(open) {}

  // start_web_socket adds the session to the list before starting it, so place_ is set by the time
  // the last reference goes.
  ~SocketSession() override {
    std::lock_guard lock(open_.mutex_);
    open_.open_.erase(place_);
  }

  void start(beast::http::request<beast::http::empty_body> upgrade) {
    beast::get_lowest_layer(ws_).expires_never();  // the socket's own timeouts take over
    // Pings find peers that vanished without closing.
    ws_.set_option(websocket::stream_base::timeout{std::chrono::seconds(10), std::chrono::seconds(30), true});
    ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& r) { r.set(beast::http::field::server, "quillmate"); }));
    ws_.read_message_max(ReadLimit);
    ws_.async_accept(upgrade, [self = shared_from_this()](beast::error_code ec) {
      // A failed handshake stops here: no handler is made, and the session goes when this
      // completion releases its reference.
      if (ec) return;
      // The handler gets the session itself as its WebSocket; the route is released once used, and
      // with it whatever it captured.
      self->handler_ = self->route_(self->head_, self);
      self->route_ = nullptr;
      self->read();
    });
  }

  void send(std::string frame) override {
    // Counted at once on the caller's thread, so backlog() includes frames still waiting in the
    // post queue, not only those in out_.
    ++backlog_;
    net::post(ws_.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
      // Once closing, frames are dropped and their count is undone.
      if (self->closing_) return void(--self->backlog_);
      self->out_.push_back(std::move(frame));
      // Only a frame entering an empty queue starts a write; later ones ride write_next's chain,
      // so at most one write is in flight.
      if (self->out_.size() == 1) self->write_next();
    });
  }

  void close(unsigned short code, std::string reason) override {
    net::post(ws_.get_executor(), [self = shared_from_this(), code, reason = std::move(reason)]() mutable {
      if (self->closing_) return;
      self->closing_ = true;
      self->close_reason_ = websocket::close_reason(static_cast<websocket::close_code>(code), reason);
      // With frames still queued, write_next sends the close after the last one.
      if (self->out_.empty()) self->send_close();
    });
  }

  std::size_t backlog() const override { return backlog_; }
  net::any_io_executor executor() override { return ws_.get_executor(); }

  // Closing the raw socket fails the pending read, whose completion runs end and the handler's
  // closed on the strand.
  void drop() {
    net::post(ws_.get_executor(), [self = shared_from_this()] {
      beast::error_code ec;
      beast::get_lowest_layer(self->ws_).socket().close(ec);
    });
  }

  std::list<std::weak_ptr<SocketSession>>::iterator place_;

 private:
  void read() {
    ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->end();
      std::string frame = beast::buffers_to_string(self->in_.data());
      self->in_.consume(self->in_.size());
      // Frames that arrive after a close was requested are still read but not handed on.
      if (self->handler_ && !self->closing_) self->handler_->received(std::move(frame));
      self->read();
    });
  }

  void write_next() {
    ws_.text(true);
    ws_.async_write(net::buffer(out_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->out_.pop_front();
      --self->backlog_;
      if (ec) {
        // A failed write discards the rest of the queue and subtracts it, so backlog_ still
        // matches what is pending.
        self->backlog_ -= self->out_.size();
        self->out_.clear();
        return;  // the read fails too and ends the session
      }
      if (!self->out_.empty()) return self->write_next();
      if (self->closing_) self->send_close();
    });
  }

  void send_close() {
    ws_.async_close(close_reason_, [self = shared_from_this()](beast::error_code) {});
  }

  void end() {
    closing_ = true;
    if (!handler_) return;
    // Moving the handler out leaves handler_ empty, so closed is heard at most once.
    auto handler = std::move(handler_);
    handler->closed();
  }

  websocket::stream<beast::tcp_stream> ws_;
  Request head_;
  SocketRoute route_;
  OpenSockets& open_;
  std::shared_ptr<SocketHandler> handler_;
  beast::flat_buffer in_;
  std::deque<std::string> out_;
  std::atomic<std::size_t> backlog_{0};
  bool closing_ = false;
  websocket::close_reason close_reason_;
};

void OpenSockets::add(const std::shared_ptr<SocketSession>& s) {
  std::lock_guard lock(mutex_);
  // Keeping the iterator in the session lets its destructor erase its own entry without a search.
  s->place_ = open_.insert(open_.end(), s);
}

void OpenSockets::drop_all() {
  std::vector<std::shared_ptr<SocketSession>> sessions;
  {
    std::lock_guard lock(mutex_);
    // An entry whose session is already being destroyed fails to lock and is skipped.
    for (auto& weak : open_)
      if (auto s = weak.lock()) sessions.push_back(std::move(s));
  }
  // Released outside the lock: the last reference's destructor takes it.
  for (auto& s : sessions) s->drop();
}

bool OpenSockets::empty() {
  std::lock_guard lock(mutex_);
  return open_.empty();
}

void start_web_socket(beast::tcp_stream stream, beast::http::request<beast::http::empty_body> upgrade, Request head, const SocketRoute& route,
                      OpenSockets& open) {
  auto session = std::make_shared<SocketSession>(std::move(stream), std::move(head), route, open);
  open.add(session);
  session->start(std::move(upgrade));
}

}  // namespace qm::http
