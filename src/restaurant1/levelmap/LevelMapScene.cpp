/*
 * Builds the level map screen from two sources: the node tree of the "res1_map" layout, and the
 * rules, button places and looks read by LoadMapContent. Build attaches the components, hands
 * UILevelSelection and BoosterManager the handles, texts and numbers they work on, and ties each
 * button to a listener. UILevelSelection then runs the screen from its Start, which relies on
 * those fields being filled. Listeners hold handles instead of references and test them on each
 * click, because the objects can be destroyed before the listener runs. Video buttons share one
 * path, where the button's node name decides the reward.
 */
#include <functional>
#include <string>

#include "core/PrefManager.h"
#include "frontend/BackKey.h"
#include "frontend/panels/LevelPanels.h"
#include "frontend/sound/sound_controller.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "restaurant1/boosters/BoosterManager.h"
#include "restaurant1/levelmap/MapContent.h"
#include "restaurant1/levelmap/UILevelSelection.h"
#include "restaurant1/upgrades/UpgradePanel.h"
#include "ui/Layout.h"

namespace r1 {

using fe::ButtonScript;
using fe::LevelSelection1NotEnoughCoinTweening;
using fe::LevelSelection1Tweeing;
using fe::ShopTweening;

namespace {

using eng::GameObject;
using eng::Handle;

// A palette colour named by the map's content, or an error naming the content field.
eng::Color LookColor(const ui::Layout& layout, const std::string& name, const char* field) {
  // The layout's error knows nothing of the field that held the name, so it is caught and thrown
  // again with the field in front: a bad name in playedOutline reports "looks.playedOutline: " and
  // then the layout's own message.
  try {
    return layout.Color(name);
  } catch (const eng::ContentError& e) {
    throw eng::ContentError(std::string("content/res1/level_map.json: looks.") + field + ": " +
                            e.what());
  }
}

// Keeps only a reference to the tree, so it must not outlive it. The listeners it adds capture
// handles and never the Wiring itself, which lets Build drop both on return while the buttons go
// on working.
class Wiring {
 public:
  explicit Wiring(const ui::Tree& tree) : tree_(tree) {}
  void OnClick(std::string_view path, std::function<void()> f) const {
    // The path is resolved now, while the scene is built, and not at the click.
    tree_.Get<eng::Button>(path).onClick.AddListener(std::move(f));
  }
  // A button that hides `target` with the click sound.
  void Hides(std::string_view path, Handle<GameObject> target) const {
    OnClick(path, [target] {
      ButtonScript::ClickCurrent();
      if (target) target->SetActive(false);
    });
  }
  // A button that asks for a rewarded video under its own name.
  void WatchesVideo(std::string_view path, Handle<UILevelSelection> mh,
                    Handle<GameObject> before = {}) const {
    // The button's own handle is kept because WatchVideo stores the node's name, and
    // CompleteReward later picks the reward by it. A button named "FreeCoins" pays coins and other
    // names unlock a level, so renaming one of these nodes in the layout changes what it gives.
    Handle<GameObject> self = tree_.Handle(path);
    OnClick(path, [mh, self, before] {
      // An empty `before`, the default, skips this step. The free-coins offer passes itself here
      // so that it is gone before the video is asked for.
      if (before) before->SetActive(false);
      if (mh && self) mh->WatchVideo(*self);
    });
  }

