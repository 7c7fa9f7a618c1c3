// The driver's input commands reach the game as the desktop's events would.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/driver/script_driver.h"
#include "engine/world.h"
#include "platform/input.h"
#include "platform/ui.h"

using namespace engine;

namespace {

// Feeds script text to a ScriptDriver and checks that game code meets the commands through the
// ordinary Input calls. RunScript returns nothing when the whole script worked, or one fault with
// its line number. InputWatcher notes what each Update sees, so its list shows the order of events
// as well as their positions; the other test counts the clicks of a real Button. Scripts measure y
// from the top, while Input::mousePosition measures it from the bottom of a screen 1080 high.
class InputWatcher : public ComponentOf<InputWatcher> {
 public:
  std::vector<std::string> seen;
  void Update() override {
    const Vec3 p = Input::mousePosition();
    const std::string at = " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    if (Input::GetMouseButtonDown(0)) seen.push_back("down" + at);
    if (Input::GetMouseButtonUp(0)) seen.push_back("up" + at);
    if (Input::GetMouseButtonDown(1)) seen.push_back("right-down" + at);
    if (Input::GetKeyDown(KeyCode::Escape)) seen.push_back("escape");
    if (Input::mouseScrollDelta().y != 0) seen.push_back("wheel");
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) seen.push_back("touch");
  }
};


// Each call starts a new driver, so line numbers begin at 1 again, while the World carries on from
// call to call.
std::optional<std::string> RunScript(World& world, const std::string& script) {
  ScriptDriver driver(world);
  std::istringstream in(script);
  return driver.Run(in);
}

TEST(DriverInput, CommandsArriveAsPointerKeyWheelAndTouchEvents) {
  World world;
  auto* w = GameObject::Create("Watcher")->AddComponent<InputWatcher>();
  world.Frame();
  // Heights turn over: 200 from the top arrives as 1080 - 200 = 880, and 6 as 1074. The right
  // button's release leaves no entry because the watcher does not note it.
  ASSERT_EQ(RunScript(world, "tap 100 200\nright-press 5 6\nright-release 5 6\nkey Escape\nwheel 1\n"
                       "touch-begin 0 10 10\ntouch-end 0\ndrag 0 0 60 0 0.5\n"),
            std::nullopt);
  // The first finger also acts as the primary mouse button, as on a phone.
  EXPECT_EQ(w->seen, (std::vector<std::string>{"down 100,880", "up 100,880", "right-down 5,1074", "escape", "wheel",
                                               "down 10,1070", "touch", "up 10,1070", "down 0,1080", "up 60,1080"}));
}

TEST(DriverInput, TapObjectTapsTheMiddleOfWhereItIsDrawn) {
  World world;
  auto canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto button = GameObject::Create("Big # Button", canvas);
  auto& rect = RectTransform::Require(*button);
  // With anchors and pivot in the lower left corner, the position below is that corner. The button
  // spans 300 to 500 across and 400 to 500 up, so its middle is 400,450.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetSizeDelta({200, 100});
  rect.SetAnchoredPosition({300, 400});  // y-up: top edge at 500, so 580 from the top
  button->AddComponent<Image>();
  int clicks = 0;
  button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  world.Frame();
  // A name with spaces or '#' is quoted; a comment may follow.
  EXPECT_EQ(RunScript(world, "tap-object \"Big # Button\"  # the big one\n"), std::nullopt);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(RunScript(world, "tap-object \"Big # Button\n"), "line 1: unclosed quote");
  // Unquoted, the '#' starts a comment and only "Big" is left as the name.
  EXPECT_EQ(RunScript(world, "tap-object Big # Button\n"), "line 1: no active object 'Big'");
  EXPECT_EQ(RunScript(world, "tap-object Nobody\n"), "line 1: no active object 'Nobody'");
  EXPECT_EQ(RunScript(world, "key Home\n"), "line 1: unknown key 'Home'");
  EXPECT_EQ(RunScript(world, "tap 1\n"), "line 1: usage: tap X Y");
}

}  // namespace

// Numbers a script may hold but no finger can: refused with the line's reason, never converted
// past a type's range (which the undefined-behaviour build would stop on).
TEST(DriverInput, NumbersOutsideWhatAFingerCanDoAreRefused) {
  World world;
  GameObject::Create("Watcher")->AddComponent<InputWatcher>();
  world.Frame();
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"touch-begin 1e40 100 100", "line 1: bad number '1e40'"},
      {"touch-begin 3e9 100 100", "line 1: bad touch id '3e9'"},
      {"touch-move -3e9 1 1", "line 1: bad touch id '-3e9'"},
      {"touch-end 1e30", "line 1: bad touch id '1e30'"},
      {"touch-end 1e300", "line 1: bad number '1e300'"},
      {"tap 1e39 5", "line 1: bad number '1e39'"},
      {"drag 0 0 1 1 1e37", "line 1: bad number of seconds '1e37'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(RunScript(world, std::string(c.line) + "\n"), std::string(c.reason));
  }
  // Ids and places a script does use still arrive.
  EXPECT_EQ(RunScript(world, "touch-begin 2147483520 10 10\ntouch-end 2147483520\n"), std::nullopt);
}
