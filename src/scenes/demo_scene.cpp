// The developer scene "Demo": every widget and a few kinds of stroke on one screen, so that one
// screenshot shows whether the drawing and UI layers work. Reachable with --scene Demo.
#include "scenes/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::RgbaF;
using engine::Vec2;
using engine::Vec3;

// Fills one screen from code: a camera, strokes and sprites in world space on the left, and a
// canvas of widgets whose column starts at x 1000. The pictures are computed pixel by pixel in
// Paint, then used directly as textures or turned into sprites by WholeSprite. Each widget starts
// as a rectangle from Element, to which Label and Box add the visible component, and the caller
// sets the special properties afterwards. BuildDemo is the entry point and runs the camera,
// Strokes and Widgets in turn.
constexpr RgbaF kInk{0.2f, 0.2f, 0.3f, 1.0f};

// A procedural texture: f(x, y) gives the colour of each pixel (row 0 at the bottom).
template <class F>
std::shared_ptr<engine::Texture> Paint(int w, int h, const char* name, F f) {
  auto t = std::make_shared<engine::Texture>(w, h, name);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, f(x, y));
  // Applied once, after the whole picture is written, not once per pixel.
  t->Apply();
  return t;
}

// The rectangle spans the full texture and the pivot is its middle, so a sprite is positioned by
// its centre. At the default 100 pixels per unit, a 160-pixel disc is 1.6 world units wide.
std::shared_ptr<engine::Sprite> WholeSprite(const std::shared_ptr<engine::Texture>& t, float ppu = 100.0f) {
  return engine::Sprite::Create(t, {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())},
                                {0.5f, 0.5f}, ppu);
}

std::shared_ptr<engine::Texture> Disc(int size, engine::Rgba32 colour) {
  const float r = static_cast<float>(size) / 2.0f;
  return Paint(size, size, "disc", [&](int x, int y) {
    // Adding 0.5 measures from the pixel's centre, which keeps the shape symmetric: with size 4
    // the offsets are -1.5, -0.5, 0.5 and 1.5.
    const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
    // Alpha falls from full to zero over the last pixel of the radius, which smooths the rim. With
    // size 160, a pixel 79.5 from the centre gets 0.5, stored as alpha 127 for an opaque colour;
    // the corners clamp to 0.
    const float edge = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
    return engine::Rgba32{colour.r, colour.g, colour.b, static_cast<std::uint8_t>(edge * colour.a)};
  });
}

std::shared_ptr<engine::Texture> Star(int size) {
  return Paint(size, size, "star", [&](int x, int y) {
    const float c = static_cast<float>(size) / 2.0f;
    const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
    const float angle = std::atan2(dy, dx);
    // The cosine peaks five times per turn, giving five points, the first towards +x. The radius
    // runs from 0.2c to 0.9c: at size 64 the notches lie 6.4 pixels out and the tips 28.8, so the
    // star never touches the texture's border.
    const float radius = c * (0.55f + 0.35f * std::cos(5.0f * angle));
    const bool inside = std::sqrt(dx * dx + dy * dy) < radius;
    return inside ? engine::Rgba32{255, 220, 60, 255} : engine::Rgba32{0, 0, 0, 0};
  });
}

// A UI element placed from the top-left corner of its parent, as the screenshot reads.
Ref<GameObject> Element(const Ref<GameObject>& parent, const std::string& name, Vec2 topLeft, Vec2 size) {
  auto o = GameObject::Create(name, parent);
  auto& rect = engine::RectTransform::Require(*o);
  // Anchor and pivot are both the top-left corner, so the anchored position is simply the offset
  // between the two corners.
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta(size);
  // Callers count y downwards while the rectangle's y grows upwards, hence the sign change: {1000,
  // 30} is stored as {1000, -30}.
  rect.SetAnchoredPosition({topLeft.x, -topLeft.y});
  return o;
}

engine::Text* Label(const Ref<GameObject>& parent, const std::string& name, Vec2 topLeft, Vec2 size,
                    const std::string& text, int fontSize, RgbaF colour = kInk) {
  // The reference from Element lasts only for this statement, yet the returned pointer is used
  // later; the label depends on the scene keeping its object alive.
  auto* label = Element(parent, name, topLeft, size)->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = colour;
  return label;
}

engine::Image* Box(const Ref<GameObject>& parent, const std::string& name, Vec2 topLeft, Vec2 size, RgbaF colour) {
  auto* image = Element(parent, name, topLeft, size)->AddComponent<engine::Image>();
  image->color = colour;
  return image;
}

