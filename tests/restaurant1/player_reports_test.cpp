// What new players met in the kitchen: stove bonuses paid, the recipe help and the goal
// in reach, progress kept through a prompt and a reload, introductions that finish.
#include "kitchen_fixture.h"
#include "platform/random.h"
#include "restaurant1/upgrades/UpgradePanel.h"

namespace r1test {
namespace {

class Reports : public Kitchen {
 protected:
  void SetUp() override {
    Kitchen::SetUp();
    IntroduceAllDishes();
    Pref("unlockedLevels", 20);
    Pref("isRateUsDone", 1);
  }
  r1::CustomerProperties& Customer() {
    WaitForCustomer();
    return *Waiting();
  }
};

// Every dish pays its stove's coin and XP bonus at the level bought, on top of its
// 20 coins, its tip (10 at full patience) and its 3 XP.
TEST_F(Reports, ServedDishesPayTheirStovesBonus) {
  struct Case {
    const char* key;
    int level;
    int recipe;  // 0 Fish (karahi), 2 Paratha (pan), 4 Shami (cooker)
    const char* served;
    int coins, xp;
  } cases[] = {{"Karahi", 0, 0, "Fishrawcooked", 5, 3},
               {"Pan", 1, 2, "Paratharawcooked", 7, 5},
               {"Cooker", 2, 4, "Shamirawcooked", 10, 8}};
  for (const Case& c : cases) {
    Pref(c.key, c.level);
    Load(13);
    r1::CustomerProperties& cust = Customer();
    Order(cust, {c.recipe});
    cust.innerBar->fillAmount = 1.f;
    const int wallet = Pref("PlayerTotalCash");
    auto& xp = *r1::XpManage::instance;
    const int points = xp.currentAmount + 50 * xp.currentLevel * (xp.currentLevel - 1) / 2;
    ASSERT_TRUE(Session().OrderCompare(c.served, Session().DishCoins));
    EXPECT_EQ(Pref("PlayerTotalCash") - wallet, 20 + c.coins + 10) << c.key;
    EXPECT_EQ(Session().CoinsInThisLevel, 20 + c.coins) << c.key;
    const int after = xp.currentAmount + 50 * xp.currentLevel * (xp.currentLevel - 1) / 2;
    EXPECT_EQ(after - points, Session().DishXp + c.xp) << c.key;
  }
}

// The panel says whether the next time is an improvement: the level-1 cooker cooks
// faster but holds a cooked dish for less time before it burns.
TEST(UpgradeVerdicts, TimeFiguresSayBetterOrWorse) {
  eng::Engine engine;
  r1::UpgradePanelParts parts;
  eng::SceneManager::Register("Shop",
                              [&] { parts = r1::BuildUpgradePanel(eng::CreateObject("Canvas")); });
  eng::SceneManager::LoadScene("Shop");
  engine.Frame(1.f / 60);
  parts.panel->SetActive(true);
  r1::UpgradeManager& m = *parts.manager;
  auto verdict = [](const eng::Handle<eng::GameObject>& bar) -> std::string {
    eng::GameObject* v = bar->Find("Verdict");
    if (v->Find("Better")->activeSelf()) return "better";
    if (v->Find("Worse")->activeSelf()) return "worse";
    return "";
  };
  auto figure = [](const eng::Handle<eng::GameObject>& bar, size_t k) {
    return bar->GetChild(k)->GetComponent<eng::Text>()->text;
  };
  struct Case {
    const char* key;
    int level;
    const char* cook;
    const char* burn;
  } cases[] = {{"Cooker", 0, "better", "worse"},
               {"Cooker", 1, "better", "better"},
               {"Karahi", 0, "better", "better"},
               {"Chopping", 0, "better", nullptr}};
  for (const Case& c : cases) {
    eng::PlayerPrefs::SetInt(c.key, c.level);
    m.ClickBtn(*m.Content->Find(c.key));
    EXPECT_EQ(verdict(m.TimeBar), c.cook) << c.key << " " << c.level;
    if (c.burn) {
      EXPECT_EQ(verdict(m.BurnTime), c.burn)
          << c.key << " " << c.level << ": " << figure(m.BurnTime, 4) << " -> "
          << figure(m.BurnTime, 5);
    }
    EXPECT_EQ(verdict(m.EneredMoney), "") << "coins carry no verdict";
  }
}

// The "?" beside an order stays on show and opens the recipe while the customer waits.
TEST_F(Reports, RecipeHelpStaysReachableAtTheCounter) {
  Load(13);
  r1::CustomerProperties& cust = Customer();
  Order(cust, {0});
  eng::GameObject* help = cust.ReqBar->Find("Help");
  ASSERT_NE(help, nullptr);
  engine.Advance(2.f);
  ASSERT_TRUE(help->activeInHierarchy());
  Tap(help->path());
  EXPECT_TRUE(Shown("HUD/RecipeHelp"));
}

// Escape closes an open panel of the kitchen before it pauses the level.
TEST_F(Reports, BackClosesTheRecipeHelpBeforeItPauses) {
  Load(13);
  r1::CustomerProperties& cust = Customer();
  Order(cust, {0});
  Tap(cust.ReqBar->Find("Help")->path());
  ASSERT_TRUE(Shown("HUD/RecipeHelp"));
  auto back = [&] {
    engine.KeyDown(eng::Key::Escape);
    engine.Frame(1.f / 60);
    engine.KeyUp(eng::Key::Escape);
    engine.Frame(1.f / 60);
  };
  back();
  EXPECT_FALSE(Shown("HUD/RecipeHelp"));
  EXPECT_FALSE(core::GamePlayValues::isGamePaused);
  back();
  EXPECT_TRUE(core::GamePlayValues::isGamePaused);
}

// The goal is read once the loading cover has lifted, and the HUD keeps it.
TEST_F(Reports, TheGoalShowsAfterTheCoverAndStaysInTheHud) {
  Load(9);  // 6 of 7 customers
  EXPECT_FALSE(Shown("LoadingCover/Loading"));
  EXPECT_TRUE(Shown("HUD/Objective"));
  EXPECT_EQ(At("HUD/Objective/Text").GetComponent<eng::Text>()->text, "Serve 6 of 7 customers");
  engine.Advance(2.f);
  EXPECT_TRUE(Shown("HUD/Objective"));
  engine.Advance(2.f);
  EXPECT_FALSE(Shown("HUD/Objective"));
  const auto& count = *Session().TotalCustomersText;
  EXPECT_EQ(count.text, "0/6 of 7");
  r1::CustomerProperties& cust = Customer();
  Order(cust, {0});
  ASSERT_TRUE(Session().OrderCompare("Fishrawcooked", 20));
  EXPECT_EQ(count.text, "1/6 of 7");
}

// A win with the rate prompt up has already stored the star and the next level.
TEST_F(Reports, AWinIsStoredBeforeTheRatePrompt) {
  Pref("isRateUsDone", 0);
  Pref("CompleteCount", 0);
  Pref("unlockedLevels", 5);
  Load(5);
  r1::UINController::TotalStars = 2;
  core::GamePlayValues::islevelCompleted = true;
  engine.Frame(1.f / 60);
  ASSERT_TRUE(Shown("HUD/RateUs"));
  EXPECT_EQ(Pref("star_5"), 2);
  EXPECT_EQ(Pref("unlockedLevels"), 6);
  EXPECT_EQ(Pref("levelNumber"), 6);
}

// Experience read back from the store is what was shown, for every amount of a level.
TEST(Experience, EveryAmountReadsBackAsShown) {
  eng::Engine engine;
  for (int level : {1, 2, 7, 20}) {
    for (int amount = 0; amount < 50 * level; ++amount) {
      eng::PlayerPrefs::SetInt("PlayerXP", level);
      eng::PlayerPrefs::SetFloat("barValue", 0.f);
      auto& a = eng::CreateObject("A").AddComponent<r1::XpManage>();
      a.AddXp(amount);
      auto& b = eng::CreateObject("B").AddComponent<r1::XpManage>();
      ASSERT_EQ(b.currentAmount, amount) << "level " << level;
      ASSERT_EQ(b.currentLevel, level);
      eng::Destroy(a.gameObject());
      eng::Destroy(b.gameObject());
      engine.Frame(1.f / 60);
    }
  }
}

// Leaving during a new dish's introduction brings the introduction back next time; it
// counts as seen once its guided order is over.
TEST_F(Reports, ADishIsIntroducedWhenItsIntroductionEnds) {
  Pref("Shami", 0);
  Load(5);
  EXPECT_EQ(Pref("Shami"), 0);
  EXPECT_NE(r1::TutorialManage::type, r1::TutorialManage::Normal);
  Load(5);  // the player quit and came back
  EXPECT_NE(r1::TutorialManage::type, r1::TutorialManage::Normal);
  r1::CustomerProperties& guided = Customer();
  ASSERT_EQ(r1::TutorialManage::type, r1::TutorialManage::RecipeOrderd);
  EXPECT_EQ(Pref("Shami"), 0);
  guided.DoneCustomer();
  EXPECT_EQ(Pref("Shami"), 1);
  Load(5);
  EXPECT_EQ(r1::TutorialManage::type, r1::TutorialManage::Normal);
}

// Every loading tip turns up.
TEST(LoadingTips, EveryTipIsDrawn) {
  eng::Engine engine;
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    eng::Random::Seed(seed);
    auto& cover = eng::CreateObject("Cover");
    cover.SetActive(false);
    auto& h = cover.AddComponent<r1::hints>();
    for (int i = 0; i < 4; ++i) {
      auto& tip = cover.AddChild("Tip" + std::to_string(i));
      tip.SetActive(false);
      h.hintsToShow.push_back(tip.handle());
    }
    cover.SetActive(true);
    for (int i = 0; i < 4; ++i)
      if (cover.GetChild(static_cast<size_t>(i))->activeSelf()) seen.insert(i);
    eng::Destroy(cover);
    engine.Frame(1.f / 60);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace r1test
