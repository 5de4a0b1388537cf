// The kitchen's edited data: the shipped files load, and a broken entry is refused
// with the file, the entry and the field in the message.
#include "restaurant1/Content.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using eng::Json;

// Loads the kitchen's four documents, damages one of them and checks that parsing refuses it with
// a message that points at the damage. Docs reads all four anew each time it is made, so an edit
// in one case cannot reach the next. Parse puts them through the same parser whatever was changed.
// The first test checks the shipped data as it is, which gives the broken cases a sound starting
// point.
struct Docs {
  Json dishes = eng::LoadContentJson("res1/dishes.json");
  Json kitchen = eng::LoadContentJson("res1/kitchen.json");
  Json customers = eng::LoadContentJson("res1/customers.json");
  Json captions = eng::LoadContentJson("res1/captions.json");
  r1::Res1Content Parse() const {
    return r1::ParseRes1Content(dishes, kitchen, customers, captions);
  }
};

TEST(KitchenContent, ShippedFilesLoad) {
  const r1::Res1Content& c = r1::Res1Data();
  // The parser accepts exactly this many dishes; the case below that erases one expects to be
  // refused.
  ASSERT_EQ(c.dishes.size(), 12u);
  EXPECT_EQ(c.dishes[0].name, "Fish");
  EXPECT_GE(c.customers.templates.size(), 2u);
  // The captions to look for come from the code's own list, so a newly required one is checked
  // here without a change to the test.
  for (const std::string& key : r1::RequiredCaptions()) EXPECT_FALSE(c.Caption(key).empty()) << key;
}

