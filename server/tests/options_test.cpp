// The sample configuration in server/deploy is read as it ships, and the command line after
// --config overrides it.
#include <gtest/gtest.h>

#include <filesystem>

#include "options.h"

namespace server_test {
namespace {

TEST(Options, TheSampleConfigurationReadsAndTheCommandLineOverridesIt) {
  const auto sample = std::filesystem::path(PICTUREPLAY_SERVER_CONTENT).parent_path() / "deploy" / "server.conf";
  std::string error;
  const auto options = server::ParseOptions({"--config", sample.string(), "--listen", "127.0.0.1:8081", "--threads", "4"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->publicUrl, "https://games.example.org");
  EXPECT_TRUE(options->database.starts_with("postgresql://"));
  EXPECT_EQ(options->trustedProxy, "127.0.0.1");
  EXPECT_EQ(options->connectionsPerAddress, 10000);
  EXPECT_EQ(options->threads, 4);
  EXPECT_EQ(options->port, 8081);
  EXPECT_FALSE(server::ParseOptions({"--config", (sample.parent_path() / "none.conf").string()}, error));
  EXPECT_NE(error.find("cannot read the configuration file"), std::string::npos) << error;
}

}  // namespace
}  // namespace server_test
