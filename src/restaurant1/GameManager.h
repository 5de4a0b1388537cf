// The Restaurant 1 level session: level targets, the dish menu and its first-time
// introductions, matching delivered dishes against the waiting customers, payments.
#pragma once

#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/widgets.h"

namespace r1 {

class CameraZoom;

class CustomerProperties;

struct CustomerTargets {
  int objective = 0;
  int total = 0;
};
// How many customers level L sends and how many must be served.
CustomerTargets TargetsForLevel(int level);

class GameManager : public eng::Behaviour<GameManager> {
 public:
  static inline eng::Handle<GameManager> Instance;
  static constexpr int kDishCount = 12;
  // How long the level's goal stays on show once the loading cover has lifted.
  static constexpr float kGoalSeconds = 3.f;

  int levelNumber = 1;
  bool isTestLevel = false;
  int TotalCustomer = 0;
  int ObjectiveCustomer = 0;
  int ServedCustomer = 0;
  int DoneCustomer = 0;
  int CoinsInThisLevel = 0;
  int TipCal = 0;
  // What every dish a customer accepts pays: coins, experience and the tip's share
  // (the kitchen's content, taken at Awake).
  int DishCoins = 0;
  int DishXp = 0;
  float TipFactor = 0.f;
  int doubleScore = 0;
  std::vector<eng::Handle<CustomerProperties>> Queue;  // customers at the counter, by arrival
  std::vector<eng::Handle<eng::Button>> Dishes;        // one per dish tray, index = recipe index
  std::vector<eng::Handle<eng::Image>> disabledTrays;
  std::vector<eng::Handle<eng::GameObject>> Drinks;
  eng::Handle<eng::Text> TotalCustomersText;
  std::vector<eng::Handle<eng::Text>> LevelNumberText;
  std::vector<eng::Handle<eng::Text>> ScoreinThisLevel, BonusCoins, ServedCustomerText;
  std::vector<eng::Handle<eng::Text>> TotalScoreBars;
  eng::Handle<eng::Text> TwoXScore;
  eng::Handle<eng::GameObject> DoubleBox, DoubleParticles;
  eng::Handle<eng::GameObject> ObjectivePanel;  // the goal, shown when the cover lifts
  eng::Handle<eng::GameObject> LoadingCover;

  void Awake() override;
  void OnDestroy() override;

  bool OrderCompare(const std::string& Order, int getcoins);
  // Pays a dish: its coins, its stove's bonus and a tip on its coins by the patience left;
  // returns what the wallet got.
  int CalculateTheTip(float time, int actual, int bonus = 0);
  // Pays the level's earnings a second time; once per level.
  void DoubleCoinsReward();
  bool doubleRewardPaid() const { return doubleRewardPaid_; }
  void SetCoinsText();
  void StartGame();
  void Play();
  void ActiveDishes();
  void OffHints(eng::GameObject& parent);
  // Drops customers that have left.
  void RemoveFromQueue(const CustomerProperties* c);

 private:
  eng::Routine PlayAfterLoad();
  eng::Routine ShowGoal();
  // The HUD's count: served / needed, and the level's customers.
  void ShowServed();
  bool doubleRewardPaid_ = false;
  bool played_ = false;
};

// One dish tray's first-time introduction test.
class NewDishUnlocking : public eng::Behaviour<NewDishUnlocking> {
 public:
  std::string DishName;  // store key: 1 once the dish has been introduced
  int unlockAt = 1;
  eng::Handle<eng::GameObject> RecipePanel, Recipe;
  eng::Handle<eng::GameObject> UnlockParticles;  // the dish's first child, taken at load
  bool Once = false;
  // The dish whose introduction runs: it counts as introduced once its guided order is
  // over, so a player who leaves before that sees the introduction again.
  static inline eng::Handle<NewDishUnlocking> Introducing;
  // The camera zooms toward the dish's box while it is introduced (size 0: it stays).
  float zoomSize = 0, zoomToward = 0.5f;

  void Awake() override;
  void ChecKUnlockDish();
  void ShowRecipe();
  // The guided order of the introduced dish is over: the dish is stored as introduced.
  static void FinishIntroduction();

 private:
  void ZoomIn();
  eng::Handle<CameraZoom> zoom_;
  bool started_ = false;
};

}  // namespace r1
