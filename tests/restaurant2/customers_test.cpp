// Customers and their cards: arrival, scripted then random orders, patience and moods,
// serving with reactions and payment, and the candy booster.
#include "res2_fixture.h"

namespace {

using r2test::Res2;

// Follows customers from arrival to payment or departure, mostly by running game time and tapping
// the kitchen. Current gives the objective being played, with PerviosStars as the zero-based tier
// and CurrentLevel counted from 1. It returns a reference into the game manager, so a test can
// replace LevelOrders, which has to happen after Level() has chosen the level and before the
// customer concerned draws an order. Tests that need patience to run set tutorial1 first, since it
// stands still during the tutorial.
r2::Objective& Current(Res2& k) {
  auto& gm = k.gm();
  return gm.objectiveData[gm.PerviosStars].Objectives[gm.CurrentLevel - 1];
}

TEST(Res2Customers, ScriptedOrdersComeFirstThenRandomOnesFromTheSameList) {
  Res2 k;
  k.Level(5);
  auto& consts = *r2::GameConstants::instance;
  auto& o = Current(k);
  o.LevelOrders = {{{1}}, {{2}}, {{3, 2}}};
  // Puts the next draw at the head of the replaced list, whatever the level start did to the
  // counter.
  consts.customerNumber = 0;
  EXPECT_EQ(consts.GetOrder().size(), 1u);
  // Each GetOrder call moves on by one order, so this reads the second order, not the one whose
  // size was checked above.
  EXPECT_EQ(consts.GetOrder()[0].Recipe.recipeName, "Lassi");
  // Kept in a variable because another call would already return a random order.
  auto third = consts.GetOrder();
  ASSERT_EQ(third.size(), 2u);
  EXPECT_EQ(third[0].Recipe.recipeName, "Chanay Naan");
  for (int i = 0; i < 20; ++i) {
    auto later = consts.GetOrder();
    ASSERT_FALSE(later.empty());
    std::string first = later[0].Recipe.recipeName;
    EXPECT_TRUE(first == "Naan" || first == "Lassi" || first == "Chanay Naan") << first;
  }
  // Three scripted and twenty random draws: the counter keeps rising after the list has run out.
  EXPECT_EQ(consts.customerNumber, 23);
}

TEST(Res2Customers, OneAtATimeAndCharacterTemplatesRotate) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  k.Level(1);  // one customer at a time
  auto& cm = k.cards();
  k.Run(2.5f);
  ASSERT_EQ(cm.Customers.size(), 1u);
  EXPECT_TRUE(k.Shown("Canvas/Counter/Card_1"));
  EXPECT_TRUE(k.Shown("Canvas/Counter/Card_1/OrderBar/Slot_1"));
  EXPECT_FALSE(k.Shown("Canvas/Counter/Card_1/OrderBar/Slot_2"));
  // About 8.5 s into the level the first customer still has patience left, so the counter stays
  // full.
  k.Run(6.f);
  EXPECT_EQ(cm.Customers.size(), 1u);  // the full counter turns arrivals away
  EXPECT_FALSE(k.Shown("Canvas/Counter/Card_2"));

  // Templates 3 and 4 are women; the sixth customer reuses the first template.
  std::vector<bool> male;
  for (int i = 0; i < 6; ++i) {
    // Clearing the card frees the single place; otherwise GenerateCustomer would have no room for
    // the next one.
    cm.Customers.front()->_card->ResetCard();
    cm.GenerateCustomer();
    ASSERT_EQ(cm.Customers.size(), 1u);
    male.push_back(cm.Customers.front()->isMale);
  }
  // The list starts with the second customer, since the first arrived during the run above. Its
  // fifth entry is therefore customer six, back on template 1, and the last is customer seven on
  // template 2.
  EXPECT_EQ(male, (std::vector<bool>{true, false, false, true, true, true}));
}

