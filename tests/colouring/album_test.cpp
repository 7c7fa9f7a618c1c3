// The album: pages, pointers and buttons built from the registry, thumbnails without their
// paintable parts, a saved colouring over the right button, the page on screen kept as the
// picture to open, taps on buttons and pointers, reading saved images, and an empty catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "colouring/scroll_slider.h"
#include "colouring/shapes_manager.h"
#include "colouring/shapes_table.h"
#include "colouring/table_shape.h"
#include "drawing_board/ui_events.h"
#include "engine/world.h"
#include "platform/animation.h"
#include "platform/app_services.h"
#include "platform/image_io.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "scenes/album_builders.h"
#include "shell/shell_names.h"
#include "support/picture_fixture.h"
#include "support/temp_dir.h"

using Norvale::Tintcraft::Logic::Group;
using Norvale::Tintcraft::Logic::IdFromName;
using Norvale::Tintcraft::Logic::Pointer;
using Norvale::Tintcraft::Logic::ScrollSlider;
using Norvale::Tintcraft::Logic::ShapesManager;
using Norvale::Tintcraft::Logic::ShapesTable;
using Norvale::Tintcraft::Logic::TableShape;
using Norvale::Tintcraft::Logic::UIEvents;
namespace album = scenes::album;

namespace {

// Builds the album screen over a made-up registry of pictures inside a small engine world, then
// checks what a child would see and what the log says. A test fills the registry first, builds the
// album over it and runs frames before it looks at buttons, since pages and thumbnails are checked
// only after the world has run. Two ways of counting meet here: button IDs and page names count
// from 1, while registry entries, page indices, the last selected picture and saved image names
// count from 0. The picture saved as 3 is therefore the one on button 4.
class AlbumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh folder for each test keeps a saved image of one test from covering a button in the
    // next.
    cacheDir = testsupport::FreshDir("album");
    engine::App::SetCacheDir(cacheDir);
  }

  // The registry with `count` pictures, as an earlier scene left it: each entry is the hidden
  // live copy of its picture on the canvas of live pictures.
  void Registry(int count) {
    // The manager exists even when the count is 0, so an empty registry can be told from having no
    // registry at all.
    manager = engine::GameObject::Create("ShapesManager")->AddComponent<ShapesManager>();
    auto liveCanvas = engine::GameObject::Create("ShapesCanvas");
    liveCanvas->AddComponent<engine::Canvas>();
    auto container = engine::GameObject::Create("Shapes", liveCanvas);
    for (int i = 0; i < count; ++i) {
      engine::BuildScope build;
      auto live = engine::GameObject::Instantiate(PictureTemplate(i), container);
      // The live copy is hidden here, so a thumbnail copied from it has to be switched on
      // separately.
      live->SetActive(false);
      manager->shapes.push_back({live});
    }
  }

  // A picture as the scenes ship it: an image that takes taps, with colourable parts below.
  engine::Ref<engine::GameObject> PictureTemplate(int i) {
    auto picture = engine::GameObject::CreateTemplate("Picture " + std::to_string(i));
    engine::RectTransform::Require(*picture).SetSizeDelta({300, 200});
    // Two rows of two characters make a 2 by 2 texture, which is why the sprite's rectangle below
    // is 2 by 2.
    auto texture = testsupport::Picture({".#", "#."});
    picture->AddComponent<engine::Image>()->sprite = engine::Sprite::Create(texture, {0, 0, 2, 2});
    // The handler does nothing: the thumbnail test only asks whether the component is there.
    picture->AddComponent<engine::EventTrigger>()->Add(engine::EventTriggerType::PointerUp, [](const auto&) {});
    auto parts = engine::GameObject::Create(Norvale::Tintcraft::Logic::kPartsChild, picture);
    engine::GameObject::Create("Leaf", parts);
    return picture;
  }

  // The album screen over the registry, woken like a scene.
  void Album(int perGroup, int columns = 3) {
    // The scope stays open until the function returns, so the view and the table are both in place
    // before the screen wakes.
    engine::BuildScope build;
    auto canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    album::AlbumLayout layout;
    layout.shapesPerGroup = perGroup;
    layout.columnsPerGroup = columns;
    // Pages of several buttons get a smaller cell of their own; with one picture per page the
    // layout keeps its default cell.
    if (perGroup > 1) layout.buttonCell = {360, 180};
    // The view comes first because the table is built over it.
    view = album::BuildAlbumView(canvas, {}, layout);
    table = album::BuildShapesTable(canvas, view, {}, layout);
  }

  // Callers dereference the result at once, so the ID must be that of a button already built, from
  // 1 up to the number of pictures.
  engine::GameObject* Button(int id) { return engine::GameObject::Find("Shape-" + std::to_string(id)).get(); }
  // The thumbnail: the button's child that is not its "Content".
  engine::GameObject* Thumbnail(engine::GameObject& button) { return button.GetChild(1); }
  // `picture` is the index from 0, one less than the ID of the button it covers. A failed write
  // marks the test as failed but returns only from this helper, and the test goes on.
  void WriteSavedImage(int picture, const std::shared_ptr<engine::Texture>& image) {
    ASSERT_TRUE(engine::App::WriteFile(cacheDir / (std::to_string(picture) + " - Images.png"), engine::EncodePng(*image)));
  }
  // Presses and releases one finger in the middle of the object. The corners are read at the
  // moment of the call, so the layout must have settled before, or the tap lands beside the
  // object.
  void Tap(const engine::GameObject& object) {
    const auto corners = object.GetComponent<engine::RectTransform>()->GetScreenCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
    const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    // Screen corners count y from the bottom and the touch feed from the top, hence the flip.
    const engine::Vec2 topLeft{centre.x, engine::Screen::FlipY(centre.y)};
    engine::InputFeed::TouchBegin(0, topLeft);
    // Press and release each get a frame of their own, so that the input code sees a finger that
    // is down before it sees it lifted.
    world.Frame();
    engine::InputFeed::TouchEnd(0);
    world.Frame();
  }

  // Declared first and so destroyed last: the view's references below go while the world still
  // stands.
  engine::World world;
  std::filesystem::path cacheDir;
  // Null until Registry has run, and `table` likewise until Album has; neither is owned here.
  ShapesManager* manager = nullptr;
  album::AlbumView view;
  ShapesTable* table = nullptr;
};

