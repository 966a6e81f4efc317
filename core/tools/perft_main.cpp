// quillmate-perft FEN|startpos DEPTH [--divide]: counts leaf nodes of the legal move tree.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "chess/perft.hpp"
#include "chess/uci.hpp"

int main(int argc, char** argv) {
  std::string_view fen_arg, depth_arg;
  bool divide = false;
  // "--divide" may come anywhere. The first other argument is the FEN and the second the depth. A
  // third clears both and ends the loop, which leads to the usage message.
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--divide") divide = true;
    else if (fen_arg.empty()) fen_arg = a;
    else if (depth_arg.empty()) depth_arg = a;
    else fen_arg = {}, depth_arg = {}, i = argc;
  }
  int depth = -1;
  // from_chars leaves depth at -1 when the text does not start with a number, and reads the
  // leading digits of text such as "5x" as 5.
  if (!depth_arg.empty()) std::from_chars(depth_arg.data(), depth_arg.data() + depth_arg.size(), depth);
  // Accepted depths are 0 through 20.
  if (fen_arg.empty() || depth < 0 || depth > 20) {
    std::fprintf(stderr, "usage: quillmate-perft FEN|startpos DEPTH [--divide]\n");
    return 2;
  }
  std::string error;
  auto pos = qm::Position::from_fen(fen_arg == "startpos" ? qm::Position::StartFen : fen_arg, &error);
  if (!pos) {
    std::fprintf(stderr, "quillmate-perft: %s\n", error.c_str());
    return 2;
  }
  std::uint64_t total = 0;
  // At depth 0 --divide is ignored and the plain count is printed. Otherwise each first move's
  // count is printed and summed into the total.
  if (divide && depth > 0) {
    for (auto& [m, n] : qm::perft_divide(*pos, depth)) {
      std::printf("%s: %llu\n", qm::move_to_uci(m).c_str(), (unsigned long long)n);
      total += n;
    }
    std::printf("\n");
  } else {
    total = qm::perft(*pos, depth);
  }
  std::printf("%llu\n", (unsigned long long)total);
}
