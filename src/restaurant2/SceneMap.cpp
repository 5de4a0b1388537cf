// The level map scene "LevelSectionRes2": the grid of level buttons, the objectives of
// the selected level's next star tier, the two boosters, free coins, shop and upgrades.
#include "frontend/BackKey.h"
#include "frontend/StarManager.h"
#include "frontend/panels/LevelPanels.h"
#include "platform/scene.h"
#include "restaurant2/LevelMap.h"
#include "restaurant2/SceneParts.h"
#include "restaurant2/SceneUi.h"
#include "restaurant2/Upgrades.h"

namespace r2 {

using namespace ui;

namespace {

eng::GameObject& Badge(eng::GameObject& parent, const std::string& name, const std::string& icon,
                       const std::string& caption, eng::Vec2 pos) {
  eng::Image& b = Img(parent, name, "ui/badge_bg", pos, {120, 120});
  Txt(b.gameObject(), "Value", "0", {0, -34}, {110, 36}, 30).bold = true;
  Img(b.gameObject(), "Icon", icon, {0, 14}, {60, 60});
  Txt(b.gameObject(), "Caption", caption, {0, -74}, {170, 24}, 16);
  b.gameObject().SetActive(false);
  return b.gameObject();
}

// A booster of the map: its name above, its price with a coin below.
void BoosterLabels(eng::GameObject& button, const std::string& name, int price) {
  Txt(button, "Name", name, {0, 78}, {150, 24}, 18).bold = true;
  Img(button, "Coin", "ui/icon_coins", {-24, -52}, {24, 24});
  Txt(button, "Price", std::to_string(price), {12, -52}, {60, 26}, 22).bold = true;
}

void BuildMapScene() {
  const Res2Content& content = Content();
  SoundObjects();
  eng::GameObject& systems = eng::CreateObject("Systems");
  auto& map = systems.AddComponent<LevelSelectionResTwo>();
  map.ObjectiveData = content.objectiveData;
  systems.AddComponent<fe::StarManager>();

  // Templates of a level button and of the locked card of a star-gated group.
  eng::GameObject& templates = eng::CreateObject("Templates");
  eng::Button& lb = Btn(templates, "LevelButton", "ui/level_played", {0, 0}, {110, 110}, nullptr);
  eng::Text& number = Txt(lb.gameObject(), "Number", "1", {0, 10}, {90, 50}, 40);
  number.bold = true;
  number.color = eng::Color::White();
  eng::GameObject& stars = Obj(lb.gameObject(), "Stars", {0, -38}, {100, 30});
  for (int s = 0; s < 3; ++s) {
    eng::Image& slot = Img(stars, "Star_" + std::to_string(s + 1), "ui/star_empty",
                           {-30.f + 30.f * s, 0}, {28, 28});
    Img(slot.gameObject(), "On", "ui/star", {0, 0}, {28, 28}).gameObject().SetActive(false);
  }
  eng::Image& lc = Img(templates, "LockedCard", "ui/locked_card", {0, 0}, {630, 110});
  Txt(lc.gameObject(), "Stars", "0 / 15", {60, 18}, {300, 40}, 30).bold = true;
  Txt(lc.gameObject(), "Levels", "Level 6 - 10", {60, -24}, {300, 34}, 24);
  Img(lc.gameObject(), "Lock", "ui/lock", {-240, 0}, {70, 70});
  Img(lc.gameObject(), "StarIcon", "ui/star", {-150, 18}, {40, 40});
  templates.SetActive(false);
  map.LevelUIButton = lb.gameObject().handle();
  map.LockedCard = lc.gameObject().handle();

  eng::GameObject& canvas = eng::CreateObject("Canvas");
  canvas.transform.size = {eng::kDesignWidth, eng::kDesignHeight};
  canvas.AddComponent<eng::Canvas>();
  eng::Image& background = Img(canvas, "Background", "r2/map_background", {0, 0},
                               {eng::kDesignWidth, eng::kDesignHeight});
  Txt(canvas, "Title", "Breakfast Corner", {-280, 320}, {500, 50}, 40).bold = true;
  LabelBtn(canvas, "BackButton", "Back", {-570, 320}, {120, 56},
           Call(map, [](LevelSelectionResTwo& m) { m.OnClickBackBtn(); }))
      .gameObject()
      .AddComponent<fe::BackKey>();
  eng::GameObject& coins = Obj(canvas, "Coins", {250, 320}, {180, 50});
  Img(coins, "Icon", "ui/icon_coins", {-60, 0}, {40, 40});
  map.AccountCoinsText = Txt(coins, "Text", "0", {20, 0}, {120, 44}, 30).handle<eng::Text>();
  LabelBtn(canvas, "FreeCoinsButton", "+50", {380, 320}, {100, 56},
           Call(map, [](LevelSelectionResTwo& m) { m.FreeCoinVideo(); }), "ui/button_video");
  LabelBtn(canvas, "StoreButton", "Shop", {490, 320}, {100, 56},
           Call(map, [](LevelSelectionResTwo& m) { m.OnClickStoreBtn(); }));

  eng::GameObject& grid = Obj(canvas, "Levels", {-280, -20}, {660, 420});
  map.LevelBtnParent = grid.handle();

  // The selected level: heading, objective badges, boosters and Play.
  eng::Image& details = Img(canvas, "LevelDetails", "ui/panel", {370, -20}, {460, 560});
  eng::GameObject& d = details.gameObject();
  eng::Text& heading = Txt(d, "Heading", "Level 1 - 1", {0, 240}, {420, 50}, 36);
  heading.bold = true;
  map.levelNumberText = heading.handle<eng::Text>();
  eng::GameObject& objectives = Obj(d, "ObjectivePanel", {0, 120}, {420, 160});
  Txt(objectives, "Caption", "Goals", {0, 70}, {200, 30}, 24);
  map.ObjectiveTimeIcon = Badge(objectives, "Time", "ui/icon_time", "seconds", {-70, -10}).handle();
  map.ObjectiveCustomerIcon =
      Badge(objectives, "Customers", "ui/icon_customer", "customers", {-70, -10}).handle();
  map.ObjectiveTrashIcon =
      Badge(objectives, "Trash", "ui/icon_bin", "bin limit", {-70, -10}).handle();
  map.ObjectiveCoinsIcon = Badge(objectives, "Coins", "ui/icon_coins", "coins", {70, -10}).handle();
  map.ObjectiveHappyCustomerIcon =
      Badge(objectives, "HappyCustomers", "ui/icon_happy", "happy customers", {70, -10}).handle();
  map.ObjectivePanel = objectives.handle();
  eng::Text& claimed = Txt(d, "ClaimedAllStars", "All 3 stars claimed!", {0, 120}, {420, 60}, 30);
  claimed.gameObject().SetActive(false);
  map.ClaimedAllStarPanel = claimed.gameObject().handle();
  eng::Text& allDone = Txt(d, "AllLevelsDone", "Every level done!", {0, 190}, {420, 34}, 24);
  allDone.gameObject().SetActive(false);
  map.AllLevelsDone = allDone.gameObject().handle();

  eng::Button& cook = Btn(d, "CookingBooster", "", {-100, -74}, {150, 130},
                          Call(map, [](LevelSelectionResTwo& m) { m.OnClickCookingBooster(); }));
  cook.GetComponent<eng::Image>()->color = eng::Color::Clear();
  map.CookingBooster = Img(cook.gameObject(), "Armed", "ui/booster_cook_on", {0, 10}, {100, 100})
                           .gameObject()
                           .handle();
  map.CookingBoosterDisable =
      Img(cook.gameObject(), "Unarmed", "ui/booster_cook_off", {0, 10}, {100, 100})
          .gameObject()
          .handle();
  map.checkMark =
      Img(cook.gameObject(), "Check", "ui/tick", {40, 40}, {40, 40}).gameObject().handle();
  BoosterLabels(cook.gameObject(), "Fast cooking", LevelSelectionResTwo::kCookingBoosterPrice);
  eng::Button& candy = Btn(d, "CandyBooster", "", {100, -74}, {150, 130},
                           Call(map, [](LevelSelectionResTwo& m) { m.OnClickCandyBooster(); }));
  candy.GetComponent<eng::Image>()->color = eng::Color::Clear();
  map.CandyBooster = Img(candy.gameObject(), "Available", "ui/booster_candy", {0, 10}, {100, 100})
                         .gameObject()
                         .handle();
  map.CandyBoosterDisable =
      Img(candy.gameObject(), "Unavailable", "ui/booster_candy_off", {0, 10}, {100, 100})
          .gameObject()
          .handle();
  eng::GameObject& count = Obj(candy.gameObject(), "Count", {40, 40}, {40, 40});
  eng::Image& countBadge = Img(count, "Badge", "ui/badge", {0, 0}, {40, 40});
  Txt(countBadge.gameObject(), "Text", "0", {0, 0}, {40, 40}, 22).color = eng::Color::White();
  map.CandyBoosterParent = count.handle();
  BoosterLabels(candy.gameObject(), "Patience", LevelSelectionResTwo::kCandyBoosterPrice);

  eng::Button& play =
      LabelBtn(d, "PlayButton", "Play", {0, -200}, {240, 80},
               Call(map, [](LevelSelectionResTwo& m) { m.OnClickPlayBtn(); }), "ui/button_play");
  map.PlayButton = play.handle<eng::Button>();

  // Shop: for now the free-coins offer.
  eng::GameObject& store = Panel(canvas, "StorePanel", {520, 320}, "Shop");
  LabelBtn(*store.GetChild(0), "FreeCoinsButton", "Watch a video: +50 coins", {0, 10}, {400, 70},
           Call(map, [](LevelSelectionResTwo& m) { m.FreeCoinVideo(); }), "ui/button_video");
  LabelBtn(*store.GetChild(0), "CloseButton", "Close", {0, -100}, {180, 60}, [h = store.handle()] {
    if (auto* p = h.get()) p->SetActive(false);
  });
  map.StorePanel = store.handle();

  UpgradePanels up = BuildUpgradePanels(canvas, systems);
  eng::Button& upgrades = LabelBtn(canvas, "UpgradesButton", "Upgrades", {-280, -320}, {200, 60},
                                   [h = up.list->handle()] {
                                     if (auto* p = h.get()) p->SetActive(true);
                                   });

  // Drawn under the panels it opens.
  upgrades.gameObject().SetSiblingIndex(up.list->GetSiblingIndex());

  // The map's parts pop in when it opens.
  auto& pop = canvas.AddComponent<fe::LevelSelection2Tweeing>();
  pop.panel = grid.handle();
  pop.background = background.gameObject().handle();
  pop.levelDetails = d.handle();
  pop.play = play.gameObject().handle();
  pop.upgrade = upgrades.gameObject().handle();

  eng::Image& loading = Img(canvas, "LoadingScreen", "ui/loading", {0, 0},
                            {eng::kDesignWidth, eng::kDesignHeight}, true);
  Txt(loading.gameObject(), "Text", "Loading...", {0, 0}, {400, 60}, 40);
  loading.gameObject().SetActive(false);
  map.LoadingScreen = loading.gameObject().handle();
  fe::CloseButtonsTakeBackKey(canvas);
}

}  // namespace

void RegisterMapScene() { eng::SceneManager::Register("LevelSectionRes2", BuildMapScene); }

}  // namespace r2