// 25 pictures at 12 a page fill two pages and leave one over, which covers both a full page and a
// nearly empty last one.
TEST_F(AlbumTest, TwentyFivePicturesMakeThreePagesOfTwelveTwelveAndOne) {
  Registry(25);
  Album(12);
  world.Frame();
  EXPECT_TRUE(engine::Log::Contains(ShapesTable::kShapesCreated));

  const std::vector<int> perPage{12, 12, 1};
  ASSERT_EQ(view.groupsParent->childCount(), 3);
  ASSERT_EQ(view.pointersParent->childCount(), 3);
  // The ID is not reset between pages: page 2 starts with Shape-13 and page 3 holds only Shape-25.
  int id = 1;
  for (int g = 0; g < 3; ++g) {
    const engine::GameObject& page = *view.groupsParent->GetChild(g);
    EXPECT_EQ(page.name(), "Group-0" + std::to_string(g + 1));
    // The index is one less than the number in the name, so Group-01 has index 0.
    EXPECT_EQ(page.GetComponent<Group>()->Index, g);
    EXPECT_EQ(page.GetComponent<engine::GridLayoutGroup>()->constraintCount, 3);
    const engine::GameObject& pointer = *view.pointersParent->GetChild(g);
    EXPECT_EQ(pointer.name(), "Pointer-0" + std::to_string(g + 1));
    // Each pointer must lead to the page at its own position, as a tap on it pages there.
    EXPECT_EQ(pointer.GetComponent<Pointer>()->group.get(), page.GetComponent<Group>());
    ASSERT_EQ(page.childCount(), perPage[static_cast<std::size_t>(g)]);
    for (const auto& button : page.children()) {
      EXPECT_EQ(button->name(), "Shape-" + std::to_string(id));
      EXPECT_EQ(button->GetComponent<TableShape>()->ID, id);
      ++id;
    }
  }
  ASSERT_EQ(ShapesTable::shapes.size(), 25u);
  // The list is in ID order, so the entry at 24 is the button with ID 25.
  EXPECT_EQ(ShapesTable::shapes[24]->ID, 25);
  EXPECT_EQ(view.groupsParent->GetComponent<engine::GridLayoutGroup>()->padding.left, ShapesTable::kGroupsLeftPadding);
  EXPECT_EQ(view.slider->groups.size(), 3u);
  EXPECT_EQ(view.slider->pointers.size(), 3u);
  EXPECT_EQ(view.label->text, "1/3");
}

