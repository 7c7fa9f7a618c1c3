// The event system: what a raycast hits and in which order, where presses, clicks, drags and
// enter / exit go, and what canvas groups and interactable flags do to clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/driver/script_driver.h"
#include "engine/world.h"
#include "platform/input.h"
#include "platform/ui.h"

using namespace engine;

namespace {

// Input is fed in as mouse or touch events, a frame lets the event system handle them, and
// Recorder components append what reaches them to this one list. Entries from all objects share
// it, so comparing the whole list checks the order between objects as well as who got what. The
// fixture clears it before each test. Button clicks, direct raycasts and the tree dump are checked
// without it.
std::vector<std::string> g_events;

// Implements every pointer and drag handler the tests look at, so an event missing from the list
// was not sent to this object, rather than sent and ignored.
class Recorder : public ComponentOf<Recorder>,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
 public:
  void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("exit"); }
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnPointerClick(const PointerEventData&) override { Note("click"); }
  void OnInitializePotentialDrag(const PointerEventData&) override { Note("init"); }
  void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
  void OnDrag(const PointerEventData&) override { Note("drag"); }
  void OnEndDrag(const PointerEventData&) override { Note("end"); }
  void OnDrop(const PointerEventData&) override { Note("drop"); }

 private:
  // Writes the object's name and the event, such as A:down.
  void Note(const char* what) { g_events.push_back(gameObject().name() + ":" + what); }
};

// Canvases with a higher order lie in front, whatever their place in the tree.
GameObject& MakeCanvas(const std::string& name, int order = 0) {
  auto c = GameObject::Create(name);
  c->AddComponent<Canvas>()->sortingOrder = order;
  return *c.get();
}

// An image centred on a screen point (on an overlay canvas world points are screen points).
Image& MakeImage(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size = {100, 100}) {
  auto o = GameObject::Create(name, &parent);
  auto* image = o->AddComponent<Image>();
  RectTransform::Require(*o).SetSizeDelta(size);
  o->transform().SetPosition(Vec3(centre));
  return *image;
}

std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.gameObject->name());
  return out;
}

// Screen points are y-up; the feed takes the top-left convention.
Vec2 Feed(Vec2 screen) { return {screen.x, Screen::FlipY(screen.y)}; }

// Press and release need a frame between them so that each is handled as its own step. A different
// release point makes a press that ends elsewhere.
void Tap(World& world, Vec2 at, Vec2 releaseAt) {
  InputFeed::MouseButton(0, true, Feed(at));
  world.Frame();
  InputFeed::MouseButton(0, false, Feed(releaseAt));
  world.RunFrames(2);
}

class UiEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  World world;
};

// No frame is run: the raycast works on the tree as it stands. Of the images in the main canvas
// that cover p, only Back and Front may answer; each of the others is ruled out by a different
// rule.
TEST_F(UiEventsTest, RaycastFindsTargetsFrontToBackAcrossCanvases) {
  GameObject& top = MakeCanvas("TopCanvas", 5);  // earlier in the tree, but sorted in front
  GameObject& main = MakeCanvas("MainCanvas");
  const Vec2 p{960, 540};
  MakeImage("Back", main, p);
  MakeImage("NoRay", main, p).raycastTarget = false;
  MakeImage("Off", main, p).SetEnabled(false);
  MakeImage("Hidden", main, p).gameObject().SetActive(false);
  auto& group = MakeImage("Passing", main, p);
  // The group also covers its descendants, so PassingChild is let through although it has no group
  // of its own.
  group.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  MakeImage("PassingChild", group.gameObject(), p);
  auto& mask = MakeImage("Mask", main, {1200, 540});
  mask.gameObject().AddComponent<Mask>();
  // The mask is no target itself but still limits its child. Masked spans x 900 to 1500 and so
  // covers p at 960, while the mask spans only 1150 to 1250.
  mask.raycastTarget = false;
  MakeImage("Masked", mask.gameObject(), {1200, 540}, {600, 100});  // reaches p, but its mask does not
  // Shifted by 30 it covers x 940 to 1040: still over p, but clear of the second point at 1200.
  // Being a later sibling than Back, it is hit first.
  MakeImage("Front", main, p + Vec2{30, 0});
  MakeImage("Elsewhere", main, {100, 100});
  MakeImage("Top", top, p);

  EXPECT_EQ(Names(EventSystem::RaycastAll(p)), (std::vector<std::string>{"Top", "Front", "Back"}));
  EXPECT_EQ(Names(EventSystem::RaycastAll({1200, 540})), (std::vector<std::string>{"Masked"}));
  // A disabled canvas takes its images out of the raycast, though their objects stay active.
  top.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(Names(EventSystem::RaycastAll(p)), (std::vector<std::string>{"Front", "Back"}));
}

