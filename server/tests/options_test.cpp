// The sample configurations in server/deploy are read as they ship, and the command line after
// --config overrides them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

// The packaged server listens where the game's own configuration looks for its server by
// default, so a game and a server installed on one machine find each other.
TEST(Options, ThePackagedConfigurationListensWhereTheGameLooks) {
  const auto server_dir = std::filesystem::path(PICTUREPLAY_SERVER_CONTENT).lexically_normal().parent_path();
  std::string error;
  // The install fills in the content folder; the placeholder reads as any other folder name.
  const auto options =
      server::ParseOptions({"--config", (server_dir / "deploy" / "pictureplay-server.conf.in").string()}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->database, "/var/lib/pictureplay/scores.sqlite");

  std::ifstream game_config(server_dir.parent_path() / "config" / "pictureplay.conf");
  ASSERT_TRUE(game_config) << "the game's configuration beside the server's folder";
  std::string line, game_server;
  while (std::getline(game_config, line)) {
    if (line.starts_with("gameServerBase")) game_server = line.substr(line.find_first_not_of(" =", 14));
  }
  EXPECT_EQ(game_server, "http://" + options->host + ":" + std::to_string(options->port));
}

}  // namespace
}  // namespace server_test