TEST(Res2Customers, PatienceMoodsRiseAndTheCustomerLeavesWhenItRunsOut) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  k.Level(1);
  k.Run(2.5f);
  auto customer = k.cards().Customers.at(0);
  auto& card = *customer->_card;
  EXPECT_TRUE(customer->_canReduceTime);
  EXPECT_TRUE(card.CanRecieveOrder);
  struct Step {
    float at;  // seconds of patience used
    int mood;
    const char* bar;
  };
  for (Step s : {Step{7.f, 0, "ui/bar_green"}, Step{9.f, 1, "ui/bar_yellow"},
                 Step{14.5f, 2, "ui/bar_red"}, Step{17.5f, 3, "ui/bar_red"}}) {
    // Runs just the time still missing to the next mark, so frame rounding does not add up over
    // the steps.
    k.Run(s.at - customer->TimeSpend);
    EXPECT_EQ(customer->currentState, s.mood) << s.at;
    EXPECT_EQ(card.TimeBar->sprite, s.bar) << s.at;
  }
  EXPECT_TRUE(card.CharacterAnimator()->GetBool("angry"));
  // Takes the patience used from 17.5 s to about 20.5 s, past the 20 s this customer has.
  k.Run(3.f);
  EXPECT_TRUE(k.cards().Customers.empty());
  EXPECT_FALSE(k.Shown("Canvas/Counter/Card_1"));
  // A customer who walks out still counts as done, but brings no coins.
  EXPECT_EQ(k.gm().TotalCustomerDoneInThisLevel, 1);
  EXPECT_EQ(k.gm().CoinsInThisLevel, 0);
}

TEST(Res2Customers, PatienceStandsStillDuringTheTutorial) {
  Res2 k;
  k.Level(1);
  // Longer than a whole patience of 20 s, so a running clock would have emptied the card.
  k.Run(30.f);
  ASSERT_EQ(k.cards().Customers.size(), 1u);
  EXPECT_FLOAT_EQ(k.cards().Customers[0]->TimeSpend, 0.f);
}

TEST(Res2Customers, TwoDishOrderRefillsAfterTheFirstAndPaysASecondAfterTheLast) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  k.Level(1);
  // Replaced before the first arrival, so that customer already draws the two-dish order.
  Current(k).LevelOrders = {{{1, 2}}};
  k.Run(2.5f);
  auto customer = k.cards().Customers.at(0);
  auto& card = *customer->_card;
  ASSERT_EQ(card.CardCustomerReq, 2);
  EXPECT_EQ(k.TextAt("Canvas/Counter/Card_1/OrderBar/Slot_1/Name"), "Naan");
  EXPECT_EQ(k.TextAt("Canvas/Counter/Card_1/OrderBar/Slot_2/Name"), "Lassi");
  k.Tap("Canvas/Kitchen/StorageBox_Naan");
  k.Run(9.f);  // lassi ready at 8 s, naan after 5
  k.Tap("Canvas/Kitchen/Tandoor_1");
  float before = customer->TimeSpend;
  // Makes sure enough patience was used for the refill below to be visible.
  EXPECT_GT(before, 5.f);
  k.Tap("Canvas/Kitchen/Plate_1");
  EXPECT_LT(customer->TimeSpend, 0.1f);  // refilled
  EXPECT_TRUE(k.Shown("Canvas/Counter/Card_1/OrderBar/Slot_1/Tick"));
  EXPECT_FALSE(k.Shown("Canvas/Counter/Card_1/OrderBar/Slot_1/Icon"));
  EXPECT_EQ(card.Coins, 10);
  k.Tap("Canvas/Kitchen/Glass_1");
  // Served at once after the refill: the great reaction and a happy customer.
  EXPECT_TRUE(k.Shown("Canvas/Counter/Card_1/Yay"));
  EXPECT_EQ(k.gm().HappyCustomerServed, 1);
  EXPECT_TRUE(k.Shown("Canvas/Counter/Card_1/TableCoins"));
  // The coins lie on the table first and are credited about a second later.
  EXPECT_EQ(k.gm().CoinsInThisLevel, 0);
  k.Run(1.05f);
  // 10 for the naan and 8 for the lassi; the tip is kept in its own total.
  EXPECT_EQ(k.gm().CoinsInThisLevel, 18);
  EXPECT_EQ(k.gm().TipCollected, 8);  // floor(18 * ~0.99 * 0.5)
  EXPECT_EQ(k.gm().CustomerServedInThisLevel, 1);
  EXPECT_TRUE(k.cards().Customers.empty());
}