void Strokes() {
  struct StrokeKind {
    const char* name;
    float width;
    engine::Gradient gradient;
    bool tiled;
  };
  // A row's index also sets its height on screen and its draw order. The loop below has a fixed
  // bound of 4, so a new row needs that bound raised too.
  const StrokeKind kinds[] = {
      {"Thin stroke", 0.06f, engine::Gradient::Solid({0.1f, 0.3f, 0.9f, 1}), false},
      {"Thick stroke", 0.45f, engine::Gradient::Solid({0.95f, 0.3f, 0.2f, 1}), false},
      {"Gradient stroke", 0.3f, engine::Gradient::Between({1, 0.2f, 0.6f, 1}, {0.2f, 0.8f, 1, 1}), false},
      {"Tiled stroke", 0.5f, engine::Gradient::Solid(RgbaF::White()), true},
  };
  auto material = engine::Material::Create();
  auto starMaterial = engine::Material::Create();
  starMaterial->mainTexture = Star(64);
  // Tiling runs the texture coordinate past 1 along the stroke, and Repeat makes the star start
  // again there instead of smearing its edge.
  starMaterial->mainTexture->wrap = engine::Texture::Wrap::Repeat;
  for (int k = 0; k < 4; ++k) {
    auto o = GameObject::Create(kinds[k].name);
    auto* line = o->AddComponent<engine::LineRenderer>();
    std::vector<Vec3> points;
    for (int i = 0; i <= 40; ++i) {
      const float t = static_cast<float>(i) / 40.0f;
      // The 41 points trace one full sine wave from x -7.6 to -1.6, swinging 0.5 either way. The
      // baselines lie 1.6 apart, at 3.2, 1.6, 0 and -1.6.
      points.push_back({-7.6f + 6.0f * t, 3.2f - 1.6f * static_cast<float>(k) + 0.5f * std::sin(t * 2 * std::numbers::pi_v<float>)});
    }
    line->SetPositions(points);
    line->SetWidth(kinds[k].width, kinds[k].width);
    line->colorGradient = kinds[k].gradient;
    line->numCapVertices = 8;
    line->numCornerVertices = 4;
    line->material = kinds[k].tiled ? starMaterial : material;
    line->textureMode = kinds[k].tiled ? engine::LineTextureMode::Tile : engine::LineTextureMode::Stretch;
    line->sortingOrder = k;
  }
  // Two sprites, the later one above by its draw order.
  auto a = GameObject::Create("Sprite low");
  a->transform().localPosition = {-4.2f, -3.4f, 0};
  auto* sa = a->AddComponent<engine::SpriteRenderer>();
  sa->sprite = WholeSprite(Disc(160, {80, 200, 120, 255}));
  auto b = GameObject::Create("Sprite high");
  // The centres are about 0.82 apart and the radii are 0.8 and 0.6, so the discs overlap and the
  // draw order can be seen.
  b->transform().localPosition = {-3.4f, -3.6f, 0};
  auto* sb = b->AddComponent<engine::SpriteRenderer>();
  sb->sprite = WholeSprite(Disc(120, {250, 180, 40, 255}));
  sb->sortingOrder = 1;
}

