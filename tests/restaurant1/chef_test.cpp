// What the chef does on arrival at each kind of station, by what it holds.
#include <algorithm>

#include "kitchen_fixture.h"

namespace r1test {
namespace {

// Tests what the chef holds and what a station holds after the chef arrives there. SetUp stores
// the introduced dishes and unlocked levels before it loads level 13, so the kitchen starts with
// them in place. Arrive then sets both hands and the target station and calls the arrival handler
// directly, which spares most tests the walk. The walking test uses real taps instead, and tests
// with timed effects move the engine's clock forward before they look again.
class Hands : public Kitchen {
 protected:
  void SetUp() override {
    Kitchen::SetUp();
    IntroduceAllDishes();
    Pref("unlockedLevels", 20);
    Load(13);
  }
  // Arrives at `station` with the given hands, as a finished walk would.
  void Arrive(const std::string& station, const std::string& right, const std::string& left) {
    r1::Follower& f = Chef();
    f.HoldingInRightHand = right;
    f.HoldingInLeftHand = left;
    f.BtnClik = At("Kitchen/Stations/" + station).handle();
    f.ChracterReached();
  }
};

// Each row gives the station, the right and left hand before, both hands after, and what lies on
// the station. On Pan1, Paratharaw leaves the right hand and Fishraw stays in the left; on
// Cooker1, neither Paratharaw nor Fishraw fits, so nothing moves.
TEST_F(Hands, PuttingDownPicksTheHandTheStationTakes) {
  struct Case {
    const char *station, *right, *left;
    const char *rightAfter, *leftAfter, *onStation;
  } cases[] = {
      // The karahi and the cooker try the left hand when the right item does not fit.
      {"Karahi1", "Paratharaw", "Fishraw", "Paratharaw", "", "Fishraw"},
      {"Pan1", "Paratharaw", "Fishraw", "", "Fishraw", "Paratharaw"},
      {"Cooker1", "Fishraw", "Shamiraw", "Fishraw", "", "Shamiraw"},
      {"Cooker1", "Paratharaw", "Fishraw", "Paratharaw", "Fishraw", ""},
      {"Karahi1", "Shamirawcooked", "", "Shamirawcooked", "", ""},
      // Tables take the left hand first; a burned dish never goes on a table.
      {"CuttingTable1", "Gajar", "Samoosa", "Gajar", "", "Samoosa"},
      {"CuttingTable1", "Gajar", "burn", "", "burn", "Gajar"},
      {"CuttingTable1", "Fish", "Fishraw", "Fish", "Fishraw", ""},
      {"MarinateTable1", "Fish", "Gajar", "", "Gajar", "Fish"},
      {"Plate1", "Fishrawcooked", "", "", "", "Fishrawcooked"},
      {"Plate1", "Gajar", "Fish", "Gajar", "", "Fish"},
  };
  for (const Case& c : cases) {
    // Rows reuse stations, so each starts with an empty one and no pending timer from the row
    // before.
    Station(c.station).pickableName = "";
    Station(c.station).CancelInvoke();
    Arrive(c.station, c.right, c.left);
    EXPECT_EQ(Chef().HoldingInRightHand, c.rightAfter)
        << c.station << " " << c.right << "/" << c.left;
    EXPECT_EQ(Chef().HoldingInLeftHand, c.leftAfter)
        << c.station << " " << c.right << "/" << c.left;
    EXPECT_EQ(Station(c.station).pickableName, c.onStation) << c.station;
    Station(c.station).CancelInvoke();
  }
}

TEST_F(Hands, PickingFillsTheRightHandFirstAndOnlyItShowsAHint) {
  Arrive("Gajar", "", "");
  EXPECT_EQ(Chef().HoldingInRightHand, "Gajar");
  EXPECT_TRUE(Shown("Kitchen/Chef/Bubble/Icons/Hint0"));
  // The hint is gone by 1.6 seconds, so the next pick starts with a hidden bubble and would reveal
  // one shown for the left hand.
  engine.Advance(1.6f);
  EXPECT_FALSE(Shown("Kitchen/Chef/Bubble"));
  Arrive("Fish", "Gajar", "");
  EXPECT_EQ(Chef().HoldingInLeftHand, "Fish");
  EXPECT_FALSE(Shown("Kitchen/Chef/Bubble"));
  EXPECT_EQ(Station("Fish").pickableName, "Fish");  // boxes never run out
  Arrive("Samoosa", "Gajar", "Fish");               // both hands full: nothing happens
  EXPECT_EQ(Chef().HoldingInRightHand, "Gajar");
  EXPECT_EQ(Chef().HoldingInLeftHand, "Fish");
}

// The name as a whole decides, not its ending: Chickenraw gives 2 but Biryaniraw gives 4. An
// unknown name gives -1, meaning no icon.
TEST_F(Hands, HintIconsByPickedItem) {
  struct Case {
    const char* item;
    int icon;
  } cases[] = {
      {"Gajar", 0},         {"Fish", 1},          {"Chicken", 1},    {"Chickenraw", 2},
      {"Samoosaraw", 2},    {"Paratharaw", 3},    {"Biryaniraw", 4}, {"PaneerButterraw", 4},
      {"GajarHalwaraw", 4}, {"Fishrawcooked", 5}, {"burn", 6},       {"Mysteryraw", -1}};
  for (const Case& c : cases) EXPECT_EQ(r1::HintIconFor(c.item), c.icon) << c.item;
}

// The table is set up as already finished, with the item name and its Final picture, so no
// preparation has to run first.
TEST_F(Hands, TakingAFinishedItemEmptiesTheTable) {
  r1::ItemManager& table = Station("MarinateTable1");
  table.pickableName = "Chickenraw";
  At("Kitchen/Stations/MarinateTable1/Final").SetActive(true);
  Arrive("MarinateTable1", "", "");
  EXPECT_EQ(Chef().HoldingInRightHand, "Chickenraw");
  EXPECT_EQ(table.pickableName, "");
  engine.Frame(1.f / 60);
  for (auto& child : At("Kitchen/Stations/MarinateTable1").children()) {
    // Only the table's own labels may stay active; any other visible child would be a leftover of
    // the item taken.
    const bool namePlate = child->name == "Badge" || child->name == "NameStrip";
    EXPECT_EQ(child->activeSelf(), namePlate) << child->name;  // what lay there is gone
  }
  // The emptied table takes an item again, and from the left hand, although the right one is full
  // too.
  Arrive("MarinateTable1", "Chickenraw", "Fish");
  EXPECT_EQ(table.pickableName, "Fish");
  table.CancelInvoke();
}

TEST_F(Hands, TheBinEmptiesBothHandsAndOpensForASecond) {
  Arrive("Dustbin", "burn", "Gajar");
  EXPECT_EQ(Chef().HoldingInRightHand, "");
  EXPECT_EQ(Chef().HoldingInLeftHand, "");
  auto* bin = At("Kitchen/Stations/Dustbin").GetComponent<eng::Image>();
  EXPECT_EQ(bin->sprite, "r1/bin_open");
  // Just past the second for which the bin stays open.
  engine.Advance(1.1f);
  EXPECT_EQ(bin->sprite, "r1/bin_closed");
}

TEST_F(Hands, TapsWhileWalkingOrOffTheFloorAreIgnored) {
  engine.Advance(0.5f);
  r1::Follower& f = Chef();
  ASSERT_FALSE(f.IsWalking);
  // This node is not part of the kitchen's floor, so no walk may start towards it; the null node
  // below must be ignored as well.
  eng::GameObject& stray = eng::CreateObject("Stray");
  f.MyPath(&stray.AddComponent<r1::Node>());
  EXPECT_FALSE(f.IsWalking);
  f.MyPath(nullptr);
  EXPECT_FALSE(f.IsWalking);
  Tap("Kitchen/Stations/Counter");
  ASSERT_TRUE(f.IsWalking);
  // An end-of-action animation hook does not stop a walk in progress.
  f.DoneCutting();
  f.DoneMerenating();
  EXPECT_TRUE(f.IsWalking);
  // Taken after the walk has begun, to prove later that the chef really moved.
  eng::Vec2 before = f.gameObject().position();
  Tap("Kitchen/Stations/Fish");  // dropped, not queued
  engine.Advance(6.f);
  EXPECT_FALSE(f.IsWalking);
  // Ending at the counter shows that the second tap neither turned the walk nor started another
  // after it.
  EXPECT_EQ(f.m_CurrentNode->gameObject().name, "W_Counter");
  auto& log = f.audio->log;
  EXPECT_NE(std::find(log.begin(), log.end(), "OneShot footStep"), log.end());
  EXPECT_NE(f.gameObject().position(), before);
}

TEST_F(Hands, ServingGivesBothHandsRightFirst) {
  // Time for a customer to arrive; without one there is nobody to give an order to.
  engine.Advance(4.f);
  ASSERT_NE(Waiting(), nullptr);
  r1::CustomerProperties* c = Waiting();
  // The two cooked items in the chef's hands make up this whole order, so a single visit completes
  // it and the customer leaves.
  Order(*c, {4, 0});
  Arrive("Counter", "Shamirawcooked", "Fishrawcooked");
  EXPECT_EQ(Chef().HoldingInRightHand, "");
  EXPECT_EQ(Chef().HoldingInLeftHand, "");
  EXPECT_TRUE(c->left());
  Arrive("Counter", "Biryanirawcooked", "");  // nobody wants it: the chef keeps it
  EXPECT_EQ(Chef().HoldingInRightHand, "Biryanirawcooked");
}

}  // namespace
}  // namespace r1test