// The reaction follows the patience left when the last dish is served.
TEST(Res2Customers, ReactionByPatienceLeft) {
  struct Case {
    float spent;  // of 20 s
    bool great, good;
  };
  // With 18 of 20 s left the reaction is great, with 11 s good, and with 5 s there is none. Only
  // the great one counts as a happy customer.
  for (Case c : {Case{2.f, true, false}, Case{9.f, false, true}, Case{15.f, false, false}}) {
    Res2 k;
    core::Keys::tutorial1.Set(1);
    k.Level(1);
    Current(k).LevelOrders = {{{1}}};
    k.Run(2.5f);
    auto customer = k.cards().Customers.at(0);
    // Puts the naan straight on the plate, so no cooking time eats into the patience set next.
    k.Comp<r2::Plate>("Canvas/Kitchen/Plate_1").GenerateUI("Naan");
    customer->TimeSpend = c.spent;
    k.Tap("Canvas/Kitchen/Plate_1");
    EXPECT_EQ(k.Shown("Canvas/Counter/Card_1/Yay"), c.great) << c.spent;
    EXPECT_EQ(k.Shown("Canvas/Counter/Card_1/Waoo"), c.good) << c.spent;
    EXPECT_EQ(k.gm().HappyCustomerServed, c.great ? 1 : 0);
  }
}

TEST(Res2Customers, CandyBoosterRefillsEveryWaitingCustomerAndStopsAtZero) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  core::Keys::CandyBooster.Set(1);
  k.Level(2);  // two at a time
  EXPECT_TRUE(k.Shown("Canvas/HUD/CandyBooster"));
  EXPECT_EQ(k.TextAt("Canvas/HUD/CandyBooster/Badge/Count"), "1");
  k.Run(20.f);
  auto& cs = k.cards().Customers;
  ASSERT_EQ(cs.size(), 2u);
  // The first customer must already be angry here, or the check that the mood survives the refill
  // would prove nothing.
  ASSERT_EQ(cs[0]->currentState, 3);
  k.Tap("Canvas/HUD/CandyBooster");
  for (auto& c : cs) EXPECT_LT(c->TimeSpend, 0.1f);  // full again, one frame later
  EXPECT_EQ(cs[0]->currentState, 3);                 // an angry customer stays angry
  EXPECT_EQ(core::Keys::CandyBooster.Get(), 0);
  EXPECT_FALSE(k.Shown("Canvas/HUD/CandyBooster"));
  // Calls the handler directly because the hidden button cannot be tapped; the stock must stay at
  // 0 and not drop to -1.
  r2::ResturentTwoBoosters::Instance().OnClickTimeBooster();
  EXPECT_EQ(core::Keys::CandyBooster.Get(), 0);
}

TEST(Res2Customers, DecidedResultEmptiesTheCounter) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  k.Level(2);
  k.Run(5.f);
  ASSERT_EQ(k.cards().Customers.size(), 2u);
  // Decides the result at once, without playing the level to its end.
  k.gm().CheckFailWinCondition();
  k.Run(2.1f);
  EXPECT_TRUE(k.cards().Customers.empty());
  EXPECT_FALSE(k.Shown("Canvas/Counter/Card_1"));
  EXPECT_FALSE(k.Shown("Canvas/Counter/Card_2"));
  // Both customers had arrived within the first 5 s, so the same time again shows that arrivals
  // have stopped.
  k.Run(5.f);
  EXPECT_TRUE(k.cards().Customers.empty());
}

}  // namespace
