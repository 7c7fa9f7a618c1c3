// Languages on the real menu: a choice re-words every shown text and sets the current flag,
// a number outside the five changes nothing, and hidden texts catch up when shown.
#include <gtest/gtest.h>

#include <string>

#include "scenes/scene_list.h"
#include "shell/dil_olay.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using engine::GameObject;
namespace menu = scenes::menu;
namespace wording = shell::wording;

// The fixture's own scenes are registered first and the game's real ones after them, so the tests
// read labels and flags from the menu itself.
class LanguageTest : public ShellTest {
 protected:
  void SetUp() override {
    RegisterScenes();
    scenes::RegisterAll();
  }

  // An object that Find does not return gives a text naming it instead of a null access, so the
  // comparison fails with a readable message.
  static std::string TextOf(const std::string& object) {
    auto found = GameObject::Find(object);
    return found ? found->GetComponent<engine::Text>()->text : "<" + object + " not shown>";
  }
  static std::string PlayLabel() { return TextOf(std::string(menu::kPlayName) + " Label"); }
  // Shared pointers compare by identity, so the flag checks ask for the very same sprite object,
  // not for an equal picture.
  std::shared_ptr<engine::Sprite> CurrentFlag() { return Menu().SeciliDilresmi->sprite; }
};

TEST_F(LanguageTest, AFreshInstallShowsEnglishAndEachChoiceShowsItsWordsAndFlag) {
  Enter(shell::kMenuScene);
  EXPECT_EQ(PlayLabel(), wording::kPlay.EN);

  struct Case {
    int language;
    const char* play;
    int flagIndex;
  };
  // The flag row is not in the order of the language numbers: language 2 sits at index 0 and
  // language 0 at index 4. English comes last because a fresh install already shows it; as the
  // first case it would pass even if the choice did nothing.
  for (const Case c : {Case{2, wording::kPlay.FR, 0}, Case{3, wording::kPlay.GR, 1}, Case{1, wording::kPlay.ES, 2},
                       Case{4, wording::kPlay.TR, 3}, Case{0, wording::kPlay.EN, 4}}) {
    SCOPED_TRACE(c.language);
    Menu().ResimBayraklariAcKapat(true);
    Menu().DilDegistir(c.language);
    EXPECT_EQ(PlayLabel(), c.play);
    EXPECT_EQ(CurrentFlag(), Menu().BayrakImageList[static_cast<std::size_t>(c.flagIndex)]->sprite);
    EXPECT_EQ(CurrentFlag(), shell::icons::FlagSprite(c.language)) << "the flag row is in the order the table wants";
    EXPECT_FALSE(Menu().BayrakImageList[0]->gameObject().activeSelf()) << "choosing closes the flag row";
  }
}

TEST_F(LanguageTest, ALanguageNumberOutsideTheFiveChangesNothing) {
  Enter(shell::kMenuScene);
  Menu().DilDegistir(2);
  // French is set first so that "unchanged" can be told from a fall back to English.
  Menu().DilDegistir(7);
  EXPECT_EQ(PlayLabel(), wording::kPlay.FR);
  EXPECT_EQ(CurrentFlag(), shell::icons::FlagSprite(2));

  // A scene built while the store holds 7 keeps the wording the scene gave.
  Enter(shell::kMenuScene);
  EXPECT_EQ(PlayLabel(), wording::kPlay.EN);
  EXPECT_EQ(CurrentFlag(), shell::icons::FlagSprite(DilOlay::kEN));
}

TEST_F(LanguageTest, TextsOfAHiddenPanelShowTheNewLanguageWhenItOpens) {
  Enter(shell::kMenuScene);
  Menu().AyarlarPanelAcKapat();
  EXPECT_EQ(TextOf("Sound Label"), wording::kSound.EN);
  Menu().AyarlarPanelAcKapat();
  // The panel call is a toggle: opened, closed, then opened again after this choice, so the label
  // is hidden while the language changes.
  Menu().DilDegistir(4);
  Menu().AyarlarPanelAcKapat();
  EXPECT_EQ(TextOf("Sound Label"), wording::kSound.TR);

  Enter(shell::kMenuScene);
  EXPECT_EQ(PlayLabel(), wording::kPlay.TR) << "a later visit starts in the stored language";
  EXPECT_EQ(CurrentFlag(), shell::icons::FlagSprite(4));
}

}  // namespace
}  // namespace shelltest
