// The level's recipes and the orders customers place, with the customer timings.
#pragma once

#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "restaurant2/Customers.h"
#include "restaurant2/Data.h"

namespace r2 {

class GameConstants : public eng::Behaviour<GameConstants> {
 public:
  static eng::Handle<GameConstants> instance;

  enum class EquipmwntType {
    Tandoor = 0,
    Karahi = 1,
    Thaali = 2,
    ChanayBowl = 3,
    HallwaBowl = 4,
    LassiPot = 5
  };

  std::vector<Recipe> recipes;  // id n = entry n - 1
  int customerNumber = 0;

  void Awake() override;
  int ExecutionOrder() const override { return -150; }

  // From content/res2/tuning.json: a customer's patience where the level gives none, the
  // dishes an order may hold, the seconds between arrivals.
  static float GetCustomerTime();
  static int GetTotalNumberOfRecipes();
  static float GetTimeIntervalBetweenCustomers();
  int GetMaxAtATimeCustomer() const;
  const Recipe& GetRecipe(int id) const;
  std::vector<Order> GetOrder();
};

}  // namespace r2
