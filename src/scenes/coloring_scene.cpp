// The "Coloring" scene: the drawing board with the game's pens, paint can, stamps and hand, its
// sixteen colours, the picture chosen in the album, and the shell's pieces round it (curtain,
// navigation and its save question, music, the carrier). Everything is pictures: a child who
// cannot read finds every control by its look.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "colouring/shape_watcher.h"
#include "colouring/shapes_manager.h"
#include "drawing_board/tool.h"
#include "drawing_board/ui_events.h"
#include "platform/animation.h"
#include "platform/resources.h"
#include "scenes/catalogue.h"
#include "scenes/coloring_camera_builders.h"
#include "scenes/menu_builders.h"
#include "scenes/palette.h"
#include "scenes/photo_builders.h"
#include "scenes/puzzle_builders.h"
#include "shell/kamera.h"
#include "shell/shell_names.h"
#include "shell/sound.h"

namespace scenes::catalogue {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::RgbaF;
using engine::Vec2;
namespace logic = Norvale::Tintcraft::Logic;

constexpr const char* kTopCanvas = "Panels";
constexpr const char* kBackName = "BackButton";
constexpr const char* kClickSound = "Sounds/click";
// The cursor shows a stamp at the stamp's own scale, 8 to 20 by pen size, and everything else at
// the cursor's scale: pictures that may become the cursor are dense enough to look right at
// both. A 256 px stamp is then 0.8 to 2 world units, a tool 1.1, the arrow 0.6.
constexpr float kCursorScale = 15.0f;
constexpr float kStampPixelsPerUnit = 2560.0f;
constexpr float kCursorPixelsPerUnit = 3400.0f;
constexpr engine::Vec3 kCursorShadowOffset{0.003f, -0.003f, 0.0f};
constexpr int kSwatchSide = 128;
// A swatch's mark: half its square's side as a share of the disc's radius, and how much wider
// its dark rim is than the mark.
constexpr float kMarkShare = 0.4f;
constexpr float kMarkRimGrowth = 0.22f;
// The coloured model in the corner: its side on the reference frame, and of its texture.
constexpr float kModelSide = 180.0f;
constexpr int kModelTextureSide = 2 * static_cast<int>(kModelSide);
constexpr RgbaF kInk{0.1f, 0.1f, 0.12f, 1.0f};
constexpr RgbaF kDotRim{0.48f, 0.48f, 0.48f, 1.0f};
constexpr Vec2 kContentCell{96.0f, 96.0f};
constexpr Vec2 kContentSpacing{6.0f, 6.0f};
constexpr int kCrayonTool = 4;
constexpr const char* kUntagged = "Untagged";
constexpr int kTopCanvasOrder = 20;
constexpr RgbaF kSkyAround{0.82f, 0.93f, 1.0f, 1.0f};
constexpr RgbaF kTrayColour{1.0f, 1.0f, 1.0f, 0.55f};
constexpr float kToolStep = 120.0f;
constexpr float kVisibleTools = 7.0f;
constexpr float kToolColumnWidth = 150.0f;
constexpr float kToolColumnX = 90.0f;
constexpr float kToolColumnY = 0.0f;
// The arrows that turn the ring, just above and below the column.
constexpr const char* kToolsUpName = "ToolsUp";
constexpr const char* kToolsDownName = "ToolsDown";
constexpr float kToolArrowSize = 96.0f;
constexpr float kToolArrowY = 62.0f;
// The camera, between the next-picture button and the bin.
constexpr engine::Vec2 kCameraPlace{355.0f, -70.0f};
constexpr float kCameraSize = 110.0f;
constexpr const char* kTrashQuestionText = "Trash Question Text";
constexpr float kColourPanelWidth = 300.0f;
constexpr float kColourPanelHeight = 606.0f;
constexpr float kColourPanelX = -170.0f;
constexpr float kColourPanelY = 20.0f;
constexpr float kSizeButton = 100.0f;
constexpr float kSizeGap = 8.0f;
constexpr float kSizePanelY = 140.0f;
// The pen sizes come largest first; each dot is this much of the button smaller than the last.
constexpr float kSizeDotStep = 0.22f;
constexpr const char* kLensName = "Lens";
constexpr const char* kLensRimName = "Rim";
constexpr float kLensSize = 220.0f;
constexpr float kLensShape = 0.93f;
constexpr Vec2 kLensPlace{200.0f, -170.0f};
// Below the lens, between the tools and the picture.
constexpr Vec2 kZoomButtonsPlace{270.0f, 110.0f};
constexpr float kZoomButtonSize = 110.0f;

// The rainbow pen runs through the first ten, from where its colour starts.
constexpr int kRainbowHues = 10;
constexpr int kRainbowSteps = 5;

RgbaF Colour(std::size_t i) {
  const auto& c = scenes::kPalette[i % scenes::kPalette.size()].rgb;
  return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f, 1.0f};
}

