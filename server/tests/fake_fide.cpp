/*
 * Runs a one-thread HTTP server on a loopback port the kernel chooses. The constructor binds and
 * starts serve, serve answers each connection in turn, and the destructor's shutdown ends the
 * accept loop. The status and body are read under the mutex, so answer may be called from the test
 * thread while serve runs; a request before any answer gets 503 with an empty body. zip_of builds
 * a one-entry zip in a temporary directory and returns its bytes.
 */
#include "fake_fide.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "temp_dir.hpp"

namespace qm::test {

FakeFide::FakeFide() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // addr's port is 0, so bind lets the kernel choose. getsockname then reads the chosen port back
  // into addr.
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("the fake FIDE service cannot listen");
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { serve(); });
}

FakeFide::~FakeFide() {
  ::shutdown(fd_, SHUT_RDWR);  // wakes the accept
  // Joined before close, so serve never calls accept on a closed descriptor.
  thread_.join();
  ::close(fd_);
}

void FakeFide::answer(int status, std::string body) {
  std::lock_guard lock(mutex_);
  status_ = status;
  body_ = std::move(body);
}

void FakeFide::serve() {
  for (;;) {
    const int c = ::accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    std::string request;
    char buf[4096];
    // Reads only up to the blank line that ends the headers; any request body is ignored, and a
    // client that stops sending early still gets the reply.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::read(c, buf, sizeof buf);
      if (n <= 0) break;
      request.append(buf, std::size_t(n));
    }
    std::string reply;
    {
      std::lock_guard lock(mutex_);
      // An exact Content-Length plus Connection: close tells the client where the body ends.
      reply = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
    }
    for (std::size_t at = 0; at < reply.size();) {
      const ssize_t n = ::write(c, reply.data() + at, reply.size() - at);
      if (n <= 0) break;
      at += std::size_t(n);
    }
    ::close(c);
  }
}

std::string zip_of(const std::string& name, const std::string& text) {
  TempDir dir;
  const std::string path = (dir.path() / "list.zip").string();
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  // Flag 0 tells libzip not to free text's buffer, which must stay valid until zip_close writes
  // the archive.
  zip_source_t* source = archive ? zip_source_buffer(archive, text.data(), text.size(), 0) : nullptr;
  if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0 || zip_close(archive) != 0)
    throw std::runtime_error("cannot write the test zip");
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qm::test
