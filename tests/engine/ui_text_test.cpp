// Text labels: every letter of the five interface languages has a real glyph, and a label is
// rendered again only when what it shows changes.
#include <gtest/gtest.h>

#include <string>

#include "engine/world.h"
#include "platform/ui.h"

using namespace engine;

namespace {

// Renders labels to textures and inspects the pixels, to show that the font covers the interface
// languages and that textures are reused. Single letters are turned into UTF-8 here before they
// become label text: one byte below 0x80, two below 0x800, otherwise three, so input must not
// exceed U+FFFF. For example, U+011E becomes C4 9E. No frame is run, as RenderedTexture delivers
// the current state on request.
std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

int OpaquePixels(const Texture& t) {
  int n = 0;
  // Pixels at 128 or below, such as faint edges of a glyph, are not counted.
  for (const Rgba32& p : t.GetPixels32()) n += p.a > 128 ? 1 : 0;
  return n;
}

class UiTextTest : public ::testing::Test {
 protected:
  UiTextTest() {
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto object = GameObject::Create("Label", canvas);
    label = object->AddComponent<Text>();
    label->fontSize = 32;
    label->horizontalOverflow = Text::WrapMode::Overflow;
  }
  World world;
  Text* label = nullptr;
};

TEST_F(UiTextTest, AMixedLanguageLineRendersIntoATexture) {
  label->text = "Ğğİışç ÄÖÜß Ελληνικά ñ é";
  const auto texture = label->RenderedTexture();
  ASSERT_TRUE(texture);
  EXPECT_GT(texture->width(), 200);
  EXPECT_GT(OpaquePixels(*texture), 500);
  EXPECT_NEAR(label->preferredWidth(), static_cast<float>(texture->width()), 2.0f);
}

TEST_F(UiTextTest, EveryLetterOfTheFiveLanguagesHasItsOwnGlyph) {
  // A letter the font lacks would be drawn as the same empty box as this ideograph.
  label->text = Utf8(U'\u4E00');
  // This texture is the reference for the whole loop and must stay valid while the label's text
  // changes. If the font ever gained this ideograph, the comparison below would no longer detect
  // missing letters.
  const auto missing = label->RenderedTexture();
  ASSERT_TRUE(missing);
  const std::u32string letters =
      U"ÁÉÍÓÚÜÑáéíóúüñ¿¡"                                  // Spanish
      U"ÀÂÆÇÈÉÊËÎÏÔŒÙÛŸàâæçèéêëîïôœùûÿ«»"                 // French
      U"ÄÖÜäöüß"                                           // German
      U"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρσςτυφχψω"  // Greek
      U"ΆΈΉΊΌΎΏάέήίόύώϊϋΐΰ"
      U"ÇĞİÖŞÜçğıöşü";                                     // Turkish
  for (char32_t c : letters) {
    label->text = Utf8(c);
    const auto glyph = label->RenderedTexture();
    ASSERT_TRUE(glyph) << label->text;
    EXPECT_GT(OpaquePixels(*glyph), 0) << label->text;
    // Only equal width and equal pixels together count as the empty box; a letter may share its
    // width.
    EXPECT_FALSE(glyph->width() == missing->width() && glyph->GetPixels32() == missing->GetPixels32()) << label->text;
  }
}

TEST_F(UiTextTest, TheTextureIsKeptUntilTheLabelChanges) {
  label->text = "Menu";
  const auto first = label->RenderedTexture();
  label->color = {1, 0, 0, 1};
  EXPECT_EQ(label->RenderedTexture(), first) << "colour is a tint, not a new rendering";
  label->fontSize = 40;
  const auto bigger = label->RenderedTexture();
  EXPECT_NE(bigger, first);
  // The first texture is still read here, so it has to outlive the rendering that replaced it.
  EXPECT_GT(bigger->height(), first->height());
  label->text.clear();
  EXPECT_FALSE(label->RenderedTexture());
}

}  // namespace
