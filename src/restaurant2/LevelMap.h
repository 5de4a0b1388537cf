// The level map of the tap kitchen (grid of level buttons gated by the star total,
// objectives of the next star tier, the two boosters, free coins) and, in the level,
// the boosters.
#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/widgets.h"
#include "restaurant2/Data.h"

namespace r2 {

class LevelSelectionResTwo : public eng::Behaviour<LevelSelectionResTwo> {
 public:
  static constexpr int kCookingBoosterPrice = 50;
  static constexpr int kCandyBoosterPrice = 20;
  static constexpr int kFreeCoins = 50;

  std::vector<ObjectiveDataContainer> ObjectiveData;
  eng::Handle<eng::GameObject> LevelUIButton, LockedCard;  // templates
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
};

class ResturentTwoBoosters : public core::Singleton<ResturentTwoBoosters> {
 public:
  static inline bool isCookingBooster = false;

  int CandyBooster = 0;
  eng::Handle<eng::GameObject> CandyBoosterBtn;  // count text: child 0 of child 0

  void Start() override;
  void OnClickTimeBooster();

 private:
  void ShowCount();
};

}  // namespace r2
