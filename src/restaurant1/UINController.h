// The Restaurant 1 level screens: play HUD, pause, completion with stars and booster
// gifts, failure, double reward and rate prompt; the session's wallet credit.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frontend/effects/CoinEffects.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/widgets.h"
#include "restaurant1/RateUsRule.h"

namespace r1 {

class UINController : public eng::Behaviour<UINController> {
 public:
  static inline eng::Handle<UINController> instance;
  // Stars the current level will award; impatient customers lower it, never below 1.
  static inline int TotalStars = 3;
  static constexpr int kLastLevel = 50;

  int levelNo = 1, unLockedLevels = 1;
  int scoreValue = 0;
  eng::Handle<eng::Text> scoreText, completedScoreText;
  bool isMessageShown = false, isPaused = false, isCompleted = false;
  int pauseCount = 0;
  eng::Handle<eng::GameObject> gamePlay, gamePaused, levelCompleted, levelFailed, statmentPanel;
  eng::Handle<eng::GameObject> RateUsPanel, doubleRewardPanel, StorePanel, FreeCoinsPanel;
  std::array<eng::Handle<eng::GameObject>, 3> Stars;
  eng::Handle<eng::GameObject> NextButton, NextButtonFail, SkipButton;
  eng::Handle<eng::GameObject> RewardPanel, RewardParticles, TimeBooster, CookingBooster,
      timeBoosterIcon, timeBoosterText, cookBoosterIcon, cookBoosterText;
  eng::Handle<eng::GameObject> CookingBoosterBtn, TimeBoosterBtn;
  RateUsRule rateUs;  // when a win offers the rate prompt

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void AddCoins(int cc);
  void Complete();
  // Stores the won level's star and the next level's unlock.
  void StoreResult();
  void ShowDoubleRewardpanel();
  eng::Routine OnStar();

  void OnPauseClick();
  void OnResumeClick();
  void OnRestartClick();
  void OnMenuClick();
  void OnNextClick();
  void OnMoreGamesClick();
  void OnRateUsClick();
  void OnRateUsNo();
  void OnClikStoreBtn();
  void CrossStorePanel();
  void OnClickUpgradeBTnAd();
  void UpgradeColseBtnAd() {}
  void appOpenAddOff();
  // Closes the booster gift and shows the plain completion screen.
  void CloseRewardPanel();

  bool completeCalled() const { return completeCalled_; }

 private:
  void ShowWallet(const eng::Handle<eng::Text>& t);
  void GiftBooster(bool time);  // the time booster, or the cooking booster
  void LeaveLevel();
  void HideScreens();
  bool completeCalled_ = false;
};

// On the result screen the level's earnings fly from their figure into the wallet
// read-out, which counts up from what the player had before the level as they land; a
// doubled reward flies in the same way.
class LevelEndCoins : public eng::Behaviour<LevelEndCoins> {
 public:
  static inline eng::Handle<LevelEndCoins> instance;
  eng::Handle<fe::CoinParticlesAddition> burst;
  float delay = 0.5f;  // real seconds from the result showing to the first coin

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void Update() override;
  // Coins credited to the wallet in this frame fly in (and the held earnings with them).
  void Fly();
  // What the wallet read-out still holds back: the earnings not yet on their way.
  int held() const { return held_; }

 private:
  int held_ = 0;
  float wait_ = -1;
};

// The ten-second countdown of the double-reward panel.
class TimeManager : public eng::Behaviour<TimeManager> {
 public:
  float timeRemaining = 10.f;
  bool timerIsRunning = false;
  eng::Handle<eng::Text> timeText, coinsGot;
  std::string coinsGotCaption;  // {0}: the coins a video would double
  eng::Handle<eng::GameObject> doubleRewardPanel, nextButton;

  void OnEnable() override;
  void Update() override;
  void OnComplete(const std::string& unitId, bool watched);
  void close();

 private:
  void ShowTime();
};

}  // namespace r1
