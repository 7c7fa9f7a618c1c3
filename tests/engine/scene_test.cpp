// The scene model: frame order, lifecycle, references, templates, scenes and survivors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/scene.h"
#include "platform/timing.h"

using namespace engine;

namespace {

// Tracers and frame hooks all append here, so a single list shows how their calls interleave.
// Tests clear it between steps to look at one frame at a time.
std::vector<std::string> g_trace;

// Records each callback as "id.Event". Start also launches a sequence and a delayed call, so one
// component shows where all of these fall within a frame.
class Tracer : public ComponentOf<Tracer> {
 public:
  std::string id = "t";
  void Awake() override { g_trace.push_back(id + ".Awake"); }
  void OnEnable() override { g_trace.push_back(id + ".OnEnable"); }
  void Start() override {
    g_trace.push_back(id + ".Start");
    StartSequence(Steps());
    // A delay of zero does not mean an immediate call: the frame-order test sees Called after
    // Update of the same frame.
    Invoke("Called", 0.0f);
  }
  void Update() override { g_trace.push_back(id + ".Update"); }
  void LateUpdate() override { g_trace.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_trace.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_trace.push_back(id + ".OnDestroy"); }
  void OnAppLeaving(AppLeaving how) override {
    // Every value other than Closing is recorded as Background.
    g_trace.push_back(id + (how == AppLeaving::Closing ? ".Closing" : ".Background"));
  }
  // Invoke, CallOperation and SendMessage find the method through this name. Registering in the
  // constructor makes it known before any lifecycle callback runs.
  Tracer() { RegisterOperation("Called", &Tracer::Called); }
  void Called() { g_trace.push_back(id + ".Called"); }
  // The first wait carries it out of the frame that started it; the second moves it behind
  // rendering in the frame where it resumed.
  Sequence Steps() {
    co_await NextFrame();
    g_trace.push_back(id + ".Seq");
    co_await EndOfFrame();
    g_trace.push_back(id + ".EndOfFrame");
  }
};

class SceneTest : public ::testing::Test {
 protected:
  // The list is global and outlives the fixture, so entries from an earlier test must go; the
  // World, being a member, is new for each test.
  void SetUp() override { g_trace.clear(); }
  World world;
};

TEST_F(SceneTest, FrameOrderFollowsTheWrittenSteps) {
  std::vector<std::string> phases;
  // The hooks write to the same list as the component, which fixes input before Start and
  // rendering after LateUpdate.
  world.AddFrameHook(FramePhase::Input, [] { g_trace.push_back("input"); });
  world.AddFrameHook(FramePhase::Render, [] { g_trace.push_back("render"); });
  auto o = GameObject::Create("A");
  o->AddComponent<Tracer>();
  // Outside a BuildScope, Awake and OnEnable run inside AddComponent, before any frame.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
  g_trace.clear();
  world.Frame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"input", "t.Start", "t.Update", "t.Called", "t.LateUpdate", "render"}));
  g_trace.clear();
  world.Frame();
  // In the second frame Start and the delayed call are gone. The sequence resumes between Update
  // and LateUpdate, and its end-of-frame part runs only after rendering.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"input", "t.Update", "t.Seq", "t.LateUpdate", "render", "t.EndOfFrame"}));
  g_trace.clear();
  // Only marks the object: it still gets a full frame of updates, and OnDisable and OnDestroy
  // follow rendering.
  GameObject::Destroy(o);
  world.Frame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"input", "t.Update", "t.LateUpdate", "render", "t.OnDisable", "t.OnDestroy"}));
  EXPECT_FALSE(o);
}

