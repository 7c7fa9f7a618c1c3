// The shared helpers: the colour text form with its neutral value on bad text, the two-digit
// numbers, tag lookups in name order, children switches, one-shot sounds and resizing.
#include <gtest/gtest.h>

#include "colouring/common_util.h"
#include "colouring/ortak.h"
#include "engine/world.h"
#include "platform/audio.h"
#include "platform/log.h"

namespace {

using Norvale::Tintcraft::Utility::CommonUtil;
using engine::GameObject;
using engine::Rgba32;

// The table gives the rules of the text form: blanks and a plus sign around a number are accepted,
// and a fifth number is ignored. A missing channel, an empty one, a value outside 0 to 255 or a
// letter turns the whole colour into {0, 0, 0, 0}; no good channel of such a text is kept.
TEST(CommonUtilTest, ColourTextReadsFourChannelsOrGivesTransparentBlackWithALogLine) {
  struct Case {
    const char* text;
    Rgba32 colour;
    bool logged;
  };
  const Case cases[] = {
      {"255,128,0,255", {255, 128, 0, 255}, false},
      {" 12, +34 ,56,78", {12, 34, 56, 78}, false},
      {"1,2,3,4,5", {1, 2, 3, 4}, false},
      {"", {0, 0, 0, 0}, false},
      {"255,128,0", {0, 0, 0, 0}, true},
      {"300,0,0,255", {0, 0, 0, 0}, true},
      {"-1,0,0,255", {0, 0, 0, 0}, true},
      {"1,x,3,4", {0, 0, 0, 0}, true},
      {"1,,3,4", {0, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The log is shared by the cases, so a line left by a damaged text would make a later quiet
    // case fail.
    engine::Log::Clear();
    EXPECT_EQ(CommonUtil::StringRGBA32ToColor(c.text), c.colour);
    // Both parsers run before the log is read, so a quiet case needs both of them to be silent.
    EXPECT_EQ(Ortak::StringRGBA32ToColor(c.text), c.colour);
    EXPECT_EQ(!engine::Log::Lines().empty(), c.logged);
  }
}

TEST(CommonUtilTest, FloatTextsReadOrGiveZero) {
  EXPECT_EQ(CommonUtil::StringToVector2("1.5, -2"), (engine::Vec2{1.5f, -2.0f}));
  // One number is too few for a vector, and the 1.5 that did read is dropped with the rest.
  EXPECT_EQ(CommonUtil::StringToVector2("1.5"), (engine::Vec2{}));
  EXPECT_EQ(CommonUtil::StringRGBAToColor("0.5,1,0,1"), (engine::RgbaF{0.5f, 1, 0, 1}));
  EXPECT_EQ(CommonUtil::StringRGBAToColor("a,b,c,d"), (engine::RgbaF{}));
}

TEST(CommonUtilTest, NumbersGetTwoDigits) {
  // A zero goes before values below ten, the negative one included, so -3 becomes "0-3", while 123
  // keeps its three digits.
  const std::pair<int, const char*> cases[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {123, "123"}, {-3, "0-3"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(CommonUtil::IntToString(value), text) << value;
}

TEST(CommonUtilTest, ObjectsOfATagComeInNameOrder) {
  engine::World world;
  // The objects are created in the order 02, 10, 01, so a result in creation order would fail.
  for (const char* name : {"B 02", "B 10", "B 01"}) GameObject::Create(name)->SetTag("Group");
  // This one has no tag; its name would sort first if the lookup let it in.
  GameObject::Create("A 00");
  std::vector<std::string> names;
  for (const auto& o : CommonUtil::FindSceneObjectsOfTag("Group")) names.push_back(o->name());
  EXPECT_EQ(names, (std::vector<std::string>{"B 01", "B 02", "B 10"}));
}

TEST(CommonUtilTest, ChildSwitchesAndLookupsStayOneLevelDeep) {
  engine::World world;
  auto parent = GameObject::Create("Parent");
  auto a = GameObject::Create("A", parent);
  auto b = GameObject::Create("B", parent);
  auto grandchild = GameObject::Create("C", a);
  b->SetTag("Pointer");
  // The grandchild carries the same tag as B and hangs under the first child, so a search that
  // went deeper would return it as well.
  grandchild->SetTag("Pointer");
  // Switched off by hand before the calls below: if enabling reached past the direct children,
  // this object would come back on.
  grandchild->SetActive(false);
  CommonUtil::DisableChildern(parent.get());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  CommonUtil::EnableChildern(parent.get());
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(grandchild->activeSelf());
  // A null parent must be accepted without a crash; there is no result to check.
  CommonUtil::EnableChildern(nullptr);
  EXPECT_EQ(CommonUtil::FindChildByTag(parent.get(), "Pointer"), b.get());
  EXPECT_EQ(CommonUtil::FindChildrenByTag(parent.get(), "Pointer"), std::vector<GameObject*>{b.get()});
  EXPECT_EQ(CommonUtil::FindChildByTag(parent.get(), ""), nullptr);
}

TEST(CommonUtilTest, AOneShotSoundPlaysOnceAndRemovesItself) {
  engine::World world;
  engine::AudioLog::Clear();
  const auto clip = engine::AudioClip::Silent("splash", 0.5f);
  // Volume zero and, on the next line, a missing clip must both end without a play being recorded.
  CommonUtil::PlayOneShotClipAt(clip, {1, 2, 0}, 0.0f);
  CommonUtil::PlayOneShotClipAt(nullptr, {1, 2, 0}, 1.0f);
  EXPECT_TRUE(engine::AudioLog::Plays().empty());
  CommonUtil::PlayOneShotClipAt(clip, {1, 2, 0}, 0.8f);
  ASSERT_EQ(engine::AudioLog::Plays().size(), 1u);
  EXPECT_EQ(engine::AudioLog::Plays()[0].clip, "splash");
  EXPECT_TRUE(GameObject::Find(engine::AudioSource::kOneShotObjectName));
  // The clip lasts 0.5 seconds, so 0.6 seconds of world time takes the sound's object past its
  // end.
  world.RunSeconds(0.6);
  EXPECT_FALSE(GameObject::Find(engine::AudioSource::kOneShotObjectName));
}

TEST(CommonUtilTest, SetSizeGrowsAroundThePivot) {
  engine::World world;
  auto o = GameObject::Create("Panel");
  auto& rect = engine::RectTransform::Require(*o);
  rect.SetSizeDelta({100, 100});
  rect.SetPivot({0.25f, 0.5f});
  // The corners are read after the pivot is set, so the differences below come from SetSize alone.
  const auto before = rect.GetWorldCorners();
  CommonUtil::SetSize(rect, {200, 50});
  const auto after = rect.GetWorldCorners();
  EXPECT_EQ(rect.rect().size(), (engine::Vec2{200, 50}));
  // The width grows by 100 and a quarter of it lies left of the pivot: 25 to the left, 75 to the
  // right. The height shrinks by 50 around the middle, so the bottom edge rises by 25.
  EXPECT_FLOAT_EQ(after[0].x, before[0].x - 25.0f);
  EXPECT_FLOAT_EQ(after[2].x, before[2].x + 75.0f);
  EXPECT_FLOAT_EQ(after[0].y, before[0].y + 25.0f);
}

TEST(CommonUtilTest, RandomColoursAreOpaqueWithChannelsBelowFull) {
  engine::World world;
  engine::Random::Seed(3);
  for (int i = 0; i < 200; ++i) {
    const auto c = CommonUtil::GetRandomColor();
    ASSERT_EQ(c.a, 1.0f);
    for (float channel : {c.r, c.g, c.b}) {
      // Together with the next check this pins each channel to a whole number from 0 to 254
      // divided by 255; 51/255, for example, passes and 1.0 does not.
      ASSERT_LE(channel, 254.0f / 255.0f);
      ASSERT_FLOAT_EQ(channel * 255.0f, std::round(channel * 255.0f));
    }
  }
}

TEST(OrtakTest, ACloneSpriteOwnsACopyOfTheWholeTexture) {
  auto texture = std::make_shared<engine::Texture>(8, 4, "art");
  texture->SetPixel(1, 1, {9, 9, 9, 255});
  // The sprite shows only a 4x4 part of the 8x4 texture, so the clone's width of 8 below shows
  // that it covers the whole texture.
  const auto sprite = engine::Sprite::Create(texture, {2, 0, 4, 4});
  const auto clone = Ortak::CloneSprite(sprite);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->name, "Clone");
  EXPECT_NE(clone->texture, texture);
  EXPECT_EQ(clone->texture->GetPixel(1, 1), (Rgba32{9, 9, 9, 255}));
  EXPECT_EQ(clone->rect.width, 8.0f);
  EXPECT_EQ(clone->pixelsPerUnit, 8.0f);
  // Painting on the clone must leave the source pixel alone, which a shared pixel buffer would not
  // do.
  clone->texture->SetPixel(1, 1, {0, 0, 0, 0});
  EXPECT_EQ(texture->GetPixel(1, 1), (Rgba32{9, 9, 9, 255}));
  EXPECT_EQ(Ortak::CloneSprite(nullptr), nullptr);
}

}  // namespace
