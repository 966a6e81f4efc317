#pragma once
// A mail server on 127.0.0.1 that takes one message and keeps the conversation's commands and data.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace qm::test {

class FakeSmtp {
 public:
  FakeSmtp();
  ~FakeSmtp();
  int port() const { return port_; }
  // Waits for the client to quit, then answers what it sent: each command line, then the message as one entry.
  std::vector<std::string> conversation();

 private:
  void serve();

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  int port_ = 0;
  std::atomic<bool> accepted_{false};
  std::vector<std::string> lines_;
  std::thread thread_;
};

}  // namespace qm::test
