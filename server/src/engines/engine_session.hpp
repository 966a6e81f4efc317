#pragma once
// One engine behind one socket. The client's lines are checked before they reach the engine,
// the engine's output is read without pause and only its UCI answers go back, and every way the
// session can end leaves no program running.
#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>

#include "engines/engine_process.hpp"
#include "engines/uci_lines.hpp"
#include "http/message.hpp"
#include "http/web_socket.hpp"

namespace qm::engines {

class EngineHub;
struct ServerEngine;

// Close codes the client knows.
enum CloseCode : unsigned short { Refused = 4401, NotFound = 4404, Busy = 4429, Failed = 4500, ProviderAway = 4503 };

class EngineSession : public http::SocketHandler, public std::enable_shared_from_this<EngineSession> {
 public:
  EngineSession(EngineHub& hub, std::shared_ptr<http::WebSocket> socket);
  ~EngineSession() override;

  // Checks the caller and the engine, then starts it; the socket is closed with the reason when
  // one fails.
  void begin(const http::Request& head);
  void received(std::string frame) override;
  void closed() override;

 private:
  enum class Phase { Starting, Handshake, Ready, Ended };

  void started(const ServerEngine& engine, EngineProcess process, std::int64_t user);
  void read_engine();
  void engine_gone(int waited_ms);
  void engine_line(std::string_view line);
  void handshake_line(std::string_view line, OutputKind kind);
  void ready();
  void client_line(const std::string& frame);
  void to_engine(const std::string& line);
  void write_next();
  void expect(std::chrono::seconds within, std::string what);
  void fail(std::string reason);
  void finish(unsigned short code, std::string reason);
  void stop_engine();
  // Reaps the program and gives its place back.
  void engine_ended();

  EngineHub& hub_;
  std::shared_ptr<http::WebSocket> socket_;
  Phase phase_ = Phase::Starting;
  std::string name_;
  int threads_ = 1;
  int hash_mb_ = 16;
  bool own_machine_ = false;
  std::vector<std::pair<std::string, std::string>> values_;
  std::vector<UciOption> options_;
  std::vector<std::string> announce_;  // the answer to the client's "uci"
  std::optional<std::int64_t> user_;
  EngineProcess process_;
  std::optional<boost::asio::posix::stream_descriptor> to_;
  std::optional<boost::asio::posix::stream_descriptor> from_;
  std::deque<std::string> writes_;
  std::array<char, 65536> read_buffer_;
  LineSplitter splitter_;
  boost::asio::steady_timer deadline_;   // an answer the engine owes
  boost::asio::steady_timer search_cap_;
  boost::asio::steady_timer grace_;
  bool searching_ = false;
  bool stop_sent_ = false;
  bool drop_next_go_ = false;
  int ready_owed_ = 0;
  std::deque<std::string> waiting_;  // client lines held until the running search ends
  std::chrono::steady_clock::time_point window_start_;
  int window_lines_ = 0;
  std::chrono::seconds search_limit_{0};
};

}  // namespace qm::engines