TEST_F(SceneTest, LeavingTheScreenReachesStartedComponentsOfActiveObjects) {
  // The id is set after AddComponent has run Awake and OnEnable, so those two are still recorded
  // under "t"; later entries use the new name.
  GameObject::Create("A")->AddComponent<Tracer>()->id = "a";
  auto hidden = GameObject::Create("H");
  hidden->AddComponent<Tracer>()->id = "h";
  world.Frame();
  // Hidden only after a frame in which it started, so that being inactive is the one reason it
  // hears nothing.
  hidden->SetActive(false);
  GameObject::Create("N")->AddComponent<Tracer>()->id = "n";  // not started yet
  g_trace.clear();
  App::GoToBackground();
  world.Frame();
  ASSERT_GE(g_trace.size(), 2u);
  EXPECT_EQ(g_trace[0], "a.Background") << "announced first in the frame, before anything moves";
  // n had not started when the notice went out, so it gets no Background entry; it starts later in
  // the same frame and therefore does hear Closing.
  EXPECT_EQ(g_trace[1], "n.Start");
  g_trace.clear();
  // A further frame without a new request shows that the background notice is not repeated.
  world.Frame();
  world.NotifyAppLeaving(AppLeaving::Closing);
  std::vector<std::string> leaving;
  for (const auto& t : g_trace)
    if (t.ends_with(".Background") || t.ends_with(".Closing")) leaving.push_back(t);
  EXPECT_EQ(leaving, (std::vector<std::string>{"a.Closing", "n.Closing"})) << "once per request, never to the hidden";
}

TEST_F(SceneTest, BuildHoldsCreationUntilFieldsAreSet) {
  {
    BuildScope build;
    auto o = GameObject::Create("A");
    // The id is assigned after AddComponent, yet Awake already records "configured", because the
    // callbacks wait until the scope closes. Without the scope they would read "t".
    o->AddComponent<Tracer>()->id = "configured";
    EXPECT_TRUE(g_trace.empty());
  }
  EXPECT_EQ(g_trace, (std::vector<std::string>{"configured.Awake", "configured.OnEnable"}));
}

TEST_F(SceneTest, InactiveObjectWakesOnFirstActivationAndDisablesWithParent) {
  auto parent = GameObject::Create("P");
  auto child = GameObject::Create("C", parent);
  // Deactivated before the component is added, so that neither Awake nor OnEnable has run when the
  // object is first activated.
  child->SetActive(false);
  child->AddComponent<Tracer>();
  EXPECT_TRUE(g_trace.empty());
  child->SetActive(true);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
  g_trace.clear();
  parent->SetActive(false);
  // Switching off the parent disables the child's component once. The child's own flag stays set;
  // only the combined state, which takes in its parents, turns false.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"t.OnDisable"}));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
}

// Both fields keep their starting values until the wait has run out, so a sequence stopped midway
// leaves -1 and true behind.
class Waiter : public ComponentOf<Waiter> {
 public:
  std::int64_t resumedAt = -1;
  bool stoppedEarly = true;
  void Start() override { StartSequence(Wait()); }
  Sequence Wait() {
    co_await WaitSeconds(1.5f);
    resumedAt = Time::frameCount();
    stoppedEarly = false;
  }
};

TEST_F(SceneTest, WaitSecondsResumesInTheFrameThatReachesTheTime) {
  auto o = GameObject::Create("W");
  auto* w = o->AddComponent<Waiter>();
  world.Frame();  // frame 1: Start begins the wait at t = 1/60
  // Brings the count to 90 frames, t = 1.5 s, one frame short of 1/60 + 1.5.
  world.RunFrames(89);
  EXPECT_EQ(w->resumedAt, -1);
  world.Frame();  // frame 91: t = 91/60 = 1/60 + 1.5
  EXPECT_EQ(w->resumedAt, 91);
}

TEST_F(SceneTest, DeactivatingOrDestroyingStopsSequences) {
  auto a = GameObject::Create("A");
  auto* wa = a->AddComponent<Waiter>();
  auto b = GameObject::Create("B");
  b->AddComponent<Waiter>();
  world.Frame();
  a->SetActive(false);
  GameObject::Destroy(b);
  // Twice the length of the wait, so a sequence that was still alive would have resumed by now.
  world.RunSeconds(3);
  a->SetActive(true);  // reactivation does not bring a stopped sequence back
  world.RunSeconds(3);
  EXPECT_TRUE(wa->stoppedEarly);
  EXPECT_EQ(wa->resumedAt, -1);
}

