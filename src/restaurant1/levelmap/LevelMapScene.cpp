#include "core/PrefManager.h"
#include "frontend/BackKey.h"
#include "frontend/panels/LevelPanels.h"
#include "frontend/sound/sound_controller.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "restaurant1/boosters/BoosterManager.h"
#include "restaurant1/levelmap/UILevelSelection.h"
#include "restaurant1/upgrades/UpgradePanel.h"
#include "ui/Kit.h"

namespace r1 {

using fe::ButtonScript;
using fe::LevelSelection1NotEnoughCoinTweening;
using fe::LevelSelection1Tweeing;
using fe::ShopTweening;

namespace {

namespace kit = ui::kit;
using eng::Color;
using eng::GameObject;
using eng::Handle;
using eng::Vec2;

const Color kBrown{0.3f, 0.16f, 0.05f, 1};
const Color kCream{1, 0.94f, 0.8f, 1};
const Color kGreen{0.35f, 0.75f, 0.3f, 1};
const Color kRed{0.85f, 0.25f, 0.2f, 1};
const Color kLocked{0.6f, 0.6f, 0.6f, 1};

// A hidden dialog: backdrop and a box; returns the box.
GameObject& Dialog(GameObject& parent, const std::string& name, Vec2 size, GameObject*& root) {
  GameObject& d = kit::Node(parent, name, {0, 0}, {1280, 720});
  kit::Backdrop(d, "Backdrop");
  root = &d;
  d.SetActive(false);
  return kit::Picture(d, "Box", {0, 0}, size, "res1map_dialog", kCream).gameObject();
}

// A button that hides `target` (and plays the click).
void CloseButton(GameObject& box, const std::string& name, Vec2 pos, Handle<GameObject> target,
                 const std::string& caption = "X") {
  kit::MakeButton(
      box, name, pos, caption == "X" ? Vec2{56, 56} : Vec2{180, 64},
      caption == "X" ? "res1_button_close" : "res1_button_green", caption,
      [target] {
        ButtonScript::ClickCurrent();
        if (target) target->SetActive(false);
      },
      caption == "X" ? kRed : kGreen);
}

// A map booster button: child 0 the icon slot, child 1 the badge with the owned count.
GameObject& MapBooster(GameObject& parent, const std::string& name, Vec2 pos,
                       const std::string& sprite, Handle<r1::BoosterManager> mh,
                       Handle<eng::Text>& caption) {
  GameObject& b = kit::MakeButton(parent, name, pos, {100, 100}, sprite, "", nullptr).gameObject();
  kit::Picture(b, "Icon", {0, 0}, {90, 90}, "", {1, 1, 1, 0});
  GameObject& badge =
      kit::Picture(b, "Badge", {36, -36}, {40, 40}, "res1_badge", {0.85f, 0.15f, 0.1f, 1})
          .gameObject();
  caption = kit::Label(badge, "Count", "0", {0, 0}, {40, 40}, 22).handle<eng::Text>();
  Handle<GameObject> self = b.handle();
  b.GetComponent<eng::Button>()->onClick.AddListener([mh, self] {
    ButtonScript::ClickCurrent();
    if (mh && self) mh->ClickBoosterToPurchase(*self);
  });
  return b;
}

void Build() {
  GameObject& root = eng::CreateObject("LevelMap");
  root.transform.size = {1280, 720};
  root.AddComponent<eng::Canvas>();
  root.AddComponent<core::PrefManager>();
  GameObject& clickSound = root.AddChild("ButtonSound");
  clickSound.AddComponent<eng::AudioSource>();
  clickSound.AddComponent<ButtonScript>();

  UILevelSelection& map = root.AddComponent<UILevelSelection>();
  Handle<UILevelSelection> mh = map.handle<UILevelSelection>();
  LevelSelection1Tweeing& tween = root.AddComponent<LevelSelection1Tweeing>();

  kit::Picture(root, "Background", {0, 0}, {1280, 720}, "res1map_background",
               {0.95f, 0.85f, 0.65f, 1});
  GameObject& panel = kit::Node(root, "Panel", {0, 0}, {1280, 720});
  tween.panel = panel.handle();

  // Top bar: back, free coins, wallet and store.
  kit::MakeButton(
      panel, "BackButton", {-575, 310}, {90, 70}, "res1map_back", "Back",
      [mh] {
        if (mh) mh->OnBackClick();
      },
      kRed)
      .gameObject()
      .AddComponent<fe::BackKey>();
  GameObject& wallet = kit::Picture(panel, "Wallet", {430, 310}, {230, 60}, "res1map_wallet",
                                    {0.2f, 0.12f, 0.05f, 0.8f})
                           .gameObject();
  kit::Picture(wallet, "Coin", {-85, 0}, {44, 44}, "coin");
  map.AccountCoinsText =
      kit::Label(wallet, "Coins", "0", {10, 0}, {140, 50}, 30).handle<eng::Text>();
  kit::MakeButton(
      panel, "StoreButton", {575, 310}, {60, 60}, "res1_button_plus", "+",
      [mh] {
        if (mh) mh->OnClikStoreBtn();
      },
      kGreen);
  {
    GameObject& free = kit::MakeButton(panel, "FreeCoins", {215, 310}, {190, 60}, "res1map_video",
                                       "Free coins", nullptr, {0.95f, 0.6f, 0.1f, 1})
                           .gameObject();
    Handle<GameObject> self = free.handle();
    free.GetComponent<eng::Button>()->onClick.AddListener([mh, self] {
      if (mh && self) mh->WatchVideo(*self);
    });
  }

  // Level buttons: three rows of five.
  GameObject& levels =
      kit::Picture(panel, "Levels", {-200, -25}, {780, 580}, "res1map_board", {1, 0.9f, 0.7f, 1})
          .gameObject();
  tween.levels = levels.handle();
  kit::Label(levels, "Title", "Dhaba", {0, 240}, {400, 60}, 40, kBrown).bold = true;
  GameObject& grid = kit::Node(levels, "levelsSelection", {0, -5}, {700, 420});
  map.levelsSelection = grid.handle();
  auto& scroll = levels.AddComponent<eng::Scrollbar>();
  scroll.interactable = false;
  map.scroller = scroll.handle<eng::Scrollbar>();
  for (int k = 0; k < UILevelSelection::kLevelCount; ++k) {
    const Vec2 pos{-280.f + 140.f * static_cast<float>(k % 5),
                   140.f - 140.f * static_cast<float>(k / 5)};
    eng::Button& btn = kit::MakeButton(grid, std::to_string(k + 1), pos, {110, 110},
                                       "res1map_level_locked", "", nullptr, kLocked);
    btn.interactable = false;
    GameObject& b = btn.gameObject();
    eng::Text& number =
        kit::Label(b, "Number", std::to_string(k + 1), {0, 8}, {100, 60}, 40, Color::White());
    number.bold = true;
    number.outline = true;
    LevelStarManage& stars = b.AddComponent<LevelStarManage>();
    for (int s = 0; s < 3; ++s) {
      eng::Image& holder = kit::Picture(b, "Star" + std::to_string(s + 1),
                                        {-30.f + 30.f * static_cast<float>(s), -38}, {28, 28},
                                        "res1map_star_empty", {0.4f, 0.35f, 0.3f, 1});
      eng::Image& fill = kit::Picture(holder.gameObject(), "Fill", {0, 0}, {28, 28}, "res1map_star",
                                      {1, 0.8f, 0.1f, 1});
      fill.gameObject().SetActive(false);
      stars.stars.push_back(fill.gameObject().handle());
    }
    kit::Picture(b, "NextMarker", {0, 70}, {40, 30}, "res1map_next_arrow", {1, 0.5f, 0.1f, 1})
        .gameObject()
        .SetActive(false);
    GameObject& fresh = kit::Picture(b, "NewMarker", {34, 52}, {62, 28}, "res1map_new_badge",
                                     {0.85f, 0.15f, 0.1f, 1})
                            .gameObject();
    kit::Label(fresh, "Text", "NEW", {0, 0}, {62, 28}, 18, Color::White()).bold = true;
    fresh.SetActive(false);
    b.AddComponent<LevelButtonPulse>().SetEnabled(false);
    tween.levelButtons.push_back(b.handle());
    map.values.push_back(static_cast<float>(k / 5) / 2.f);
  }
  map.levelPlayed = "res1map_level_played";
  map.levelUnplayed = "res1map_level_current";
  map.levelPlayedStrokeColor = {0.1f, 0.45f, 0.1f, 1};
  map.levelUnplayedStrokeColor = {0.55f, 0.25f, 0.0f, 1};
  map.levelUnplayedFillColor = {1, 0.95f, 0.6f, 1};

  // Unlock-the-next-level offer.
  GameObject* watchRoot = nullptr;
  GameObject* unlockedRoot = nullptr;
  GameObject& videoBtn =
      kit::MakeButton(levels, "VideoButton", {0, -250}, {300, 56}, "res1map_video",
                      "Unlock next level", nullptr, {0.95f, 0.6f, 0.1f, 1})
          .gameObject();
  map.VideoButton = videoBtn.handle();

  // Objective of the selected level, boosters, upgrades.
  GameObject& details =
      kit::Picture(panel, "LevelDetails", {420, 20}, {380, 470}, "res1map_details", kCream)
          .gameObject();
  tween.levelDetails = details.handle();
  map.LevelNumberText =
      kit::Label(details, "LevelNumber", "Level 1", {0, 195}, {300, 56}, 38, kBrown)
          .handle<eng::Text>();
  kit::Label(details, "ObjectiveCaption", "Serve", {-60, 130}, {160, 40}, 26, kBrown);
  kit::Picture(details, "CustomerIcon", {40, 130}, {40, 40}, "res1map_customer");
  map.CustomerObjective =
      kit::Label(details, "Customers", "", {100, 130}, {90, 44}, 30, kBrown).handle<eng::Text>();
  kit::Label(details, "CoinsCaption", "Earn", {-60, 75}, {160, 40}, 26, kBrown);
  kit::Picture(details, "CoinIcon", {40, 75}, {40, 40}, "coin");
  map.CoinsObjective =
      kit::Label(details, "Coins", "", {100, 75}, {90, 44}, 30, kBrown).handle<eng::Text>();

  GameObject& boosterHolder = root.AddChild("BoosterManager");
  r1::BoosterManager& boosters = boosterHolder.AddComponent<r1::BoosterManager>();
  Handle<r1::BoosterManager> bh = boosters.handle<r1::BoosterManager>();
  GameObject& boosterRow = kit::Node(details, "Boosters", {0, -40}, {360, 120});
  kit::Label(boosterRow, "Caption", "Boosters", {0, 68}, {300, 32}, 24, kBrown);
  GameObject& timeBtn = MapBooster(boosterRow, "Booster", {-70, 0}, "res1_booster_time", bh,
                                   boosters.TimerBoosterText);
  GameObject& cookBtn = MapBooster(boosterRow, "CookBooster", {70, 0}, "res1_booster_cook", bh,
                                   boosters.CookingBoosterText);
  map.TimeBoosterBtn = timeBtn.handle();
  map.CookingBoosterBtn = cookBtn.handle();
  GameObject& timeLocked =
      kit::MakeButton(
          boosterRow, "TimeBoosterUnavailable", {-70, 0}, {100, 100}, "res1_booster_time", "",
          [mh] {
            if (mh) mh->OnClickBoosterUnavailable(1);
          },
          kLocked)
          .gameObject();
  GameObject& cookLocked =
      kit::MakeButton(
          boosterRow, "CookBoosterUnavailable", {70, 0}, {100, 100}, "res1_booster_cook", "",
          [mh] {
            if (mh) mh->OnClickBoosterUnavailable(2);
          },
          kLocked)
          .gameObject();
  map.TimeBoosterUnavailableBtn = timeLocked.handle();
  map.CookingBoosterUnavailableBtn = cookLocked.handle();

  GameObject& upgradeBtn = kit::MakeButton(details, "UpgradeButton", {0, -155}, {240, 64},
                                           "res1_button_blue", "Upgrades",
                                           [mh] {
                                             ButtonScript::ClickCurrent();
                                             if (mh) mh->OpenUpgrade();
                                           },
                                           {0.25f, 0.5f, 0.85f, 1})
                               .gameObject();
  map.upgraderBtn = upgradeBtn.handle();

  GameObject& play = kit::MakeButton(
                         panel, "Play", {420, -285}, {260, 90}, "res1_button_green", "PLAY",
                         [mh] {
                           ButtonScript::ClickCurrent();
                           if (mh) mh->Play();
                         },
                         kGreen)
                         .gameObject();
  tween.play = play.handle();

  // Dialogs, drawn over the map in this order.
  {
    GameObject& box = Dialog(root, "WatchVideoPanel", {560, 300}, watchRoot);
    kit::Label(box, "Text", "Watch a video to unlock the next level", {0, 60}, {520, 80}, 28,
               kBrown);
    GameObject& watch = kit::MakeButton(box, "UnlockLevel", {0, -70}, {220, 64}, "res1map_video",
                                        "Watch", nullptr, {0.95f, 0.6f, 0.1f, 1})
                            .gameObject();
    Handle<GameObject> self = watch.handle();
    watch.GetComponent<eng::Button>()->onClick.AddListener([mh, self] {
      if (mh && self) mh->WatchVideo(*self);
    });
    CloseButton(box, "CloseButton", {255, 125}, watchRoot->handle());
    map.watchVideoPanel = watchRoot->handle();
    Handle<GameObject> wh = watchRoot->handle();
    videoBtn.GetComponent<eng::Button>()->onClick.AddListener([wh] {
      ButtonScript::ClickCurrent();
      if (wh) wh->SetActive(true);
    });
  }
  {
    GameObject& overlay = kit::Backdrop(root, "LevelUnlockedOverlay");
    overlay.SetActive(false);
    map.levelUnlockedOverlay = overlay.handle();
    GameObject& box = Dialog(root, "LevelUnlockedPanel", {520, 260}, unlockedRoot);
    // The overlay above is the backdrop of this notice.
    unlockedRoot->GetChild(0)->SetActive(false);
    kit::Label(box, "Text", "New level unlocked!", {0, 50}, {480, 60}, 34, kBrown);
    Handle<GameObject> oh = overlay.handle();
    Handle<GameObject> ph = unlockedRoot->handle();
    kit::MakeButton(
        box, "OkButton", {0, -70}, {180, 64}, "res1_button_green", "OK",
        [oh, ph] {
          ButtonScript::ClickCurrent();
          if (oh) oh->SetActive(false);
          if (ph) ph->SetActive(false);
        },
        kGreen);
    map.levelUnlockedPanel = unlockedRoot->handle();
  }
  {
    GameObject* r = nullptr;
    GameObject& box = Dialog(root, "CongratulationPanel", {520, 260}, r);
    map.CongratulationSText =
        kit::Label(box, "Text", "", {0, 50}, {480, 60}, 30, kBrown).handle<eng::Text>();
    kit::MakeButton(
        box, "OkButton", {0, -70}, {180, 64}, "res1_button_green", "OK",
        [mh] {
          ButtonScript::ClickCurrent();
          if (mh) mh->OffCongratulation();
        },
        kGreen);
    map.CongratulationPanel = r->handle();
  }
  {
    GameObject* r = nullptr;
    GameObject& box = Dialog(root, "BoosterNotAvailablePanel", {560, 260}, r);
    map.BoosterNotAvailableText =
        kit::Label(box, "Text", "", {0, 50}, {520, 60}, 28, kBrown).handle<eng::Text>();
    Handle<GameObject> rh = r->handle();
    kit::MakeButton(
        box, "OkButton", {0, -70}, {180, 64}, "res1_button_green", "OK",
        [mh, rh] {
          if (mh) mh->CloseBoosterUnavail();
          if (rh) rh->SetActive(false);
        },
        kGreen);
    map.BoosterNotAvailablePanel = r->handle();
  }
  {
    // Booster buy dialog: the price caption's parent holds the time look (0), the
    // cooking look (1), and the description and coin (2, 3) of this map's dialog.
    GameObject* r = nullptr;
    GameObject& box = Dialog(root, "BoosterBuyPanel", {560, 360}, r);
    boosters.BuyTagText =
        kit::Label(box, "Title", "", {0, 130}, {500, 60}, 36, kBrown).handle<eng::Text>();
    GameObject& price = kit::Node(box, "Price", {0, 20}, {500, 140});
    kit::Picture(price, "TimeLook", {-150, 0}, {100, 100}, "res1_booster_time")
        .gameObject()
        .SetActive(false);
    kit::Picture(price, "CookLook", {-150, 0}, {100, 100}, "res1_booster_cook")
        .gameObject()
        .SetActive(false);
    kit::Label(price, "Description", "30 s of help in any level", {0, -60}, {460, 30}, 22, kBrown)
        .gameObject()
        .SetActive(false);
    kit::Picture(price, "Coin", {30, 0}, {44, 44}, "coin").gameObject().SetActive(false);
    boosters.BoosterPrice =
        kit::Label(price, "Amount", "", {110, 0}, {140, 60}, 36, kBrown).handle<eng::Text>();
    kit::MakeButton(
        box, "BuyButton", {0, -120}, {200, 70}, "res1_button_green", "Buy",
        [bh] {
          ButtonScript::ClickCurrent();
          if (bh) bh->ClickBuyBooster();
        },
        kGreen);
    CloseButton(box, "CloseButton", {255, 155}, r->handle());
    // The picture of the booster on sale, taken from the button that opened the dialog.
    eng::Image& look = kit::Picture(box, "Look", {-150, 20}, {100, 100}, "res1_booster_time");
    Handle<eng::Image> lh = look.handle<eng::Image>();
    for (GameObject* b : {&timeBtn, &cookBtn}) {
      const std::string sprite = b->GetComponent<eng::Image>()->sprite;
      b->GetComponent<eng::Button>()->onClick.AddListener([lh, sprite] {
        if (lh) lh->sprite = sprite;
      });
    }
    boosters.BuyPanel = r->handle();
    boosters.boosterbuyPanel = r->handle();
  }
  {
    GameObject& overlay = kit::Backdrop(root, "BoosterRewardOverlay");
    overlay.SetActive(false);
    boosters.boosterRewardOverlay = overlay.handle();
    GameObject& reward =
        kit::Picture(root, "BoosterRewardPanel", {0, 0}, {520, 260}, "res1map_dialog", kCream)
            .gameObject();
    kit::Label(reward, "Text", "Booster bought!", {0, 50}, {480, 60}, 34, kBrown);
    Handle<GameObject> oh = overlay.handle();
    Handle<GameObject> ph = reward.handle();
    kit::MakeButton(
        reward, "OkButton", {0, -70}, {180, 64}, "res1_button_green", "OK",
        [oh, ph] {
          ButtonScript::ClickCurrent();
          if (oh) oh->SetActive(false);
          if (ph) ph->SetActive(false);
        },
        kGreen);
    reward.SetActive(false);
    boosters.boosterRewardPanel = reward.handle();
  }

  // Station upgrades.
  r1::UpgradePanelParts upgrades = r1::BuildUpgradePanel(root);
  map.upgradePanel = upgrades.panel;
  if (GameObject* content = upgrades.manager ? upgrades.manager->Content.get() : nullptr)
    for (const char* card :
         {"Cooker", "Pan", "Karahi", "Chopping", "Marinate", "FryStove", "Plates"})
      if (GameObject* row = content->Find(card)) map.Res1Equipment.push_back(row->handle());

  // Not enough coins for a booster: pops in, offers the store.
  {
    GameObject* r = nullptr;
    GameObject& box = Dialog(root, "NotEnoughCoinsPanel", {520, 280}, r);
    kit::Label(box, "Text", "Not enough coins!", {0, 70}, {480, 60}, 34, kBrown);
    GameObject& more = kit::MakeButton(box, "GetMoreCoins", {0, -60}, {240, 64},
                                       "res1_button_green", "Get coins", nullptr, kGreen)
                           .gameObject();
    Handle<GameObject> rh = r->handle();
    more.GetComponent<eng::Button>()->onClick.AddListener([mh, rh] {
      if (rh) rh->SetActive(false);
      if (mh) mh->OnClikStoreBtn();
    });
    CloseButton(box, "CloseButton", {235, 115}, rh);
    auto& pop = r->AddComponent<LevelSelection1NotEnoughCoinTweening>();
    pop.panel = box.handle();
    pop.getMoreCoin = more.handle();
    boosters.notEnoughCoinsPanel = rh;
  }

  // Coin store with the free-coins offer shown when it is closed.
  {
    GameObject* r = nullptr;
    GameObject& box = Dialog(root, "StorePanel", {640, 420}, r);
    eng::Text& storeTitle = kit::Label(box, "Title", "Coin Store", {0, 165}, {400, 60}, 38, kBrown);
    storeTitle.bold = true;
    kit::Label(box, "Text", "Watch videos for free coins.", {0, 40}, {560, 50}, 26, kBrown);
    GameObject& free = kit::MakeButton(box, "FreeCoins", {0, -60}, {240, 64}, "res1map_video",
                                       "+30 coins", nullptr, {0.95f, 0.6f, 0.1f, 1})
                           .gameObject();
    Handle<GameObject> self = free.handle();
    free.GetComponent<eng::Button>()->onClick.AddListener([mh, self] {
      if (mh && self) mh->WatchVideo(*self);
    });
    kit::MakeButton(
        box, "CloseButton", {295, 185}, {56, 56}, "res1_button_close", "X",
        [mh] {
          if (mh) mh->CrossStorePanel();
        },
        kRed);
    map.StorePanel = r->handle();
    // The store pops its board, title and offer in each time the + button opens it.
    auto& shop = root.AddComponent<ShopTweening>();
    shop.shopPanel = box.handle();
    shop.header = storeTitle.gameObject().handle();
    shop.cards = {free.handle()};
    if (GameObject* storeBtn = panel.Find("StoreButton"))
      storeBtn->GetComponent<eng::Button>()->onClick.AddListener(
          [sh = shop.handle<ShopTweening>()] {
            if (sh) sh->OpenShop();
          });

    GameObject* f = nullptr;
    GameObject& fbox = Dialog(root, "FreeCoinsPanel", {520, 280}, f);
    kit::Label(fbox, "Text", "Free coins for a video?", {0, 60}, {480, 60}, 30, kBrown);
    GameObject& yes = kit::MakeButton(fbox, "FreeCoins", {-100, -70}, {180, 64}, "res1map_video",
                                      "Watch", nullptr, {0.95f, 0.6f, 0.1f, 1})
                          .gameObject();
    Handle<GameObject> yh = yes.handle();
    Handle<GameObject> fh = f->handle();
    Handle<GameObject> sh = r->handle();
    yes.GetComponent<eng::Button>()->onClick.AddListener([mh, yh, fh] {
      if (fh) fh->SetActive(false);
      if (mh && yh) mh->WatchVideo(*yh);
    });
    kit::MakeButton(
        fbox, "NoButton", {100, -70}, {180, 64}, "res1_button_close", "No",
        [fh, sh] {
          ButtonScript::ClickCurrent();
          if (fh) fh->SetActive(false);
          if (sh) sh->SetActive(false);
        },
        kRed);
    map.FreeCoinsPanel = f->handle();
  }

  // Loading screen shown while the level is pending.
  {
    GameObject& loading = kit::Picture(root, "LoadingScreen", {0, 0}, {1280, 720},
                                       "res1map_loading", {0.15f, 0.1f, 0.05f, 1})
                              .gameObject();
    loading.GetComponent<eng::Image>()->raycastTarget = true;
    loading.AddComponent<eng::Button>();
    kit::Picture(loading, "Dish", {0, 110}, {140, 140}, "food_biryani");
    kit::Label(loading, "Text", "Loading...", {0, 0}, {600, 80}, 44);
    GameObject& track = kit::Picture(loading, "Track", {0, -80}, {520, 32}, "res1map_loading_track",
                                     {0.35f, 0.25f, 0.15f, 1})
                            .gameObject();
    eng::Image& fill = kit::Picture(track, "Fill", {0, 0}, {520, 32}, "res1map_loading_fill",
                                    {0.95f, 0.65f, 0.15f, 1});
    fill.fillMethod = eng::FillMethod::Horizontal;
    fill.fillAmount = 0.f;
    loading.AddComponent<LoadingBar>().fill = fill.handle<eng::Image>();
    loading.SetActive(false);
    map.loadingScreen = loading.handle();
  }
  fe::CloseButtonsTakeBackKey(root);
}

}  // namespace

void BuildLevelMapScene() { eng::SceneManager::Register("UILevelSelection", Build); }

}  // namespace r1