void Widgets() {
  auto canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  engine::RectTransform::Require(*canvasObject);
  const float left = 1000;

  Label(canvasObject, "Title", {left, 30}, {880, 60}, "PicturePlay widgets", 44)->fontStyle =
      engine::Text::FontStyle::Bold;
  // The lines cover accented Latin, Greek and Turkish letters, so a glyph absent from the font
  // shows up here.
  const char* languages[] = {"English: Colour the fish!", "Español: ¡Pinta el pez, niño!",
                             "Français: Colorie le poisson, très bien !", "Ελληνικά: Χρωμάτισε το ψάρι!",
                             "Türkçe: Balığı boya, çok güzel! ğüşıöçİ", "Deutsch: Mal den Fisch an! äöüß"};
  // Rows start at y 100 and step by 42, so the sixth ends at 350, just above the buttons at 370.
  for (int i = 0; i < 6; ++i)
    Label(canvasObject, std::string("Language ") + std::to_string(i), {left, 100.0f + 42.0f * static_cast<float>(i)},
          {880, 40}, languages[i], 30);

  // Buttons: one ready, one switched off.
  auto ready = Box(canvasObject, "Button", {left, 370}, {260, 110}, {0.3f, 0.75f, 0.35f, 1});
  ready->gameObject().AddComponent<engine::Button>();
  // The label is a child of the button, so its offset counts from the button's corner: margins of
  // 20 and 30 centre the 220 by 50 area in 260 by 110.
  Label(&ready->gameObject(), "Label", {20, 30}, {220, 50}, "Play", 40, RgbaF::White());
  auto off = Box(canvasObject, "Disabled button", {left + 290, 370}, {260, 110}, {0.3f, 0.75f, 0.35f, 1});
  off->gameObject().AddComponent<engine::Button>()->interactable = false;
  Label(&off->gameObject(), "Label", {20, 30}, {220, 50}, "Off", 40, RgbaF::White());

  // A level bar: an image filled to 60 % from the left.
  Box(canvasObject, "Bar back", {left, 510}, {560, 40}, {0.85f, 0.85f, 0.9f, 1});
  auto* fill = Box(canvasObject, "Bar fill", {left, 510}, {560, 40}, {1.0f, 0.6f, 0.1f, 1});
  fill->type = engine::Image::Type::Filled;
  // The fill has the same rectangle as the bar behind it, so 0.6 shows 336 of its 560 units and
  // leaves the rest of the back visible.
  fill->fillAmount = 0.6f;

  // A raw image, a label with a shadow and one with an outline, a faded group, a masked disc.
  auto raw = Element(canvasObject, "Raw image", {left + 590, 370}, {110, 110});
  raw->AddComponent<engine::RawImage>()->texture = Star(110);
  auto* shadowed = Label(canvasObject, "Shadowed", {left, 570}, {420, 60}, "Shadow", 48, {0.2f, 0.5f, 1, 1});
  shadowed->gameObject().AddComponent<engine::Shadow>()->effectDistance = {4, -4};
  auto* outlined = Label(canvasObject, "Outlined", {left + 440, 570}, {420, 60}, "Outline", 48, RgbaF::White());
  auto* outline = outlined->gameObject().AddComponent<engine::Outline>();
  outline->effectColor = {0.9f, 0.2f, 0.4f, 1};
  outline->effectDistance = {2, -2};
  auto faded = Box(canvasObject, "Faded group", {left + 730, 370}, {150, 110}, {0.6f, 0.3f, 0.9f, 1});
  faded->gameObject().AddComponent<engine::CanvasGroup>()->alpha = 0.4f;

  auto maskObject = Element(canvasObject, "Mask", {left + 730, 500}, {150, 150});
  auto* maskImage = maskObject->AddComponent<engine::Image>();
  maskImage->sprite = WholeSprite(Disc(150, {255, 255, 255, 255}));
  // The disc only supplies the shape that clips the child stripes; its own white picture stays
  // hidden.
  maskObject->AddComponent<engine::Mask>()->showMaskGraphic = false;
  auto stripes = Element(maskObject, "Stripes", {0, 0}, {150, 150});
  stripes->AddComponent<engine::RawImage>()->texture = Paint(150, 150, "stripes", [](int x, int) {
    // Bands are 15 pixels wide, starting with red: x 0 to 14 is red, 15 to 29 white, ten bands in
    // all.
    return (x / 15) % 2 == 0 ? engine::Rgba32{240, 80, 80, 255} : engine::Rgba32{255, 255, 255, 255};
  });

  // A scroll view with a grid of coloured cells, and its scroll bar.
  auto view = Box(canvasObject, "Scroll view", {left, 670}, {880, 300}, {0.95f, 0.95f, 0.97f, 1});
  view->gameObject().AddComponent<engine::RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  auto content = Element(&view->gameObject(), "Content", {0, 0}, {1480, 300});
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  // A cell plus its gap takes 148 units, so ten columns fit the 1480-wide content and twenty cells
  // make two rows, 278 high within 300. The grid places the cells, which is why each is created at
  // {0, 0}.
  grid->cellSize = {130, 130};
  grid->spacing = {18, 18};
  for (int i = 0; i < 20; ++i) {
    // Hue goes once round the circle over the twenty cells, with green and blue shifted by about a
    // third of a turn each. Cell 0 is therefore reddish, roughly (1, 0.26, 0.23).
    const float hue = static_cast<float>(i) / 20.0f;
    Box(content, "Cell " + std::to_string(i), {0, 0}, {130, 130},
        {0.5f + 0.5f * std::cos(6.283f * hue), 0.5f + 0.5f * std::cos(6.283f * (hue - 0.33f)),
         0.5f + 0.5f * std::cos(6.283f * (hue - 0.66f)), 1});
  }
  scroll->content = content->GetComponent<engine::RectTransform>();
  scroll->vertical = false;
  auto bar = Box(canvasObject, "Scrollbar", {left, 985}, {880, 30}, {0.8f, 0.8f, 0.85f, 1});
  auto* scrollbar = bar->gameObject().AddComponent<engine::Scrollbar>();
  // The handle's share of the bar equals the visible share of the content, about 0.59. Change it
  // together with the view or content width.
  scrollbar->size = 880.0f / 1480.0f;
  auto handle = Box(&bar->gameObject(), "Handle", {0, 0}, {0, 0}, {0.35f, 0.45f, 0.9f, 1});
  scrollbar->handleRect = handle->gameObject().GetComponent<engine::RectTransform>();
  scroll->horizontalScrollbar = scrollbar;
}

}  // namespace

void BuildDemo() {
  auto cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  // The strokes and sprites lie at z 0, so the camera stands back from them.
  cameraObject->transform().localPosition = {0, 0, -10};
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->backgroundColor = {1.0f, 0.98f, 0.93f, 1};
  Strokes();
  Widgets();
}

}  // namespace scenes