TEST_F(SceneTest, DelayedCallsByNameRunWhenDueAndUnknownNamesDoNothing) {
  auto o = GameObject::Create("A");
  auto* t = o->AddComponent<Tracer>();
  // An unregistered name is dropped at once: nothing is left pending and nothing fails.
  t->Invoke("NoSuchOperation", 0.1f);
  EXPECT_FALSE(t->IsInvoking("NoSuchOperation"));
  EXPECT_FALSE(t->CallOperation("NoSuchOperation"));
  g_trace.clear();
  t->Invoke("Called", 0.5f);
  world.RunSeconds(0.45);  // 27 frames
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "t.Called"), 1);  // the one Start asked for
  // Six more frames make 33 in all, or 0.55 s, which passes the 0.5 s delay.
  world.RunSeconds(0.1);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "t.Called"), 2);
  // Runs the operation at once, with no frame between, and the value 7 does not stop it reaching a
  // method without parameters. The unknown name on the next line is ignored, so the count rises by
  // one only.
  o->SendMessage("Called", 7);
  o->SendMessage("Unknown", 7);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "t.Called"), 3);
}

TEST_F(SceneTest, DestroyedObjectsReadAsNoneEverywhere) {
  auto o = GameObject::Create("Gone");
  o->SetTag("T");
  Ref<Tracer> comp = o->AddComponent<Tracer>();
  Ref<GameObject> copy = o;
  GameObject::Destroy(o);
  EXPECT_TRUE(copy);  // removal happens at the end of the frame
  world.Frame();
  EXPECT_FALSE(copy);
  // Nothing was assigned to comp: the reference itself reads as none once its component is gone,
  // as does every copy of a reference to the object.
  EXPECT_EQ(comp, nullptr);
  EXPECT_EQ(GameObject::Find("Gone"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("T"), nullptr);

  auto now = GameObject::Create("Now");
  // Takes effect within the call, unlike Destroy, so the reference is empty without a frame in
  // between.
  GameObject::DestroyImmediate(now);
  EXPECT_FALSE(now);
}

TEST_F(SceneTest, DelayedDestroyWaitsItsTime) {
  auto o = GameObject::Create("Later");
  GameObject::Destroy(o, 1.0f);
  // 0.9 s is short of the delay of 1 s; the next 0.2 s brings the total to 1.1 s.
  world.RunSeconds(0.9);
  EXPECT_TRUE(o);
  world.RunSeconds(0.2);
  EXPECT_FALSE(o);
}

// Has one field for each sort of content a template copy must handle: plain values, references to
// an object and to a component, and a list of references.
class Holder : public ComponentOf<Holder> {
 public:
  int value = 0;
  std::string text;
  Ref<GameObject> inside;
  Ref<Holder> sibling;
  Ref<GameObject> outside;
  std::vector<Ref<GameObject>> list;
};

TEST_F(SceneTest, TemplateCopyCarriesValuesAndRemapsInnerReferences) {
  auto outside = GameObject::Create("Outside");
  auto tpl = GameObject::CreateTemplate("Piece");
  auto leaf = GameObject::Create("Leaf", tpl);
  auto* leafHolder = leaf->AddComponent<Holder>();
  auto* h = tpl->AddComponent<Holder>();
  h->value = 42;
  h->text = "kept";
  h->inside = leaf;
  h->sibling = leafHolder;
  h->outside = outside;
  // One entry inside the template and one outside, to show that list elements are remapped one by
  // one.
  h->list = {leaf, outside};
  leafHolder->inside = tpl;  // a child pointing at the template root

  EXPECT_EQ(GameObject::Find("Piece"), nullptr);  // templates are not in the scene
  auto copy = GameObject::Instantiate(tpl);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "Piece(Clone)");
  auto* ch = copy->GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_NE(ch, h);
  EXPECT_EQ(ch->value, 42);
  EXPECT_EQ(ch->text, "kept");
  GameObject* copiedLeaf = copy->FindChild("Leaf");
  ASSERT_NE(copiedLeaf, nullptr);
  // A reference to something within the template must lead to its counterpart in the copy; if it
  // kept the old target, changes made through the copy would reach the template.
  EXPECT_EQ(ch->inside.get(), copiedLeaf);
  EXPECT_EQ(ch->sibling.get(), copiedLeaf->GetComponent<Holder>());
  // An object outside the template has no counterpart, so the copy shares it with the original.
  EXPECT_EQ(ch->outside.get(), outside.get());
  EXPECT_EQ(ch->list[0].get(), copiedLeaf);
  EXPECT_EQ(ch->list[1].get(), outside.get());
  EXPECT_EQ(copiedLeaf->GetComponent<Holder>()->inside.get(), copy.get());
  // The template itself is untouched.
  EXPECT_EQ(h->inside.get(), leaf.get());
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_FALSE(tpl->activeInHierarchy());
}

