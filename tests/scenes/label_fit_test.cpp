// Every label of every screen, in all five languages, laid out with the game's own font: it fits
// its box on the lines it has, stays on the screen, and keeps clear of the other labels and the
// buttons shown with it. The labels are found by walking the scenes as built, so a label any
// screen gains is checked without a line here; the table only names the panels to open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "scene_fixture.h"
#include "scenes/menu_builders.h"
#include "scenes/parents_corner_builders.h"
#include "scenes/scene_list.h"
#include "shell/dil_olay.h"
#include "shell/menu_control.h"

namespace scenetest {
namespace {

using engine::Rect;
using engine::Text;

// Two labels closer than this read as one: a little more than two word spaces of the game's
// smaller labels.
constexpr float kGap = 30.0f;
constexpr const char* kLanguages[] = {"EN", "ES", "FR", "GR", "TR"};
MenuControl* Menu() {
  auto scripts = GameObject::Find(shell::kScriptsObject);
  return scripts ? scripts->GetComponent<MenuControl>() : nullptr;
}

void ShowObject(const char* name) {
  for (auto* object : GameObject::FindObjectsOfType<engine::RectTransform>(true))
    if (object->gameObject().name() == name) object->gameObject().SetActive(true);
}

struct View {
  const char* scene;
  const char* name;
  std::function<void()> open;  // the child's or parent's way there
};

const std::vector<View>& Views() {
  static const std::vector<View> views = {
      {shell::kLogoScene, "logo", {}},
      {shell::kMenuScene, "menu", {}},
      {shell::kMenuScene, "settings", [] { if (auto* m = Menu()) m->AyarlarPanelAcKapat(); }},
      {shell::kMenuScene, "no internet", [] { ShowObject(scenes::menu::kNoInternetName); }},
      {shell::kMenuScene, "parents' corner", [] { ShowObject(scenes::parents::kCornerName); }},
      {shell::kPicturesScene, "pictures", {}},
      {shell::kPicturesScene, "difficulty", [] { if (auto* m = Menu()) m->ResimSec(1); ShowObject(shell::kLevelsPanelObject); }},
      {shell::kPuzzleScene, "board", {}},
      {shell::kAlbumScene, "album", {}},
      {shell::kColoringScene, "board", {}},
      {shell::kColoringScene, "save question", [] { if (auto* m = Menu()) m->Back(); }},
      {shell::kColoringScene, "bin question", [] { if (auto* e = GameManager::uiEvents.get()) e->ShowTrashConfirmDialog(); }},
  };
  return views;
}

bool IsBelow(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

// The canvas a user-interface object is drawn on: what lies on another canvas is drawn in front
// or behind as a whole (a panel over the menu covers it), so only neighbours on one canvas meet.
const GameObject* CanvasOf(const GameObject& object) {
  const GameObject* found = nullptr;
  for (const GameObject* o = &object; o != nullptr; o = o->parent())
    if (o->GetComponent<engine::Canvas>() != nullptr) found = o;
  return found;
}

bool Intersect(const Rect& a, const Rect& b, float margin) {
  return a.x < b.x + b.width + margin && b.x < a.x + a.width + margin && a.y < b.y + b.height + margin &&
         b.y < a.y + a.height + margin;
}

std::string Describe(const Rect& r) {
  std::ostringstream s;
  s << "[" << r.x << ", " << engine::Screen::FlipY(r.y + r.height) << ", " << r.width << " x " << r.height << "]";
  return s.str();
}

class LabelFitTest : public SceneTest {
 protected:
  // The letters' own extent in the label's picture, which is as wide as the box when it wraps:
  // x, y from its bottom-left corner, in the picture's pixels.
  static Rect Letters(const engine::Texture& picture) {
    const int w = picture.width(), h = picture.height();
    const auto pixels = picture.GetPixels32();
    int left = w, right = -1, bottom = h, top = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (pixels[static_cast<std::size_t>(y * w + x)].a > 0) {
          left = std::min(left, x), right = std::max(right, x);
          bottom = std::min(bottom, y), top = std::max(top, y);
        }
    if (right < 0) return {0.0f, 0.0f, 0.0f, 0.0f};
    return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right - left + 1),
            static_cast<float>(top - bottom + 1)};
  }

