// The configuration file: values over the defaults, one-line faults with file and line, and the
// example file kept in step with the code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/config.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testsupport::FreshDir("config"); }
  // Binary mode keeps "\r\n" as written on every platform. The stream is a temporary that closes
  // at the end of its statement, so the text is on disk before the path is returned. Writing the
  // same name again replaces the old content.
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  fs::path dir_;
};

TEST_F(ConfigTest, ReadsValuesOverTheDefaults) {
  // Spaces around key and value go, as does the "\r" before the line break, and no space is needed
  // around '='. The line splits at the first '=', so the one in "lang=en" stays in the address,
  // and its '#' starts no comment. An empty value is allowed for testDeviceId.
  const fs::path file = Write("good.conf",
                              "# a comment\n"
                              "\n"
                              "   productName   =  Picture Play Deluxe  \r\n"
                              "privacyPolicyUrl = https://example.org/p?lang=en#top\n"
                              "  # an indented comment\n"
                              "testDeviceId =\n"
                              "httpConnectTimeoutSeconds=4\n"
                              "parentGate = off\n");
  const auto result = engine::LoadConfig(file);
  // The result holds either the configuration or the fault as text. The text is fetched only when
  // the check fails, which is the one case where it is there.
  ASSERT_TRUE(std::holds_alternative<engine::Config>(result)) << std::get<std::string>(result);
  const auto& config = std::get<engine::Config>(result);

  // Starts from the defaults and changes only what the file sets, so comparing the whole structure
  // also catches a key that changed without being listed.
  engine::Config expected;
  expected.productName = "Picture Play Deluxe";
  expected.privacyPolicyUrl = "https://example.org/p?lang=en#top";
  expected.testDeviceId = "";
  expected.httpConnectTimeoutSeconds = 4;
  expected.parentGate = false;
  EXPECT_EQ(config, expected);
}

TEST_F(ConfigTest, FaultsNameFileLineAndFault) {
  struct Case {
    std::string text;
    std::string fault;
  };
  const std::vector<Case> cases = {
      {"foo = 1\n", "1: unknown key 'foo'"},
      {"productname = X\n", "1: unknown key 'productname'"},
      {"# note\n\nproductName PicturePlay\n", "3: missing '=' in 'productName PicturePlay'"},
      {" = value\n", "1: missing key before '='"},
      {"httpConnectTimeoutSeconds = ten\n", "1: bad number 'ten' for 'httpConnectTimeoutSeconds' (1 to 86400)"},
      {"httpRequestTimeoutSeconds = 30s\n", "1: bad number '30s' for 'httpRequestTimeoutSeconds' (1 to 86400)"},
      {"httpBodyCapBytes = 0\n", "1: bad number '0' for 'httpBodyCapBytes' (1 to 1073741824)"},
      {"httpConnectTimeoutSeconds = -5\n", "1: bad number '-5' for 'httpConnectTimeoutSeconds' (1 to 86400)"},
      {"httpBodyCapBytes =\n", "1: bad number '' for 'httpBodyCapBytes' (1 to 1073741824)"},
      {"httpBodyCapBytes = 99999999999999999999999\n",
       "1: bad number '99999999999999999999999' for 'httpBodyCapBytes' (1 to 1073741824)"},
      // Near the largest integer, seconds would overflow when turned into milliseconds.
      {"httpRequestTimeoutSeconds = 9223372036854775\n",
       "1: bad number '9223372036854775' for 'httpRequestTimeoutSeconds' (1 to 86400)"},
      {"httpConnectTimeoutSeconds = 2147483647\n",
       "1: bad number '2147483647' for 'httpConnectTimeoutSeconds' (1 to 86400)"},
      {"httpBodyCapBytes = 1073741825\n", "1: bad number '1073741825' for 'httpBodyCapBytes' (1 to 1073741824)"},
      {"parentGate = maybe\n", "1: bad switch 'maybe' for 'parentGate' (on or off)"},
      {"parentGate = On\n", "1: bad switch 'On' for 'parentGate' (on or off)"},
      {"productName = A\n\nproductName = B\n", "3: duplicate key 'productName' (first on line 1)"},
      // Texts are laid out and sent as they are: a million letters would wrap for minutes.
      {"productName = " + std::string(101, 'P') + "\n", "1: 'productName' is 101 bytes long (at most 100)"},
      {"\nproductName = " + std::string(1'000'000, 'P') + "\n", "2: 'productName' is 1000000 bytes long (at most 100)"},
      {"storePageUrl = https://example.org/" + std::string(2000, 'a') + "\n",
       "1: 'storePageUrl' is 2020 bytes long (at most 2000)"},
      {"consentRegion = " + std::string(17, 'E') + "\n", "1: 'consentRegion' is 17 bytes long (at most 16)"},
      {"httpBodyCapBytes = " + std::string(5000, '9') + "\n",
       "1: bad number '" + std::string(60, '9') + "... (5000 bytes)' for 'httpBodyCapBytes' (1 to 1073741824)"},
      // Only addresses the game may fetch or open.
      {"gameServerBase = file:///etc/passwd\n",
       "1: 'gameServerBase' must be an http:// or https:// address, not 'file:///etc/passwd'"},
      {"connectivityProbe = javascript:alert(1)\n",
       "1: 'connectivityProbe' must be an http:// or https:// address, not 'javascript:alert(1)'"},
      {"privacyPolicyUrl =\n", "1: 'privacyPolicyUrl' must be an http:// or https:// address, not ''"},
      {"makerWebSiteUrl = https://\n", "1: 'makerWebSiteUrl' must be an http:// or https:// address, not 'https://'"},
  };
  for (const auto& c : cases) {
    const fs::path file = Write("bad.conf", c.text);
    const auto result = engine::LoadConfig(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.text;
    // The whole message is compared, so a file gives exactly one fault, and the duplicate key's
    // message names both its own line and the first one.
    EXPECT_EQ(std::get<std::string>(result), file.string() + ":" + c.fault);
  }

  const fs::path missing = dir_ / "missing.conf";
  const auto result = engine::LoadConfig(missing);
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  // No line was read, so the message has the path but no line number.
  EXPECT_EQ(std::get<std::string>(result),
            missing.string() + ": cannot read the configuration file");
}

TEST(Config, ExampleFileListsEveryKeyWithItsDefault) {
  // Goes up from this source file through "engine" and "tests" to the folder that holds "config".
  // Moving this test to another depth means changing the number of steps.
  const fs::path example =
      fs::path(__FILE__).parent_path().parent_path().parent_path() / "config" / "pictureplay.conf";
  const auto result = engine::LoadConfig(example);
  ASSERT_TRUE(std::holds_alternative<engine::Config>(result)) << std::get<std::string>(result);
  // Equal values alone would not do, since a file with no keys at all would also give the
  // defaults; that is why the keys are read out below.
  EXPECT_EQ(std::get<engine::Config>(result), engine::Config{});

  std::ifstream in(example);
  std::vector<std::string> listed;
  for (std::string line; std::getline(in, line);) {
    // The key is taken up to the first space, so the example file must write "key = value";
    // "key=value" would be listed whole and match nothing. A key that is commented out does not
    // count as listed.
    if (!line.empty() && line[0] != '#') listed.push_back(line.substr(0, line.find(' ')));
  }
  const auto names = engine::ConfigKeys();
  const std::vector<std::string> keys(names.begin(), names.end());
  // The order is compared too: a new key must stand in the example file at the same place as in
  // ConfigKeys.
  EXPECT_EQ(listed, keys);
}

}  // namespace
