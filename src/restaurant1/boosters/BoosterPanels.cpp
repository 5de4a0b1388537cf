// Builds the level's booster buttons and dialogs from content/layouts/res1_boosters.json.
#include "restaurant1/boosters/BoosterPanels.h"

#include "frontend/panels/LevelPanels.h"
#include "frontend/sound/sound_controller.h"
#include "ui/Layout.h"

namespace r1 {

// Each listener added here captures handles and tests them before use, so a click that comes after
// the manager or a dialog is gone changes nothing.
LevelBoosterParts BuildLevelBoosters(eng::GameObject& hud, int level, int unlockedLevels) {
  const ui::Tree tree = ui::Layout::Load("res1_boosters").BuildUnder(hud);
  LevelBoosterParts parts;
  BoosterManager& m = tree["BoosterManager"].AddComponent<BoosterManager>();
  eng::Handle<BoosterManager> mh = m.handle<BoosterManager>();
  parts.manager = mh;
  m.TimeBoosterParticles = tree.Handle("TimeBoosterParticles");

  // A use button spends one of the player's boosters on the level.
  auto use = [&](const std::string& path, eng::Handle<eng::Text>& count) -> eng::GameObject& {
    // One path serves three lookups: the node, its Button, and the count text at "/Badge/Count"
    // below it. A booster added to the layout needs that same shape.
    eng::GameObject& btn = tree[path];
    count = tree.Get<eng::Text>(path + "/Badge/Count").handle<eng::Text>();
    tree.Get<eng::Button>(path).onClick.AddListener([mh, self = btn.handle()] {
      if (mh && self) mh->useCustomerBooster(*self);
    });
    return btn;
  };
  eng::GameObject& time = use("Boosters/TimeBooster", m.TimerBoosterText);
  eng::GameObject& cook = use("Boosters/CookingBooster", m.CookingBoosterText);
  parts.timeBoosterBtn = time.handle();
  parts.cookingBoosterBtn = cook.handle();
  tree.Get<eng::Button>("Boosters/TimeBooster/Buy").onClick.AddListener([mh] {
    fe::ButtonScript::ClickCurrent();
    if (!mh) return;
    // The purchase call takes no argument, so the item is named first. The string matches the name
    // of the time booster's button on the level map.
    mh->laststring = "Booster";
    mh->ClickBoosterToPurchaseDuringGame();
  });
  tree.Get<eng::Button>("Boosters/CookingBooster/Buy").onClick.AddListener([mh] {
    fe::ButtonScript::ClickCurrent();
    if (mh) mh->DirectBuyPanel();
  });
  // Replaying level 2 with 3 levels unlocked shows the button, while level 2 with only 2 unlocked
  // hides it. From level 3 on, unlockedLevels no longer matters. The cooking booster follows the
  // same rule one level later.
  time.SetActive(level > 2 || (level == 2 && unlockedLevels > 2));
  cook.SetActive(level > 3 || (level == 3 && unlockedLevels > 3));

  // Buy dialog.
  eng::GameObject& dialog = tree["BoosterBuyPanel"];
  m.BuyTagText = tree.Get<eng::Text>("BoosterBuyPanel/Box/Title").handle<eng::Text>();
  m.BoosterPrice = tree.Get<eng::Text>("BoosterBuyPanel/Box/Price/Amount").handle<eng::Text>();
  eng::Button& buy = tree.Get<eng::Button>("BoosterBuyPanel/Box/BuyButton");
  buy.onClick.AddListener([mh] {
    fe::ButtonScript::ClickCurrent();
    if (mh) mh->ClickBuyBooster();
  });
  dialog.AddComponent<fe::LevelScreenBuyPanelTweening>().buy = buy.gameObject().handle();
  tree.Get<eng::Button>("BoosterBuyPanel/Box/CloseButton")
      .onClick.AddListener([dialogH = dialog.handle()] {
        fe::ButtonScript::ClickCurrent();
        if (dialogH) dialogH->SetActive(false);
      });
  m.BuyPanel = dialog.handle();
  // The manager and the returned parts point at the same dialog, so the caller can show or hide
  // what the manager opens.
  parts.buyPanel = dialog.handle();

  eng::GameObject& poor = tree["BoosterNotEnoughCoins"];
  tree.Get<eng::Button>("BoosterNotEnoughCoins/Box/OkButton")
      .onClick.AddListener([poorH = poor.handle()] {
        fe::ButtonScript::ClickCurrent();
        if (poorH) poorH->SetActive(false);
      });
  m.notEnoughCoinsPanel = poor.handle();
  parts.notEnoughCoins = poor.handle();
  return parts;
}

}  // namespace r1
