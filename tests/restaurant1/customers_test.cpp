// Level targets, order matching, payments, patience and the generator's rules.
#include "frontend/look/PersonLook.h"
#include "kitchen_fixture.h"
#include "restaurant1/boosters/BoosterManager.h"

namespace r1test {
namespace {

// The rows pin both numbers at the edges of level groups. The counts climb and then drop back:
// level 12 asks for 9 of 10, level 16 for 13 of 15, and level 17 starts again at 3 of 4. Level 1
// is the one row where every customer must be served.
TEST(LevelTargets, ObjectiveAndTotalByLevel) {
  const int rows[][3] = {{1, 1, 1},   {2, 2, 3},    {4, 4, 5},    {5, 3, 4},  {9, 6, 7},
                         {12, 9, 10}, {13, 10, 12}, {16, 13, 15}, {17, 3, 4}, {30, 10, 12},
                         {33, 4, 5},  {41, 3, 4},   {50, 12, 14}};
  for (auto& r : rows) {
    r1::CustomerTargets t = r1::TargetsForLevel(r[0]);
    EXPECT_EQ(t.objective, r[1]) << "level " << r[0];
    EXPECT_EQ(t.total, r[2]) << "level " << r[0];
  }
}

// In these rows the cap goes 1, 2, 3, 1 in steps of four levels and starts over after sixteen:
// levels 1 and 4 give 1, 5 gives 2, 9 gives 3, 13 gives 1, and 17 begins the next round.
TEST(LevelTargets, DishesPerOrder) {
  const int rows[][2] = {{1, 1},  {4, 1},  {5, 2},  {8, 2},  {9, 3},  {12, 3}, {13, 1}, {16, 1},
                         {17, 1}, {21, 2}, {25, 3}, {29, 1}, {33, 1}, {37, 2}, {41, 3}, {45, 1}};
  for (auto& r : rows) EXPECT_EQ(r1::CustomerGereration::MostDishesForLevel(r[0]), r[1]) << r[0];
}

// Starts from a player who knows every dish and has unlocked level 20, so the levels loaded here
// run as ordinary ones. A test that needs an introduction or an unwon level changes those prefs
// before it calls Load.
class Counter : public Kitchen {
 protected:
  void SetUp() override {
    Kitchen::SetUp();
    IntroduceAllDishes();
    Pref("unlockedLevels", 20);
  }
  // Steps the engine by 0.1 s, for 10 s at most, until n customers stand in the queue. The result
  // is a snapshot in queue order: a served customer drops out of Session().Queue but stays in this
  // vector, so a test can still ask it whether it has left.
  std::vector<r1::CustomerProperties*> WaitForCustomers(size_t n) {
    for (int i = 0; i < 100 && Session().Queue.size() < n; ++i) engine.Advance(0.1f);
    std::vector<r1::CustomerProperties*> out;
    for (auto& h : Session().Queue) out.push_back(h.get());
    EXPECT_GE(out.size(), n);
    return out;
  }
};

TEST_F(Counter, TheFirstToArriveTakesADishBothWant) {
  Load(13);
  auto q = WaitForCustomers(2);
  // Order replaces whatever the generator picked, so both customers surely want recipe 3 and only
  // their place in the queue can decide.
  Order(*q[0], {3});
  Order(*q[1], {3});
  EXPECT_TRUE(Session().OrderCompare("Chickenrawcooked", 20));
  EXPECT_TRUE(q[0]->left());
  EXPECT_FALSE(q[1]->left());
  EXPECT_EQ(Session().ServedCustomer, 1);
  EXPECT_EQ(Session().Queue.size(), q.size() - 1);
  EXPECT_FALSE(Session().OrderCompare("Fishrawcooked", 20));  // nobody wants it
}

TEST_F(Counter, MultiDishOrdersPayEachDishAndCountTheCustomerOnce) {
  Load(13);
  auto q = WaitForCustomers(2);
  const int wallet = Pref("PlayerTotalCash");
  // The same dish twice: each serving may tick off only one of the two, so the customer leaves and
  // counts as served on the second one.
  Order(*q[0], {3, 3});
  Order(*q[1], {0, 1, 2});
  // A full bar earns the full tip of 10, and no time passes before the dishes are served.
  for (auto* c : q) c->innerBar->fillAmount = 1.f;
  EXPECT_TRUE(Session().OrderCompare("Chickenrawcooked", 20));
  EXPECT_EQ(Session().ServedCustomer, 0);
  EXPECT_FALSE(q[0]->left());
  EXPECT_TRUE(Session().OrderCompare("Chickenrawcooked", 20));
  EXPECT_TRUE(q[0]->left());
  EXPECT_EQ(Session().ServedCustomer, 1);
  // Three dishes, any order of the rows.
  for (const char* dish : {"Paratharawcooked", "Fishrawcooked", "Samoosarawcooked"}) {
    // Filled again before each dish, so that the sum below can count on a full tip every time.
    q[1]->innerBar->fillAmount = 1.f;
    EXPECT_TRUE(Session().OrderCompare(dish, 20)) << dish;
  }
  EXPECT_TRUE(q[1]->left());
  EXPECT_EQ(Session().ServedCustomer, 2);
  // Five dishes at full patience: 20 coins, a tip of 10 and the level-0 stove's 5 each.
  EXPECT_EQ(Pref("PlayerTotalCash") - wallet, 175);
  // Price and stove bonus make 5 x 25 = 125, and tips are kept apart as 5 x 10 = 50. Together they
  // are the 175 that reached the wallet.
  EXPECT_EQ(Session().CoinsInThisLevel, 125);
  EXPECT_EQ(Session().TipCal, 50);
}

// The credit is the dish's 20 coins plus the tip: 10 at full patience, 5 at 0.55 and none at 0.
// Calling CalculateTheTip directly leaves the stove bonus out.
TEST_F(Counter, TipsFollowPatience) {
  Load(13);
  struct Case {
    float patience;
    int credit;
  } cases[] = {{1.f, 30}, {0.55f, 25}, {0.f, 20}};
  for (const Case& c : cases) {
    const int before = Pref("PlayerTotalCash");
    Session().CalculateTheTip(c.patience, 20);
    EXPECT_EQ(Pref("PlayerTotalCash") - before, c.credit) << c.patience;
  }
  // The tips of the three calls add up, 10 + 5 + 0, and the end screen shows the same sum.
  EXPECT_EQ(Session().TipCal, 15);
  EXPECT_EQ(At("HUD/Completed/Box/Tips/Value").GetComponent<eng::Text>()->text, "15");
}

TEST_F(Counter, DoubleRewardPaysOnce) {
  Load(13);
  Session().CalculateTheTip(1.f, 20);
  // Read after the dish and its tip are paid, so the difference is the doubling alone: 20 + 10
  // once more, and nothing for the second call.
  const int before = Pref("PlayerTotalCash");
  Session().DoubleCoinsReward();
  Session().DoubleCoinsReward();
  EXPECT_EQ(Pref("PlayerTotalCash") - before, 30);
}

TEST_F(Counter, ImpatienceCostsOneStarPerCustomerAndNeverTheLast) {
  Load(13);
  auto q = WaitForCustomers(3);
  EXPECT_EQ(r1::UINController::TotalStars, 3);
  q[0]->innerBar->fillAmount = 0.21f;
  engine.Advance(2.f);
  EXPECT_EQ(r1::UINController::TotalStars, 2);
  q[0]->innerBar->fillAmount = 0.21f;  // the same customer again: no further loss
  engine.Advance(2.f);
  EXPECT_EQ(r1::UINController::TotalStars, 2);
  // Two more impatient customers would take the count from 2 to 0, but it stops at 1.
  for (auto* c : {q[1], q[2]}) c->innerBar->fillAmount = 0.21f;
  engine.Advance(2.f);
  EXPECT_EQ(r1::UINController::TotalStars, 1);
}

// A customer who walks off counts as done but not as served, and the queue must no longer hold it.
TEST_F(Counter, CustomersWhoRunOutOfPatienceLeaveTheQueue) {
  Load(13);
  auto q = WaitForCustomers(1);
  q[0]->innerBar->fillAmount = 0.001f;
  engine.Advance(0.5f);
  EXPECT_TRUE(q[0]->left());
  for (auto& h : Session().Queue) EXPECT_NE(h.get(), q[0]);
  EXPECT_EQ(Session().DoneCustomer, 1);
  EXPECT_EQ(Session().ServedCustomer, 0);
}

// Three seconds with the booster on leave the bar exactly where it was. Once it is off, a single
// second is enough to see it drain, and _IsBooster on the customer follows the switch both ways.
TEST_F(Counter, TheTimeBoosterKeepsPatience) {
  Load(13);
  auto q = WaitForCustomers(1);
  q[0]->innerBar->fillAmount = 0.5f;
  r1::BoosterManager::TimerBooster = true;
  engine.Advance(3.f);
  EXPECT_FLOAT_EQ(q[0]->Patience(), 0.5f);
  EXPECT_TRUE(q[0]->_IsBooster);
  r1::BoosterManager::TimerBooster = false;
  engine.Advance(1.f);
  EXPECT_LT(q[0]->Patience(), 0.5f);
  EXPECT_FALSE(q[0]->_IsBooster);
}

TEST_F(Counter, LevelEndsWhenTheLastCustomerHasLeftAndTheGeneratorStops) {
  Load(1);  // one customer, one needed
  auto q = WaitForCustomers(1);
  Order(*q[0], {0});
  ASSERT_TRUE(Session().OrderCompare("Fishrawcooked", 20));
  // The end of the level is checked after some time has passed, not straight after the last dish.
  engine.Advance(1.5f);
  EXPECT_TRUE(core::GamePlayValues::islevelCompleted);
  EXPECT_FALSE(r1::CustomerGereration::instance->IsInvoking("GenerateCustomer"));
}

TEST_F(Counter, LevelTwoBeforeItIsWonHasAHurriedCustomerAndOnePlaceAtFirst) {
  // Level 2 unlocked but level 3 not: this is what marks level 2 as not yet won.
  Pref("unlockedLevels", 2);
  Load(2);
  auto q = WaitForCustomers(1);
  engine.Advance(5.f);
  ASSERT_EQ(Session().Queue.size(), 1u);  // the second place waits for the third customer
  r1::CustomerProperties* special = Session().Queue[0].get();
  EXPECT_TRUE(special->isSpecialCustomer);
  // The hurried customer's bar stops one decrement below 0.3 and holds there. The 30 seconds
  // further down show that it neither leaves nor gets angry, and that nobody new is generated
  // meanwhile.
  EXPECT_FLOAT_EQ(special->Patience(), 0.3f - special->DecreasingFactor);
  EXPECT_TRUE(Shown("Tutorial/Booster"));
  engine.Advance(30.f);
  EXPECT_FALSE(special->left());
  EXPECT_FALSE(special->AngryOnce);
  EXPECT_EQ(r1::CustomerGereration::instance->customerGenerated, 1);
}

TEST_F(Counter, AReplayedLevelTwoFillsPlacesAtOnce) {
  // With level 3 unlocked, level 2 counts as won, so the same level brings ordinary customers.
  Pref("unlockedLevels", 3);
  Load(2);
  WaitForCustomers(2);
  for (auto& h : Session().Queue) EXPECT_FALSE(h->isSpecialCustomer);
}

TEST_F(Counter, TheTutorialCustomerOrdersTheNewDishAndKeepsPatience) {
  // Without this key Shami counts as a new dish, and level 5 opens with its introduction.
  eng::PlayerPrefs::DeleteKey("Shami");
  Load(5);
  auto q = WaitForCustomers(1);
  engine.Advance(20.f);
  ASSERT_EQ(Session().Queue.size(), 1u);  // nobody else comes meanwhile
  // One dish, although level 5 allows orders of two. Recipe index 4 is Shami.
  EXPECT_EQ(q[0]->CustomerType, 1);
  EXPECT_EQ(q[0]->hintreq1, 4);
  EXPECT_FLOAT_EQ(q[0]->Patience(), 1.f);
  EXPECT_TRUE(Shown("Tutorial/Panel/Recipe4"));
  // Serving the guided order ends the introduction: the type goes back to Normal and the panel
  // closes.
  ASSERT_TRUE(Session().OrderCompare("Shamirawcooked", 20));
  EXPECT_EQ(r1::TutorialManage::type, r1::TutorialManage::Normal);
  EXPECT_FALSE(Shown("Tutorial/Panel"));
}

TEST_F(Counter, ThePatienceBarTurnsYellowThenRedAndAServedCustomerCheers) {
  Load(13);
  auto q = WaitForCustomers(2);
  EXPECT_EQ(q[0]->innerBar->sprite, "ui/bar_green");
  struct Band {
    float fill;
    const char* sprite;
  } bands[] = {{0.55f, "ui/bar_yellow"}, {0.25f, "ui/bar_red"}};
  for (const Band& b : bands) {
    q[0]->innerBar->fillAmount = b.fill;
    // The bar takes its colour as the level runs, so time must pass after the fill is set.
    engine.Advance(1.f);
    EXPECT_EQ(q[0]->innerBar->sprite, b.sprite) << b.fill;
  }
  // Served: "+N" rises from the customer, a heart pops and the figure shows its happy pose.
  Order(*q[1], {3});
  ASSERT_TRUE(Session().OrderCompare("Chickenrawcooked", 20));
  // Long enough for the effects to appear and short enough that they have not yet removed
  // themselves.
  engine.Advance(0.1f);
  eng::GameObject& who = q[1]->gameObject();
  auto* rising = who.Find("RisingText");
  ASSERT_NE(rising, nullptr);
  EXPECT_EQ(rising->GetComponent<eng::Text>()->text.rfind("+", 0), 0u);
  EXPECT_NE(who.Find("PopIcon"), nullptr);
  auto* look = who.GetComponentInChildren<fe::PersonLook>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->pose(), fe::PersonLook::Pose::Happy);
  engine.Advance(1.5f);  // the effects remove themselves
  EXPECT_EQ(who.Find("RisingText"), nullptr);
}

}  // namespace
}  // namespace r1test
