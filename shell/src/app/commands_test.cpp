/*
 * Drives dispatch_command through a fixture. The fixture has a fake platform that records opened
 * addresses and returns a set dialog answer, a downloads folder named by process id and removed
 * after each test, and a backend whose locations all throw. call() blocks on a promise until the
 * reply arrives, so commands run on worker threads are awaited just like quick ones.
 */
#include "app/commands.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sstream>

namespace qm::shell {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct FakePlatform final : Platform {
  std::vector<std::string> opened_uris;
  std::optional<fs::path> dialog_answer;
  // Runs the work at once on the calling thread.
  void post_to_main(std::function<void()> work) override { work(); }
  void emit_event(std::string_view, const json&) override {}
  // Both dialogs return dialog_answer, so empty means the user cancelled.
  std::optional<fs::path> save_dialog(const SaveDialog&) override { return dialog_answer; }
  std::optional<fs::path> open_dialog(const std::string&) override { return dialog_answer; }
  void raise_window() override {}
  void set_window_title(const std::string&) override {}
  void open_uri(const std::string& uri) override { opened_uris.push_back(uri); }
};

// Every backend location throws "unavailable", and that text ends up in the ensure error checked
// in the last test.
[[noreturn]] fs::path unavailable() { throw std::runtime_error("unavailable"); }

class Commands : public ::testing::Test {
 protected:
  fs::path downloads = fs::temp_directory_path() / ("qm-commands-" + std::to_string(::getpid()));
  FakePlatform platform;
  // The same key signs the opened files and checks their tickets below.
  const std::string ticket_key = new_ticket_key();
  OpenedFiles opened{ticket_key};
  LocalBackend backend{BackendLocations{unavailable, unavailable, unavailable}, ticket_key, [](const std::string&) {}};
  CommandContext context{backend, opened, platform, [this] { return downloads; }};

  void TearDown() override { fs::remove_all(downloads); }

  CommandResult call(CommandCall c) {
    std::promise<CommandResult> answer;
    // The promise is set exactly once, whether the reply comes from this thread or a worker.
    dispatch_command(context, std::move(c), [&](CommandResult r) { answer.set_value(std::move(r)); });
    return answer.get_future().get();
  }
  static std::string error_of(const CommandResult& r) {
    auto* e = std::get_if<CommandError>(&r);
    return e ? e->message : "(no error)";
  }
};

TEST_F(Commands, UnknownNamesAreNotFound) {
  EXPECT_NE(error_of(call({.name = "format_disk"})).find("not found"), std::string::npos);
}

// Three saves under one name must land in three files, none of them overwritten.
TEST_F(Commands, SavesDownloadsUnderFreshNumberedNames) {
  for (const char* expected : {"game.pgn", "game (2).pgn", "game (3).pgn"}) {
    CommandResult r = call({.name = "save_download", .body = std::string("1. e4 *"), .filename_header = "game.pgn"});
    ASSERT_TRUE(std::holds_alternative<json>(r)) << error_of(r);
    EXPECT_EQ(std::get<json>(r), (downloads / expected).string());
  }
  std::ifstream in(downloads / "game (3).pgn");
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "1. e4 *");
  // No body means the download is refused, whatever the header says.
  EXPECT_EQ(error_of(call({.name = "save_download", .filename_header = "x.pgn"})), "el contingut del fitxer no ha arribat en binari");
}

TEST_F(Commands, SaveAsWritesWhereTheUserChoseOrNothingWhenCancelled) {
  // With no dialog answer set, the save counts as cancelled.
  EXPECT_EQ(std::get<json>(call({.name = "save_download_as", .body = std::string("x"), .filename_header = "a.pgn"})), nullptr);
  fs::create_directories(downloads);
  platform.dialog_answer = downloads / "chosen.pgn";
  EXPECT_EQ(std::get<json>(call({.name = "save_download_as", .body = std::string("x"), .filename_header = "a.pgn"})),
            (downloads / "chosen.pgn").string());
  EXPECT_TRUE(fs::exists(downloads / "chosen.pgn"));
}

TEST_F(Commands, OpenedFilesAreTakenOnceEachWithItsTicket) {
  fs::create_directories(downloads);
  const fs::path a = downloads / "a.pgn", b = downloads / "b.pgn";
  std::ofstream(a) << "1. e4 *";
  std::ofstream(b) << "1. d4 *";
  fs::create_symlink(b, downloads / "link.pgn");
  // gone.pgn does not exist and is dropped. The link is handed over as the file it points to.
  opened.push({a.string(), (downloads / "link.pgn").string(), (downloads / "gone.pgn").string()});
  // Rewritten after it was handed over: its ticket no longer matches it.
  std::ofstream(b, std::ios::app) << " ";

  const json files = std::get<json>(call({.name = "take_opened_files"}));
  ASSERT_EQ(files.size(), 2u) << files.dump();
  EXPECT_EQ(files[0]["path"], a.string());
  EXPECT_EQ(files[1]["path"], b.string());  // where the link led
  EXPECT_TRUE(ticket_matches(ticket_key, a.string(), files[0]["ticket"].get<std::string>()));
  EXPECT_FALSE(ticket_matches(ticket_key, b.string(), files[1]["ticket"].get<std::string>()));
  // A ticket made with another key never matches.
  EXPECT_FALSE(ticket_matches(new_ticket_key(), a.string(), files[0]["ticket"].get<std::string>()));
  EXPECT_EQ(std::get<json>(call({.name = "take_opened_files"})), json::array());
}

TEST_F(Commands, RefusesArgumentsOfTheWrongShape) {
  EXPECT_NE(error_of(call({.name = "set_native_menu", .args = {{"spec", 3}}})).find("invalid args"), std::string::npos);
  EXPECT_NE(error_of(call({.name = "pick_file", .args = {{"title", 3}}})).find("invalid args"), std::string::npos);
  // An object with an empty labels object is taken as a menu description.
  EXPECT_EQ(std::get<json>(call({.name = "set_native_menu", .args = {{"spec", {{"labels", json::object()}}}}})), nullptr);
}

TEST_F(Commands, OpensOnlyAddressesMeantForOtherPrograms) {
  EXPECT_EQ(std::get<json>(call({.name = "open_external", .args = {{"url", "https://example.org/x"}}})), nullptr);
  // Schemes other than the four allowed, and plain paths, are refused.
  EXPECT_NE(error_of(call({.name = "open_external", .args = {{"url", "file:///etc/passwd"}}})), "(no error)");
  EXPECT_NE(error_of(call({.name = "open_external", .args = {{"url", "/bin/sh"}}})), "(no error)");
  EXPECT_EQ(platform.opened_uris, std::vector<std::string>{"https://example.org/x"});
}

TEST_F(Commands, BackendStatusAndStartFailuresReachThePage) {
  // Before any start the phase is empty.
  EXPECT_EQ(std::get<json>(call({.name = "local_backend_status"})), json({{"phase", ""}, {"firstRun", false}}));
  // The fixed prefix is joined to the text thrown by the launcher location.
  EXPECT_EQ(error_of(call({.name = "ensure_local_backend"})), "no trobo el launcher: unavailable");
}

}  // namespace
}  // namespace qm::shell