TEST(KitchenContent, BrokenEntriesNameFileEntryAndField) {
  // Finds a station by name, so that the cases don't depend on the order in the file. An unknown
  // name gives index 0, and the case would then damage the first station instead.
  auto stationIndex = [](const Json& k, const std::string& name) {
    for (size_t i = 0; i < k["stations"].size(); ++i)
      if (k["stations"][i]["name"] == name) return i;
    return size_t{0};
  };
  struct Case {
    std::function<void(Docs&)> breakIt;
    // Only a part of the full message. Station cases start at "]." because the index before it
    // depends on the file. A message may also name a neighbour of the edited field: setting
    // chefFeet.h to 0 is reported under chefFeet.w, as one message covers both sizes.
    std::string message;
  } cases[] = {
      {[](Docs& d) { d.dishes["dishes"][2]["stove"] = "cooker"; },
       "content/res1/dishes.json: dishes[2].stove: \"Paratharaw\" is cooked on the pan"},
      {[](Docs& d) { d.dishes["dishes"][0]["prep"] = "cut"; },
       "content/res1/dishes.json: dishes[0].prep"},
      {[](Docs& d) { d.dishes["dishes"][11]["name"] = "Daal"; },
       "content/res1/dishes.json: dishes[11].name: \"Daalraw\" is not recognised"},
      {[](Docs& d) { d.dishes["dishes"].erase(5); },
       "content/res1/dishes.json: dishes: must list 12"},
      {[&](Docs& d) { d.kitchen["stations"][stationIndex(d.kitchen, "Pan1")]["node"] = "Nowhere"; },
       "].node: names no waypoint: \"Nowhere\""},
      {[&](Docs& d) { d.kitchen["stations"][stationIndex(d.kitchen, "Cooker1")]["type"] = "Oven"; },
       "].type: unknown station type \"Oven\""},
      {[](Docs& d) {
         // Cut the box row off the floor: its stations can no longer be reached.
         Json kept = Json::array();
         // Drops the corridors that lead to the three bottom waypoints and keeps the rest, so the
         // boxes still exist but no path leads to them.
         for (auto& e : d.kitchen["corridors"])
           if (e["to"] != "W_LeftBottom" && e["to"] != "W_MidBottom" && e["to"] != "W_RightBottom")
             kept.push_back(e);
         d.kitchen["corridors"] = kept;
       },
       "cannot be reached from the start"},
      {[](Docs& d) {
         // A one-way entrance with no way back strands the chef.
         Json kept = Json::array();
         // Corridors into the bin move to the one-way list and those out of it are dropped. The
         // chef can then still reach the bin, so the check for the way back is the one that must
         // fail.
         for (auto& e : d.kitchen["corridors"]) {
           if (e["to"] == "W_Dustbin") {
             d.kitchen["oneWay"].push_back(e);
             // Without this the corridor would also be kept as a two-way one, and the chef could
             // return by it.
             continue;
           }
           if (e["from"] == "W_Dustbin") continue;
           kept.push_back(e);
         }
         // Replaced only after the loop, which is still walking the old list.
         d.kitchen["corridors"] = kept;
       },
       "has no way back to the start"},
      {[](Docs& d) { d.customers["templates"][1]["DecreasingFactor"] = 0; },
       "content/res1/customers.json: templates[1].DecreasingFactor: must be > 0 and < 0.1"},
      {[](Docs& d) { d.captions["texts"].erase("resume"); },
       "content/res1/captions.json: texts.resume: is missing"},
      {[](Docs& d) { d.dishes["dishes"][4]["box"] = ""; },
       "content/res1/dishes.json: dishes[4].box: the box needs a label"},
      {[](Docs& d) { d.kitchen["chefFeet"]["h"] = 0; },
       "content/res1/kitchen.json: chefFeet.w: the chef's feet need a size > 0"},
      {[](Docs& d) { d.kitchen["stationSpeeds"]["burn"][1] = 0; },
       "content/res1/kitchen.json: stationSpeeds.burn[1]: must be > 0 and at most 1"},
      {[](Docs& d) { d.kitchen["stationSpeeds"]["work"].erase(2); },
       "content/res1/kitchen.json: stationSpeeds.work: must list the 3 upgrade levels"},
      {[](Docs& d) { d.customers["dishesPerOrder"][2]["most"] = 4; },
       "content/res1/customers.json: dishesPerOrder[2].most: must be 1 to 3"},
      {[](Docs& d) { d.customers["dishesPerOrder"][1]["from"] = 3; },
       "content/res1/customers.json: dishesPerOrder[1].from: overlaps an earlier entry"},
      {[](Docs& d) { d.customers["arrivalSeconds"] = 0; },
       "content/res1/customers.json: arrivalSeconds: must be 1 to 600"},
      {[](Docs& d) { d.kitchen["tutorial"]["arrowBobSeconds"] = 0; },
       "content/res1/kitchen.json: tutorial.arrowBobSeconds: must be > 0"},
      {[](Docs& d) { d.customers["levelCustomers"]["steps"][3]["minus"] = 17; },
       "content/res1/customers.json: levelCustomers.steps[3].minus: must be 0 or more and leave "
       "level 17 at least one customer to serve"},
      {[](Docs& d) { d.customers["levelCustomers"]["steps"][2]["to"] = 7; },
       "content/res1/customers.json: levelCustomers.steps[2].to: must be 9 or more"},
      {[](Docs& d) { d.customers["levelCustomers"]["steps"][8]["to"] = 60; },
       "content/res1/customers.json: levelCustomers.steps[8].to: the last step has no end"},
      {[](Docs& d) { d.customers["patienceBar"]["yellowFrom"] = 0.7; },
       "content/res1/customers.json: patienceBar.yellowFrom: must be 0 to greenFrom"},
      {[](Docs& d) { d.kitchen["xpPerLevel"] = 0; },
       "content/res1/kitchen.json: xpPerLevel: must be 1 to 10000"},
      {[](Docs& d) { d.kitchen["videoCoins"] = 0; },
       "content/res1/kitchen.json: videoCoins: must be 1 to 10000"},
      {[](Docs& d) { d.customers["cheer"].erase("heartAt"); },
       "content/res1/customers.json: cheer.heartAt: is missing"},
      {[](Docs& d) { d.kitchen["dishPay"]["coins"] = -5; },
       "content/res1/kitchen.json: dishPay.coins: must be 0 to 10000"},
      {[](Docs& d) { d.kitchen["dishPay"].erase("xp"); },
       "content/res1/kitchen.json: dishPay.xp: is missing"},
      {[](Docs& d) { d.captions["texts"].erase("tutorialPanDone"); },
       "content/res1/captions.json: texts.tutorialPanDone: is missing"},
  };
  for (const Case& c : cases) {
    Docs d;
    // The edit stays outside the try block, so an error in the edit itself cannot pass as the
    // expected refusal.
    c.breakIt(d);
    try {
      d.Parse();
      // Records the failure without ending the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const eng::ContentError& e) {
      // A refusal alone is not enough: a message about some other entry or field fails the case
      // and prints the full text.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
