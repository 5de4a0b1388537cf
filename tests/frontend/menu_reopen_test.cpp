// Panels reopened quickly and navigation after a daily claim: what a player taps
// faster than the animations run.
#include "frontend/menu/UIMainMenu.h"
#include "menu_fixture.h"

namespace {

using menutest::MenuFixture;

// Closing the settings and opening them again before the close has finished leaves
// every part at full size and the switches tappable.
TEST_F(MenuFixture, SettingsReopenedDuringTheirCloseComeBackWhole) {
  eng::PlayerPrefs::SetInt("openDailyReward", 1);
  Launch();
  for (float gap : {0.05f, 0.2f, 0.5f, 0.9f}) {
    Tap("Canvas/MainMenu/SettingsButton");
    engine.Advance(1.2f);
    Tap("Canvas/SettingsPanel/Panel/Header/CloseButton");
    engine.Advance(gap);
    Tap("Canvas/MainMenu/SettingsButton");
    engine.Advance(1.5f);
    for (const char* part : {"SoundToggle", "MusicToggle", "ExitButton", "Header", "DialogBox"})
      EXPECT_FLOAT_EQ(ScaleOf(std::string("Canvas/SettingsPanel/Panel/") + part), 1.f)
          << part << " reopened " << gap << " s after the close";
    EXPECT_TRUE(Active("Canvas/SettingsPanel/Panel"));
    const int sound = Pref("settingsSoundOn");
    Tap("Canvas/SettingsPanel/Panel/SoundToggle");
    EXPECT_NE(Pref("settingsSoundOn"), sound) << gap;
    Tap("Canvas/SettingsPanel/Panel/Header/CloseButton");
    engine.Advance(1.5f);
  }
}

// The board closes itself a while after a claim, unless the player has gone on to
// another tab (or closed and reopened it) in the meantime.
TEST_F(MenuFixture, ADailyClaimsDelayedCloseLeavesAPanelThePlayerOpenedSince) {
  Launch();
  engine.Advance(1.2f);
  Tap("Canvas/TabPanel/RewardPanel/ClaimButton");
  engine.Advance(1.f);
  Tap("Canvas/TabPanel/Tabs/ShopTab");
  engine.Advance(2.5f);
  EXPECT_TRUE(Active("Canvas/TabPanel"));
  EXPECT_TRUE(Active("Canvas/TabPanel/CartPanel"));
  engine.Advance(5.f);
  EXPECT_TRUE(Active("Canvas/TabPanel/CartPanel"));
}

}  // namespace