  // Where the label's letters are drawn on screen, as the text's mesh places its picture.
  static Rect Ink(const Text& text) {
    const auto texture = text.RenderedTexture();
    const Rect box = ScreenRect(const_cast<GameObject&>(text.gameObject()));
    const Rect local = text.rectTransform().rect();
    if (!texture || local.width <= 0.0f) return {box.x, box.y, 0.0f, 0.0f};
    const float scale = box.width / local.width;
    const float w = static_cast<float>(texture->width()) * scale, h = static_cast<float>(texture->height()) * scale;
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    const float x = box.x + (box.width - w) * 0.5f * static_cast<float>(column);
    const float y = box.y + (box.height - h) * (1.0f - 0.5f * static_cast<float>(row));
    const Rect ink = Letters(*texture);
    return {x + ink.x * scale, y + ink.y * scale, ink.width * scale, ink.height * scale};
  }

  // Each label in the language, whether shown or not; those with no translations as they are.
  static void Apply(int dil) {
    for (auto* words : GameObject::FindObjectsOfType<DilOlay>(true))
      if (auto* text = words->gameObject().GetComponent<Text>())
        if (const std::string* said = words->Ceviri(dil)) text->text = *said;
  }

  static bool Drawn(const Text& text) {
    return text.gameObject().activeInHierarchy() && text.enabled() && !text.text.empty() && text.color.a > 0.0f;
  }

  void ExpectFits(const Text& text, const std::string& where) {
    const auto texture = text.RenderedTexture();
    if (!texture) return;
    const Rect local = text.rectTransform().rect();
    const std::string name = where + " \"" + text.text + "\" (" + text.gameObject().Path() + ")";
    const Rect letters = Letters(*texture);
    EXPECT_LE(letters.width, local.width + 1.0f) << name << " is wider than its box";
    EXPECT_LE(static_cast<float>(texture->height()), local.height + 1.0f) << name << " has more lines than its box";
    if (!Drawn(text)) return;
    // Its box as well as its letters: a box past the edge is room the letters do not have.
    for (const Rect& r : {Ink(text), ScreenRect(const_cast<GameObject&>(text.gameObject()))})
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= engine::Screen::width + 0.5f &&
                  r.y + r.height <= engine::Screen::height + 0.5f)
          << name << " runs off the screen: " << Describe(r);
  }

  void ExpectClear(const std::vector<const Text*>& shown, const std::string& where) {
    std::vector<const engine::Button*> buttons;
    for (auto* button : GameObject::FindObjectsOfType<engine::Button>())
      if (button->gameObject().activeInHierarchy()) buttons.push_back(button);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const Text& a = *shown[i];
      const Rect ink = Ink(a);
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const Text& b = *shown[j];
        if (IsBelow(a.gameObject(), b.gameObject()) || IsBelow(b.gameObject(), a.gameObject())) continue;
        if (CanvasOf(a.gameObject()) != CanvasOf(b.gameObject())) continue;
        EXPECT_FALSE(Intersect(ink, Ink(b), kGap))
            << where << " \"" << a.text << "\" " << Describe(ink) << " runs into \"" << b.text << "\" "
            << Describe(Ink(b));
      }
      for (const auto* button : buttons) {
        GameObject& control = const_cast<GameObject&>(button->gameObject());
        if (IsBelow(a.gameObject(), control) || IsBelow(control, a.gameObject())) continue;
        if (CanvasOf(a.gameObject()) != CanvasOf(control)) continue;
        EXPECT_FALSE(Intersect(ink, ScreenRect(control), 0.0f))
            << where << " \"" << a.text << "\" " << Describe(ink) << " lies over the button " << control.Path() << " "
            << Describe(ScreenRect(control));
      }
    }
  }
};

TEST_F(LabelFitTest, EveryLabelFitsItsBoxAndKeepsClearInEveryLanguage) {
  scenes::RegisterAll();
  for (const View& view : Views()) {
    ASSERT_TRUE(world.LoadSceneNow(view.scene)) << view.scene;
    // Long enough for the screens' opening moves (the tool ring's show, the menu's bounce).
    world.RunSeconds(3.0);
    if (view.open) view.open();
    world.RunSeconds(0.6);
    for (int dil = 0; dil < DilOlay::kDilCount; ++dil) {
      const std::string where = std::string(view.scene) + " / " + view.name + " / " + kLanguages[dil] + ":";
      Apply(dil);
      engine::Canvas::ForceUpdateCanvases();
      std::vector<const Text*> shown;
      for (const auto* text : GameObject::FindObjectsOfType<Text>(true)) {
        ExpectFits(*text, where);
        if (Drawn(*text)) shown.push_back(text);
      }
      ExpectClear(shown, where);
    }
  }
}

}  // namespace
}  // namespace scenetest
