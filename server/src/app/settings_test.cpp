/*
 * Checks command-line parsing for both roles and the KEY=VALUE settings parser.
 */
#include <gtest/gtest.h>

#include "app/settings.hpp"

namespace qm::app {
namespace {

TEST(Options, ReadsBothRolesAndRefusesNonsense) {
  Options local = parse_options({"local", "--schema", "s.sql", "--data-dir", "/d/pg", "--api-port", "3199", "--pg-port", "5440"});
  EXPECT_EQ(local.role, Role::Local);
  EXPECT_EQ(local.data_dir, "/d/pg");
  EXPECT_EQ(local.pg_port, 5440);
  Options cloud = parse_options({"cloud", "--database-url", "postgresql://x/y", "--api-port", "0"});
  EXPECT_EQ(cloud.role, Role::Cloud);
  EXPECT_EQ(cloud.api_port, 0);

  // Each case fails differently: no role, an unknown role, local without --data-dir, cloud without
  // --database-url, a port above 65535, a flag with no value, and an unknown flag.
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {}, {"serve"}, {"local", "--schema", "s.sql"}, {"cloud"}, {"local", "--schema", "s", "--data-dir", "d", "--api-port", "70000"},
           {"local", "--schema", "s", "--data-dir", "d", "--api-port"}, {"local", "--schema", "s", "--data-dir", "d", "--bogus", "1"}})
    EXPECT_THROW(parse_options(bad), std::invalid_argument);
}

TEST(Settings, ParsesKeyValueLines) {
  // "not a setting" has no '=' and is skipped, padding around keys and values is trimmed, and
  // "a=b" survives because only the first '=' splits.
  auto values = parse_settings_text("# comment\nQM_A = 1\n\nQM_B=two words  \nnot a setting\nQM_C=a=b\n");
  EXPECT_EQ(values.size(), 3u);
  EXPECT_EQ(values["QM_A"], "1");
  EXPECT_EQ(values["QM_B"], "two words");
  EXPECT_EQ(values["QM_C"], "a=b");
}

}  // namespace
}  // namespace qm::app
