#pragma once
// A mail server on 127.0.0.1 that takes one message and keeps the conversation's commands and data.
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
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
  // Once the client has quit (or `guard` has passed, so a client that never comes fails the test
  // instead of hanging it): each command line it sent, and the message as one entry.
  std::vector<std::string> conversation(std::chrono::seconds guard = std::chrono::seconds(60));

 private:
  void serve();

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  int port_ = 0;
  std::atomic<bool> accepted_{false};
  std::mutex mutex_;
  std::vector<std::string> lines_;
  std::promise<void> done_;
  std::thread thread_;
};

}  // namespace qm::test
