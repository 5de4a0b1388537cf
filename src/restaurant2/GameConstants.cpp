/*
 * Supplies the level's recipes, customer orders and arrival settings. Awake keeps a single shared
 * instance and fills the recipe list if it is empty. Orders and the customer limit come from the
 * running GameplayManager's objective; without one, orders are empty and the limit is 1.
 */
#include "restaurant2/GameConstants.h"

#include <algorithm>

#include "platform/random.h"
#include "restaurant2/GameplayManager.h"
#include "restaurant2/Services.h"
#include "restaurant2/Tuning.h"

namespace r2 {

eng::Handle<GameConstants> GameConstants::instance;

namespace {

GameplayManager* Session() { return GameplayManager::instance.get(); }

}  // namespace

void GameConstants::Awake() {
  if (instance && instance.get() != this) {
    eng::Destroy(gameObject());
    return;
  }
  instance = handle<GameConstants>();
  if (recipes.empty()) recipes = Content().recipes;
}

float GameConstants::GetCustomerTime() { return TuningData().patience; }
int GameConstants::GetTotalNumberOfRecipes() { return TuningData().dishesPerOrder; }
float GameConstants::GetTimeIntervalBetweenCustomers() { return TuningData().customerEvery; }

int GameConstants::GetMaxAtATimeCustomer() const {
  auto* gm = Session();
  return gm ? gm->objective().MexPeralelCustomer : 1;
}

// Ids are 1-based and clamped: with 12 recipes, 0 gives the first and 15 the twelfth.
const Recipe& GameConstants::GetRecipe(int id) const {
  static const Recipe kNone;
  if (recipes.empty()) return kNone;
  return recipes[std::clamp(id, 1, static_cast<int>(recipes.size())) - 1];
}

std::vector<Order> GameConstants::GetOrder() {
  std::vector<Order> out;
  auto* gm = Session();
  if (!gm) return out;
  const auto& orders = gm->objective().LevelOrders;
  if (orders.empty()) return out;
  int n = static_cast<int>(orders.size());
  // Customers follow the level's list in sequence; once it is used up, an order is drawn at random
  // from it.
  const LevelOrder& lo =
      customerNumber < n ? orders[customerNumber] : orders[eng::Random::Range(0, n)];
  for (int id : lo.OrderId) out.push_back(Order{GetRecipe(id), false, {}});
  customerNumber += 1;
  return out;
}

}  // namespace r2