RgbaF Mix(RgbaF from, RgbaF to, float share) {
  return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share, from.b + (to.b - from.b) * share, from.a};
}

engine::Gradient Rainbow(std::size_t start) {
  std::vector<engine::GradientColorKey> keys;
  for (int k = 0; k < kRainbowSteps; ++k)
    keys.push_back({Colour((start + static_cast<std::size_t>(k) * 2) % kRainbowHues),
                    static_cast<float>(k) / static_cast<float>(kRainbowSteps - 1)});
  engine::Gradient g;
  g.SetKeys(std::move(keys), {{1.0f, 0.0f}, {1.0f, 1.0f}});
  return g;
}

// A round button picture: a disc `share` of the picture wide, filled left to right by `fill`,
// with a rim, a soft shine towards the top left when asked, and a white `mark` rimmed in the
// disc's own rim colour in the middle when one is given.
std::shared_ptr<engine::Sprite> Disc(float share, const std::function<RgbaF(float)>& fill, RgbaF rim, bool shine,
                                     std::optional<scenes::SwatchMark> mark = std::nullopt) {
  auto texture = std::make_shared<engine::Texture>(kSwatchSide, kSwatchSide, "disc");
  constexpr float kCentre = kSwatchSide / 2.0f;
  constexpr float kRim = 7.0f;
  const float outer = (kCentre - 4.0f) * share;
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int y = 0; y < kSwatchSide; ++y)
    for (int x = 0; x < kSwatchSide; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kCentre, dy = static_cast<float>(y) + 0.5f - kCentre;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float coverage = std::clamp(outer - r + 0.5f, 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      RgbaF c = r > outer - kRim ? rim : fill(static_cast<float>(x) / static_cast<float>(kSwatchSide - 1));
      if (shine) {
        const float sx = dx + kCentre * 0.35f, sy = dy - kCentre * 0.35f;
        const float light = std::clamp(1.0f - std::sqrt(sx * sx + sy * sy) / (kCentre * 0.3f), 0.0f, 1.0f) * 0.6f;
        c = {c.r + (1.0f - c.r) * light, c.g + (1.0f - c.g) * light, c.b + (1.0f - c.b) * light, 1.0f};
      }
      if (mark) {
        // The mark's square spans kMarkShare of the disc, centred; texture rows count upwards too.
        const float half = outer * kMarkShare;
        const float mx = dx / half, my = dy / half, pixel = 1.0f / half;
        const float edge = scenes::MarkCoverage(*mark, mx, my, pixel, kMarkRimGrowth);
        const float body = scenes::MarkCoverage(*mark, mx, my, pixel);
        c = Mix(Mix(c, rim, edge), RgbaF::White(), body);
      }
      texture->SetPixel(x, y, {byte(c.r), byte(c.g), byte(c.b), byte(coverage)});
    }
  texture->Apply();
  return engine::Sprite::Create(texture, {0, 0, kSwatchSide, kSwatchSide});
}