TEST(UiClicks, AClickReachesTheButtonUnderThePointerOnly) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture centre and spell the
    // point out instead.
    void (*arrange)(Button& button, GameObject& canvas);
    Vec2 pressAt, releaseAt;
    int clicks;
  };
  const Vec2 centre{960, 540};
  const Case cases[] = {
      {"a plain tap", [](Button&, GameObject&) {}, centre, centre, 1},
      {"a tap on a child image goes to the button", [](Button& b, GameObject&) {
         MakeImage("Icon", b.gameObject(), {960, 540}, {20, 20});
       }, centre, centre, 1},
      {"a panel on top blocks it", [](Button&, GameObject& c) { MakeImage("Panel", c, {960, 540}, {400, 400}); },
       centre, centre, 0},
      {"a panel on top that lets rays through does not", [](Button&, GameObject& c) {
         MakeImage("Panel", c, {960, 540}, {400, 400}).gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
       }, centre, centre, 1},
      {"a canvas group above that is not interactable", [](Button&, GameObject& c) {
         c.AddComponent<CanvasGroup>()->interactable = false;
       }, centre, centre, 0},
      {"a button that is not interactable", [](Button& b, GameObject&) { b.interactable = false; }, centre, centre, 0},
      {"released somewhere else", [](Button&, GameObject&) {}, centre, {300, 300}, 0},
  };
  for (const Case& c : cases) {
    // A fresh world for each case keeps one arrangement's panels and groups from affecting the
    // next.
    World world;
    GameObject& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Button", canvas, centre);
    auto* button = image.gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    // Runs after the button exists, so a panel added to the canvas here is a later sibling and
    // lies on top of it.
    c.arrange(*button, canvas);
    Tap(world, c.pressAt, c.releaseAt);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(UiEventsTest, DragEventsGoWhereThePressBegan) {
  GameObject& canvas = MakeCanvas("Canvas");
  MakeImage("A", canvas, {700, 540}).gameObject().AddComponent<Recorder>();
  MakeImage("B", canvas, {900, 540}).gameObject().AddComponent<Recorder>();
  // Moving first settles the hover, so the enter is handled in a frame before the press.
  InputFeed::MouseMove(Feed({700, 540}));
  world.Frame();
  InputFeed::MouseButton(0, true, Feed({700, 540}));
  world.Frame();
  // A spans x 650 to 750 and B 850 to 950, edges included. At 750 the drag begins with A still
  // under the pointer, 800 lies between them, 850 enters B and 900 only drags.
  for (float x : {750.0f, 800.0f, 850.0f, 900.0f}) {
    InputFeed::MouseMove(Feed({x, 540}));
    world.Frame();
  }
  InputFeed::MouseButton(0, false, Feed({900, 540}));
  world.RunFrames(2);
  // Within a frame, exit and enter come before the drag. The release goes to A, where the press
  // began, and B gets just the drop, which arrives before A's end. No click follows, as the
  // pointer was let go over another object.
  EXPECT_EQ(g_events, (std::vector<std::string>{"A:enter", "A:down", "A:init", "A:begin", "A:drag", "A:exit", "A:drag",
                                                "B:enter", "A:drag", "A:drag", "A:up", "B:drop", "A:end"}));
}

TEST_F(UiEventsTest, AFingerIsOverSomethingOnlyWhileItTouches) {
  GameObject& canvas = MakeCanvas("Canvas");
  MakeImage("A", canvas, {700, 540}).gameObject().AddComponent<Recorder>();
  InputFeed::TouchBegin(0, Feed({700, 540}));
  world.Frame();
  InputFeed::TouchMove(0, Feed({705, 540}));  // below the drag threshold
  world.Frame();
  InputFeed::TouchEnd(0);
  world.RunFrames(2);
  // The 5 pixel move starts no drag, so lifting the finger still clicks. The exit comes last
  // because a lifted finger is over nothing, whereas a mouse stays where it was released.
  EXPECT_EQ(g_events, (std::vector<std::string>{"A:enter", "A:down", "A:init", "A:up", "A:click", "A:exit"}));
}

TEST_F(UiEventsTest, EnterAndExitClimbOnlyToTheSharedParent) {
  GameObject& canvas = MakeCanvas("Canvas");
  Image& parent = MakeImage("P", canvas, {960, 540}, {600, 200});
  parent.gameObject().AddComponent<Recorder>();
  MakeImage("C1", parent.gameObject(), {800, 540}).gameObject().AddComponent<Recorder>();
  MakeImage("C2", parent.gameObject(), {1100, 540}).gameObject().AddComponent<Recorder>();
  // The points lie on C1, on C2 and outside P, which spans x 660 to 1260.
  for (Vec2 at : {Vec2{800, 540}, Vec2{1100, 540}, Vec2{1500, 540}}) {
    InputFeed::MouseMove(Feed(at));
    world.Frame();
  }
  // Entering goes from the child up to P. Going from C1 to C2 never leaves P, so P hears nothing
  // until the last move.
  EXPECT_EQ(g_events, (std::vector<std::string>{"C1:enter", "P:enter", "C1:exit", "C2:enter", "C2:exit", "P:exit"}));
}

TEST_F(UiEventsTest, AnEventTriggerTakesOnlyTheKindsItHasEntriesFor) {
  GameObject& canvas = MakeCanvas("Canvas");
  Image& parent = MakeImage("Parent", canvas, {960, 540}, {400, 400});
  parent.gameObject().AddComponent<Recorder>();
  Image& child = MakeImage("Child", parent.gameObject(), {960, 540});
  // With a single entry the trigger takes the press alone, and the kinds it lacks pass up to
  // Parent's recorder.
  child.gameObject().AddComponent<EventTrigger>()->Add(EventTriggerType::PointerDown, [](const PointerEventData& d) {
    // Reading pointerPress here also checks that it is already set when the handler runs.
    g_events.push_back("trigger:down " + d.pointerPress->name());
  });
  InputFeed::TouchBegin(0, Feed({960, 540}));
  world.Frame();
  // 40 pixels is enough to begin a drag, yet the finger is still inside Child, which ends at x
  // 1010.
  InputFeed::TouchMove(0, Feed({1000, 540}));
  world.Frame();
  InputFeed::TouchEnd(0);
  world.RunFrames(2);
  // There is no Parent:up: the press belongs to Child, and the release does not climb on from
  // there. Parent is both the dragged object and the drop target, so it gets the drop and then the
  // end.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Parent:enter", "trigger:down Child", "Parent:init", "Parent:begin",
                                                "Parent:drag", "Parent:drop", "Parent:end", "Parent:exit"}));
}

