// Kitchen stations: ingredient boxes, cutting and marinating tables, stoves, plate
// shelves and the counter, with the progress and burn timers of the
// processing stations.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/widgets.h"

namespace r1 {

class ItemManager : public eng::Behaviour<ItemManager> {
 public:
  enum Type {
    Picking = 0,
    Cutting = 1,
    Coocking = 2,
    DropPoint = 3,
    DustBin = 4,
    Drinks = 5,
    Merenating = 6,
    plate = 7
  };
  enum state { Start = 0, InProgress = 1, Complete = 2, Burned = 3 };
  enum coockSubState { Coocker = 0, Fry = 1, Pan = 2 };

  static constexpr float kTick = 0.1f;

  Type ItemType = Picking;
  state CurrentState = Start;  // recorded only
  coockSubState _SubState = Coocker;
  // The item on the station ("" = empty); a picking station's ingredient, never used up.
  std::string pickableName;
  eng::Handle<eng::GameObject> Timer;
  eng::Handle<eng::Image> innerBar;     // its fill is the timer's state
  std::array<std::string, 2> Bars;      // 0 progress look, 1 burn-countdown look
  float DecreasingFactor = 0.005f;      // gain per tick while processing
  float DecreasingBurnFactor = 0.005f;  // loss per tick while a cooked dish waits
  // Per-dish bonuses that grow with the stove's level; every dish the stove cooked pays
  // them when a customer takes it.
  int CoinBonus = 0;
  int XpBonus = 0;
  eng::Handle<eng::AudioSource> audio;  // the station's own working sound

  bool IsStove() const { return ItemType == Coocking; }
  float Fill() const;

  void Awake() override;
  // After the chef put an item on a table or stove.
  void StartTimer();
  void ProgressBar();
  void StartForBurn();
  // The chef took the cooked or burned dish off the stove.
  void stopTime();
  void stop();

  // Speeds of a station kind at a stored upgrade level: {gain, loss}; any other level
  // keeps the construction values.
  static std::array<float, 2> Speeds(Type type, coockSubState sub, int level);

 private:
  void SetFill(float f);
  void AddGain(int times);
  void FinishItem();
  eng::GameObject* Child(size_t i) const { return gameObject().GetChild(i); }
};

// A frame-driven frying timer; nothing in the kitchen flow starts it.
class FryKarahi : public eng::Behaviour<FryKarahi> {
 public:
  enum State { idel = 0, Cooking = 1, Cooked = 2, burn = 3 };
  State CurrentState = burn;
  eng::Handle<eng::Image> InnerBar;
  float TotalCookingTime = 10.f;
  float TotalBurnTime = 10.f;
  float cookingTime = 0.f;
  bool startCooking = false;
  bool isOccupied = false;
  eng::Handle<eng::GameObject> CookingObject, CookingParticles, TimeBar;

  void StartCooking();
  void OnTapFryingPan() {}
  void Update() override;

 private:
  void SetBar(float v);
};

class FryKarahiManager : public core::Singleton<FryKarahiManager> {
 public:
  std::vector<eng::Handle<FryKarahi>> fryKarahis;
};

}  // namespace r1