TEST_F(AlbumTest, ThumbnailsAreCopiesOfTheLivePicturesWithoutWhatMakesThemPaintable) {
  Registry(3);
  Album(12);
  world.Frame();
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& button = *Button(i + 1);
    ASSERT_EQ(button.childCount(), 2) << "\"Content\" and the thumbnail";
    EXPECT_NE(button.FindChild(album::kButtonContentName), nullptr);
    const engine::GameObject& thumb = *Thumbnail(button);
    const auto& live = manager->shapes[static_cast<std::size_t>(i)].gamePrefab;
    // This compares the texture handles and not the pixels: the thumbnail shares the texture of
    // the live picture.
    EXPECT_EQ(thumb.GetComponent<engine::Image>()->sprite->texture, live->GetComponent<engine::Image>()->sprite->texture);
    // The live picture was hidden when it was copied, so a plain copy would be invisible.
    EXPECT_TRUE(thumb.activeSelf());
    EXPECT_EQ(thumb.FindChild(Norvale::Tintcraft::Logic::kPartsChild), nullptr);
    EXPECT_EQ(thumb.GetComponent<engine::EventTrigger>(), nullptr);
    // Parts must be taken off the copy alone; removing them from the live picture would leave
    // nothing to colour.
    EXPECT_NE(live->FindChild(Norvale::Tintcraft::Logic::kPartsChild), nullptr) << "the live picture keeps its parts";
    const auto* rect = thumb.GetComponent<engine::RectTransform>();
    // Anchors from 0 to 1 stretch the thumbnail with its parent, whatever the cell size of the
    // layout.
    EXPECT_EQ(rect->anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (engine::Vec2{1, 1}));
    EXPECT_EQ(rect->rect().size(), button.GetComponent<engine::RectTransform>()->rect().size()) << "it fills the button";
    EXPECT_EQ(thumb.transform().localScale, (engine::Vec3{1, 1, 1}));
  }
}

TEST_F(AlbumTest, ASavedImageInTheCacheCoversTheButtonOfItsPicture) {
  // Written before the album is built, because the buttons look for their saved images while they
  // are being made.
  WriteSavedImage(3, testsupport::Picture({"rby", "yrb"}));
  Registry(6);
  Album(12);
  world.Frame();
  // Overlay and thumbnail both grow by 2.5 percent, and by the same amount, so they stay in line
  // with each other.
  constexpr engine::Vec3 kScaled{1.025f, 1.025f, 1.025f};
  for (int id = 1; id <= 6; ++id) {
    SCOPED_TRACE("button " + std::to_string(id));
    engine::GameObject& button = *Button(id);
    const engine::GameObject& thumb = *Thumbnail(button);
    // Index 3 belongs to ID 4. The other five buttons must be untouched, which catches a slip by
    // one in either direction.
    if (id != 4) {
      EXPECT_EQ(button.childCount(), 2);
      EXPECT_EQ(thumb.transform().localScale, (engine::Vec3{1, 1, 1}));
      continue;
    }
    ASSERT_EQ(button.childCount(), 3);
    // Children come in a fixed order: "Content" at 0, the thumbnail at 1 and the saved image at 2.
    const engine::GameObject& overlay = *button.GetChild(2);
    const auto& sprite = overlay.GetComponent<engine::Image>()->sprite;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(testsupport::Art(*sprite->texture), (std::vector<std::string>{"rby", "yrb"}));
    EXPECT_EQ(overlay.transform().localScale, kScaled);
    EXPECT_EQ(thumb.transform().localScale, kScaled);
    const auto* o = overlay.GetComponent<engine::RectTransform>();
    const auto* t = thumb.GetComponent<engine::RectTransform>();
    // The two must share anchors as well as size, or the colouring would drift off the picture
    // when the cell changes.
    EXPECT_EQ(o->anchorMin(), t->anchorMin());
    EXPECT_EQ(o->anchorMax(), t->anchorMax());
    EXPECT_EQ(o->rect().size(), t->rect().size());
  }
}

