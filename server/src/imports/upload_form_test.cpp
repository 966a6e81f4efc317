/*
 * Tests form_boundary on Content-Type strings, and find_form_file on bodies written to a temporary
 * file with the boundary XyZ. The body tests cover contents that mimic a delimiter or span several
 * 1 MiB chunks, a same-named part without a filename, and envelopes cut short. import_format and
 * file_stem are checked on file names.
 */
#include "imports/upload_form.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "http/message.hpp"
#include "imports/file_hash.hpp"
#include "imports/import_format.hpp"

namespace qm::imports {
namespace {

TEST(UploadForm, BoundaryOfTheContentType) {
  struct Case {
    std::string type;
    std::optional<std::string> boundary;
  };
  // A quoted boundary may hold spaces and ';'. An empty or missing boundary, or another media
  // type, gives none.
  for (const Case& c : {Case{"multipart/form-data; boundary=abc123", "abc123"},
                        Case{"Multipart/Form-Data;boundary=\"a b;c\"", "a b;c"},
                        Case{"multipart/form-data; charset=utf-8; boundary=x--y", "x--y"},
                        Case{"multipart/form-data", std::nullopt}, Case{"multipart/form-data; boundary=", std::nullopt},
                        Case{"application/json", std::nullopt}}) {
    EXPECT_EQ(form_boundary(c.type), c.boundary) << c.type;
  }
}

class UploadFile : public testing::Test {
 protected:
  // ctest runs each test as its own process, side by side.
  std::string path_ = testing::TempDir() + "upload_form_test-" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".part";
  // Removes the body file the test wrote.
  ~UploadFile() override { std::remove(path_.c_str()); }

  // The temporary ofstream is destroyed, and so flushed, before find_form_file opens the file.
  std::optional<FormFile> find(const std::string& body, const std::string& field = "pgn") {
    std::ofstream(path_, std::ios::binary) << body;
    return find_form_file(path_, "XyZ", field);
  }
  // Reads back exactly the range the FormFile names.
  std::string bytes_of(const FormFile& f) {
    std::ifstream in(path_, std::ios::binary);
    std::string out(f.size, '\0');
    in.seekg(std::streamoff(f.offset));
    in.read(out.data(), std::streamsize(f.size));
    return out;
  }
};

// Builds one part with its delimiter line but no leading CRLF. The trailing CRLF belongs to the
// next delimiter.
std::string part(const std::string& disposition, const std::string& content) {
  return "--XyZ\r\nContent-Disposition: form-data; " + disposition + "\r\nContent-Type: text/plain\r\n\r\n" + content + "\r\n";
}

TEST_F(UploadFile, FindsTheNamedFilePartWhateverItHolds) {
  // Contents that look like the start of a delimiter must stay in the file.
  for (const std::string& content : {std::string("1. e4 e5 *\n"), std::string("\r\n--XyY no\r\n--Xy"), std::string(),
                                    std::string(3 << 20, 'a') + "\r\n-"}) {
    // The header holds `C:\\games\\club \"A\".pgn`. The parameter parser unescapes this to
    // `C:\games\club "A".pgn`, and stripping folders leaves `club "A".pgn`. The contents tried
    // are: a plain game; near-delimiters; an empty file; and 3 MiB of 'a' ending in "\r\n-", which
    // crosses chunk edges and looks like a delimiter start.
    const std::string body = "preamble\r\n" + part("name=\"note\"", "hi") +
                             part("name=\"pgn\"; filename=\"C:\\\\games\\\\club \\\"A\\\".pgn\"", content) + "--XyZ--\r\n";
    const auto file = find(body);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->fileName, "club \"A\".pgn");
    EXPECT_EQ(bytes_of(*file), content);
    Sha256 hash;
    hash.add(content);
    EXPECT_EQ(file->sha256, hash.hex());
  }
}

// A text field named pgn (no filename) and a file under another name both miss.
TEST_F(UploadFile, NoFilePartOfThatName) {
  EXPECT_EQ(find(part("name=\"pgn\"", "text, not a file") + part("name=\"other\"; filename=\"a.pgn\"", "x") + "--XyZ--\r\n"),
            std::nullopt);
}

TEST_F(UploadFile, RefusesABrokenEnvelope) {
  for (const std::string& body : {std::string(), std::string("no delimiter at all"), part("name=\"pgn\"; filename=\"a.pgn\"", "cut"),
                                 std::string("--XyZ\r\nContent-Disposition: form-data; name=\"pgn\"")}) {
    // Each body loses any trailing CRLF. They then fail as empty, as having no part start, as
    // having a part with no end, and as having a header with no end.
    EXPECT_THROW(find(body.substr(0, body.size() - (body.ends_with("\r\n") ? 2 : 0))), http::ApiError) << body;
  }
}

// Only the last extension counts, in any case. "pgn" with no dot matches nothing. file_stem drops
// folders and the last extension, but leaves ".pgn" whole.
TEST(ImportFormat, ByExtension) {
  struct Case {
    std::string name;
    std::optional<ImportFormat> format;
  };
  for (const Case& c : {Case{"a.pgn", ImportFormat::Pgn}, Case{"A.PGN", ImportFormat::Pgn}, Case{"x.tar.zip", ImportFormat::Zip},
                        Case{"db.cbv", ImportFormat::ChessBase}, Case{"db.2cbv", ImportFormat::ChessBase},
                        Case{"notes.txt", std::nullopt}, Case{"pgn", std::nullopt}, Case{"a.pgn.txt", std::nullopt}}) {
    EXPECT_EQ(import_format(c.name), c.format) << c.name;
  }
  EXPECT_EQ(file_stem("/home/ana/Club games.pgn"), "Club games");
  EXPECT_EQ(file_stem("twic.1500.zip"), "twic.1500");
  EXPECT_EQ(file_stem(".pgn"), ".pgn");
}

}  // namespace
}  // namespace qm::imports
