// Restaurant 1 customers: when they come, where they stand, what they order, their
// patience, and the level result once the last one has left.
#pragma once

#include <string>
#include <vector>

#include "frontend/effects/CoinEffects.h"
#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/tween.h"
#include "platform/widgets.h"

namespace r1 {

class CustomerProperties;

class CustomerGereration : public eng::Behaviour<CustomerGereration> {
 public:
  static inline eng::Handle<CustomerGereration> instance;
  static constexpr int kPlaces = 3;

  std::vector<eng::Handle<eng::GameObject>> Customers;  // templates, each with CustomerProperties
  eng::Handle<eng::GameObject> CustomersParent;  // where copies are placed (scene root if empty)
  int LevelNumber = 1;
  int mostDishes = 1;  // the most dishes an order of this level holds
  int MenuType = 1;
  int customerGenerated = 0;
  int customerIndex = 0;
  eng::Handle<eng::GameObject> CustomerOne, CustomerTwo, CustomerThree;
  bool _boosterShown = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void GenerateCustomer();
  void AssignCustomer(CustomerProperties& cust, int Index);
  int GenerateRendomRecipe();
  // Frees counter place `place` (0, 1 or 2).
  void ClearPlace(int place);
  eng::GameObject* Occupant(int place) const;
  bool resultDeclared() const { return resultDeclared_; }

  // The most dishes an order holds on `level` (content/res1/customers.json).
  static int MostDishesForLevel(int level);

 private:
  CustomerProperties* CreateCustomer(int place);
  eng::Handle<eng::GameObject>& Place(int place);
  bool resultDeclared_ = false;
  bool loaded_ = false;
  float patience_ = 1.f;  // the level's patience factor (content/res1/customers.json)
};

class CustomerProperties : public eng::Behaviour<CustomerProperties> {
 public:
  enum Status { Free = 0, walking = 1, Queue = 2, Complete = 3 };
  static constexpr float kTick = 0.1f;
  static constexpr size_t kOrderFrames =
      3;  // the bubble's first children: one frame per order size

  int CustomerType = 1;      // dishes ordered
  int CustomerPosition = 1;  // counter place
  eng::Handle<CustomerGereration> customerGenerator;
  int CustomerIndex = 0;                // look variant
  eng::Handle<eng::GameObject> ReqBar;  // child k: the frame for k + 1 dishes
  eng::Handle<eng::GameObject> Type1;   // one-dish row: child r = icon of recipe r
  eng::Handle<eng::GameObject> Type2;   // two rows laid out like Type1
  eng::Handle<eng::GameObject> Type3;   // three rows laid out like Type1
  int counter = 0;
  eng::Handle<eng::GameObject> Timer;
  eng::Handle<eng::Image> innerBar;
  float DecreasingFactor = 0.001f;
  eng::Handle<eng::GameObject> hintPanel;
  int totalRecipes = 0;  // children of Type1: the recipe icons and the served mark
  std::string HappySound = "happy", AngrySound = "angry";
  int hintreq1 = 0, hintreq2 = 0, hintreq3 = 0;
  Status currentStatus = Free;
  bool _IsBooster = false;
  bool isSpecialCustomer = false;
  bool AngryOnce = false;
  eng::Handle<fe::CoinParticlesAddition> CoinsParticles;  // flies the paid coins to the HUD
  eng::Handle<eng::Animator> animator;
  // Walks to counter places 0, 1 and 2.
  std::vector<eng::Handle<eng::TweenComponent>> positionTweens;

  void Awake() override;
  // The set-up every customer gets once, before its first order.
  void InitAtLoad();

  void SetCurtomer(int req);
  void SetCurtomer(int req1, int req2);
  void SetCurtomer(int req1, int req2, int req3);
  int CompareOrder(const std::string& Order);
  void StartTimer();
  void NextTweenPosition(int index);
  void ProgressBar();
  void DoneCustomer();
  void OffCustomer();
  void OffItems();
  void OnClickRecipe();
  void OnCrossHint();

  float Patience() const;
  // The patience bar's colour follows the mood: green, then yellow, then red.
  static void ShowMood(eng::Image& bar);
  bool left() const { return done_; }

 private:
  eng::GameObject* Row(int dishes, int row) const;
  int ServeFromRows(const std::string& Order, int rows);
  void FullyServed();
  bool initialised_ = false;
  bool done_ = false;
};

}  // namespace r1