// A colour button: a paint blob in the gradient's colours, with the colour's mark.
std::shared_ptr<engine::Sprite> Swatch(const engine::Gradient& gradient, scenes::SwatchMark mark) {
  return Disc(1.0f, [&gradient](float u) { return gradient.Evaluate(u); }, kInk, true, mark);
}

// A pen-size button: a white dot `share` of the button wide, on a button of the full size.
std::shared_ptr<engine::Sprite> SizeDot(float share) {
  return Disc(share, [](float) { return RgbaF::White(); }, kDotRim, false);
}

std::shared_ptr<engine::AudioClip> Clip(const char* path) {
  return engine::Resources::Exists(path) ? engine::Resources::LoadClip(path) : nullptr;
}

std::shared_ptr<engine::Sprite> Picture(const std::string& path, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f) {
  auto texture = engine::Resources::Exists(path) ? engine::Resources::LoadTexture(path) : nullptr;
  if (!texture) return nullptr;
  return engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                                pivot, pixelsPerUnit);
}

// The coloured model of picture `number`, at the size the corner shows it (twice over, for
// large windows): the full picture would be held and uploaded for a fifth of its width.
std::shared_ptr<engine::Sprite> ModelPicture(int number) {
  const auto path = ModelPath(number);
  auto whole = engine::Resources::Exists(path) ? engine::Resources::LoadTextureCopy(path) : nullptr;
  if (!whole) return nullptr;
  auto texture = engine::ShrunkCopy(*whole, kModelTextureSide);
  return engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
}

std::vector<coloring::ContentArt> Colours(const std::string& prefix, bool rainbow,
                                          const std::shared_ptr<engine::Sprite>& strokeTexture = nullptr) {
  std::vector<coloring::ContentArt> out;
  for (std::size_t i = 0; i < scenes::kPalette.size(); ++i) {
    auto gradient = rainbow ? Rainbow(i) : engine::Gradient::Solid(Colour(i));
    out.push_back({prefix + std::to_string(i + 1), Swatch(gradient, scenes::kPalette[i].mark), gradient, strokeTexture, true});
  }
  return out;
}

// A copy of a white stamp picture painted in `colour` (its grey rim darkens with it).
std::shared_ptr<engine::Sprite> Painted(const std::shared_ptr<engine::Sprite>& white, RgbaF colour) {
  if (!white || !white->texture) return white;
  const engine::Texture& source = *white->texture;
  auto texture = std::make_shared<engine::Texture>(source.width(), source.height(), source.name());
  auto pixels = source.GetPixels32();
  const auto scale = [](std::uint8_t v, float by) { return static_cast<std::uint8_t>(std::lround(static_cast<float>(v) * by)); };
  for (auto& p : pixels) p = {scale(p.r, colour.r), scale(p.g, colour.g), scale(p.b, colour.b), p.a};
  texture->SetPixels32(std::move(pixels));
  texture->Apply();
  return engine::Sprite::Create(texture, white->rect, white->pivot, white->pixelsPerUnit);
}

// Stamps show their button's picture as it is: the animals in their own colours, the white
// shapes painted one colour each, round the palette.
std::vector<coloring::ContentArt> Stamps(const std::string& folder, bool paint) {
  std::vector<coloring::ContentArt> out;
  std::size_t i = 0;
  for (const auto& path : engine::Resources::List(folder)) {
    const auto slash = path.find_last_of('/');
    auto picture = Picture(path, {0.5f, 0.5f}, kStampPixelsPerUnit);
    if (paint) picture = Painted(picture, Colour(i));
    // The colour only tints the picture number and the pen sizes while the stamp is chosen.
    out.push_back({"Stamp-" + path.substr(slash + 1), picture, engine::Gradient::Solid(Colour(i)), nullptr, false});
    ++i;
  }
  return out;
}

