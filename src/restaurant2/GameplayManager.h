// One level of the tap kitchen: loads the level's objective for the star tier, runs
// the timer and customer arrivals, keeps the counters behind both objective read-outs,
// decides the result once, pays it into the player record and handles pause and leaving.
#pragma once

#include <string>
#include <vector>

#include "frontend/effects/CoinEffects.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/widgets.h"
#include "restaurant2/Data.h"

namespace r2 {

class CardManager;
class Equipment;
class Plate;
class StorageBox;

class GameplayManager : public eng::Behaviour<GameplayManager> {
 public:
  static eng::Handle<GameplayManager> instance;

  std::vector<ObjectiveDataContainer> objectiveData;  // by star tier

  int CurrentLevel = 1;
  int PerviosStars = 0;
  int UnlockedLevels = 1;
  int Stars = 3;
  int CoinsInThisLevel = 0;
  int TipCollected = 0;
  int CustomerServedInThisLevel = 0;
  int HappyCustomerServed = 0;
  int TotalCustomerInThisLevel = 0;
  int TotalCustomerDoneInThisLevel = 0;
  int TrashInThisLevel = 0;
  int TimeInThisLevel = 0;
  bool GameEnd = false;
  bool isPaused = false;
  int pauseCount = 0;
  bool isDevTest = false;
  int RateUsAtLevel = 3;  // the rate-us panel follows the first completion of this level

  std::vector<eng::Handle<Equipment>> Equipments;
  std::vector<eng::Handle<Plate>> Plates;
  eng::Handle<CardManager> _cardManager;

  // Panels
  eng::Handle<eng::GameObject> PausePanel, CompletePanel, FailPanel, RateUsPanel, UpgradePanel;
  std::vector<eng::Handle<eng::GameObject>> CompleteStars;
  // Objective read-outs
  eng::Handle<eng::Text> FirstObjectiveText;
  eng::Handle<eng::Image> FirstObjectiveIcon;
  eng::Handle<eng::Text> SecondObjectiveText;
  eng::Handle<eng::Image> SecondObjectiveBar;
  eng::Handle<eng::Image> SecondObjectiveIcon;
  // The clock of a level whose first objective is not the time (a timed Bin level).
  eng::Handle<eng::Text> TimerText;
  std::string coinsIcon = "ui/icon_coins", customerIcon = "ui/icon_customer",
              binIcon = "ui/icon_bin", timeIcon = "ui/icon_time", happyIcon = "ui/icon_happy",
              servedIcon = "ui/icon_served";
  std::vector<eng::Handle<eng::Text>> coinsText;
  eng::Handle<eng::Text> EarnedCoinsText, BonusText;
  eng::Handle<eng::GameObject> levelFailCoinsObjective, levelFailCustomerObjective,
      levelFailHappyObjective, levelFailBinObjective;
  eng::Handle<eng::Animator> BinAnimator;
  // The level end's earnings fly from the complete or fail panel into its coin read-out
  // once the panel has popped in.
  eng::Handle<fe::CoinParticlesAddition> CompleteCoinBurst, FailCoinBurst;

  void Awake() override;
  void Start() override;
  void Update() override;
  // The wallet read-outs follow the store.
  void LateUpdate() override { SetCoinTexts(); }
  int ExecutionOrder() const override { return -100; }

  const Objective& objective() const;

  // Counters
  void CustomerGenerated();
  void AddCoinsInThisLevel(int coin);
  void AddTipInThisLevel(int coins, float BarValue);
  void AddServedCustomer();
  void AddHappyCustomerServed();
  void AddDoneCustomer();
  void AddTrashItem();

  void GenerateCustomer();
  void CheckFailWinCondition();
  void levelComplete();
  void levelFail();

  // Taps
  void PickUpFromStorageBox(StorageBox& box);
  void PickUpFromStorageBoxForPlate(StorageBox& box);
  void PickUpSideOrder(StorageBox& box);
  void PickUpFromEquipment(Equipment& eq);
  void PickUpFromPlate(Plate& plate);

  // Buttons
  void OnPauseClick();
  void OnTapResume();
  void OnClickHome();
  void RateUs();
  void MaybeLater();
  void OnClickUpgrade();
  void appOpenAddOff();
  void CompleteTester();

  static std::string FormatTime(int seconds);  // 65 -> "1:05"
  bool resultPaid() const { return _resultPaid; }
  // What the HUD's coin read-out shows: the wallet and, until the level pays its result
  // into it, what this level has earned so far.
  int CoinsShown() const;
  // What the level-end panels' coin read-out shows: the wallet less the earnings that have
  // not yet left for it.
  int PanelCoinsShown() const;

 private:
  void TimerTick();
  void ShowTime();
  void SetCoinTexts();
  void ShowFailMarker(eng::GameObject* marker, int count, int target);
  // The second objective's caption and bar at `count` of `target`.
  void ShowSecondObjective(int count, int target);
  void LevelEndAds();
  bool PutOnPlate(const std::string& item, int coins);
  void SendCoins(const eng::Handle<fe::CoinParticlesAddition>& burst, int coins);
  bool _resultPaid = false;
  int coinsToSend_ = 0;
};

}  // namespace r2
