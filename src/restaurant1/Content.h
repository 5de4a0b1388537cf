// The kitchen's edited data (content/res1/*.json), validated at load: every error
// names the file, the entry and the field.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/json.h"
#include "platform/types.h"
#include "restaurant1/ItemManager.h"

namespace r1 {

struct DishDef {
  std::string name;     // the ingredient and picking station; also its introduction key
  std::string caption;  // shown on cards and orders
  std::string box;      // what its box holds, on the box's label
  std::string prep;     // "cut" or "marinate"
  std::string stove;    // "cooker", "karahi" or "pan"
  std::string card;     // the recipe card's steps
  std::string served() const { return name + "rawcooked"; }
};

struct NodeDef {
  std::string name;
  eng::Vec2 pos;
};

struct StationDef {
  std::string name;  // object name under Kitchen/Stations
  std::string kind;  // the type as kitchen.json names it; its look is the prefab Station_<kind>
  ItemManager::Type type = ItemManager::Picking;
  ItemManager::coockSubState sub = ItemManager::Coocker;
  std::string node;
  eng::Vec2 pos, size;
  std::string sprite;
  bool extra = false;  // a second table, shown once its upgrade is bought
};

struct ZoneDef {
  eng::Rect rect;
  float scale = 1.f;
};

// The kitchen wall's TV and lamp, and the camera move of a dish's introduction.
struct DecorDef {
  eng::Rect tv, tvZone, light;
  eng::Rect loadingPromo;       // the cross-promotion picture on the loading cover
  eng::Rect ladle, ladleReach;  // the ladle by the pan, and where it can be dragged
  float tvFirstSeconds = 1.5f;
  float zoomSize = 270, zoomToward = 0.5f;
};

// How fast the stations work at each upgrade level 0..2 (per tick of ItemManager::kTick).
struct StationSpeedsDef {
  std::array<float, 3> work{}, burn{}, cookerBurn{};
  float otherWork = 0.005f, otherBurn = 0.005f;  // a stored level outside 0..2
};

// How the tutorial's pointers move.
struct TutorialLookDef {
  float arrowBob = 10;  // the arrow above a highlighted station bobs this far up and down
  float arrowBobSeconds = 0.5f;
};

// What a served dish earns; its stove's upgrade bonus comes on top.
struct DishPayDef {
  int coins = 0;         // into the wallet for every dish a customer accepts
  int xp = 0;            // experience for every dish a customer accepts
  float tipShare = 0.f;  // the tip: this × the patience left × the dish's coins, rounded down
};

struct KitchenDef {
  std::string chefStart;
  float chefSpeed = 0.f;
  eng::Vec2 chefFeet;  // what of the chef touches the floor zones and wall triggers
  std::vector<NodeDef> nodes;
  std::vector<std::pair<std::string, std::string>> edges;  // one-way, as walked
  std::vector<StationDef> stations;
  std::vector<ZoneDef> scaleZones;
  std::vector<eng::Rect> layeringZones;  // the chef passes behind the middle tables here
  DecorDef decor;
  TutorialLookDef tutorial;
  StationSpeedsDef speeds;
  DishPayDef pay;
  int videoCoins = 0;  // what the store's free-coins video pays in a level
  int xpPerLevel = 0;  // the experience bar of player level L holds xpPerLevel × L points
};

struct CustomerTemplateDef {
  std::string name;
  std::string sprite;
  float DecreasingFactor = 0.001f;
  int CustomerIndex = 0;
};

struct CustomersDef {
  std::vector<CustomerTemplateDef> templates;
  eng::Vec2 entry;
  // Where a served customer's "+N" rises from and the whole order's heart pops, from the
  // customer's centre.
  eng::Vec2 coinsAt, heartAt;
  std::array<eng::Vec2, 3> places;
  float walkSeconds = 2.f;
  float arrivalSeconds = 20.f;  // between one arrival and the next look for a free place
  // Orders of levels from..to hold 1 to `most` dishes; other levels order one dish.
  struct OrderSize {
    int from = 1, to = 1, most = 1;
  };
  std::vector<OrderSize> dishesPerOrder;
  int MostDishes(int level) const;
  float hurriedPatience = 0.3f;  // the patience a hurried customer arrives with
  float angryBelow = 0.2f;       // a waiting customer under this patience turns angry
  // How patient the customers of each level are, as a factor on their own patience (2 =
  // they wait twice as long): on the level's first play, and on a replay, where the
  // counter fills at once. Level L takes entry L - 1; later levels take the last entry.
  struct LevelPatience {
    float firstPlay = 1.f, replay = 1.f;
  };
  std::vector<LevelPatience> levels;
  float Patience(int level, bool replay) const;
  // How many customers a level must serve and sends: level L serves L - minus of the first
  // step whose `to` is L or more (the last step has none), and sends that many plus
  // extraShare of it, rounded down, but at least extraAtLeast more; the first level (the
  // tutorial) sends firstLevelSends.
  struct TargetStep {
    int to = 0;  // 0: every later level
    int minus = 0;
  };
  std::vector<TargetStep> targetSteps;
  float extraShare = 0.f;
  int extraAtLeast = 0, firstLevelSends = 0;
  // The patience bar reads green from greenFrom, yellow from yellowFrom, red below.
  float greenFrom = 0.f, yellowFrom = 0.f;
};

struct Res1Content {
  std::vector<DishDef> dishes;
  KitchenDef kitchen;
  CustomersDef customers;
  std::vector<std::string> loadingTips;
  std::map<std::string, std::string> captions;
  const std::string& Caption(const std::string& key) const;
  const StationDef* Station(const std::string& name) const;
};

// Parses and checks the four documents; throws eng::ContentError.
Res1Content ParseRes1Content(const eng::Json& dishes, const eng::Json& kitchen,
                             const eng::Json& customers, const eng::Json& captions);
// content/res1/{dishes,kitchen,customers,captions}.json, read once.
const Res1Content& Res1Data();

// Captions the scene needs; captions.json must define each.
const std::vector<std::string>& RequiredCaptions();

}  // namespace r1
