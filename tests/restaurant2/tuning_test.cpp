// The kitchen's tuning numbers: the shipped file gives the numbers the levels were
// balanced with, and a file a level cannot run with is refused naming file and field.
#include "restaurant2/Tuning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/json.h"

namespace {

using eng::Json;

TEST(Res2Tuning, ShippedFileKeepsTheBalancedNumbersAndPlateSteps) {
  eng::Engine engine;
  const r2::Tuning& t = r2::TuningData();
  EXPECT_FLOAT_EQ(t.firstCustomerAfter, 2.f);
  EXPECT_FLOAT_EQ(t.customerEvery, 2.f);
  EXPECT_FLOAT_EQ(t.customerAfterDeparture, 1.3f);
  EXPECT_FLOAT_EQ(t.patience, 20.f);
  EXPECT_EQ(t.dishesPerOrder, 2);
  EXPECT_FLOAT_EQ(t.tipShare, 0.5f);
  EXPECT_EQ(t.trashTaps, 3);
  EXPECT_EQ(t.tutorialLevel, 1);
  EXPECT_EQ(t.newDishLevel, 13);
  EXPECT_EQ(t.newDish, "Tikka Naan");
  // Level 2 opens the second plate; level 8 the third, and the fourth on a later play.
  struct Case {
    int level, before, after;
  };
  for (Case c : {Case{2, 1, 2}, Case{2, 2, 2}, Case{8, 2, 3}, Case{8, 3, 4}, Case{8, 4, 4},
                 Case{8, 1, 1}, Case{3, 1, 1}})
    EXPECT_EQ(t.PlatesAfter(c.level, c.before), c.after) << c.level << " " << c.before;
}

TEST(Res2Tuning, RefusesNumbersALevelCannotRunWith) {
  eng::Engine engine;
  const Json shipped = eng::LoadContentJson("res2/tuning.json");
  struct Case {
    const char* pointer;
    Json value;
    std::string message;  // the error names the file and this field
  };
  const std::vector<Case> cases = {
      {"/customers/every", -1, "customers.every"},
      {"/customers/patience", 0, "customers.patience"},
      {"/customers/dishesPerOrder", 0, "customers.dishesPerOrder"},
      {"/customers/evry", 2, "customers.evry: unknown field"},
      {"/pay/tipShare", 1.5, "pay.tipShare"},
      {"/patienceBar/angryBelow", 0.5, "patienceBar.angryBelow"},
      {"/trash/taps", "three", "trash.taps"},
      {"/plateUnlocks/0/to", 1, "plateUnlocks[0].to"},
      {"/tutorials/newDishLevel", 0, "tutorials.newDishLevel"},
      {"/servedReaction/heartAt", Json::array({30}), "servedReaction.heartAt"},
      {"/servedReaction/coinsAt", Json::array({40, 9000}), "servedReaction.coinsAt"},
  };
  for (const Case& c : cases) {
    Json j = shipped;
    j[Json::json_pointer(c.pointer)] = c.value;
    try {
      r2::ParseTuning(j);
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const eng::ContentError& e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find("content/res2/tuning.json"), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
    }
  }
}

}  // namespace
