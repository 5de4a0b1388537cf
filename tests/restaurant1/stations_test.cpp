// Station timers: speeds per upgrade level, tutorial and early-level speed-ups,
// burning, and the cooking booster.
#include "kitchen_fixture.h"
#include "restaurant1/boosters/BoosterManager.h"

namespace r1test {
namespace {

using IM = r1::ItemManager;

TEST(StationSpeeds, PerUpgradeLevel) {
  struct Case {
    IM::Type type;
    IM::coockSubState sub;
    int level;
    float gain, loss;
  } cases[] = {
      {IM::Cutting, IM::Coocker, 0, 0.007f, 0.01f},
      {IM::Cutting, IM::Coocker, 2, 0.02f, 0.003f},
      {IM::Merenating, IM::Coocker, 1, 0.01f, 0.007f},
      {IM::Coocking, IM::Coocker, 0, 0.007f, 0.005f},
      {IM::Coocking, IM::Coocker, 1, 0.01f, 0.007f},
      {IM::Coocking, IM::Coocker, 2, 0.02f, 0.003f},
      {IM::Coocking, IM::Fry, 0, 0.007f, 0.01f},
      {IM::Coocking, IM::Pan, 2, 0.02f, 0.003f},
      {IM::Coocking, IM::Fry, 3, 0.005f, 0.005f},  // any other stored level keeps the defaults
      {IM::Cutting, IM::Coocker, -1, 0.005f, 0.005f},
  };
  for (const Case& c : cases) {
    auto s = IM::Speeds(c.type, c.sub, c.level);
    EXPECT_FLOAT_EQ(s[0], c.gain) << c.type << "/" << c.sub << " level " << c.level;
    EXPECT_FLOAT_EQ(s[1], c.loss) << c.type << "/" << c.sub << " level " << c.level;
  }
}

class Stations : public Kitchen {
 protected:
  void SetUp() override {
    Kitchen::SetUp();
    IntroduceAllDishes();
    Pref("unlockedLevels", 20);
  }
  // Seconds from putting `item` on `station` until its name contains `part`.
  float SecondsUntil(const std::string& station, const std::string& item, const std::string& part) {
    IM& s = Station(station);
    s.pickableName = item;
    s.StartTimer();
    const double start = eng::Time::time();
    for (int i = 0; i < 2000 && s.pickableName.find(part) == std::string::npos; ++i)
      engine.Advance(0.05f, 0.05f);
    return static_cast<float>(eng::Time::time() - start);
  }
};

TEST_F(Stations, FinishTimesByLevelPlayed) {
  struct Case {
    int level;
    const char *station, *item, *done;
    float seconds;
  } cases[] = {
      {1, "Cooker1", "Shamiraw", "cooked", 4.8f},  // three gains of 0.007 per tick
      {5, "Cooker1", "Shamiraw", "cooked", 14.3f},
      {2, "CuttingTable1", "Samoosa", "raw", 3.6f},  // four gains per tick below level 3
      {3, "CuttingTable1", "Samoosa", "raw", 14.3f},
      {5, "Karahi1", "Fishraw", "cooked", 14.3f},
  };
  for (const Case& c : cases) {
    Load(c.level);
    EXPECT_NEAR(SecondsUntil(c.station, c.item, c.done), c.seconds, 0.4f)
        << c.station << " at level " << c.level;
  }
}

TEST_F(Stations, CookedDishesBurnAfterTheirStoveKeepsThem) {
  Load(5);
  struct Case {
    const char *station, *item;
    float seconds;
  } cases[] = {{"Cooker1", "Shamiraw", 20.f}, {"Karahi1", "Fishraw", 10.f}};
  for (const Case& c : cases) {
    SecondsUntil(c.station, c.item, "cooked");
    const double cooked = eng::Time::time();
    float burned = 0;
    for (int i = 0; i < 1000 && Station(c.station).pickableName != "burn"; ++i)
      engine.Advance(0.05f, 0.05f);
    burned = static_cast<float>(eng::Time::time() - cooked);
    EXPECT_NEAR(burned, c.seconds, 0.4f) << c.station;
    EXPECT_EQ(Station(c.station).CurrentState, IM::Burned);
  }
}

TEST_F(Stations, TutorialDishesNeverBurn) {
  Load(5);
  r1::TutorialManage::type = r1::TutorialManage::RecipeOrderd;
  SecondsUntil("Karahi1", "Fishraw", "cooked");
  engine.Advance(30.f);
  EXPECT_EQ(Station("Karahi1").pickableName, "Fishrawcooked");
  r1::TutorialManage::type = r1::TutorialManage::Normal;
}

TEST_F(Stations, CookingBoosterFinishesAtOnceAndFreezesTheBurnCountdown) {
  Load(5);
  IM& stove = Station("Cooker1");
  stove.pickableName = "Shamiraw";
  stove.StartTimer();
  engine.Advance(1.f);
  r1::BoosterManager::CookBooster = true;
  engine.Advance(0.25f);
  EXPECT_EQ(stove.pickableName, "Shamirawcooked");
  engine.Advance(5.f);
  EXPECT_FLOAT_EQ(stove.Fill(), 1.f);  // no burn time lost while it runs
  r1::BoosterManager::CookBooster = false;
  engine.Advance(5.f);
  EXPECT_LT(stove.Fill(), 0.8f);
  EXPECT_GT(stove.Fill(), 0.7f);  // the countdown goes on from full: 5 s of 20 gone
}

TEST_F(Stations, CookingBoosterIntroductionHoldsStovesUntilClosed) {
  Pref("unlockedLevels", 3);
  Load(3);
  IM& stove = Station("Pan1");
  stove.pickableName = "Paratharaw";
  stove.StartTimer();
  engine.Advance(2.f);
  EXPECT_TRUE(r1::TutorialManage::isCookingBoosterShown);
  EXPECT_TRUE(Shown("Tutorial/Booster"));
  EXPECT_FLOAT_EQ(stove.Fill(), 0.f);  // the stove waits
  Tap("Tutorial/Booster/Close");
  EXPECT_FALSE(r1::TutorialManage::isCookingBoosterShown);
  engine.Advance(2.f);
  EXPECT_GT(stove.Fill(), 0.f);
  stove.pickableName = "";
}

// One plate shelf at first and one more per stored plate upgrade; a stored level out of
// range never hides the first shelf nor shows shelves the kitchen lacks.
TEST_F(Stations, PlateShelvesFollowTheStoredUpgrade) {
  struct Case {
    int stored, shown;
  } cases[] = {{0, 1}, {2, 3}, {3, 4}, {9, 4}, {-4, 1}};
  for (const Case& c : cases) {
    Pref("Plates", c.stored);
    Load(14);
    int shown = 0;
    for (const char* p : {"Plate1", "Plate2", "Plate3", "Plate4"})
      shown += Shown(std::string("Kitchen/Stations/") + p) ? 1 : 0;
    EXPECT_EQ(shown, c.shown) << c.stored;
  }
}

}  // namespace
}  // namespace r1test
