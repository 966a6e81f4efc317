/*
 * Runs one engine program for one WebSocket client and relays UCI lines both ways. begin checks
 * the token and engine, and spawns the program, on the hub's blocking thread; started then
 * continues on the socket's executor, where all later state changes happen. The session goes from
 * the handshake (uci, options, isready) to Ready. It holds client lines while the engine is not
 * ready or is searching, and guards each expected answer with the deadline timer. finish or closed
 * end it once; stop_engine asks the program to quit, and engine_ended kills and reaps it and gives
 * the place back.
 */
#include "engines/engine_session.hpp"

#include <unistd.h>

#include <algorithm>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include "auth/session.hpp"
#include "engines/engine_hub.hpp"
#include "http/text.hpp"

namespace qm::engines {

namespace net = boost::asio;
using namespace std::chrono_literals;

namespace {

constexpr auto AnswerTime = 10s;      // for "uciok" and "readyok"
constexpr auto StopAnswerTime = 5s;   // for "bestmove" after "stop"
constexpr auto QuitTime = 1s;         // before a program that was told to quit is killed
// Counted over one-second windows in received.
constexpr int LinesPerSecond = 400;   // far above any board's stepping, far below a flood
// The most client lines waiting_ may hold; one more fails the session.
constexpr std::size_t HeldLines = 256;
constexpr std::size_t SocketBacklog = 256;  // past this, a slow reader misses "info" lines

// Address space an engine may map: its hash, the network and code, and room for each thread.
std::uint64_t memory_limit(const ServerEngine& e) {
  // Mebibytes shifted into bytes: Hash 256 with 1 thread gives 256 + 1024 + 128 = 1408 MiB.
  return (std::uint64_t(e.hash_mb) + 1024 + 128 * std::uint64_t(e.threads)) << 20;
}

}  // namespace

// All three timers run on the socket's executor, the same one as the session's other handlers.
EngineSession::EngineSession(EngineHub& hub, std::shared_ptr<http::WebSocket> socket)
    : hub_(hub),
      socket_(std::move(socket)),
      deadline_(socket_->executor()),
      search_cap_(socket_->executor()),
      grace_(socket_->executor()),
      search_limit_(hub.caps.search_limit) {}

EngineSession::~EngineSession() {
  // Kills only when no other path has claimed the pid; a pid of -1 means no program was started.
  if (process_.pid >= 0 && hub_.claim_end(process_.pid)) kill_engine(process_.pid);
  // user_ is set only in started and cleared by engine_ended, so the place is given back once.
  if (user_) hub_.give_back_place(*user_);
}

void EngineSession::begin(const http::Request& head) {
  const auto token = head.query.find("token");
  const auto engine = head.query.find("engine");
  std::string token_text = token == head.query.end() ? "" : token->second;
  std::string engine_id = engine == head.query.end() ? "" : engine->second;
  // Authentication, lookup and spawning block, so they run on the hub's blocking thread, and each
  // outcome is posted back to the socket's executor; the captured pointer keeps the session alive
  // meanwhile.
  net::post(hub_.blocking, [self = shared_from_this(), token_text = std::move(token_text), engine_id = std::move(engine_id)] {
    auto on_strand = [&self](auto work) { net::post(self->socket_->executor(), std::move(work)); };
    std::int64_t user = 0;
    try {
      http::Request signed_in;
      // The query token is checked as a bearer header through the same authenticate call that HTTP
      // requests use.
      signed_in.headers["authorization"] = "Bearer " + token_text;
      self->hub_.app.db.read([&](db::Connection& c) { user = auth::authenticate(self->hub_.app, c, signed_in).id; });
    } catch (const http::ApiError&) {
      // An ApiError means the token was refused; any other exception means the check itself
      // failed.
      return on_strand([self] { self->finish(Refused, "The session is not valid for the engine."); });
    } catch (const std::exception&) {
      return on_strand([self] { self->finish(Failed, "The engine service cannot check the session now."); });
    }
    std::optional<ServerEngine> found;
    try {
      found = self->hub_.resolve(user, engine_id);
    } catch (const std::exception&) {
      return on_strand([self] { self->finish(Failed, "The engine service cannot look the engine up now."); });
    }
    if (!found) return on_strand([self] { self->finish(NotFound, "No such engine on this server."); });
    // From here the place is held: a spawn failure below gives it back, and otherwise engine_ended
    // or the destructor does.
    if (!self->hub_.take_place(user)) return on_strand([self] { self->finish(Busy, "The engines are busy."); });
    EngineProcess process;
    try {
      // Checked first, so a missing program fails with a message that names the engine rather than
      // with a child that exits with 127.
      if (access(found->path.c_str(), X_OK) != 0) throw std::runtime_error("The engine " + found->id + " is not installed.");
      process = spawn_engine(found->path, memory_limit(*found));
    } catch (const std::exception& e) {
      self->hub_.give_back_place(user);
      return on_strand([self, why = std::string(e.what())] { self->fail(why); });
    }
    // Registered before the hand-off to the strand, so stop_all kills the program even if started
    // never runs.
    self->hub_.started(process.pid);
    on_strand([self, engine = std::move(*found), process, user] { self->started(engine, process, user); });
  });
}

void EngineSession::started(const ServerEngine& engine, EngineProcess process, std::int64_t user) {
  process_ = process;
  user_ = user;
  // The descriptors are wrapped even when the session has already ended, so stop_engine can write
  // quit and engine_ended can close them.
  to_.emplace(socket_->executor(), process.to_engine);
  from_.emplace(socket_->executor(), process.from_engine);
  if (phase_ == Phase::Ended) return stop_engine();  // the client left while it started
  name_ = engine.id;
  threads_ = engine.threads;
  hash_mb_ = engine.hash_mb;
  own_machine_ = engine.own_machine;
  values_ = engine.values;
  phase_ = Phase::Handshake;
  read_engine();
  // The handshake: "uci" must be answered within AnswerTime, and handshake_line collects the lines
  // that come before "uciok".
  to_engine("uci");
  expect(AnswerTime, "to \"uci\"");
}

void EngineSession::read_engine() {
  from_->async_read_some(net::buffer(read_buffer_), [self = shared_from_this()](boost::system::error_code ec, std::size_t n) {
    if (ec) {
      // from_ was reset by engine_ended or engine_gone, so the error only reports the closed
      // descriptor.
      if (!self->from_) return;
      // After quit was asked, end of output means the program left, so cleanup runs now instead of
      // after the grace.
      if (self->phase_ == Phase::Ended) return self->engine_ended();
      return self->engine_gone(0);
    }
    // The splitter turns chunks into whole lines; a line's handling may end the session and reset
    // from_, hence the check before reading again.
    self->splitter_.feed(std::string_view(self->read_buffer_.data(), n), [&](std::string_view line) { self->engine_line(line); });
    if (self->from_) self->read_engine();
  });
}

// The output closed by itself: the program is ending. Its exit status names the failure, so it
// gets a moment to become one before it is killed.
void EngineSession::engine_gone(int waited_ms) {
  // The status stays empty while the child runs; it is polled every 20 ms, up to 25 waits or about
  // 500 ms, for an exit status to report.
  std::string how = reap_if_ended(process_.pid);
  if (how.empty() && waited_ms < 500) {
    grace_.expires_after(std::chrono::milliseconds(20));
    grace_.async_wait([self = shared_from_this(), waited_ms](boost::system::error_code ec) {
      if (!ec && self->phase_ != Phase::Ended) self->engine_gone(waited_ms + 20);
    });
    return;
  }
  // A child already reaped needs no kill, but its pid is still claimed so no other path kills it.
  if (hub_.claim_end(process_.pid) && how.empty()) kill_engine(process_.pid);
  from_.reset();
  fail("The engine " + name_ + " stopped" + (how.empty() ? "" : ": it " + how) + ".");
}

void EngineSession::engine_line(std::string_view line) {
  const OutputKind kind = classify_output(line);
  // Before Ready only the handshake sees lines; after Ended nothing is relayed.
  if (phase_ == Phase::Handshake) return handshake_line(line, kind);
  if (phase_ != Phase::Ready) return;
  switch (kind) {
    case OutputKind::Info:
      // Info lines past the backlog are dropped, not queued, so a slow client cannot make memory
      // grow.
      if (socket_->backlog() < SocketBacklog) socket_->send(std::string(line));
      return;
    case OutputKind::BestMove: {
      searching_ = false;
      stop_sent_ = false;
      search_cap_.cancel();
      // deadline_ also guards owed isready answers, so it stays while one is owed.
      if (ready_owed_ == 0) deadline_.cancel();
      socket_->send(std::string(line));
      // Lines held for this search's end go on in order, until one starts the next search.
      while (!searching_ && !waiting_.empty() && phase_ == Phase::Ready) {
        std::string next = std::move(waiting_.front());
        waiting_.pop_front();
        client_line(next);
      }
      return;
    }
    case OutputKind::ReadyOk:
      // Cancelled only when the last owed answer arrives and no stop is waiting for its bestmove.
      if (ready_owed_ > 0 && --ready_owed_ == 0 && !stop_sent_) deadline_.cancel();
      socket_->send("readyok");
      return;
    default:
      return;  // the handshake's lines were answered from the handshake
  }
}

void EngineSession::handshake_line(std::string_view line, OutputKind kind) {
  if (kind == OutputKind::IdName) {
    // Drops the 8 characters of "id name "; the engine's own name then appears in later failure
    // messages.
    name_ = std::string(line.substr(8));
    announce_.push_back(std::string(line));
  } else if (kind == OutputKind::Option) {
    auto option = parse_option_line(line);
    if (!option) return;
    // Path options are never announced, and options that resource_option picks are announced only
    // for the user's own engines; options_ keeps them all to check client lines.
    if (!path_option(*option) && (own_machine_ || !resource_option(*option))) announce_.push_back(std::string(line));
    options_.push_back(std::move(*option));
  } else if (kind == OutputKind::UciOk) {
    if (own_machine_) {
      // The user's stored settings, each still one the engine takes.
      for (const auto& [name, value] : values_) {
        const auto option = std::find_if(options_.begin(), options_.end(), [&](const UciOption& o) { return o.name == name; });
        std::string error;
        if (option == options_.end() || path_option(*option)) continue;
        // Each stored value is checked against the option the engine announced this time; unknown,
        // path or invalid values are skipped.
        if (const auto checked = checked_option_value(*option, value, error)) to_engine("setoption name " + name + " value " + *checked);
      }
    } else {
      // The server's own settings, where the engine has them.
      for (const UciOption& o : options_) {
        if (o.type != "spin") continue;
        // Clamped into the engine's announced range: 8 threads for an engine whose maximum is 4
        // sends 4.
        if (o.name == "Threads") to_engine("setoption name Threads value " + std::to_string(std::clamp<long long>(threads_, o.min, o.max)));
        if (o.name == "Hash") to_engine("setoption name Hash value " + std::to_string(std::clamp<long long>(hash_mb_, o.min, o.max)));
      }
    }
    to_engine("isready");
    // This replaces the wait for "uciok" with a wait for "readyok".
    expect(AnswerTime, "to \"isready\"");
  } else if (kind == OutputKind::ReadyOk) {
    ready();
  }
}

void EngineSession::ready() {
  phase_ = Phase::Ready;
  // Ends the isready wait, then runs the lines the client sent during the handshake, until one of
  // them starts a search.
  deadline_.cancel();
  while (!searching_ && !waiting_.empty() && phase_ == Phase::Ready) {
    std::string next = std::move(waiting_.front());
    waiting_.pop_front();
    client_line(next);
  }
}

void EngineSession::received(std::string frame) {
  if (phase_ == Phase::Ended) return;
  if (frame.size() > http::SocketFrameLimit) return fail("A line is longer than 4 KB.");
  const auto now = std::chrono::steady_clock::now();
  // The windows are fixed: a line more than a second after the window opened starts a new one, and
  // the 401st line within one window fails the session.
  if (now - window_start_ > 1s) window_start_ = now, window_lines_ = 0;
  if (++window_lines_ > LinesPerSecond) return fail("Too many lines.");
  if (phase_ != Phase::Ready || searching_) {
    // Held for the engine to be ready or for the search to end; "stop" alone cannot wait.
    if (phase_ == Phase::Ready && check_client_line(frame, options_, own_machine_).command == Command::Stop) return client_line(frame);
    // The 257th held line fails the session.
    if (waiting_.size() == HeldLines) return fail("Too many lines wait for the engine.");
    waiting_.push_back(std::move(frame));
    return;
  }
  client_line(frame);
}

void EngineSession::client_line(const std::string& frame) {
  const ClientLine line = check_client_line(frame, options_, own_machine_);
  if (!line.error.empty()) {
    if (line.command == Command::Position) drop_next_go_ = true;  // a search of the wrong position is worse than none
    socket_->send("error " + line.error);
    return;
  }
  switch (line.command) {
    case Command::Uci:
      // Answered from the handshake's copy without asking the engine again; announce_ is already
      // filtered.
      for (const std::string& l : announce_) socket_->send(l);
      socket_->send("uciok");
      return;
    case Command::Quit:
      // 1000 is the WebSocket code for a normal close.
      return finish(1000, "");
    case Command::Stop:
      // Sent at most once per search and ignored otherwise.
      if (searching_ && !stop_sent_) {
        to_engine("stop");
        stop_sent_ = true;
        expect(StopAnswerTime, "with \"bestmove\" after \"stop\"");
      }
      return;
    case Command::Position:
      // A valid position clears any pending drop.
      drop_next_go_ = false;
      return to_engine(line.text);
    case Command::Go:
      // The go that follows a rejected position is swallowed, and only that one.
      if (drop_next_go_) {
        drop_next_go_ = false;
        return;
      }
      to_engine(line.text);
      searching_ = true;
      stop_sent_ = false;
      // 0 means no limit; past the limit the server sends stop itself, with the same bestmove
      // deadline as a client's stop.
      if (search_limit_.count() > 0) {
        search_cap_.expires_after(search_limit_);
        search_cap_.async_wait([self = shared_from_this()](boost::system::error_code ec) {
          // Skipped when cancelled, when the search has ended, when a stop already went out, or
          // when the session has left Ready.
          if (ec || !self->searching_ || self->stop_sent_ || self->phase_ != Phase::Ready) return;
          self->to_engine("stop");
          self->stop_sent_ = true;
          self->expect(StopAnswerTime, "with \"bestmove\" after \"stop\"");
        });
      }
      return;
    case Command::IsReady:
      // Each isready owes one readyok; engine_line counts them down.
      ++ready_owed_;
      to_engine(line.text);
      return expect(AnswerTime, "to \"isready\"");
    default:
      return to_engine(line.text);
  }
}

void EngineSession::to_engine(const std::string& line) {
  // Once engine_ended has reset to_, lines are dropped.
  if (!to_) return;
  writes_.push_back(line + "\n");
  // Only the line that lands in an empty queue starts a write; write_next chains the rest, so one
  // async_write is in flight and lines keep their order.
  if (writes_.size() == 1) write_next();
}

void EngineSession::write_next() {
  net::async_write(*to_, net::buffer(writes_.front()), [self = shared_from_this()](boost::system::error_code ec, std::size_t) {
    if (ec) return self->writes_.clear();  // the reader sees the engine gone
    self->writes_.pop_front();
    if (!self->writes_.empty()) self->write_next();
  });
}

void EngineSession::expect(std::chrono::seconds within, std::string what) {
  // One timer serves every expected answer: a new expect replaces the earlier wait, whose handler
  // gets an error and does nothing.
  deadline_.expires_after(within);
  deadline_.async_wait([self = shared_from_this(), within, what = std::move(what)](boost::system::error_code ec) {
    if (ec || self->phase_ == Phase::Ended) return;
    self->fail("The engine did not answer " + what + " within " + std::to_string(within.count()) + " s.");
  });
}

void EngineSession::fail(std::string reason) { finish(Failed, std::move(reason)); }

void EngineSession::finish(unsigned short code, std::string reason) {
  // Runs once; later calls to finish or closed see Ended.
  if (phase_ == Phase::Ended) return;
  phase_ = Phase::Ended;
  deadline_.cancel();
  search_cap_.cancel();
  // A close frame's reason holds at most 123 bytes.
  socket_->close(code, std::string(http::utf8_prefix(reason, 123)));
  stop_engine();
}

void EngineSession::closed() {
  // closed may be called off the executor, so dispatch moves it there; it matches finish but sends
  // no close frame.
  net::dispatch(socket_->executor(), [self = shared_from_this()] {
    if (self->phase_ == Phase::Ended) return;
    self->phase_ = Phase::Ended;
    self->deadline_.cancel();
    self->search_cap_.cancel();
    self->stop_engine();
  });
}

void EngineSession::stop_engine() {
  if (process_.pid < 0) return;  // still starting: `started` sees the end
  if (to_) {
    const char quit[] = "stop\nquit\n";
    boost::system::error_code ec;
    // One non-blocking write whose errors are ignored; the grace timer ends the program either
    // way.
    to_->write_some(net::buffer(quit, sizeof quit - 1), ec);
  }
  // The engine's end of its output says it quit; past the grace it is killed.
  grace_.expires_after(QuitTime);
  // engine_ended cancels this timer when the output closes first.
  grace_.async_wait([self = shared_from_this()](boost::system::error_code ec) {
    if (!ec) self->engine_ended();
  });
}

void EngineSession::engine_ended() {
  grace_.cancel();
  // kill_engine also waits for the child, so it is reaped here unless another path claimed it.
  if (hub_.claim_end(process_.pid)) kill_engine(process_.pid);
  to_.reset();
  from_.reset();
  if (user_) hub_.give_back_place(*user_);
  // Cleared so the destructor gives no place back a second time.
  user_.reset();
}

}  // namespace qm::engines