// A tool button: `feature` on a press, `cursor` when its own icon is the cursor (it then keeps
// that icon whatever is chosen), contents shown upright in cells a finger can hit.
coloring::ToolArt MakeTool(std::string name, std::shared_ptr<engine::Sprite> icon, logic::ToolFeature feature,
                           bool cursor, std::vector<coloring::ContentArt> contents,
                           std::function<void(logic::Tool&)> more = {}) {
  return {std::move(name), std::move(icon),
          [feature, cursor, more](logic::Tool& t) {
            t.feature = feature;
            t.useAsCursor = cursor;
            t.cursorRotation = 0.0f;
            t.contentRotation = 0.0f;
            t.sliderContentsCellSize = kContentCell;
            t.sliderContentsSpacing = kContentSpacing;
            if (more) more(t);
          },
          std::move(contents)};
}

// A pen: its own icon as the cursor, drawn where the tip is.
coloring::ToolArt Pen(std::string name, const std::string& icon, Vec2 tip, std::vector<coloring::ContentArt> contents,
                      std::function<void(logic::Tool&)> more = {}) {
  return MakeTool(std::move(name), Picture("Tools/" + icon, tip, kCursorPixelsPerUnit), logic::ToolFeature::Line, true,
                  std::move(contents), std::move(more));
}

// A stamp tool shows its chosen stamp as its icon and as the cursor.
coloring::ToolArt StampTool(std::string name, const std::string& icon, const std::string& folder, bool paint) {
  return MakeTool(std::move(name), Picture("Tools/" + icon), logic::ToolFeature::Stamp, false, Stamps(folder, paint),
                  [](logic::Tool& t) { t.enableContentsShadow = false; });
}

engine::RectTransform& Rect(GameObject& object) { return engine::RectTransform::Require(object); }

void Tray(GameObject& panel) {
  auto* image = panel.GetComponent<engine::Image>();
  if (image == nullptr) image = panel.AddComponent<engine::Image>();
  image->color = kTrayColour;
}

// The magnifier as a round lens with a rim, between the tools and the picture.
void BuildLens(GameObject& magnifier, const Ref<GameObject>& canvas) {
  auto lens = GameObject::Create(kLensName, canvas);
  menu::Place(*lens, {0.0f, 1.0f}, {kLensSize, kLensSize}, kLensPlace);
  // A little inside the rim, so the rim covers the edge of the view.
  auto& shape = menu::AddImage(*lens, SizeDot(kLensShape));
  shape.raycastTarget = false;
  lens->AddComponent<engine::Mask>()->showMaskGraphic = false;
  magnifier.SetParent(lens, false);
  auto& view = Rect(magnifier);
  view.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  view.SetSizeDelta({kLensSize, kLensSize});
  view.SetAnchoredPosition({0.0f, 0.0f});
  auto rim = GameObject::Create(kLensRimName, &magnifier);
  menu::Stretch(*rim);
  menu::AddImage(*rim, Picture("UI/magnifier")).raycastTarget = false;
}

