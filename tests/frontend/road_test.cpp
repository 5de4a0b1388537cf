// The road from launch through the hub to both restaurant maps and back, on the
// whole game's scenes, from an empty store.
#include <gtest/gtest.h>

#include "game/game.h"
#include "menu_fixture.h"

namespace {

class Road : public menutest::MenuFixture {
 protected:
  void Start() {
    cook::RegisterAllScenes();
    eng::SceneManager::LoadScene(0);
    engine.Advance(0.2f);
  }
  // The first run: terms ticked and accepted, then the consent form answered.
  void AcceptTerms() {
    engine.Advance(1.2f);
    Tap("Canvas/TermsPanel/PopUp/AcceptToggle");
    Tap("Canvas/TermsPanel/PopUp/Accept");
    engine.Advance(0.8f);
  }
  void AnswerForm(bool accept) {
    Tap(accept ? "ConsentForm/Box/Accept" : "ConsentForm/Box/Refuse");
    engine.Advance(0.3f);
    // The ads start, the launch app-open ad plays, and the game moves on to the menu.
    ads_test::Until(engine, 12, [this] { return Scene() == "UIMainMenu"; });
  }
  std::string Scene() const { return eng::SceneManager::activeScene().name; }
  // The map's back button, wherever the map lays it out.
  void TapBack() {
    eng::GameObject* back = eng::FindObject("BackButton");
    ASSERT_NE(back, nullptr) << "no back button in " << Scene();
    Tap(back->path());
  }
};

TEST_F(Road, FromAnEmptyStoreThroughTheHubToBothMapsAndBack) {
  Start();
  AcceptTerms();
  AnswerForm(true);
  ASSERT_EQ(eng::SceneManager::SceneNameAt(1), "UserConsent");
  ASSERT_EQ(Scene(), "UIMainMenu");
  EXPECT_EQ(Pref("unlockedLevels"), 1);
  EXPECT_EQ(Pref("totalGems"), 0);
  EXPECT_EQ(Pref("userConsent"), 2);
  EXPECT_EQ(Pref("TermsShown"), 2);

  engine.Advance(1.2f);
  Tap("Canvas/TabPanel/RewardPanel/ClaimButton");
  EXPECT_EQ(Pref("PlayerTotalCash"), 100);
  engine.Advance(3.1f);
  ASSERT_FALSE(Active("Canvas/TabPanel"));

  const struct {
    const char* card;
    const char* map;
  } restaurants[] = {{"RestaurantOneCard", "UILevelSelection"},
                     {"RestaurantTwoCard", "LevelSectionRes2"}};
  for (const auto& r : restaurants) {
    if (!eng::SceneManager::Exists(r.map)) {
      ADD_FAILURE() << r.map << " is not registered";
      continue;
    }
    if (Active("Canvas/TabPanel")) {  // every arrival opens the tabs again
      engine.Advance(1.5f);
      Tap("Canvas/TabPanel/BackButton");
    }
    Tap("Canvas/MainMenu/PlayButton");
    engine.Advance(1.2f);
    EXPECT_FALSE(Active(std::string("Canvas/ModeSelectionPanel/") + r.card + "/LockPanel"));
    Tap(std::string("Canvas/ModeSelectionPanel/") + r.card);
    engine.Frame(menutest::kFrame);
    ASSERT_EQ(Scene(), r.map);
    engine.Advance(2.f);
    TapBack();
    engine.Advance(0.2f);
    ASSERT_EQ(Scene(), "UIMainMenu");
  }
  // The claim was the only grant; the menu's marks are rewritten at each arrival.
  EXPECT_EQ(Pref("PlayerTotalCash"), 100);
  EXPECT_EQ(Pref("totalGems"), 0);
  EXPECT_EQ(Pref("userConsent"), 2);
  EXPECT_EQ(Pref("TermsShown"), 2);
  EXPECT_EQ(TextOf("Canvas/MainMenu/CoinsBar/CoinsText"), "100");
}

}  // namespace
