// Edited data of the tap kitchen: level objectives per star tier, recipes, the
// combination table, the upgrade tiers and the kitchen's make-up. Loaded from
// content/res2/*.json and validated; every error names the file, entry and field.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

namespace r2 {

struct LevelOrder {
  std::vector<int> OrderId;  // recipe ids, 1-based into the recipe list
};

struct Objective {
  enum class objectType { TimeBase = 0, CustomerBase = 1, HappyCustomer = 2, Bin = 3, Coins = 4 };

  int levelTime = 0;
  int TotalTime = 0;
  int TotalCustomerInThisLevel = 0;
  int CoinsToEarn = 0;
  int CustomersToServeHappy = 0;
  int CustomersToServe = 0;
  int ItemsNotToTrash = 0;
  int MexPeralelCustomer = 1;
  float CustomerTime = 20.f;  // seconds a customer waits for the whole order
  std::vector<LevelOrder> LevelOrders;
  objectType FirstObjectType = objectType::TimeBase;
  objectType ObjectTypeTwo = objectType::CustomerBase;
};

struct ObjectiveDataContainer {
  std::vector<Objective> Objectives;  // index = level - 1
};

struct Recipe {
  std::string recipeName;
  std::string UIObject;  // sprite of the dish icon shown in an order slot
};

struct RecipeCombination {
  std::string Ingredient1;
  std::string Ingredient2;
  std::string OutPutRecipe;
};

struct upgrades {
  float TimeChange = 0;
  int PlacesChange = 0;
  int EarningChange = 0;
  int PriceForUpgrade = 0;
  std::string upgradeSprite;
};

struct Data {
  std::string Name;
  std::vector<upgrades> Upgrads;
  int AvailableAt = 1;
};

struct UpgradeData {
  std::vector<Data> upgradesData;
};

// The kitchen's make-up: which equipment and boxes the level scene builds.
struct KitchenEquipment {
  std::string name;            // object name stem: "Tandoor" gives "Tandoor_1", "Tandoor_2"
  std::string recipe;          // the ingredient it accepts
  std::string upgradeName;     // sets cooking time, places and unlock level
  std::string boxUpgradeName;  // the storage box feeding it: its price and unlock level
  int count = 1;           // equipment objects (places) built; the tier data shows the first ones
  bool autoPlace = false;  // puts finished food out on its output places
  int outputs = 0;         // output places of an auto-placing equipment
  float burnTime = 10;
};

struct KitchenPlateBox {
  std::string ingredient;
  std::string upgradeName;
};

struct Kitchen {
  int cards = 4;
  int cardSlots = 3;
  int plates = 4;
  int glasses = 3;
  std::string lassiUpgradeName = "Lassi Matkka";
  std::vector<KitchenEquipment> equipment;
  std::vector<KitchenPlateBox> plateBoxes;
};

struct Res2Content {
  std::vector<ObjectiveDataContainer> objectiveData;  // index = star tier
  std::vector<Recipe> recipes;
  std::vector<RecipeCombination> combinations;
  UpgradeData upgradeData;
  Kitchen kitchen;
};

inline constexpr int kStarTiers = 3;

// Parses and validates the five documents; `dir` is the prefix used in error paths
// ("content/res2/"). Throws eng::ContentError on the first problem.
Res2Content ParseContent(const eng::Json& levels, const eng::Json& recipes,
                         const eng::Json& combinations, const eng::Json& upgrades,
                         const eng::Json& kitchen, const std::string& dir = "content/res2/");

// The content of content/res2/, loaded and validated once per process.
const Res2Content& Content();

// Lookup helpers shared by the session and the map.
int LevelCount();
// The objective of `level` (1-based) at star tier `tier`, both clamped into the table.
const Objective& ObjectiveAt(const std::vector<ObjectiveDataContainer>& data, int level, int tier);

}  // namespace r2