// The board's own layout, fitted to a child: a column of seven tools on the left with the rest
// of the ring hidden below it and an arrow at each end that brings them in, sixteen colours and four big pen sizes on the right, the model
// picture in the top corner, a soft sky round the picture.
void ArrangeForSmallHands(const coloring::Board& board) {
  if (engine::Camera* camera = board.drawCamera.get()) camera->backgroundColor = kSkyAround;

  if (GameObject* panel = board.toolsPanel.get()) {
    auto& rect = Rect(*panel);
    rect.SetSizeDelta({kToolColumnWidth, kToolStep * kVisibleTools});
    rect.SetAnchoredPosition({kToolColumnX, kToolColumnY});
    Tray(*panel);
    panel->AddComponent<engine::RectMask2D>();
    // Slot 3, where the ring puts the tool it chooses, sits in the middle of the column; the
    // slots past the seventh wait below it, out of sight.
    for (const auto& slot : panel->children())
      if (int index = 0; std::from_chars(slot->name().data(), slot->name().data() + slot->name().size(), index).ec == std::errc{})
        Rect(*slot).SetAnchoredPosition({0.0f, (3.0f - static_cast<float>(index)) * kToolStep});
  }
  if (GameObject* contents = board.toolContents.get()) {
    auto& rect = Rect(*contents);
    rect.SetSizeDelta({kColourPanelWidth, kColourPanelHeight});
    rect.SetAnchoredPosition({kColourPanelX, kColourPanelY});
    Tray(*contents);
  }
  if (GameObject* sizes = board.penSizes.get()) {
    auto& rect = Rect(*sizes);
    rect.SetSizeDelta({kColourPanelWidth, 2.0f * kSizeButton + kSizeGap});
    rect.SetAnchoredPosition({kColourPanelX, kSizePanelY});
    Tray(*sizes);
  }
  // Two by two, each as big as a finger, the dot inside showing the size.
  for (std::size_t i = 0; i < board.thicknesses.size(); ++i) {
    logic::ThicknessSize* size = board.thicknesses[i].get();
    if (size == nullptr) continue;
    const float column = static_cast<float>(i % 2) - 0.5f, row = 0.5f - static_cast<float>(i / 2);
    auto& rect = Rect(size->gameObject());
    rect.SetSizeDelta({kSizeButton, kSizeButton});
    rect.SetAnchoredPosition({column * (kSizeButton + kSizeGap), row * (kSizeButton + kSizeGap)});
    if (auto* image = size->gameObject().GetComponent<engine::Image>())
      image->sprite = SizeDot(1.0f - kSizeDotStep * static_cast<float>(i));
  }
  if (GameObject* shadow = board.cursor ? board.cursor->FindChild(coloring::kCursorShadowObject) : nullptr)
    shadow->transform().localPosition = kCursorShadowOffset;
  if (GameObject* magnifier = board.magnifier.get()) BuildLens(*magnifier, board.canvas);
  // A colour hidden with its tool forgets its mark, so only the chosen colour of the tool on
  // show is marked, whichever colours were chosen on the other tools.
  for (const auto& tool : board.tools)
    if (tool)
      for (const auto& content : tool->contents)
        if (auto* mark = content ? content->GetComponent<engine::Animator>() : nullptr) mark->keepStateOnDisable = false;
}

// The picture mirrored top to bottom; the button stays upright, so it is hit and drawn as any.
std::shared_ptr<engine::Sprite> UpsideDown(const std::shared_ptr<engine::Sprite>& sprite) {
  if (!sprite || !sprite->texture) return sprite;
  const engine::Texture& source = *sprite->texture;
  const int w = source.width(), h = source.height();
  const auto pixels = source.GetPixels32();
  std::vector<engine::Rgba32> flipped(pixels.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                flipped.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
  auto texture = std::make_shared<engine::Texture>(w, h, source.name());
  texture->SetPixels32(std::move(flipped));
  texture->Apply();
  return engine::Sprite::Create(texture, sprite->rect, sprite->pivot, sprite->pixelsPerUnit);
}

// The ring holds more tools than the column shows: an arrow over the column brings in the ones
// before the top, an arrow under it the ones after the bottom, one a tap.
void BuildToolArrows(const coloring::Board& board, const Ref<KaydirButton>& ring) {
  if (!ring || !board.canvas) return;
  const auto turn = [ring](void (KaydirButton::*step)()) {
    return [ring, step] {
      if (KaydirButton* r = ring.get()) (r->*step)();
    };
  };
  auto up = Picture("UI/scroll_up");
  coloring::BuildControl(kToolsUpName, board.canvas, up, {0.0f, 1.0f}, {kToolColumnX, -kToolArrowY},
                         {kToolArrowSize, kToolArrowSize}, turn(&KaydirButton::ManuelSaga));
  coloring::BuildControl(kToolsDownName, board.canvas, UpsideDown(up), {0.0f, 0.0f}, {kToolColumnX, kToolArrowY},
                         {kToolArrowSize, kToolArrowSize}, turn(&KaydirButton::ManuelSola));
}

// The bin's question as the save question looks: the same card, dimming, tick and cross, and
// the question written out for a parent who reads along.
void WordTrashQuestion(const coloring::Board& board) {
  GameObject* questions = board.questions.get();
  GameObject* panel = questions != nullptr
                          ? questions->FindChild(std::string(coloring::kTrashDialogObject) + "/" + coloring::kDialogPanelObject)
                          : nullptr;
  if (panel == nullptr) return;
  menu::Label(panel, kTrashQuestionText, shell::wording::kClearQuestion, 56, {860, 200}, {0, 120});
}

}  // namespace

