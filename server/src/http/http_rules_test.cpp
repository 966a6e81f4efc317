/*
 * Tests the router's matching and its heavy flag, the arithmetic of the connection limits, URL
 * decoding, and how static files are resolved and served with an ETag.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "http/connection_limits.hpp"
#include "http/router.hpp"
#include "http/static_files.hpp"
#include "http/url.hpp"

namespace qm::http {
namespace {

TEST(Router, MatchesLiteralsBeforeParametersAndReportsWhatIsWrong) {
  Router r;
  // The literal route is added before the parameter route, and the test expects it to win for
  // "admin".
  r.add("GET", "/api/collections/admin", [](Request&) { return Response::json("admin"); });
  r.add("GET", "/api/collections/{id}", [](Request&) { return Response::json("one"); });
  r.add("DELETE", "/api/games/{id}/nodes/{nodeId}", [](Request& q) { return Response::json(q.params["id"] + ":" + q.params["nodeId"]); });

  auto call = [&](std::string method, std::string path) -> std::string {
    Request q;
    q.method = method;
    q.path = path;
    try {
      return r.match(q)(q).body;
    } catch (const ApiError& e) {
      return std::to_string(e.status);
    }
  };
  EXPECT_EQ(call("GET", "/api/collections/admin"), "\"admin\"");
  EXPECT_EQ(call("GET", "/api/collections/12"), "\"one\"");
  // A trailing slash still matches the same route.
  EXPECT_EQ(call("GET", "/api/collections/12/"), "\"one\"");
  EXPECT_EQ(call("DELETE", "/api/games/7/nodes/99"), "\"7:99\"");
  // The path exists only for GET, so POST gets 405. A path that matches no route at all gets 404.
  EXPECT_EQ(call("POST", "/api/collections/12"), "405");
  EXPECT_EQ(call("GET", "/api/collections"), "404");
  EXPECT_EQ(call("GET", "/api/games/7/nodes/99/extra"), "404");
}

TEST(Router, TellsHeavyRoutesByMethodAndPath) {
  Router r;
  r.add("POST", "/api/collections/{id}/pgn", [](Request&) { return Response::no_content(); }, Work::Heavy);
  r.add("GET", "/api/collections/{id}", [](Request&) { return Response::no_content(); });
  EXPECT_TRUE(r.is_heavy("POST", "/api/collections/3/pgn"));
  // A route's heavy flag belongs to its method and path together.
  EXPECT_FALSE(r.is_heavy("GET", "/api/collections/3/pgn"));
  EXPECT_FALSE(r.is_heavy("GET", "/api/collections/3"));
  EXPECT_FALSE(r.is_heavy("POST", "/api/nothing"));
}

TEST(ConnectionLimits, BodiesGetTimeInProportionToSizeAndConnectionsHalfTheDescriptors) {
  EXPECT_EQ(body_deadline(0), HeaderDeadline);
  // 1 MiB at 32 KiB/s is 32 seconds, added to the header allowance.
  EXPECT_EQ(body_deadline(1 << 20), HeaderDeadline + std::chrono::seconds(32));
  // 512 MiB divided by 32 KiB/s is 16384 seconds.
  EXPECT_EQ(body_deadline(512ull << 20), HeaderDeadline + std::chrono::seconds(16384));
  EXPECT_EQ(connection_cap(1024), 512u);
  // With one descriptor, half is 0, which the clamp raises to 1. With 2^20 descriptors, half is
  // 524288, which is cut down to 16384.
  EXPECT_EQ(connection_cap(1), 1u);
  EXPECT_EQ(connection_cap(1u << 20), 16384u);
}

TEST(Url, DecodesPathsAndQueries) {
  // In path mode '+' stays as it is. In query mode it becomes a space.
  EXPECT_EQ(url_decode("/a%20b+c", false), "/a b+c");
  EXPECT_EQ(url_decode("a+b", true), "a b");
  // A bad escape or an escape cut short makes the whole decode fail.
  EXPECT_FALSE(url_decode("%zz", false));
  EXPECT_FALSE(url_decode("%4", false));
  // The pair with a bad escape is dropped, the other pairs stay, and a key with no '=' gets an
  // empty value.
  auto q = parse_query("page=2&search=Carlsen%2C+M&flag&bad=%zz");
  EXPECT_EQ(q["page"], "2");
  EXPECT_EQ(q["search"], "Carlsen, M");
  EXPECT_EQ(q["flag"], "");
  EXPECT_FALSE(q.count("bad"));
}

TEST(StaticFiles, StaysInsideTheClientFolder) {
  EXPECT_EQ(static_file_path("/srv/client", "/"), "/srv/client/index.html");
  EXPECT_EQ(static_file_path("/srv/client", "/assets/app.js"), "/srv/client/assets/app.js");
  // Dot segments are resolved before the path is joined to the root.
  EXPECT_EQ(static_file_path("/srv/client", "/a/./b/../c.css"), "/srv/client/a/c.css");
  // Any path whose dot segments climb above the root gives nothing.
  EXPECT_FALSE(static_file_path("/srv/client", "/../etc/passwd"));
  EXPECT_FALSE(static_file_path("/srv/client", "/assets/../../etc/passwd"));
  EXPECT_EQ(mime_type("x/app.js"), "text/javascript");
  EXPECT_EQ(mime_type("x/unknown.bin"), "application/octet-stream");
  EXPECT_TRUE(is_file_only_path("/sf/stockfish.wasm"));
  EXPECT_TRUE(is_file_only_path("/assets/gone-1a2b.js"));
  EXPECT_FALSE(is_file_only_path("/collections/3"));
  // "/sfx" only starts with the same letters as the "/sf" folder, so it is not treated as a file
  // path.
  EXPECT_FALSE(is_file_only_path("/sfx"));
}

TEST(StaticFiles, MissingScriptsAndEngineFilesAre404AndUnchangedFilesRevalidate) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps test runs in parallel processes apart.
  const fs::path root = fs::temp_directory_path() / ("qm-static-" + std::to_string(::getpid()));
  fs::create_directories(root / "sf");
  std::ofstream(root / "index.html") << "<!doctype html>";
  std::ofstream(root / "sf" / "stockfish.wasm") << "wasm";
  auto status_of = [&](const std::string& path) {
    try {
      return serve_static(root.string(), path, std::nullopt).status;
    } catch (const ApiError& e) {
      return e.status;
    }
  };
  EXPECT_EQ(status_of("/sf/stockfish.wasm"), 200);
  EXPECT_EQ(status_of("/sf/gone.wasm"), 404);
  // A missing file under a file-only path is 404, while a client path with no such file still
  // answers 200.
  EXPECT_EQ(status_of("/assets/gone-1a2b.js"), 404);
  EXPECT_EQ(status_of("/collections/3"), 200);

  Response first = serve_static(root.string(), "/sf/stockfish.wasm", std::nullopt);
  EXPECT_EQ(first.content_type, "application/wasm");
  std::optional<std::string> tag;
  for (const auto& [name, value] : first.headers)
    if (name == "ETag") tag = value;
  ASSERT_TRUE(tag);
  // Sending back the ETag of an unchanged file gives 304 with an empty body.
  Response again = serve_static(root.string(), "/sf/stockfish.wasm", tag);
  EXPECT_EQ(again.status, 304);
  EXPECT_TRUE(again.body.empty());
  fs::remove_all(root);
}

}  // namespace
}  // namespace qm::http