 private:
  const ui::Tree& tree_;
};

// Order matters in places: the buttons are made in level order, and the upgrade panel is placed by
// the index of a node that already exists.
void Build() {
  const MapContent content = LoadMapContent();
  const ui::Layout layout = ui::Layout::Load("res1_map");
  const ui::Tree tree = layout.Build();
  const Wiring w(tree);

  GameObject& root = tree["LevelMap"];
  root.AddComponent<core::PrefManager>();
  GameObject& clickSound = tree["LevelMap/ButtonSound"];
  clickSound.AddComponent<eng::AudioSource>();
  clickSound.AddComponent<ButtonScript>();

  UILevelSelection& map = root.AddComponent<UILevelSelection>();
  Handle<UILevelSelection> mh = map.handle<UILevelSelection>();
  LevelSelection1Tweeing& tween = root.AddComponent<LevelSelection1Tweeing>();
  tween.panel = tree.Handle("LevelMap/Panel");

  // Rules and texts.
  map.timeBoosterFromLevel = content.timeBoosterFromLevel;
  map.cookBoosterFromLevel = content.cookBoosterFromLevel;
  map.upgradesFromLevel = content.upgradesFromLevel;
  map.coinsPerCustomer = content.coinsPerCustomer;
  map.storeVideoCoins = content.storeVideoCoins;
  map.videoCoins = content.videoCoins;
  map.loadingSeconds = content.loadingSeconds;
  // These three captions go through WithNumber when shown, so a "{0}" in them becomes the level or
  // the coin amount.
  map.levelText = layout.Caption("level");
  map.boosterLaterText = layout.Caption("boosterLater");
  map.gotFreeCoinsText = layout.Caption("gotFreeCoins");

  // Top bar: back, free coins, wallet and store.
  w.OnClick("LevelMap/Panel/BackButton", [mh] {
    // No click sound is played here because OnBackClick plays it itself, as do OnClikStoreBtn,
    // CrossStorePanel and WatchVideo. Handlers that stay silent, such as Play, OpenUpgrade and
    // OffCongratulation, get ButtonScript::ClickCurrent in their listener instead.
    if (mh) mh->OnBackClick();
  });
  tree["LevelMap/Panel/BackButton"].AddComponent<fe::BackKey>();
  map.AccountCoinsText = tree.Get<eng::Text>("LevelMap/Panel/Wallet/Coins").handle<eng::Text>();
  w.OnClick("LevelMap/Panel/StoreButton", [mh] {
    if (mh) mh->OnClikStoreBtn();
  });
  // Pays storeVideoCoins, like the store's own button, since both nodes are named "FreeCoins".
  w.WatchesVideo("LevelMap/Panel/FreeCoins", mh);

  // The board: one button a level, where the content places it.
  GameObject& levels = tree["LevelMap/Panel/Levels"];
  tween.levels = levels.handle();
  GameObject& grid = tree["LevelMap/Panel/Levels/levelsSelection"];
  map.levelsSelection = grid.handle();
  auto& scroll = levels.AddComponent<eng::Scrollbar>();
  // The position comes from code: SetUp moves the bar to the entry of `values` for the highest
  // open level.
  scroll.interactable = false;
  map.scroller = scroll.handle<eng::Scrollbar>();
  // UILevelSelection finds a button by its child index in the grid and counts levels by the number
  // of children, so the buttons must be added in level order and the grid must hold nothing else.
  for (size_t k = 0; k < content.levels.size(); ++k) {
    // The node name doubles as data: LevelStarManage turns it back into the level number to look
    // up the stars. Entry 0 becomes "1".
    const std::string number = std::to_string(k + 1);
    const eng::Vec2 pos = content.levels[k].pos;
    GameObject& b = layout.Instantiate(
        "LevelButton", grid,
        {{"name", number}, {"pos", {pos.x, pos.y}}, {"set", {{"Number", {{"text", number}}}}}});
    LevelStarManage& stars = b.AddComponent<LevelStarManage>();
    // Refresh lights entries from the front of this list, so the order counts: a level won with 2
    // stars fills Star1 and Star2.
    for (const char* holder : {"Star1", "Star2", "Star3"})
      stars.stars.push_back(b.Find(holder)->Find("Fill")->handle());
    // Added switched off. SetUp turns on the pulse of the highest open level, and CheckLevelUnlock
    // those of levels newly opened.
    b.AddComponent<LevelButtonPulse>().SetEnabled(false);
    // SetUp also takes its total of levels from the size of this list, so each button has to be in
    // it.
    tween.levelButtons.push_back(b.handle());
    // Kept in step with the buttons: entry k is the scroll position for level k + 1.
    map.values.push_back(content.levels[k].scroll);
  }
  map.levelPlayed = content.playedSprite;
  map.levelUnplayed = content.currentSprite;
  // Palette names are resolved while building, so a wrong one stops the scene with an error that
  // names its field.
  map.levelPlayedStrokeColor = LookColor(layout, content.playedOutline, "playedOutline");
  map.levelUnplayedStrokeColor = LookColor(layout, content.currentOutline, "currentOutline");
  map.levelUnplayedFillColor = LookColor(layout, content.currentFill, "currentFill");

  // Unlock-the-next-level offer.
  map.VideoButton = tree.Handle("LevelMap/Panel/Levels/VideoButton");
  Handle<GameObject> watchPanel = tree.Handle("LevelMap/WatchVideoPanel");
  map.watchVideoPanel = watchPanel;
  // This button only opens the offer. The video starts from UnlockLevel inside the panel, whose
  // name leads CompleteReward to open one more level.
  w.OnClick("LevelMap/Panel/Levels/VideoButton", [watchPanel] {
    ButtonScript::ClickCurrent();
    if (watchPanel) watchPanel->SetActive(true);
  });
  w.WatchesVideo("LevelMap/WatchVideoPanel/Box/UnlockLevel", mh);
  w.Hides("LevelMap/WatchVideoPanel/Box/CloseButton", watchPanel);

  // Objective of the selected level, boosters, upgrades.
  const std::string details = "LevelMap/Panel/LevelDetails";
  tween.levelDetails = tree.Handle(details);
  map.LevelNumberText = tree.Get<eng::Text>(details + "/LevelNumber").handle<eng::Text>();
  map.CustomerObjective = tree.Get<eng::Text>(details + "/Customers").handle<eng::Text>();
  map.CoinsObjective = tree.Get<eng::Text>(details + "/Coins").handle<eng::Text>();

  // The map has its own BoosterManager, and the row's counts, the buy dialog and the notices below
  // are all handed to this one.
  r1::BoosterManager& boosters = tree["LevelMap/BoosterManager"].AddComponent<r1::BoosterManager>();
  Handle<r1::BoosterManager> bh = boosters.handle<r1::BoosterManager>();
  const std::string row = details + "/Boosters/";
  boosters.TimerBoosterText = tree.Get<eng::Text>(row + "Booster/Badge/Count").handle<eng::Text>();
  boosters.CookingBoosterText =
      tree.Get<eng::Text>(row + "CookBooster/Badge/Count").handle<eng::Text>();
  map.TimeBoosterBtn = tree.Handle(row + "Booster");
  map.CookingBoosterBtn = tree.Handle(row + "CookBooster");
  map.TimeBoosterUnavailableBtn = tree.Handle(row + "TimeBoosterUnavailable");
  map.CookingBoosterUnavailableBtn = tree.Handle(row + "CookBoosterUnavailable");
  // The picture of the booster on sale follows the button that opened the dialog.
  Handle<eng::Image> look =
      tree.Get<eng::Image>("LevelMap/BoosterBuyPanel/Box/Look").handle<eng::Image>();
  for (const char* name : {"Booster", "CookBooster"}) {
    Handle<GameObject> self = tree.Handle(row + name);
    // Copied as a string at build time, so the listener keeps the button's first picture whatever
    // the Image shows later.
    const std::string sprite = self->GetComponent<eng::Image>()->sprite;
    w.OnClick(row + name, [bh, self] {
      ButtonScript::ClickCurrent();
      if (bh && self) bh->ClickBoosterToPurchase(*self);
    });
    // A second listener on the same button. The first opens the dialog through the manager, this
    // one only changes the picture.
    w.OnClick(row + name, [look, sprite] {
      if (look) look->sprite = sprite;
    });
  }
  // The notice names the level to finish first, which is one below the level where the booster
  // starts: with timeBoosterFromLevel at 3, the number shown is 2.
  const int timeAfter = content.timeBoosterFromLevel - 1,
            cookAfter = content.cookBoosterFromLevel - 1;
  w.OnClick(row + "TimeBoosterUnavailable", [mh, timeAfter] {
    if (mh) mh->OnClickBoosterUnavailable(timeAfter);
  });
  w.OnClick(row + "CookBoosterUnavailable", [mh, cookAfter] {
    if (mh) mh->OnClickBoosterUnavailable(cookAfter);
  });

  map.upgraderBtn = tree.Handle(details + "/UpgradeButton");
  w.OnClick(details + "/UpgradeButton", [mh] {
    ButtonScript::ClickCurrent();
    if (mh) mh->OpenUpgrade();
  });
  tween.play = tree.Handle("LevelMap/Panel/Play");
  w.OnClick("LevelMap/Panel/Play", [mh] {
    ButtonScript::ClickCurrent();
    if (mh) mh->Play();
  });

  // Dialogs.
  Handle<GameObject> unlockedOverlay = tree.Handle("LevelMap/LevelUnlockedOverlay");
  Handle<GameObject> unlockedPanel = tree.Handle("LevelMap/LevelUnlockedPanel");
  map.levelUnlockedOverlay = unlockedOverlay;
  map.levelUnlockedPanel = unlockedPanel;
  // CompleteReward shows the overlay and the panel together, so both are hidden here; hiding the
  // panel alone would leave the overlay on screen.
  w.OnClick("LevelMap/LevelUnlockedPanel/Box/OkButton", [unlockedOverlay, unlockedPanel] {
    ButtonScript::ClickCurrent();
    if (unlockedOverlay) unlockedOverlay->SetActive(false);
    if (unlockedPanel) unlockedPanel->SetActive(false);
  });

  map.CongratulationPanel = tree.Handle("LevelMap/CongratulationPanel");
  map.CongratulationSText =
      tree.Get<eng::Text>("LevelMap/CongratulationPanel/Box/Text").handle<eng::Text>();
  // OffCongratulation also runs from a timer, so the sound belongs to this listener and a timed
  // close stays silent.
  w.OnClick("LevelMap/CongratulationPanel/Box/OkButton", [mh] {
    ButtonScript::ClickCurrent();
    if (mh) mh->OffCongratulation();
  });

  Handle<GameObject> notAvailable = tree.Handle("LevelMap/BoosterNotAvailablePanel");
  map.BoosterNotAvailablePanel = notAvailable;
  map.BoosterNotAvailableText =
      tree.Get<eng::Text>("LevelMap/BoosterNotAvailablePanel/Box/Text").handle<eng::Text>();
  w.OnClick("LevelMap/BoosterNotAvailablePanel/Box/OkButton", [mh, notAvailable] {
    // CloseBoosterUnavail only plays the click; the next line is what closes the notice.
    if (mh) mh->CloseBoosterUnavail();
    if (notAvailable) notAvailable->SetActive(false);
  });

  // Booster buy dialog.
  const std::string buy = "LevelMap/BoosterBuyPanel";
  boosters.BuyTagText = tree.Get<eng::Text>(buy + "/Box/Title").handle<eng::Text>();
  boosters.BoosterPrice = tree.Get<eng::Text>(buy + "/Box/Price/Amount").handle<eng::Text>();
  w.OnClick(buy + "/Box/BuyButton", [bh] {
    ButtonScript::ClickCurrent();
    if (bh) bh->ClickBuyBooster();
  });
  w.Hides(buy + "/Box/CloseButton", tree.Handle(buy));
  // Both manager fields get the same dialog, so whichever one the manager uses opens or closes the
  // same node.
  boosters.BuyPanel = tree.Handle(buy);
  boosters.boosterbuyPanel = tree.Handle(buy);

  Handle<GameObject> rewardOverlay = tree.Handle("LevelMap/BoosterRewardOverlay");
  Handle<GameObject> rewardPanel = tree.Handle("LevelMap/BoosterRewardPanel");
  boosters.boosterRewardOverlay = rewardOverlay;
  boosters.boosterRewardPanel = rewardPanel;
  w.OnClick("LevelMap/BoosterRewardPanel/OkButton", [rewardOverlay, rewardPanel] {
    ButtonScript::ClickCurrent();
    if (rewardOverlay) rewardOverlay->SetActive(false);
    if (rewardPanel) rewardPanel->SetActive(false);
  });

  // Station upgrades, drawn between the booster notices and the coin dialogs.
  r1::UpgradePanelParts upgrades = r1::BuildUpgradePanel(root);
  // With the reward panel at index 9, the manager's node goes to 10 and the upgrade panel to 11.
  // If there is no manager, the panel takes 10.
  int at = tree["LevelMap/BoosterRewardPanel"].siblingIndex() + 1;
  if (upgrades.manager) upgrades.manager->gameObject().SetSiblingIndex(at++);
  if (upgrades.panel) upgrades.panel->SetSiblingIndex(at);
  map.upgradePanel = upgrades.panel;
  // These names are the ones OpenUpgrade turns into equipment levels. A card that isn't found is
  // left out of the list, and with no manager or content the list stays empty.
  if (GameObject* cards = upgrades.manager ? upgrades.manager->Content.get() : nullptr)
    for (const char* card :
         {"Cooker", "Pan", "Karahi", "Chopping", "Marinate", "FryStove", "Plates"})
      if (GameObject* c = cards->Find(card)) map.Res1Equipment.push_back(c->handle());

  // Not enough coins for a booster: pops in, offers the store.
  Handle<GameObject> poor = tree.Handle("LevelMap/NotEnoughCoinsPanel");
  w.OnClick("LevelMap/NotEnoughCoinsPanel/Box/GetMoreCoins", [mh, poor] {
    // The notice closes first, so the store does not open with it still showing.
    if (poor) poor->SetActive(false);
    if (mh) mh->OnClikStoreBtn();
  });
  w.Hides("LevelMap/NotEnoughCoinsPanel/Box/CloseButton", poor);
  auto& pop = poor->AddComponent<LevelSelection1NotEnoughCoinTweening>();
  pop.panel = tree.Handle("LevelMap/NotEnoughCoinsPanel/Box");
  pop.getMoreCoin = tree.Handle("LevelMap/NotEnoughCoinsPanel/Box/GetMoreCoins");
  boosters.notEnoughCoinsPanel = poor;

  // Coin store with the free-coins offer shown when it is closed.
  const std::string store = "LevelMap/StorePanel/Box";
  // The label uses the same storeVideoCoins that CompleteReward pays out, which keeps the offer
  // and the payout equal.
  tree.Get<eng::Text>(store + "/FreeCoins/Label").text =
      WithNumber(layout.Caption("storeOffer"), content.storeVideoCoins);
  w.WatchesVideo(store + "/FreeCoins", mh);
  w.OnClick(store + "/CloseButton", [mh] {
    if (mh) mh->CrossStorePanel();
  });
  map.StorePanel = tree.Handle("LevelMap/StorePanel");
  // The store pops its board, title and offer in each time the + button opens it.
  auto& shop = root.AddComponent<ShopTweening>();
  shop.shopPanel = tree.Handle(store);
  shop.header = tree.Handle(store + "/Title");
  shop.cards = {tree.Handle(store + "/FreeCoins")};
  // Added next to the earlier listener on this button, which shows the store panel; this one only
  // starts the animation.
  w.OnClick("LevelMap/Panel/StoreButton", [sh = shop.handle<ShopTweening>()] {
    if (sh) sh->OpenShop();
  });

  Handle<GameObject> offer = tree.Handle("LevelMap/FreeCoinsPanel");
  w.WatchesVideo("LevelMap/FreeCoinsPanel/Box/FreeCoins", mh, offer);
  // CrossStorePanel shows this offer instead of closing the store, so turning the offer down has
  // to close both.
  w.OnClick("LevelMap/FreeCoinsPanel/Box/NoButton", [offer, storePanel = map.StorePanel] {
    ButtonScript::ClickCurrent();
    if (offer) offer->SetActive(false);
    if (storePanel) storePanel->SetActive(false);
  });
  map.FreeCoinsPanel = offer;

  // Loading screen shown while the level is pending.
  GameObject& loading = tree["LevelMap/LoadingScreen"];
  LoadingBar& bar = loading.AddComponent<LoadingBar>();
  bar.fill = tree.Get<eng::Image>("LevelMap/LoadingScreen/Track/Fill").handle<eng::Image>();
  // Play waits the same number of seconds before loading the level, so the bar is full when the
  // scene changes. Changing only one of the two would break that.
  bar.duration = content.loadingSeconds;
  map.loadingScreen = loading.handle();
  // Comes last, when the dialogs and the upgrade panel have been built.
  fe::CloseButtonsTakeBackKey(root);
}

}  // namespace

// Build is registered here, not run, so the content file is read and checked only once the scene
// is built.
void BuildLevelMapScene() { eng::SceneManager::Register("UILevelSelection", Build); }

}  // namespace r1
