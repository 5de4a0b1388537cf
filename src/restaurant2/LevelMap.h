// The level map of the tap kitchen (grid of level buttons gated by the star total,
// objectives of the next star tier, the two boosters for sale, free coins).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/widgets.h"
#include "restaurant2/Data.h"
#include "ui/Layout.h"

namespace r2 {

// The map's tuning (content/res2/map.json): how levels open, the boosters' prices, the
// video reward and how much the selected level stands out.
struct MapTuning {
  int levelsPerGroup = 1;  // levels open in groups of this many
  int starsPerLevel = 0;   // a group opens at this many stars for every level before it
  int cookingBoosterPrice = 0;
  int candyBoosterPrice = 0;
  int freeCoins = 0;
  float selectedScale = 1.f;
};

// Reads and checks the map's tuning; errors name `file` and the field.
MapTuning ParseMapTuning(const eng::Json& j, const std::string& file);
// content/res2/map.json, loaded and checked once per process.
const MapTuning& MapTuningContent();

// The map's captions with blanks ("Level {0} - {1}"), filled in by the map.
struct MapCaptions {
  std::string levelTier, levelClaimed, lockedStars, lockedLevels;
};

class LevelSelectionResTwo : public eng::Behaviour<LevelSelectionResTwo> {
 public:
  std::vector<ObjectiveDataContainer> ObjectiveData;
  MapTuning Tuning;
  MapCaptions Captions;
  // The layout whose prefabs the grid is made of (a level button with a star per star
  // tier, the locked card of the first closed group).
  std::shared_ptr<const ::ui::Layout> Layout;
  std::string LevelUIButton = "LevelButton", LockedCard = "LockedCard", Star = "Star";
  eng::Handle<eng::GameObject> LevelBtnParent;
  std::vector<eng::Handle<eng::GameObject>> levels;
  std::string levelPlayed = "ui/level_played", levelUnplayed = "ui/level_current",
              levelLocked = "ui/level_locked";
  eng::Handle<eng::Text> levelNumberText;
  eng::Handle<eng::GameObject> ObjectivePanel, ClaimedAllStarPanel, AllLevelsDone;
  eng::Handle<eng::GameObject> ObjectiveCoinsIcon, ObjectiveTrashIcon, ObjectiveCustomerIcon,
      ObjectiveHappyCustomerIcon, ObjectiveTimeIcon;
  eng::Handle<eng::GameObject> CookingBooster, CookingBoosterDisable, checkMark;
  eng::Handle<eng::GameObject> CandyBooster, CandyBoosterDisable, CandyBoosterParent;
  eng::Handle<eng::GameObject> LoadingScreen, StorePanel;
  eng::Handle<eng::Button> PlayButton;  // greyed out while the level shown has every star
  eng::Color unplayableTint = eng::Color::White();
  eng::Handle<eng::Text> AccountCoinsText;
  std::string currentLevelName;
  int PlayerCash = 0;

  void Start() override;
  void LateUpdate() override { RefreshCoins(); }

  void OnClickLevelBtn(int level);
  void OnClickPlayBtn();
  void OnClickBackBtn();
  void OnClickStoreBtn();
  void OnClickCookingBooster();
  void OnClickCandyBooster();
  void FreeCoinVideo();
  void AddCoins(int amount);
  void OnClickUpgradeBtn() {}
  void watchVideoCoin(const std::string& id, bool isVideoWatched);
  void ActiveObjective(Objective::objectType type, int level, int star);
  void GenerateUI();
  void CheckForBooster();

  int LevelCount() const;

 private:
  int TotalStars() const;
  // The last level the star total opens (the grid stops at the first closed group).
  int OpenLevels() const;
  void SetPlayable(bool on);
  void RefreshCoins();
  // One goal sits in the middle of the goal slots, two side by side.
  void PlaceGoals();
  std::vector<float> _goalSlots;  // x of the leftmost and rightmost goal as laid out
};

}  // namespace r2