TEST_F(SceneTest, FindByNamePathTagAndKind) {
  auto canvas = GameObject::Create("Canvas");
  auto panel = GameObject::Create("Panel", canvas);
  auto button = GameObject::Create("Button", panel);
  button->SetTag("Group");
  button->AddComponent<Holder>();
  auto hidden = GameObject::Create("Hidden", canvas);
  hidden->SetActive(false);
  hidden->AddComponent<Tracer>();

  EXPECT_EQ(GameObject::Find("Button").get(), button.get());
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Button").get(), button.get());
  // A path has to begin at a root object, so this finds nothing although Panel does hold Button. A
  // single name, as in the first lookup, matches at any depth.
  EXPECT_EQ(GameObject::Find("Panel/Button"), nullptr);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Group").get(), button.get());
  EXPECT_EQ(GameObject::FindObjectOfType<Tracer>(), nullptr);
  // Passing true includes inactive objects; the only Tracer sits on the hidden one.
  EXPECT_NE(GameObject::FindObjectOfType<Tracer>(true), nullptr);
  EXPECT_EQ(canvas->GetComponentInChildren<Holder>(), button->GetComponent<Holder>());
  // Children are counted from 0 and inactive ones keep their place. An index past the end gives
  // null.
  EXPECT_EQ(canvas->GetChild(1), hidden.get());
  EXPECT_EQ(canvas->GetChild(2), nullptr);
  EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
}

// Kinds asked for by a base that sits after another in the class (so at an offset), by a base
// the component does not have, and through a reference: the same answers on every object of a
// type, first asked or not.
struct Listener {
  virtual ~Listener() = default;
  int heard = 0;
};
struct Padding {
  virtual ~Padding() = default;
  double filler[3] = {};
};
// Padding is listed before Listener to push Listener away from the start of the object. A lookup
// that reinterpreted the address without adjusting it would return a wrong pointer.
class Heard : public ComponentOf<Heard>, public Padding, public Listener {};
class Deaf : public ComponentOf<Deaf> {};

TEST_F(SceneTest, ComponentsAreFoundByEveryKindTheyAre) {
  // The second round asks the same of new objects whose types have been looked up before, so an
  // answer remembered from the first round must still be right.
  for (int round = 0; round < 2; ++round) {
    auto o = GameObject::Create("Object");
    auto* deaf = o->AddComponent<Deaf>();
    auto* heard = o->AddComponent<Heard>();
    Listener* listener = heard;
    // Confirms the premise: if both addresses were equal, the test could not tell an adjusted
    // pointer from an unadjusted one.
    ASSERT_NE(static_cast<void*>(listener), static_cast<void*>(heard));
    EXPECT_EQ(o->GetComponent<Listener>(), listener) << round;
    EXPECT_EQ(o->GetComponent<Padding>(), static_cast<Padding*>(heard)) << round;
    EXPECT_EQ(o->GetComponent<Deaf>(), deaf) << round;
    EXPECT_EQ(o->GetComponents<Component>().size(), 2u) << round;
    EXPECT_EQ(o->GetComponents<Listener>(), std::vector<Listener*>{listener}) << round;
    auto bare = GameObject::Create("Bare");
    bare->AddComponent<Deaf>();
    EXPECT_EQ(bare->GetComponent<Listener>(), nullptr) << round;
    EXPECT_EQ(Ref<Heard>(heard).get(), heard) << round;
    EXPECT_EQ(Ref<Component>(deaf).get(), deaf) << round;
    GameObject::DestroyImmediate(o);
    GameObject::DestroyImmediate(bare);
  }
}

