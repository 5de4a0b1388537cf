/*
 * Turns the five JSON documents of restaurant 2 into one checked Res2Content, so that a mistake in
 * the content is reported with its file and field at load and not in the middle of a level.
 * ParseContent reads the kitchen and recipes first, because the objectives are checked against
 * both, and the levels last. Content loads everything once and shares the result; LevelCount reads
 * from it, while ObjectiveAt works on whatever tier list it is given. The code after each Fail
 * call relies on that call not returning.
 */
#include "restaurant2/Data.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace r2 {

namespace {

using eng::Json;
using eng::JsonReader;
using Type = Objective::objectType;

// The position in this list is cast straight to the enum, so the order must follow the values of
// Objective::objectType.
const char* const kTypeNames[] = {"TimeBase", "CustomerBase", "HappyCustomer", "Bin", "Coins"};

// Accepts a type by name or by number: "Bin" is found at index 3 and gives the same result as a
// plain 3. The field has no default, so leaving it out is an error.
Type ReadType(const JsonReader& r, const std::string& field) {
  if (!r.Has(field)) r.Fail(field, "missing");
  const Json& v = r.json().at(field);
  if (v.is_string()) {
    for (int i = 0; i < 5; ++i)
      if (v.get<std::string>() == kTypeNames[i]) return static_cast<Type>(i);
    r.Fail(field, "unknown objective type \"" + v.get<std::string>() + "\"");
  }
  int n = r.Int(field);
  if (n < 0 || n > 4) r.Fail(field, "objective type must be 0 to 4");
  return static_cast<Type>(n);
}

// Needs c.kitchen and c.recipes filled beforehand, since card counts, slot counts and recipe ids
// are checked against them. Numbers left out of the document get a default first, and the rules
// below then reject a default that the chosen types cannot work with.
Objective ReadObjective(const JsonReader& r, const Res2Content& c) {
  Objective o;
  o.levelTime = r.Int("levelTime", 0);
  o.TotalTime = r.Int("TotalTime", 0);
  o.TotalCustomerInThisLevel = r.Int("TotalCustomerInThisLevel", 0);
  o.CoinsToEarn = r.Int("CoinsToEarn", 0);
  o.CustomersToServeHappy = r.Int("CustomersToServeHappy", 0);
  o.CustomersToServe = r.Int("CustomersToServe", 0);
  o.ItemsNotToTrash = r.Int("ItemsNotToTrash", 0);
  o.MexPeralelCustomer = r.Int("MexPeralelCustomer", 1);
  o.CustomerTime = r.Float("CustomerTime", 20.f);
  // Written as a negated range so that a NaN, for which every comparison is false, is rejected as
  // well.
  if (!(o.CustomerTime >= 3.f && o.CustomerTime <= 300.f))
    r.Fail("CustomerTime", "a customer waits 3 to 300 seconds");
  o.FirstObjectType = ReadType(r, "FirstObjectType");
  o.ObjectTypeTwo = ReadType(r, "ObjectTypeTwo");

  // Combinations the session can decide.
  if (o.FirstObjectType != Type::TimeBase && o.FirstObjectType != Type::CustomerBase &&
      o.FirstObjectType != Type::Bin)
    r.Fail("FirstObjectType", "must be TimeBase, CustomerBase or Bin");
  if (o.ObjectTypeTwo != Type::CustomerBase && o.ObjectTypeTwo != Type::HappyCustomer &&
      o.ObjectTypeTwo != Type::Coins)
    r.Fail("ObjectTypeTwo", "must be CustomerBase, HappyCustomer or Coins");
  // Only the figures the chosen types depend on are required: a CustomerBase level may leave
  // TotalTime at 0, while a TimeBase or Bin level may not.
  if ((o.FirstObjectType == Type::TimeBase || o.FirstObjectType == Type::Bin) && o.TotalTime <= 0)
    r.Fail("TotalTime", "a TimeBase or Bin level needs a TotalTime above 0");
  if (o.FirstObjectType == Type::CustomerBase && o.TotalCustomerInThisLevel < 1)
    r.Fail("TotalCustomerInThisLevel", "a CustomerBase level needs at least 1 customer");
  if (o.FirstObjectType == Type::Bin && o.ItemsNotToTrash < 1)
    r.Fail("ItemsNotToTrash", "a Bin level needs a limit of at least 1");
  if (o.ObjectTypeTwo == Type::CustomerBase && o.CustomersToServe < 1)
    r.Fail("CustomersToServe", "must be at least 1");
  if (o.ObjectTypeTwo == Type::HappyCustomer && o.CustomersToServeHappy < 1)
    r.Fail("CustomersToServeHappy", "must be at least 1");
  if (o.ObjectTypeTwo == Type::Coins && o.CoinsToEarn < 1)
    r.Fail("CoinsToEarn", "must be at least 1");
  // More customers at one time than there are cards could never be seated.
  if (o.MexPeralelCustomer < 1 || o.MexPeralelCustomer > c.kitchen.cards)
    r.Fail("MexPeralelCustomer",
           "must be between 1 and the " + std::to_string(c.kitchen.cards) + " cards");

  size_t n = r.ArraySize("LevelOrders");
  if (n == 0) r.Fail("LevelOrders", "must not be empty");
  for (size_t k = 0; k < n; ++k) {
    JsonReader e = r.Element("LevelOrders", k);
    // An order may be an object holding an OrderId list or simply the list itself, so {"OrderId":
    // [1, 2]} and [1, 2] read the same.
    const Json& ids =
        e.json().is_object() && e.json().contains("OrderId") ? e.json().at("OrderId") : e.json();
    std::string field = "LevelOrders[" + std::to_string(k) + "]";
    if (!ids.is_array() || ids.empty()) r.Fail(field, "an order must list at least one recipe id");
    // With 3 slots a card can show at most 3 dishes, so an order of 4 is refused here and not
    // shortened when the customer arrives.
    if (static_cast<int>(ids.size()) > c.kitchen.cardSlots)
      r.Fail(field, "an order of " + std::to_string(ids.size()) + " dishes exceeds the " +
                        std::to_string(c.kitchen.cardSlots) + " slots of a card");
    LevelOrder lo;
    for (const Json& id : ids) {
      int v = 0;
      // The type is tested before the conversion: 2.5 fails the first test, and a whole number too
      // large for an int fails the second.
      if (!id.is_number_integer() || !eng::JsonToInt(id, v))
        r.Fail(field, "recipe ids must be integers in the int range");
      // Ids count from 1: with 6 recipes, 1 and 6 pass while 0 and 7 fail.
      if (v < 1 || v > static_cast<int>(c.recipes.size()))
        r.Fail(field, "recipe id " + std::to_string(v) + " is outside the " +
                          std::to_string(c.recipes.size()) + " recipes");
      lo.OrderId.push_back(v);
    }
    o.LevelOrders.push_back(std::move(lo));
  }
  return o;
}

// Reads the sizes and stations, using defaults for what is left out. Upgrade names are only stored
// here, because the upgrade table has not been read yet; ParseContent checks them later.
void ReadKitchen(const JsonReader& r, Res2Content& c) {
  Kitchen& k = c.kitchen;
  k.cards = r.Int("cards", 4);
  k.cardSlots = r.Int("cardSlots", 3);
  k.plates = r.Int("plates", 4);
  k.glasses = r.Int("glasses", 3);
  k.lassiUpgradeName = r.String("lassiUpgradeName", "Lassi Matkka");
  if (k.cards < 1 || k.cards > 6) r.Fail("cards", "must be 1 to 6");
  if (k.cardSlots < 1 || k.cardSlots > 4) r.Fail("cardSlots", "must be 1 to 4");
  if (k.plates < 1 || k.plates > 4) r.Fail("plates", "must be 1 to 4");
  if (k.glasses < 1 || k.glasses > 4) r.Fail("glasses", "must be 1 to 4");
  for (size_t i = 0; i < r.ArraySize("equipment"); ++i) {
    JsonReader e = r.Element("equipment", i);
    KitchenEquipment q;
    q.name = e.String("name");
    q.recipe = e.String("recipe");
    q.upgradeName = e.String("upgradeName");
    q.boxUpgradeName = e.String("boxUpgradeName");
    q.count = e.Int("count", 1);
    q.autoPlace = e.Bool("autoPlace", false);
    q.outputs = e.Int("outputs", 0);
    q.burnTime = e.Float("burnTime", 10);
    if (q.name.empty()) e.Fail("name", "must not be empty");
    if (q.recipe.empty()) e.Fail("recipe", "must not be empty");
    if (q.count < 1 || q.count > 4) e.Fail("count", "must be 1 to 4");
    // The outputs count is checked only for stations with autoPlace. Its default of 0 means such a
    // station must state it.
    if (q.autoPlace && (q.outputs < 1 || q.outputs > 4)) e.Fail("outputs", "must be 1 to 4");
    if (q.burnTime <= 0) e.Fail("burnTime", "must be above 0");
    k.equipment.push_back(q);
  }
  for (size_t i = 0; i < r.ArraySize("plateBoxes"); ++i) {
    JsonReader e = r.Element("plateBoxes", i);
    KitchenPlateBox b{e.String("ingredient"), e.String("upgradeName")};
    if (b.ingredient.empty()) e.Fail("ingredient", "must not be empty");
    k.plateBoxes.push_back(b);
  }
}

}  // namespace

