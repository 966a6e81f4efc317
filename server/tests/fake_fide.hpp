#pragma once
// FIDE's download service on 127.0.0.1: every request gets the answer last set.
#include <mutex>
#include <string>
#include <thread>

namespace qm::test {

class FakeFide {
 public:
  FakeFide();
  ~FakeFide();
  int port() const { return port_; }
  void answer(int status, std::string body);

 private:
  void serve();

  int fd_ = -1, port_ = 0;
  std::mutex mutex_;
  int status_ = 503;
  std::string body_;
  std::thread thread_;
};

// A zip holding one file.
std::string zip_of(const std::string& name, const std::string& text);

}  // namespace qm::test
