// The start-up screen and the menu through the real binary, driven by taps as a child drives
// them: the menu after five seconds, the mode choice, and a language picked from the flag row.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "scenes/menu_builders.h"
#include "shell/menu_control.h"
#include "shell/wording.h"
#include "support/app_run.h"
#include "support/scenario_output.h"

namespace {

namespace menu = scenes::menu;
namespace wording = shell::wording;

using testsupport::Entry;

// The two waits bracket the change of scene: at 4.9 seconds the logo has to be up still, and at
// 5.1 the menu has to be there, so a change that comes early or late fails the run. GateCancel is
// tapped before the mode, and the frames after a tap let it take effect before the next step.
TEST(MenuScenario, StartUpLeadsToTheMenuWhereATapChoosesColouring) {
  const auto dir = testsupport::FreshDir("tree");
  const auto tree = (dir / "tree.json").string();
  const auto r = testsupport::RunApp("wait 4.9\nexpect-scene Logo\nwait 0.2\nexpect-scene Menu\nwait 0.5\n"
                                     "tap-object GateCancel\nframes 2\ntap-object " + std::string(menu::kColouringModeName) + "\nframes 2\n" +
                                     "dump tree " + tree + "\ndump settings /dev/stdout\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The tree goes to a file and the settings to standard output, so r.out holds one JSON document
  // and parses as it stands.
  const auto settings = nlohmann::json::parse(r.out);
  EXPECT_EQ(settings[MenuControl::kModKey]["value"], 1);
  EXPECT_EQ(settings[MenuControl::kModTekSeferKey]["value"], 1);
  const auto objects = nlohmann::json::parse(testsupport::ReadAll(tree));
  // Both markers are checked, since the choice has to light one and put out the other.
  EXPECT_EQ(Entry(objects, menu::kColouringMarkerName)["active"], true);
  EXPECT_EQ(Entry(objects, menu::kPuzzleMarkerName)["active"], false);
}

TEST(MenuScenario, AFlagFromTheSettingsRowRewordsTheMenu) {
  const auto dir = testsupport::FreshDir("tree");
  const auto tree = (dir / "tree.json").string();
  // The flag's object name is the prefix followed by the language's number, the same number found
  // under kDilKey after the tap.
  const std::string flag = menu::kFlagPrefix + std::to_string(DilOlay::kGR);
  const auto r = testsupport::RunApp(
      "wait 0.6\ntap-object GateCancel\nframes 2\ntap-object " + std::string(menu::kSettingsName) + "\nframes 2\ntap-object " + menu::kLanguageName +
          "\nframes 2\ntap-object " + flag + "\nframes 2\ntap-object " + menu::kSettingsBackName + "\nframes 2\n" +
          "dump tree " + tree + "\ndump settings /dev/stdout\n",
      "--scene Menu");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)[DilOlay::kDilKey]["value"], DilOlay::kGR);
  const auto objects = nlohmann::json::parse(testsupport::ReadAll(tree));
  // A button's text sits on an object of its own, named after the button with " Label" added.
  EXPECT_EQ(Entry(objects, std::string(menu::kPlayName) + " Label")["text"], wording::kPlay.GR);
  EXPECT_EQ(Entry(objects, std::string(menu::kSettingsName) + " Label")["text"], wording::kSettings.GR);
  EXPECT_EQ(Entry(objects, flag)["active"], false) << "the row closes after the choice";
}

}  // namespace
