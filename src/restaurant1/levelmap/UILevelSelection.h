// The Restaurant 1 level map "UILevelSelection": the level buttons with their
// played / current / locked looks and star marks, the objective of the selected
// level, the booster buttons, the equipment overview, rewarded videos for coins or
// for unlocking the next level, and Play, which loads "GamePlay_New".
#pragma once

#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/tween.h"
#include "platform/widgets.h"

namespace r1 {

// Customers the level asks for: the same objective the level session uses.
int ObjectiveCustomers(int level);

class UILevelSelection : public eng::Behaviour<UILevelSelection> {
 public:
  static inline eng::Handle<UILevelSelection> instance;

  eng::Handle<eng::GameObject> levelsSelection;  // child k: level k + 1, one per level
  eng::Handle<eng::Scrollbar> scroller;
  std::vector<float> values;  // entry k shows level k + 1
  eng::Handle<eng::Text> AccountCoinsText;
  std::string levelPlayed, levelUnplayed;  // background sprites
  eng::Color levelPlayedStrokeColor, levelUnplayedStrokeColor, levelUnplayedFillColor;
  eng::Handle<eng::Text> LevelNumberText, CustomerObjective, CoinsObjective;
  eng::Handle<eng::GameObject> CookingBoosterBtn, CookingBoosterUnavailableBtn, TimeBoosterBtn,
      TimeBoosterUnavailableBtn;
  eng::Handle<eng::GameObject> BoosterNotAvailablePanel;
  eng::Handle<eng::Text> BoosterNotAvailableText;
  eng::Handle<eng::GameObject> upgradePanel, upgraderBtn;
  std::vector<eng::Handle<eng::GameObject>> Res1Equipment;
  eng::Handle<eng::GameObject> loadingScreen;
  eng::Handle<eng::GameObject> VideoButton, watchVideoPanel, levelUnlockedOverlay,
      levelUnlockedPanel;
  eng::Handle<eng::GameObject> CongratulationPanel;
  eng::Handle<eng::Text> CongratulationSText;
  eng::Handle<eng::GameObject> StorePanel, FreeCoinsPanel;

  // The map's rules and texts, from its content ({0} in a text is the number).
  int timeBoosterFromLevel = 0, cookBoosterFromLevel = 0, upgradesFromLevel = 0;
  int coinsPerCustomer = 0, storeVideoCoins = 0, videoCoins = 0;
  float loadingSeconds = 0.f;
  std::string levelText, boosterLaterText, gotFreeCoinsText;

  int unLockedLevels = 0;
  int unlockedLevels = 0;
  int totalLevels = 0;
  int levelNumber = 0;
  int levelNo = 0;
  bool isLevelClicked = false;
  std::string VideoBtnClick;

  void Awake() override;
  void Start() override;
  // Keeps the coin balance current while boosters and upgrades are bought here.
  void Update() override;
  void OnDestroy() override;

  // The set-up run at scene load and after a level-unlock or free-coins reward.
  void SetUp();
  void OnLevelClick(int levelNo);
  void ShowObjective();
  void Play();
  void OnNextClick();
  void OnBackClick();
  void OpenUpgrade();
  void OnClickBoosterUnavailable(int _level);
  void CloseBoosterUnavail();
  void BoosterInfo();
  void FreeCoinVideo();
  void WatchVideo(eng::GameObject& Btn);
  void ShowVieoPanel();
  void AddCoins(int amount);
  void OnClikStoreBtn();
  void StorPanelBackBtn();
  void CrossStorePanel();
  void OffCongratulation();
  void CheckLevelUnlock();
  void appOpenAddOff();
  void close();

  // Rewarded-video close callbacks.
  void watchVideoCoin(const std::string& id, bool isVideoWatched);
  void onRewardedAdCloseAction(const std::string& id, bool watched);
  void CompleteReward();

 private:
  eng::GameObject* LevelButton(int index) const;  // child of levelsSelection
  int LevelCount() const;
  void ShowWallet();
  bool bound_ = false;
  // While a set-up runs, the level it has already reported as selected (0: none), so
  // that its own selections of one level are reported once.
  bool settingUp_ = false;
  int reportedInSetUp_ = 0;
};

// The star marks of one level button; the button's name is its level number.
class LevelStarManage : public eng::Behaviour<LevelStarManage> {
 public:
  std::vector<eng::Handle<eng::GameObject>> stars;  // filled star of holders 1..3
  void Start() override;
  void Refresh();
};

// The looping pulse of a level button, run while the component is enabled.
class LevelButtonPulse : public eng::Behaviour<LevelButtonPulse> {
 public:
  float scale = 1.08f;
  float halfPeriod = 0.45f;
  float delay = 1.6f;  // lets the map's card pop finish first
  void OnEnable() override;
  void OnDisable() override;
  bool running() const { return tween_.isActive(); }

 private:
  eng::TweenRef tween_;
};

// The loading screen's bar: fills from empty over `duration` seconds of game time
// each time the screen is shown (the level loads when it is full).
class LoadingBar : public eng::Behaviour<LoadingBar> {
 public:
  eng::Handle<eng::Image> fill;
  float duration = 0.f;  // set by the scene
  void OnEnable() override;
  void Update() override;

 private:
  float elapsed_ = 0.f;
};

// Registers "UILevelSelection".
void BuildLevelMapScene();

}  // namespace r1