TEST_F(AlbumTest, TheAlbumOpensOnThePageOfThePictureColouredLastAndThePageBecomesThePicture) {
  Registry(8);
  manager->lastSelectedShape = 4;  // left by the colouring screen
  // With one picture per page the page index equals the picture index, which lets the page on
  // screen stand for the picture to open.
  Album(1, 1);
  // Building the table must not overwrite the stored 4 with page 0 before the slider has read it;
  // the checks after this second would show that.
  world.RunSeconds(1.0);
  const ScrollSlider& slider = *view.slider;
  EXPECT_EQ(slider.currentGroupIndex, 4);
  EXPECT_EQ(view.label->text, "5/8");
  EXPECT_EQ(manager->lastSelectedShape, 4);
  const float viewMiddle = view.view->transform().position().x;
  EXPECT_NEAR(view.groupsParent->GetChild(4)->transform().position().x, viewMiddle, ScrollSlider::kSnapDistance)
      << "re-centred once the layout settled";
  EXPECT_EQ(view.groupsParent->GetComponent<engine::GridLayoutGroup>()->spacing,
            (engine::Vec2{ShapesTable::kPagedGroupsSpacing, 0}));

  // No frame runs between the call and the check: the picture to open is updated within NextGroup
  // itself, from 4 to 5.
  view.slider->NextGroup();
  EXPECT_EQ(manager->lastSelectedShape, 5);
  // With the switch off the slider still pages on, but the stored picture stays at 5 where it
  // would have become 6.
  table->saveLastSelectedGroup = false;
  view.slider->NextGroup();
  EXPECT_EQ(manager->lastSelectedShape, 5);
}

// Counts the click sounds asked of "Scripts".
struct ClickCounter : engine::ComponentOf<ClickCounter> {
  int clicks = 0;
  // Click is reached by operation name, so this counter can stand in for the real receiver as long
  // as its object has the expected name.
  ClickCounter() { RegisterOperation(UIEvents::kMenuClickOperation, &ClickCounter::Click); }
  void Click() { ++clicks; }
};