TEST_F(UiEventsTest, TheTreeDumpShowsWhereUiObjectsAreAndWhatTheySay) {
  GameObject& canvas = MakeCanvas("Canvas");
  Image& image = MakeImage("Play", canvas, {300, 200}, {200, 100});
  image.gameObject().AddComponent<Button>()->interactable = false;
  auto label = GameObject::Create("Caption", &image.gameObject());
  label->AddComponent<Text>()->text = "Oyna";
  auto hidden = GameObject::Create("Hidden", &canvas);
  hidden->AddComponent<Image>();
  hidden->SetActive(false);

  nlohmann::json play, caption, gone;
  for (const auto& entry : nlohmann::json::parse(ScriptDriver(world).TreeJson())) {
    // Entries are picked by name, so the test does not depend on their order in the dump, and
    // copied because the parsed tree is gone after the loop.
    if (entry["name"] == "Play") play = entry;
    if (entry["name"] == "Caption") caption = entry;
    if (entry["name"] == "Hidden") gone = entry;
  }
  // The image spans screen y 150 to 250, so its top is 1080 - 250 = 830 from the frame's top.
  EXPECT_EQ(play["screen_rect"], nlohmann::json::parse("[200, 830, 200, 100]")) << "from the top-left";
  EXPECT_EQ(play["interactable"], false);
  EXPECT_EQ(caption["text"], "Oyna");
  // An inactive object has no place on screen, so its rectangle is null.
  EXPECT_TRUE(gone["screen_rect"].is_null());
}

}  // namespace