TEST_F(SceneTest, WorldTransformsComposeAndInvert) {
  auto parent = GameObject::Create("P");
  parent->transform().localPosition = {10, 5, 0};
  parent->transform().localEulerAngles = {0, 0, 90};
  parent->transform().localScale = {2, 2, 1};
  auto child = GameObject::Create("C", parent);
  child->transform().localPosition = {1, 0, 0};
  // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
  // 2), and moves by (10, 5) to (10, 7).
  const Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 7, 1e-5);
  // The parent's transform is undone to find the local position: (-10, -5) from the parent turns
  // back to (-5, 10) and halves to (-2.5, 5).
  child->transform().SetPosition({0, 0, 0});
  const Vec3 back = child->transform().position();
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
  // Without a parent, local and world positions are the same, so the local one must be rewritten
  // from (-2.5, 5) to (0, 0).
  child->SetParent(nullptr);  // the world position stays
  EXPECT_NEAR(child->transform().localPosition.x, 0, 1e-5);
  EXPECT_NEAR(child->transform().localPosition.y, 0, 1e-5);
}

// A singleton of the kind several game objects use: the first copy survives, later ones go.
class Keeper : public ComponentOf<Keeper> {
 public:
  // Static, so it outlives each test's World; the tests set it to null before they begin and after
  // they end.
  static inline Ref<Keeper> instance;
  static inline LaterCopy copies = LaterCopy::Remove;
  static inline int starts = 0;
  int visits = 0;
  void Awake() override { KeepFirstInstance(instance, *this, copies); }
  void Start() override {
    ++visits;
    ++starts;
  }
};

TEST_F(SceneTest, SurvivorsKeepStateAcrossSceneLoadsAndLaterCopiesGo) {
  Keeper::instance = nullptr;
  // Both scenes use the same builder, so every load creates another Music beside the surviving
  // one, as well as new Scenery.
  auto build = [] {
    GameObject::Create("Music")->AddComponent<Keeper>();
    GameObject::Create("Scenery");
  };
  world.RegisterScene("First", 0, build);
  world.RegisterScene("Second", 1, build);
  ASSERT_TRUE(world.LoadSceneNow("First"));
  world.Frame();
  Ref<Keeper> first = Keeper::instance;
  ASSERT_TRUE(first);
  // Marks this very object. Start adds to the count, so finding 10 at the end also shows that the
  // survivor was not started again.
  first->visits = 10;
  // Held across the loads to show that the old Scenery is gone, while a lookup by name finds its
  // replacement.
  Ref<GameObject> scenery = GameObject::Find("Scenery");

  SceneManager::LoadScene("Second");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");  // takes effect at the end of the frame
  world.Frame();
  world.Frame();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
  // Loads by build index; 0 is the number First was registered under.
  SceneManager::LoadScene(0);
  world.RunFrames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
  EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 0);

  EXPECT_EQ(Keeper::instance, first);
  EXPECT_EQ(first->visits, 10);
  EXPECT_EQ(GameObject::FindObjectsOfType<Keeper>().size(), 1u);
  EXPECT_FALSE(scenery);
  EXPECT_TRUE(GameObject::Find("Scenery"));
  EXPECT_FALSE(world.LoadSceneNow("Nowhere"));
  Keeper::instance = nullptr;
}