TEST_F(AlbumTest, APointerTapPagesAndAButtonTapOpensTheColouringSceneBehindTheCurtainOnce) {
  int opened = 0;
  // Loading the scene only raises the count, so the test sees how often it opens without building
  // a colouring screen.
  world.RegisterScene(shell::kColoringScene, 5, [&opened] { ++opened; });
  engine::GameObject::Create("EventSystem")->AddComponent<UIEvents>();
  auto* clicks = engine::GameObject::Create(shell::kScriptsObject)->AddComponent<ClickCounter>();
  auto* curtain = engine::GameObject::Create(UIEvents::kScreenBackgroundObject)->AddComponent<engine::Animator>();
  // Both states have empty clips: the test needs the curtain to change state, not to move
  // anything.
  curtain->AddState("Open", engine::AnimationClip());
  curtain->AddState(shell::kCurtainState, engine::AnimationClip());
  Registry(3);
  Album(1, 1);
  // Button and pointer positions must be final before the taps, since each tap aims at the centre
  // it reads.
  world.RunSeconds(1.0);

  // The third pointer has index 2, so the label reads "3/3" and the stored picture is 2.
  Tap(*view.pointersParent->GetChild(2));
  world.RunSeconds(1.0);
  EXPECT_EQ(view.label->text, "3/3");
  EXPECT_EQ(manager->lastSelectedShape, 2);

  // Button 3 can be tapped because its page was brought on screen just before; the other pages lie
  // to the side.
  Tap(*Button(3));
  EXPECT_EQ(TableShape::selectedShape.get(), Button(3)->GetComponent<TableShape>());
  EXPECT_TRUE(curtain->IsInState(shell::kCurtainState)) << "the curtain closes";
  EXPECT_EQ(clicks->clicks, 1);
  Tap(*Button(3));  // a second tap while the curtain closes
  EXPECT_EQ(clicks->clicks, 1) << "the chosen picture is not opened twice";
  // The scene opens between the two waits: not yet half a second after the second tap, but within
  // the second that follows.
  world.RunSeconds(0.5);
  EXPECT_EQ(opened, 0) << "the scene waits for the curtain";
  world.RunSeconds(1.0);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(manager->lastSelectedShape, 2) << "the picture to colour is the page's";
}

TEST_F(AlbumTest, ADamagedSavedImageIsSetAsideOnceAndThePlainThumbnailShows) {
  const auto saved = cacheDir / "3 - Images.png";
  // Each case holds a label for failures, a function that puts the bad entry in the cache, and the
  // reason the log must give. The first bad file starts with a valid PNG signature, so only
  // decoding can find it out; the second is a folder with something inside.
  const struct {
    const char* what;
    std::function<void()> make;
    const char* reason;
  } cases[] = {
      {"cut short", [&] { ASSERT_TRUE(engine::App::WriteFile(saved, std::string("\x89PNG\r\n\x1a\n") + "cut short")); },
       ShapesTable::kDoesNotDecode},
      {"a folder", [&] { std::filesystem::create_directories(saved / "inside"); }, ShapesTable::kNotAFile},
  };
  Registry(6);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The entry set aside by the previous case would otherwise be counted again, and exactly one
    // is expected below.
    for (const auto& entry : std::filesystem::directory_iterator(cacheDir)) std::filesystem::remove_all(entry.path());
    c.make();
    engine::Log::Clear();
    Album(12);
    world.Frame();
    // The bad entry carries index 3, so it concerns button 4.
    engine::GameObject& button = *Button(4);
    EXPECT_EQ(button.childCount(), 2) << "no white square over the picture";
    EXPECT_EQ(Thumbnail(button)->transform().localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_FALSE(std::filesystem::exists(saved));
    // Names are compared by their beginning only, so anything that follows the damaged suffix does
    // not matter.
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(cacheDir))
      if (entry.path().filename().string().starts_with("3 - Images.png" + std::string(engine::App::kDamagedSuffix)))
        aside.push_back(entry.path());
    // This must stop the test on failure, because the next check reads the first entry.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(engine::Log::ContainsError(engine::App::DamagedLog(saved, ShapesTable::kSavedImageWhat, c.reason, aside[0])));

    // The next visit to the album finds nothing to complain about.
    engine::Log::Clear();
    // The bad entry now has another name, so this album finds no saved image for the picture and
    // must stay quiet.
    Album(12);
    world.Frame();
    for (const auto& line : engine::Log::Lines()) EXPECT_FALSE(line.error) << line.text;
  }
}