Res2Content ParseContent(const Json& levels, const Json& recipes, const Json& combinations,
                         const Json& upgradesJson, const Json& kitchen, const std::string& dir) {
  Res2Content c;

  // Kept for the whole function, because the check of upgrade names further down needs it to point
  // at the right kitchen entry.
  JsonReader kr(kitchen, dir + "kitchen.json");
  ReadKitchen(kr, c);

  JsonReader rr(recipes, dir + "recipes.json");
  std::set<std::string> names;
  for (size_t i = 0; i < rr.ArraySize("recipes"); ++i) {
    JsonReader e = rr.Element("recipes", i);
    Recipe rec{e.String("recipeName"), e.String("UIObject", "")};
    if (rec.recipeName.empty()) e.Fail("recipeName", "must not be empty");
    // The insert reports false for a name already in the set, which is how a second dish of the
    // same name is caught. Names must be unique because combinations refer to dishes by name.
    if (!names.insert(rec.recipeName).second) e.Fail("recipeName", "duplicate dish name");
    c.recipes.push_back(rec);
  }
  if (c.recipes.empty()) rr.Fail("recipes", "must not be empty");

  JsonReader cr(combinations, dir + "combinations.json");
  for (size_t i = 0; i < cr.ArraySize("RecipeCombinationsList"); ++i) {
    JsonReader e = cr.Element("RecipeCombinationsList", i);
    RecipeCombination rc{e.String("Ingredient1", ""), e.String("Ingredient2", ""),
                         e.String("OutPutRecipe")};
    if (rc.OutPutRecipe.empty()) e.Fail("OutPutRecipe", "must not be empty");
    // One of the two ingredients may be empty, which allows a dish made from a single ingredient;
    // both empty is an error.
    if (rc.Ingredient1.empty() && rc.Ingredient2.empty())
      e.Fail("Ingredient2", "at least one ingredient must be named");
    c.combinations.push_back(rc);
  }
  // Every dish is a combination result; a dish nobody can make would stall a level.
  for (size_t i = 0; i < c.recipes.size(); ++i) {
    // Names are compared exactly, so a difference in case or spacing counts as no combination.
    bool made = std::any_of(c.combinations.begin(), c.combinations.end(), [&](const auto& rc) {
      return rc.OutPutRecipe == c.recipes[i].recipeName;
    });
    // Lassi is the one dish accepted without a combination.
    bool lassi = c.recipes[i].recipeName == "Lassi";
    if (!made && !lassi)
      rr.Element("recipes", i).Fail("recipeName", "no combination makes this dish");
  }

  JsonReader ur(upgradesJson, dir + "upgrades.json");
  std::set<std::string> items;
  for (size_t i = 0; i < ur.ArraySize("upgradesData"); ++i) {
    JsonReader e = ur.Element("upgradesData", i);
    Data d;
    d.Name = e.String("Name");
    d.AvailableAt = e.Int("AvailableAt", 1);
    if (d.Name.empty()) e.Fail("Name", "must not be empty");
    if (!items.insert(d.Name).second) e.Fail("Name", "duplicate item name");
    size_t tiers = e.ArraySize("Upgrads");
    if (tiers == 0) e.Fail("Upgrads", "an item needs at least its base tier");
    for (size_t t = 0; t < tiers; ++t) {
      JsonReader u = e.Element("Upgrads", t);
      upgrades up;
      up.TimeChange = u.Float("TimeChange", 0);
      up.PlacesChange = u.Int("PlacesChange", 0);
      up.EarningChange = u.Int("EarningChange", 0);
      up.PriceForUpgrade = u.Int("PriceForUpgrade", 0);
      up.upgradeSprite = u.String("upgradeSprite", "");
      if (up.TimeChange < 0) u.Fail("TimeChange", "must not be negative");
      if (up.PlacesChange < 0) u.Fail("PlacesChange", "must not be negative");
      if (up.EarningChange < 0) u.Fail("EarningChange", "must not be negative");
      // Tier 0 is the base an item starts with and may cost 0; from tier 1 on, each tier needs a
      // price of at least 1.
      if (t > 0 && up.PriceForUpgrade < 1) u.Fail("PriceForUpgrade", "must be at least 1");
      d.Upgrads.push_back(up);
    }
    c.upgradeData.upgradesData.push_back(std::move(d));
  }

  // Every upgrade name the kitchen uses must be in the table.
  auto check = [&](const JsonReader& r, const std::string& field, const std::string& name) {
    // An empty name means that no upgrade is linked, which is allowed.
    if (name.empty()) return;
    if (!items.count(name))
      r.Fail(field, "\"" + name + "\" is not an item of " + dir + "upgrades.json");
  };
  // ReadKitchen stores one entry per JSON element in the same order, so index i finds the element
  // an error should name.
  for (size_t i = 0; i < c.kitchen.equipment.size(); ++i) {
    JsonReader e = kr.Element("equipment", i);
    check(e, "upgradeName", c.kitchen.equipment[i].upgradeName);
    check(e, "boxUpgradeName", c.kitchen.equipment[i].boxUpgradeName);
  }
  for (size_t i = 0; i < c.kitchen.plateBoxes.size(); ++i)
    check(kr.Element("plateBoxes", i), "upgradeName", c.kitchen.plateBoxes[i].upgradeName);
  check(kr, "lassiUpgradeName", c.kitchen.lassiUpgradeName);

  JsonReader lr(levels, dir + "levels.json");
  size_t tiers = lr.ArraySize("objectiveData");
  if (tiers != kStarTiers) lr.Fail("objectiveData", "needs exactly 3 star tiers");
  size_t levelCount = 0;
  for (size_t t = 0; t < tiers; ++t) {
    JsonReader tr = lr.Element("objectiveData", t);
    size_t n = tr.ArraySize("Objectives");
    if (n == 0) tr.Fail("Objectives", "must not be empty");
    // The first tier sets the number of levels and the others must match it: 30, 30 and 29 fails
    // at the third. LevelCount relies on this when it looks only at the first tier.
    if (t == 0) levelCount = n;
    if (n != levelCount) tr.Fail("Objectives", "every star tier needs the same number of levels");
    ObjectiveDataContainer box;
    for (size_t l = 0; l < n; ++l)
      box.Objectives.push_back(ReadObjective(tr.Element("Objectives", l), c));
    c.objectiveData.push_back(std::move(box));
  }
  return c;
}

