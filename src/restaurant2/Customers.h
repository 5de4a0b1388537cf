// Customers at the counter: each is shown as a card with a character, one order slot
// per ordered dish and a patience bar. The card takes served dishes, reacts by the
// patience left and pays one second after the last dish.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontend/effects/CoinEffects.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/tween.h"
#include "platform/widgets.h"
#include "restaurant2/Data.h"

namespace r2 {

class Card;

struct Order {
  r2::Recipe Recipe;
  bool isServed = false;
  eng::Handle<eng::GameObject> UIRepresentation;  // the card's slot showing this dish
};

// One customer, created per arrival.
class Customer {
 public:
  float RemainingTime = 20.f;
  std::vector<Order> CurrentOrder;
  eng::Handle<Card> _card;
  bool _canReduceTime = false;
  float TimeSpend = 0;
  int orderLimit = 2;
  int currentState = 0;  // 0 calm, 1 waiting, 2 annoyed, 3 angry
  bool isMale = true;

  void StartTimer();
  void RefillTime();
  void CustomerTimeEnd();
  // Patience left as a fill fraction, 1 - TimeSpend / RemainingTime, shown on the bar.
  float CalcluatingFillBar();
};

class Card : public eng::Behaviour<Card> {
 public:
  std::shared_ptr<r2::Customer> Customer;
  eng::Handle<eng::Image> TimeBar;  // child 0: happy indicator
  eng::Handle<eng::GameObject> OrderBar;
  // Order slots: child 0 the tick mark, child 1 the dish icon.
  std::vector<eng::Handle<eng::GameObject>> OrderPosition;
  bool CanRecieveOrder = false;
  int Coins = 0;
  int CardCustomerReq = 0;
  eng::Handle<eng::GameObject> TableCoins, waoo, yay;
  eng::Handle<eng::GameObject> CharacterHolder;  // the card's first child
  eng::Handle<eng::Image> MoodIcon;
  eng::Vec2 HomePosition;  // where the card rests; it slides in from above
  eng::Handle<eng::GameObject> _character;
  eng::Handle<fe::CoinParticlesAddition> CoinBurst;  // the paid coins' flight to the HUD

  // Bar looks.
  std::string GreenBar = "ui/bar_green", YellowBar = "ui/bar_yellow", RedBar = "ui/bar_red";
  std::vector<std::string> MoodSprites = {"ui/mood_calm", "ui/mood_waiting", "ui/mood_annoyed",
                                          "ui/mood_angry"};

  void Update() override;

  void ShowUI();
  void ShowOrder();
  void ResetCard();
  void showTick(eng::GameObject& orderPosition, r2::Customer& customer);
  void ActiveTableCoins();
  void activeWaoo();
  void activeYay();

  // Shows the bar at fill f with the look of its band and raises the mood.
  void ApplyPatience(float f);
  eng::Animator* CharacterAnimator() const;
  float BarFill() const;
};

}  // namespace r2
