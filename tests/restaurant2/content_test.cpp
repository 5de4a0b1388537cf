// The edited data of the tap kitchen: the shipped files load, and what a session cannot
// run is refused with the file, the entry and the field named.
#include <functional>

#include "res2_fixture.h"

namespace {

using eng::Json;

// Loads the five content files of the kitchen and runs them through r2::ParseContent, once as
// shipped and once per deliberate mistake. A Docs holds its own parsed copies, so a test can edit
// one in memory and then call Parse, which hands over the five together because entries refer to
// each other across files. A refusal must arrive as eng::ContentError, and its text must name the
// place of the mistake.
struct Docs {
  Json levels = eng::LoadContentJson("res2/levels.json");
  Json recipes = eng::LoadContentJson("res2/recipes.json");
  Json combos = eng::LoadContentJson("res2/combinations.json");
  Json upgrades = eng::LoadContentJson("res2/upgrades.json");
  Json kitchen = eng::LoadContentJson("res2/kitchen.json");
  r2::Res2Content Parse() const {
    return r2::ParseContent(levels, recipes, combos, upgrades, kitchen);
  }
};

TEST(Res2Content, ShippedDataHasThreeTiersOfFifteenLevels) {
  const auto& c = r2::Content();
  ASSERT_EQ(c.objectiveData.size(), 3u);
  for (const auto& tier : c.objectiveData) EXPECT_EQ(tier.Objectives.size(), 15u);
  // The count is per tier, so three tiers of fifteen still give 15 and not 45.
  EXPECT_EQ(r2::LevelCount(), 15);
  // Times fall and earnings rise tier by tier; the lassi pot is an item.
  bool lassi = false;
  for (const auto& d : c.upgradeData.upgradesData) {
    lassi = lassi || d.Name == "Lassi Matkka";
    // Starting at 1 compares each tier with the one before it. Equal neighbours pass, and an item
    // with a single tier has nothing to compare.
    for (size_t t = 1; t < d.Upgrads.size(); ++t) {
      EXPECT_LE(d.Upgrads[t].TimeChange, d.Upgrads[t - 1].TimeChange) << d.Name;
      EXPECT_GE(d.Upgrads[t].EarningChange, d.Upgrads[t - 1].EarningChange) << d.Name;
    }
  }
  EXPECT_TRUE(lassi);
}

TEST(Res2Content, RefusesWhatASessionCannotRun) {
  struct Case {
    const char* what;
    std::function<void(Docs&)> change;
    std::vector<std::string> message;  // parts the error must contain
  };
  // Returns a reference, so an assignment in a case changes the document itself. The indices count
  // from zero: lv(d, 0, 4) is the fifth level of the first tier.
  auto lv = [](Docs& d, int tier, int level) -> Json& {
    return d.levels["objectiveData"][tier]["Objectives"][level];
  };
  const Case cases[] = {
      {"coins as first objective",
       [&](Docs& d) { lv(d, 0, 2)["FirstObjectType"] = "Coins"; },
       {"levels.json", "objectiveData[0]", "Objectives[2]", "FirstObjectType"}},
      {"time as second objective",
       [&](Docs& d) { lv(d, 1, 0)["ObjectTypeTwo"] = 0; },
       {"objectiveData[1]", "ObjectTypeTwo"}},
      {"bin level without time",
       [&](Docs& d) {
         lv(d, 2, 2)["TotalTime"] = 0;
         lv(d, 2, 2)["FirstObjectType"] = "Bin";
       },
       {"objectiveData[2]", "Objectives[2]", "TotalTime"}},
      {"time level without time",
       [&](Docs& d) { lv(d, 1, 1).erase("TotalTime"); },
       {"Objectives[1]", "TotalTime"}},
      {"no parallel customer",
       [&](Docs& d) { lv(d, 0, 0)["MexPeralelCustomer"] = 0; },
       {"Objectives[0]", "MexPeralelCustomer"}},
      {"more parallel customers than cards",
       [&](Docs& d) { lv(d, 0, 0)["MexPeralelCustomer"] = 5; },
       {"MexPeralelCustomer"}},
      {"no orders",
       [&](Docs& d) { lv(d, 0, 4)["LevelOrders"] = Json::array(); },
       {"Objectives[4]", "LevelOrders"}},
      {"unknown recipe",
       [&](Docs& d) {
         // One known id stands before the unknown 7, so the message has to pick out the right dish
         // as well as the right order.
         lv(d, 0, 4)["LevelOrders"][1] = {1, 7};
       },
       {"Objectives[4]", "LevelOrders[1]", "recipe id 7"}},
      {"recipe id beyond the int range (would wrap to 1)",
       [&](Docs& d) { lv(d, 0, 4)["LevelOrders"][1] = {4294967297LL}; },
       {"Objectives[4]", "LevelOrders[1]", "int range"}},
      {"order longer than a card",
       [&](Docs& d) {
         lv(d, 0, 4)["LevelOrders"][0] = {1, 1, 2, 2};
       },
       {"LevelOrders[0]", "slots"}},
      {"tiers of different lengths",
       [&](Docs& d) { d.levels["objectiveData"][2]["Objectives"].erase(0); },
       {"objectiveData[2]", "Objectives"}},
      {"kitchen item missing from the table",
       [&](Docs& d) { d.kitchen["equipment"][1]["upgradeName"] = "Gold Karahi"; },
       {"kitchen.json", "equipment[1]", "upgradeName", "Gold Karahi"}},
      {"lassi pot missing from the table",
       [&](Docs& d) { d.kitchen["lassiUpgradeName"] = "Matka"; },
       {"kitchen.json", "lassiUpgradeName"}},
      {"dish nobody can make",
       [&](Docs& d) {
         // The new entry gets index 6 because the shipped list has six recipes; adding a recipe
         // there means changing the index expected here.
         d.recipes["recipes"].push_back({{"recipeName", "Samosa"}});
       },
       {"recipes.json", "recipes[6]", "recipeName"}},
      {"item without tiers",
       [&](Docs& d) { d.upgrades["upgradesData"][0]["Upgrads"] = Json::array(); },
       {"upgrades.json", "upgradesData[0]", "Upgrads"}},
  };
  for (const Case& c : cases) {
    // Fresh documents for each case keep one case's edit from causing the next refusal.
    Docs d;
    c.change(d);
    try {
      d.Parse();
      // Reached when Parse returns normally. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const eng::ContentError& e) {
      std::string msg = e.what();
      // The parts are searched separately, so their order in the message is free.
      for (const auto& part : c.message)
        EXPECT_NE(msg.find(part), std::string::npos) << c.what << ": " << msg;
    }
  }
  // Without this check, a mistake in the shipped files could make the refusals above pass for the
  // wrong reason.
  EXPECT_NO_THROW(Docs().Parse());
}

}  // namespace