// Loads on the first call, and callers on other threads wait until that load is finished. If
// loading throws, the flag stays unset and the next call tries again. The returned reference is
// valid until the program ends.
const Res2Content& Content() {
  static Res2Content content;
  static std::once_flag once;
  std::call_once(once, [] {
    content = ParseContent(
        eng::LoadContentJson("res2/levels.json"), eng::LoadContentJson("res2/recipes.json"),
        eng::LoadContentJson("res2/combinations.json"), eng::LoadContentJson("res2/upgrades.json"),
        eng::LoadContentJson("res2/kitchen.json"));
  });
  return content;
}

int LevelCount() {
  const auto& d = Content().objectiveData;
  return d.empty() ? 0 : static_cast<int>(d[0].Objectives.size());
}

// Levels count from 1 and tiers from 0, and both are clamped to the range present: with 30 levels,
// level 0 gives the first objective and level 45 the thirtieth. The result points into data, so it
// must not be kept longer than that list.
const Objective& ObjectiveAt(const std::vector<ObjectiveDataContainer>& data, int level, int tier) {
  // Static, so that the reference returned for an empty list stays valid after the call; it
  // carries the default values of Objective.
  static const Objective kNone;
  if (data.empty()) return kNone;
  int t = std::clamp(tier, 0, static_cast<int>(data.size()) - 1);
  const auto& objs = data[t].Objectives;
  if (objs.empty()) return kNone;
  int l = std::clamp(level, 1, static_cast<int>(objs.size()));
  return objs[l - 1];
}

}  // namespace r2
