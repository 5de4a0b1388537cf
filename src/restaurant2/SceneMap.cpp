// The level map scene "LevelSectionRes2": the grid of level buttons, the objectives of
// the selected level's next star tier, the two boosters, free coins, shop and upgrades.
// The objects come from content/layouts/res2_map.json; this file wires them.
#include <memory>

#include "frontend/BackKey.h"
#include "frontend/StarManager.h"
#include "frontend/panels/LevelPanels.h"
#include "platform/scene.h"
#include "restaurant2/LevelMap.h"
#include "restaurant2/SceneParts.h"
#include "restaurant2/SceneUi.h"
#include "restaurant2/Upgrades.h"
#include "ui/Caption.h"
#include "ui/Layout.h"

namespace r2 {

using ui::Call;
using ui::OnTap;

namespace {

using Map = LevelSelectionResTwo;

// Creates the map component and fills in its content and tuning, builds the layout, then hands the
// map handles to the parts it will change. The level buttons are not made here: the map gets their
// parent and the layout with the prefabs instead.
void BuildMapScene() {
  const Res2Content& content = Content();
  const MapTuning& tuning = MapTuningContent();
  // Shared because the map keeps the layout after this function returns; a local one would be gone
  // by the time the map needs its prefabs.
  auto layout = std::make_shared<const ::ui::Layout>(::ui::Layout::Load("res2_map"));
  ui::SoundObjects();
  eng::GameObject& systems = eng::CreateObject("Systems");
  auto& map = systems.AddComponent<Map>();
  map.ObjectiveData = content.objectiveData;
  map.Tuning = tuning;
  map.Layout = layout;
  // Filled by position, so the order must match the fields of MapCaptions. All four are strings,
  // and a swap would compile and show the wrong captions.
  map.Captions = {layout->Caption("levelTier"), layout->Caption("levelClaimed"),
                  layout->Caption("lockedStars"), layout->Caption("lockedLevels")};
  map.unplayableTint = layout->Color("unplayable");
  systems.AddComponent<fe::StarManager>();

  const ::ui::Tree tree = layout->Build();
  eng::GameObject& canvas = tree["Canvas"];
  OnTap(tree, "Canvas/BackButton", Call(map, [](Map& m) { m.OnClickBackBtn(); }));
  tree["Canvas/BackButton"].AddComponent<fe::BackKey>();
  map.AccountCoinsText = tree.Get<eng::Text>("Canvas/Coins/Text").handle<eng::Text>();
  const std::string freeCoins = std::to_string(tuning.freeCoins);
  eng::Text& freeLabel = tree.Get<eng::Text>("Canvas/FreeCoinsButton/Label");
  // The label's own text is the pattern: with 50 free coins a label reading "+{0}" would become
  // "+50". The shop's offer is filled from the same number, so the two agree.
  freeLabel.text = ::ui::FillIn(freeLabel.text, {freeCoins});
  OnTap(tree, "Canvas/FreeCoinsButton", Call(map, [](Map& m) { m.FreeCoinVideo(); }));
  OnTap(tree, "Canvas/StoreButton", Call(map, [](Map& m) { m.OnClickStoreBtn(); }));
  map.LevelBtnParent = tree.Handle("Canvas/Levels");

  // The selected level: heading, objective badges, boosters and Play.
  const std::string d = "Canvas/LevelDetails/";
  map.levelNumberText = tree.Get<eng::Text>(d + "Heading").handle<eng::Text>();
  const std::string goals = d + "ObjectivePanel/";
  // The handles are matched to badges by path, not by order in the layout, so badges can be
  // rearranged there without a change here.
  map.ObjectiveTimeIcon = tree.Handle(goals + "Time");
  map.ObjectiveCustomerIcon = tree.Handle(goals + "Customers");
  map.ObjectiveTrashIcon = tree.Handle(goals + "Trash");
  map.ObjectiveCoinsIcon = tree.Handle(goals + "Coins");
  map.ObjectiveHappyCustomerIcon = tree.Handle(goals + "HappyCustomers");
  map.ObjectivePanel = tree.Handle(d + "ObjectivePanel");
  map.ClaimedAllStarPanel = tree.Handle(d + "ClaimedAllStars");
  map.AllLevelsDone = tree.Handle(d + "AllLevelsDone");

  OnTap(tree, d + "CookingBooster", Call(map, [](Map& m) { m.OnClickCookingBooster(); }));
  // Armed and Unarmed are two looks of one button. The tap is on their parent, so it works
  // whichever of them is showing.
  map.CookingBooster = tree.Handle(d + "CookingBooster/Armed");
  map.CookingBoosterDisable = tree.Handle(d + "CookingBooster/Unarmed");
  map.checkMark = tree.Handle(d + "CookingBooster/Check");
  // Prices are written from the tuning, the same values the map holds in Tuning, and replace
  // whatever text the layout has.
  tree.Get<eng::Text>(d + "CookingBooster/Price").text = std::to_string(tuning.cookingBoosterPrice);
  OnTap(tree, d + "CandyBooster", Call(map, [](Map& m) { m.OnClickCandyBooster(); }));
  map.CandyBooster = tree.Handle(d + "CandyBooster/Available");
  map.CandyBoosterDisable = tree.Handle(d + "CandyBooster/Unavailable");
  map.CandyBoosterParent = tree.Handle(d + "CandyBooster/Count");
  tree.Get<eng::Text>(d + "CandyBooster/Price").text = std::to_string(tuning.candyBoosterPrice);
  OnTap(tree, d + "PlayButton", Call(map, [](Map& m) { m.OnClickPlayBtn(); }));
  map.PlayButton = tree.Get<eng::Button>(d + "PlayButton").handle<eng::Button>();

  // Shop: for now the free-coins offer.
  eng::GameObject& store = tree["Canvas/StorePanel"];
  eng::Text& offer = tree.Get<eng::Text>("Canvas/StorePanel/Dialog/FreeCoinsButton/Label");
  offer.text = ::ui::FillIn(offer.text, {freeCoins});
  OnTap(tree, "Canvas/StorePanel/Dialog/FreeCoinsButton",
        Call(map, [](Map& m) { m.FreeCoinVideo(); }));
  // Closing only hides the panel, so the map can show the same one again through its StorePanel
  // handle.
  OnTap(tree, "Canvas/StorePanel/Dialog/CloseButton", [h = store.handle()] {
    if (auto* p = h.get()) p->SetActive(false);
  });
  map.StorePanel = store.handle();

  // The upgrade panels go over everything but the loading screen.
  ui::UpgradePanels up = ui::BuildUpgradePanels(canvas, systems);
  eng::GameObject& loading = tree["Canvas/LoadingScreen"];
  // Has to follow BuildUpgradePanels, which adds to the same canvas: later siblings are drawn over
  // earlier ones, so panels added after this would cover the loading screen.
  loading.SetAsLastSibling();
  map.LoadingScreen = loading.handle();
  // This opens the list directly, without going through the map; the handle makes a late tap
  // harmless if the list is gone.
  OnTap(tree, "Canvas/UpgradesButton", [h = up.list->handle()] {
    if (auto* p = h.get()) p->SetActive(true);
  });

  // The map's parts pop in when it opens.
  auto& pop = canvas.AddComponent<fe::LevelSelection2Tweeing>();
  pop.panel = tree.Handle("Canvas/Levels");
  pop.background = tree.Handle("Canvas/Background");
  pop.levelDetails = tree.Handle("Canvas/LevelDetails");
  pop.play = tree.Handle(d + "PlayButton");
  pop.upgrade = tree.Handle("Canvas/UpgradesButton");
  // Runs after the upgrade panels have been added, so that their close buttons are included.
  fe::CloseButtonsTakeBackKey(canvas);
}

}  // namespace

// The name is the key by which the scene is loaded, so it must match the one used by callers.
void RegisterMapScene() { eng::SceneManager::Register("LevelSectionRes2", BuildMapScene); }

}  // namespace r2