TEST_F(SceneTest, ALaterCopyGoesAtTheFrameEndAndAHiddenOneNeverStarts) {
  // Remove leaves the copy active until the frame ends, so it still starts. HideAndRemove makes it
  // inactive at once, so it does not.
  const std::pair<const char*, LaterCopy> cases[] = {{"Removed", LaterCopy::Remove}, {"Hidden", LaterCopy::HideAndRemove}};
  for (const auto& [scene, copies] : cases) {
    SCOPED_TRACE(scene);
    Keeper::instance = nullptr;
    Keeper::copies = copies;
    Keeper::starts = 0;
    world.RegisterScene(scene, 0, [] { GameObject::Create("Music")->AddComponent<Keeper>(); });
    ASSERT_TRUE(world.LoadSceneNow(scene));
    world.Frame();
    const Ref<Keeper> first = Keeper::instance;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->gameObject().survivesSceneChange());

    ASSERT_TRUE(world.LoadSceneNow(scene));
    std::vector<Ref<GameObject>> music;
    // Walks the roots because a lookup by name skips inactive objects and would miss a hidden
    // copy. The survivor comes first, so music[1] is the later one.
    for (const auto& root : world.roots())
      if (root->name() == "Music") music.push_back(root);
    ASSERT_EQ(music.size(), 2u) << "the copy is there until the frame ends";
    EXPECT_EQ(music[1]->activeSelf(), copies == LaterCopy::Remove);
    world.Frame();
    EXPECT_FALSE(music[1]);
    EXPECT_EQ(Keeper::instance, first);
    // With Remove both the first object and its copy have started, giving 2; with the hidden copy
    // only the first has.
    EXPECT_EQ(Keeper::starts, copies == LaterCopy::Remove ? 2 : 1);
    // The survivor is not cleared by loading a scene, so it is removed by hand; otherwise the next
    // case would find an extra Music among the roots.
    GameObject::DestroyImmediate(&first->gameObject());
  }
  Keeper::instance = nullptr;
}

class Nested : public ComponentOf<Nested> {
 public:
  std::vector<std::string> steps;
  void Start() override { StartSequence(Outer()); }
  Sequence Inner() {
    steps.push_back("inner-start");
    co_await WaitSeconds(0.5f);
    steps.push_back("inner-end");
  }
  Sequence Outer() {
    // Inner runs up to its own first wait straight away, and Outer goes on only when Inner has
    // finished.
    co_await Inner();
    steps.push_back("outer-after");
    bool flag = false;
    // No operation of this name is registered, so the call does nothing and must not disturb the
    // waiting sequence.
    Invoke("Nothing", 0);
    // The single = is an assignment whose value is true, so the condition holds the first time it
    // is checked. The flag lives in the coroutine's frame, so the captured reference stays valid
    // while the sequence is suspended.
    co_await WaitUntil([&flag] { return flag = true; });
    steps.push_back("until");
  }
};

TEST_F(SceneTest, NestedSequencesAndConditionsWaitTheirTurn) {
  auto o = GameObject::Create("N");
  auto* n = o->AddComponent<Nested>();
  world.Frame();
  EXPECT_EQ(n->steps, (std::vector<std::string>{"inner-start"}));
  world.RunSeconds(1.0);
  EXPECT_EQ(n->steps, (std::vector<std::string>{"inner-start", "inner-end", "outer-after", "until"}));
}

TEST(Random, SameSeedSameNumbersAndRangesHold) {
  World w;
  Random::Seed(7);
  std::vector<float> a;
  for (int i = 0; i < 5; ++i) a.push_back(Random::Range(-1.0f, 1.0f));
  Random::Seed(7);
  // Exact equality on floats is right here: the same seed must reproduce the same values, not
  // merely close ones.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(-1.0f, 1.0f), a[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 1000; ++i) {
    // For integers the upper bound is excluded: the results are 3, 4 or 5.
    const int v = Random::Range(3, 6);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 6);
  }
  // An empty range gives its lower bound.
  EXPECT_EQ(Random::Range(4, 4), 4);
}

}  // namespace
