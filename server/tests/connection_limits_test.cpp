// What a flood of connections, a body that never comes and a pile of heavy requests do to the
// real server: the short calls keep answering.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "api_checks.hpp"

namespace qm::test {
namespace {

using namespace std::chrono_literals;

constexpr int MaxConnections = 20;
constexpr int HeavyWorkers = 1, HeavyQueue = 1;

// A raw connection, for requests cut short or left waiting.
class Socket {
 public:
  explicit Socket(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("cannot connect to port " + std::to_string(port));
  }
  ~Socket() { ::close(fd_); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  void send(const std::string& text) const {
    if (::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) != ssize_t(text.size())) throw std::runtime_error("cannot send");
  }
  int fd() const { return fd_; }
  bool readable_within(std::chrono::milliseconds wait) const {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, int(wait.count())) == 1;
  }
  // Everything the server sends until it closes; nothing when it has not begun to answer by `deadline`.
  std::optional<std::string> answer(std::chrono::milliseconds deadline) const {
    std::string text;
    char piece[4096];
    while (readable_within(deadline)) {
      const ssize_t n = ::recv(fd_, piece, sizeof piece, 0);
      if (n <= 0) return text;
      text.append(piece, std::size_t(n));
    }
    return std::nullopt;
  }

 private:
  int fd_;
};

int status_of(const std::string& answer) { return answer.size() > 12 ? std::stoi(answer.substr(9, 3)) : 0; }

class ConnectionLimits : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<ServerProcess>(LocalServer{.env = {"QM_MAX_CONNECTIONS=" + std::to_string(MaxConnections),
                                                                   "QM_HEAVY_WORKERS=" + std::to_string(HeavyWorkers),
                                                                   "QM_HEAVY_QUEUE=" + std::to_string(HeavyQueue)}});
  }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override { ASSERT_TRUE(server_) << "the shared server did not start"; }

  static int port() { return server_->port(); }
  static std::string host() { return "Host: 127.0.0.1:" + std::to_string(port()) + "\r\n"; }
  static std::string request(const std::string& method, const std::string& target, const std::string& extra, const std::string& body = "") {
    return method + " " + target + " HTTP/1.1\r\n" + host() + "Connection: close\r\n" + extra +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }
  // Short calls answer at once even when everything else is held up.
  static void expect_short_calls_answer(const std::string& token = "") {
    Socket health(port());
    health.send(request("GET", "/api/health", ""));
    const auto answer = health.answer(1000ms);
    ASSERT_TRUE(answer) << "/api/health did not answer within a second";
    EXPECT_EQ(status_of(*answer), 200) << *answer;
    if (token.empty()) return;
    Socket me(port());
    me.send(request("GET", "/api/auth/me", "Authorization: Bearer " + token + "\r\n"));
    const auto me_answer = me.answer(1000ms);
    ASSERT_TRUE(me_answer) << "/api/auth/me did not answer within a second";
    EXPECT_EQ(status_of(*me_answer), 200) << *me_answer;
  }
  static inline std::unique_ptr<ServerProcess> server_;
};

TEST_F(ConnectionLimits, AFloodOfHalfSentHeadersLeavesRoomForRealRequests) {
  std::vector<std::unique_ptr<Socket>> flood;
  for (int i = 0; i < 3 * MaxConnections; ++i) {
    flood.push_back(std::make_unique<Socket>(port()));
    flood.back()->send("GET /api/health HTTP/1.1\r\n" + host());
  }
  expect_short_calls_answer();
  // The connection left waiting longest made room: the server closed it.
  EXPECT_EQ(flood.front()->answer(5000ms), "");
}

TEST_F(ConnectionLimits, AnUploadWithoutABodyIsRefusedAtOnce) {
  for (const std::string& length : {"Content-Length: 0\r\n", ""}) {
    Socket upload(port());
    upload.send("POST /api/collections/1/import HTTP/1.1\r\n" + host() + "Connection: close\r\n" + length + "\r\n");
    const auto answer = upload.answer(5000ms);
    ASSERT_TRUE(answer) << "no answer to an upload with '" << length << "'";
    EXPECT_EQ(status_of(*answer), 400) << *answer;
    EXPECT_NE(answer->find(R"("code":"bad_request")"), std::string::npos) << *answer;
  }
  expect_short_calls_answer();
}

// Exports held up by a lock on the games: past the heavy workers and their queue, the next are told
// to come back (an upload before sending its body), while the short calls answer.
TEST_F(ConnectionLimits, HeavyRequestsPastTheQueueAreToldToComeBackLater) {
  const Person owner = register_person(*server_, "exporter");
  const std::string collection = ok(api_call(*server_, "POST", "/collections", owner.token, {{"name", "Held"}, {"uses", Json::array()}}), 201)["id"];

  db::Connection lock(local_conninfo(server_->data_dir()));
  lock.exec("BEGIN");
  lock.exec("LOCK TABLE games IN ACCESS EXCLUSIVE MODE");

  constexpr int Exports = HeavyWorkers + HeavyQueue + 3;
  std::vector<std::unique_ptr<Socket>> exports;
  for (int i = 0; i < Exports; ++i) {
    exports.push_back(std::make_unique<Socket>(port()));
    exports.back()->send(request("POST", "/api/collections/" + collection + "/pgn",
                                 "Authorization: Bearer " + owner.token + "\r\nContent-Type: application/json\r\n", "{}"));
  }
  // Which ones get a place depends on arrival; how many does not.
  constexpr int Places = HeavyWorkers + HeavyQueue;
  std::vector<Socket*> waiting;
  for (auto& socket : exports) waiting.push_back(socket.get());
  int refused = 0;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (refused < Exports - Places && std::chrono::steady_clock::now() < deadline) {
    std::vector<pollfd> ready;
    for (Socket* socket : waiting) ready.push_back({socket->fd(), POLLIN, 0});
    if (::poll(ready.data(), ready.size(), 1000) <= 0) continue;
    for (std::size_t i = ready.size(); i-- > 0;) {
      if (!ready[i].revents) continue;
      const std::string answer = waiting[i]->answer(5000ms).value_or("");
      EXPECT_EQ(status_of(answer), 503) << answer;
      EXPECT_NE(answer.find("Retry-After: "), std::string::npos) << answer;
      EXPECT_NE(answer.find(R"("code":"busy")"), std::string::npos) << answer;
      waiting.erase(waiting.begin() + std::ptrdiff_t(i));
      ++refused;
    }
  }
  EXPECT_EQ(refused, Exports - Places);
  EXPECT_EQ(waiting.size(), std::size_t(Places));
  // An upload is told before it sends a body that would only be thrown away.
  Socket upload(port());
  upload.send("POST /api/collections/" + collection + "/import HTTP/1.1\r\n" + host() + "Authorization: Bearer " + owner.token +
              "\r\nContent-Type: multipart/form-data; boundary=x\r\nContent-Length: 1000000\r\n\r\n");
  const auto upload_answer = upload.answer(5000ms);
  ASSERT_TRUE(upload_answer) << "the upload was not refused before its body";
  EXPECT_EQ(status_of(*upload_answer), 503) << *upload_answer;
  expect_short_calls_answer(owner.token);

  lock.exec("COMMIT");
  for (Socket* socket : waiting) {
    const std::string answer = socket->answer(30000ms).value_or("");
    EXPECT_EQ(status_of(answer), 200) << answer;
  }
}

}  // namespace
}  // namespace qm::test
