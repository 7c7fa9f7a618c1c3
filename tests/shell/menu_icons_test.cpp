// The menus' pictures follow the asset folder in force: its shipped art under "UI/" where it
// has some, the painted picture where it has none, and never the art of a folder left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/image_io.h"
#include "platform/resources.h"
#include "shell/menu_icon_recipes.h"
#include "shell/menu_icons.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace icons = shell::icons;

// An asset folder holding, when `art` is given, a 3 x 2 picture under that name in "UI/".
fs::path AssetFolder(const char* label, const char* art) {
  const fs::path root = testsupport::FreshDir(label);
  std::ofstream(root / engine::Resources::kMarkerFile) << "";
  if (art != nullptr) {
    fs::create_directories(root / "UI");
    std::ofstream(root / "UI" / (std::string(art) + ".png"), std::ios::binary) << engine::EncodePng(engine::Texture(3, 2));
  }
  return root;
}

TEST(MenuIcons, ShippedArtIsTakenFromTheFolderInForceOnly) {
  struct Case {
    const char* what;
    std::string art;
    std::function<std::shared_ptr<engine::Sprite>()> sprite;
  };
  const Case cases[] = {
      {"icon", std::string(icons::IconName(icons::Icon::Play)), [] { return icons::IconSprite(icons::Icon::Play); }},
      {"flag", icons::FlagName(2), [] { return icons::FlagSprite(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path shipped = AssetFolder("shipped", c.art.c_str());
    const fs::path bare = AssetFolder("bare", nullptr);
    for (const fs::path& root : {shipped, bare, shipped}) {
      engine::Resources::SetRoot(root);
      const auto sprite = c.sprite();
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->rect.width == 3.0f, root == shipped) << root;
      EXPECT_EQ(c.sprite(), sprite) << "made once while the folder stays";
    }
  }
  engine::Resources::SetRoot({});
}

}  // namespace