std::vector<coloring::ToolArt> ToolArts() {
  auto star = Picture("Textures/star");
  auto soft = Picture("Textures/soft_brush");
  auto fillSound = Clip("Sounds/fill_splash");
  // The ring's start-up show leaves tool i in slot i - 2: the seven visible slots then show
  // the paint can to the animal stamps, with the crayon chosen.
  std::vector<coloring::ToolArt> tools;
  tools.push_back(MakeTool("HandTool", Picture("Tools/hand", {0.5f, 0.5f}, kCursorPixelsPerUnit),
                           logic::ToolFeature::Hand, true, {}));
  tools.push_back(Pen("ChalkTool", "chalk", {0.73f, 0.73f}, Colours("Chalk", false, soft), [](logic::Tool& t) {
    t.repeatedTexture = true;
    t.lineTextureMode = engine::LineTextureMode::Tile;
  }));
  tools.push_back(MakeTool("PaintingCanTool", Picture("Tools/paint_can", {0.5f, 0.15f}, kCursorPixelsPerUnit),
                           logic::ToolFeature::Fill, true, Colours("Can", false),
                           [fillSound](logic::Tool& t) { t.audioClip = fillSound; }));
  tools.push_back(Pen("SparkleTool", "sparkle_pen", {0.66f, 0.69f}, Colours("Sparkle", false, star), [](logic::Tool& t) {
    t.repeatedTexture = true;
    t.lineTextureMode = engine::LineTextureMode::Tile;
    t.lineThicknessFactor = 1.6f;
  }));
  tools.push_back(Pen("CrayonTool", "crayon", {0.77f, 0.77f}, Colours("Crayon", false)));
  tools.push_back(Pen("BrushTool", "brush", {0.77f, 0.77f}, Colours("Paint", false), [](logic::Tool& t) {
    t.createPaintLines = true;
    t.lineThicknessFactor = 1.2f;
  }));
  tools.push_back(Pen("GradientTool", "rainbow_pen", {0.78f, 0.78f}, Colours("Rainbow", true)));
  // The eraser is its own white; it has no colours to choose, and its strokes show the picture.
  tools.push_back(Pen("EraserTool", "eraser", {0.22f, 0.30f}, {}, [](logic::Tool& t) {
    t.useAsToolContent = true;
    t.showsPicture = true;
    t.lineThicknessFactor = 1.5f;
    t.gameObject().AddComponent<logic::ToolContent>()->gradientColor = engine::Gradient::Solid(RgbaF::White());
  }));
  tools.push_back(StampTool("AnimalStampTool", "animal_stamps", "Stamps/Animals", false));
  tools.push_back(StampTool("ShapeStampTool", "shape_stamps", "Stamps/Shapes", true));
  tools.push_back(Pen("FeltPenTool", "felt_pen", {0.78f, 0.78f}, Colours("Felt", false),
                      [](logic::Tool& t) { t.lineThicknessFactor = 0.6f; }));
  return tools;
}