TEST_F(AlbumTest, TheHighlightFollowsTheLastShape) {
  Registry(3);
  Album(1, 1);
  world.RunSeconds(1.0);
  auto bright = engine::GameObject::Create("Shape Bright");
  table->shapeBright = bright;
  // The highlight is placed on whichever button is set here, and one frame is enough for it to get
  // there.
  table->lastShape = Button(1);
  world.Frame();
  EXPECT_EQ(bright->transform().position(), Button(1)->transform().position());
  view.slider->NextGroup();
  world.RunSeconds(1.0);
  // Both positions are read after the page has moved, so a highlight placed only once would be
  // left behind.
  EXPECT_EQ(bright->transform().position(), Button(1)->transform().position()) << "it follows the page away";
}

TEST_F(AlbumTest, AnEmptyCatalogueBuildsNothingAndSaysSo) {
  Registry(0);
  Album(12);
  world.Frame();
  EXPECT_TRUE(engine::Log::Contains(ShapesTable::kNoShapes));
  EXPECT_TRUE(engine::Log::Contains(ScrollSlider::kNoGroups));
  EXPECT_EQ(view.groupsParent->childCount(), 0);
  EXPECT_EQ(view.pointersParent->childCount(), 0);
  // The list is static and outlives a single table, so an empty catalogue must leave no buttons of
  // an earlier album in it.
  EXPECT_TRUE(ShapesTable::shapes.empty());
}

TEST_F(AlbumTest, LoadSpriteReadsAnImageFileOrGivesNoneAndAnErrorLine) {
  const auto png = cacheDir / "ok.png";
  ASSERT_TRUE(engine::App::WriteFile(png, engine::EncodePng(*testsupport::Picture({"rg", "b.", "#y"}))));
  // Three rows of two characters give a sprite 2 wide and 3 high, so swapped sides would show.
  auto sprite = ShapesTable::LoadSprite(png.string());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(testsupport::Art(*sprite->texture), (std::vector<std::string>{"rg", "b.", "#y"}));
  EXPECT_EQ(sprite->rect.width, 2.0f);
  EXPECT_EQ(sprite->rect.height, 3.0f);
  EXPECT_EQ(sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
  EXPECT_TRUE(engine::Log::Lines().empty());

  const auto garbage = cacheDir / "garbage.png";
  ASSERT_TRUE(engine::App::WriteFile(garbage, "not an image"));
  for (const auto& path : {cacheDir / "missing.png", garbage}) {
    SCOPED_TRACE(path.filename().string());
    // Cleared for each path so that the count of one belongs to this load alone.
    engine::Log::Clear();
    EXPECT_EQ(ShapesTable::LoadSprite(path.string()), nullptr);
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_TRUE(engine::Log::Lines()[0].error);
    EXPECT_NE(engine::Log::Lines()[0].text.find(path.stem().string()), std::string::npos) << "it names the file";
  }
  engine::Log::Clear();
  EXPECT_EQ(ShapesTable::LoadSprite(""), nullptr);
  EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(AlbumTest, AButtonPlacedByHandTakesItsIdFromItsName) {
  // The number is what stands between the first dash and the next dash or the end: "Shape-7-b"
  // gives 7. Without a number there the result is -1.
  for (const auto& [name, id] : std::vector<std::pair<std::string, int>>{
           {"Shape-12", 12}, {"Shape-7-b", 7}, {"Shape", -1}, {"Shape-x", -1}, {"Shape-", -1}})
    EXPECT_EQ(IdFromName(name), id) << name;

  auto placed = engine::GameObject::Create("Shape-12");
  // Adding the component to an inactive object does not wake it, so the ID stays -1 until the
  // object is switched on.
  placed->SetActive(false);
  auto* shape = placed->AddComponent<TableShape>();
  EXPECT_EQ(shape->ID, -1);
  placed->SetActive(true);
  EXPECT_EQ(shape->ID, 12);

  auto built = engine::GameObject::Create("Shape-3");
  built->SetActive(false);
  auto* numbered = built->AddComponent<TableShape>();
  // Set before waking and different from the 3 in the name, so the check shows that the name is
  // read only while the ID is still -1.
  numbered->ID = 9;
  built->SetActive(true);
  EXPECT_EQ(numbered->ID, 9) << "a built ID stays";
}

}  // namespace
