/*
 * Accepts a single SMTP client on a loopback port the kernel chooses and records the conversation
 * on a background thread. serve replies to EHLO/HELO, DATA and QUIT, answers "250 ok" to anything
 * else, and stores each command line and the message body in lines_ under the mutex. conversation
 * waits for serve to finish, at most guard, before copying them. When no client came, the
 * destructor connects to itself so the blocking accept returns and the thread can be joined.
 */
#include "fake_smtp.hpp"

#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <cstring>

namespace qm::test {

namespace net = boost::asio;
using tcp = net::ip::tcp;

FakeSmtp::FakeSmtp() : acceptor_(io_, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0)) {
  port_ = acceptor_.local_endpoint().port();
  thread_ = std::thread([this] { serve(); });
}

FakeSmtp::~FakeSmtp() {
  // A client that never came: come in ourselves, so the waiting accept returns.
  if (!accepted_) {
    boost::system::error_code ec;
    tcp::socket wake(io_);
    wake.connect(acceptor_.local_endpoint(), ec);
  }
  if (thread_.joinable()) thread_.join();
}

std::vector<std::string> FakeSmtp::conversation(std::chrono::seconds guard) {
  // done_ gives out its future only once, so conversation may be called only once per FakeSmtp.
  done_.get_future().wait_for(guard);
  std::lock_guard lock(mutex_);
  return lines_;
}

void FakeSmtp::serve() {
  // Sets done_ on every way out of serve, so conversation stops waiting as soon as the session
  // ends or fails.
  struct Done {
    std::promise<void>& done;
    ~Done() { done.set_value(); }
  } done{done_};
  boost::system::error_code ec;
  tcp::socket socket = acceptor_.accept(ec);
  accepted_ = true;
  if (ec) return;
  net::streambuf in;
  auto say = [&](const std::string& line) { net::write(socket, net::buffer(line + "\r\n"), ec); };
  auto read_until = [&](const char* end) {
    const std::size_t n = net::read_until(socket, in, end, ec);
    if (ec) return std::string();
    std::string text(net::buffers_begin(in.data()), net::buffers_begin(in.data()) + n);
    in.consume(n);
    // Drops the terminator, so a message read with "\r\n.\r\n" is stored without it.
    return text.substr(0, text.size() - std::strlen(end));
  };
  auto keep = [&](std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
  };
  say("220 fake ESMTP");
  while (!ec) {
    const std::string line = read_until("\r\n");
    if (ec) return;
    keep(line);
    // The first four characters pick the reply, so "MAIL FROM:<a>" gets "250 ok".
    const std::string verb = line.substr(0, 4);
    if (verb == "EHLO" || verb == "HELO") say("250 fake");
    else if (verb == "DATA") {
      say("354 go on");
      keep(read_until("\r\n.\r\n"));
      say("250 queued");
    } else if (verb == "QUIT") {
      say("221 bye");
      return;
    } else say("250 ok");
  }
}

}  // namespace qm::test