coloring::BoardArt GameBoardArt() {
  coloring::BoardArt art;
  art.pictures = CataloguePictures();
  art.tools = ToolArts();
  art.initialTool = kCrayonTool;
  art.initialThickness = 1;
  // The arrow's hot spot is its tip, near the top-left corner.
  art.arrow = Picture("UI/cursor", {0.11f, 0.89f}, kCursorPixelsPerUnit);
  art.thicknessIcon = Picture("UI/thickness_dot");
  art.thicknessMark = shell::icons::IconSprite(shell::icons::Icon::Selected);
  art.undoIcon = Picture("UI/undo");
  art.redoIcon = Picture("UI/redo");
  art.trashIcon = Picture("UI/trash");
  art.nextIcon = Picture("UI/next");
  art.previousIcon = Picture("UI/previous");
  art.yesIcon = shell::icons::IconSprite(shell::icons::Icon::Tick);
  art.noIcon = shell::icons::IconSprite(shell::icons::Icon::Cross);
  art.dialogPanel = shell::icons::IconSprite(shell::icons::Icon::Panel);
  art.dimColour = menu::kQuestionDim;
  art.stampSound = Clip("Sounds/stamp_pop");
  art.cursorScale = kCursorScale;
  return art;
}

void BuildColoringScene() {
  menu::BuildCarrier();
  menu::BuildAudioSources();
  const auto board = coloring::BuildDrawingBoard(GameBoardArt());
  // The one camera of the game that the shell's camera adapter is not on.
  if (engine::Camera* camera = board.mainCamera.get()) camera->gameObject().AddComponent<Kamera>();
  PlacePicturesUnderDrawings();
  ArrangeForSmallHands(board);
  coloring::AddCameraControls(board);
  coloring::BuildZoomButtons(board, Picture("UI/zoom_in"), Picture("UI/zoom_out"), kZoomButtonsPlace, kZoomButtonSize);
  coloring::AddTapToColour(board);
  BuildToolArrows(board, coloring::BuildToolRing(board));
  WordTrashQuestion(board);
  // The ring's random colour is a colour: stamps stay out of its pick.
  for (const auto& tool : board.tools)
    if (tool && tool->feature == logic::ToolFeature::Stamp)
      for (const auto& stamp : tool->contents)
        if (stamp) stamp->SetTag(kUntagged);
  MenuControl& scripts = menu::BuildScripts();

  auto buttons = GameObject::Create(logic::ToolContent::kButtonsObject);
  auto* click = buttons->AddComponent<Sound>();
  click->ButtonClikSes = Clip(kClickSound);

  // The coloured model of the open picture, for the child to copy if it likes; it follows the
  // picture on screen however that changes.
  auto selected = GameObject::Create(shell::kSelectedPhotoObject, board.canvas);
  menu::Place(*selected, {1.0f, 1.0f}, {kModelSide, kModelSide}, {-40.0f, -20.0f});
  auto& model = menu::AddImage(*selected, nullptr);
  model.raycastTarget = false;
  selected->AddComponent<logic::ShapeWatcher>()->onShapeChanged.AddListener([ref = Ref<engine::Image>(&model)](int shape) {
    if (ref) ref->sprite = ModelPicture(shape + 1);
  });

  // The balloons the drawing board and the photo ask "Canvas" for.
  puzzle_scene::BuildBalloons(board.canvas, *board.canvas);

  auto top = menu::BuildUiCanvas(kTopCanvas, kTopCanvasOrder);
  auto back = GameObject::Create(kBackName, top);
  menu::Place(*back, {0.0f, 1.0f}, {110.0f, 110.0f}, {185.0f, -15.0f});
  menu::AddImage(*back, Picture("UI/back"));
  back->AddComponent<engine::Button>()->onClick.AddListener(menu::Calls(scripts, &MenuControl::Back));
  menu::BuildSaveQuestion(top, scripts);
  // The photo on leaving hides the panels over the picture, the save question's dimming with them.
  if (auto photo = photo::AddPhotoTaker(board, top))
    photo::BuildCameraButton(board.canvas, *photo, {0.5f, 1.0f}, kCameraPlace, {kCameraSize, kCameraSize});

  auto curtain = menu::BuildCurtain();
  if (auto* animator = curtain->GetComponent<engine::Animator>())
    if (const auto* leave = animator->FindState(shell::kCurtainState)) animator->AddState(logic::UIEvents::kAlbumCurtainState, leave->clip);
}

}  // namespace scenes::catalogue
