/*
 * Runs a UCI engine as a child process joined by two pipes and reads its output line by line. The
 * constructor forks, points the child's standard input and output at the pipes, and finishes the
 * uci and isready handshake before returning. evaluate then sends a position and a depth and reads
 * info lines until bestmove. All reads go through one buffer, since a single read may return
 * several lines or only part of one.
 */
#include "content/uci_engine.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <stdexcept>

namespace qm {

UciEngine::UciEngine(const std::string& path) {
  // The parent writes into in[1] for the child to read on in[0]; the child writes to out[1] for
  // the parent to read on out[0].
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit leaves the child without running the parent's cleanup.
    // The parent then sees the output closed and read_line throws.
    _exit(127);
  }
  // The parent closes the ends it does not use. If out[1] stayed open here, read() would never see
  // end of file after the child exits.
  close(in[0]);
  close(out[1]);
  to_ = in[1];
  from_ = out[0];
  // A dead engine must surface as an error, not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  send("uci");
  wait_for("uciok");
  send("setoption name Threads value 1");
  send("setoption name Hash value 64");
  send("isready");
  wait_for("readyok");
}

UciEngine::~UciEngine() {
  // Sends quit, closes the pipes and reaps the child with waitpid, which blocks until the engine
  // exits.
  if (to_ >= 0) {
    try {
      send("quit");
    } catch (const std::runtime_error&) {
      // Already gone: waiting for it below is all that is left.
    }
    close(to_);
  }
  if (from_ >= 0) close(from_);
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

void UciEngine::send(std::string_view line) {
  std::string text(line);
  text += '\n';
  for (std::size_t done = 0; done < text.size();) {
    ssize_t n = write(to_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("the engine stopped reading");
    done += std::size_t(n);
  }
}

std::string UciEngine::read_line() {
  for (;;) {
    // The line is returned without its newline, and any later text stays buffered for the next
    // call.
    if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    char chunk[4096];
    ssize_t n = read(from_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("the engine closed its output");
    buffer_.append(chunk, std::size_t(n));
  }
}

std::string UciEngine::wait_for(std::string_view prefix) {
  for (;;) {
    std::string line = read_line();
    // Other lines are dropped. This blocks for as long as the engine prints neither the prefix nor
    // closes its output.
    if (line.starts_with(prefix)) return line;
  }
}

EngineScore UciEngine::evaluate(std::string_view fen, int depth) {
  // ucinewgame before each position, so one position's search leaves nothing for the next.
  send("ucinewgame");
  send("position fen " + std::string(fen));
  send("go depth " + std::to_string(depth));
  EngineScore score;
  for (;;) {
    std::string line = read_line();
    if (line.starts_with("bestmove")) return score;
    // Bound scores come from an unfinished aspiration window.
    if (!line.starts_with("info") || line.find(" score ") == std::string::npos || line.find("bound") != std::string::npos) continue;
    // Adding 7 skips " score ". For "info depth 16 score cp 35 nodes 900", kind is "cp" and value
    // is 35.
    std::istringstream words(line.substr(line.find(" score ") + 7));
    std::string kind;
    int value = 0;
    words >> kind >> value;
    // Each unbounded score replaces the last, so the one returned is the last before bestmove.
    if (kind == "cp") score = EngineScore{value, std::nullopt};
    // The mate count comes from the engine's report and is negative when the side to move is the
    // one mated. cp is left at zero.
    if (kind == "mate") score = EngineScore{0, value};
  }
}

}  // namespace qm
