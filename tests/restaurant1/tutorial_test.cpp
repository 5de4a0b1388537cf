// Experience, the booster introductions and the highlight captions.
#include <cmath>
#include <functional>

#include "commit_log.h"
#include "kitchen_fixture.h"
#include "restaurant1/boosters/BoosterManager.h"

namespace r1test {
namespace {

TEST(Experience, LevelsNeedFiftyTimesTheirNumber) {
  struct Case {
    int add, level, amount, limit;
    float bar;
  } cases[] = {{120, 2, 70, 100, 0.7f}, {160, 3, 10, 150, 10.f / 150.f}, {49, 1, 49, 50, 0.98f}};
  for (const Case& c : cases) {
    eng::Engine engine;
    auto& xp = eng::CreateObject("XP").AddComponent<r1::XpManage>();
    engine.Frame(1.f / 60);
    auto commits = testutil::WatchCommits();
    xp.AddXp(c.add);
    EXPECT_EQ(commits->Last(), (testutil::Keys{"PlayerXP", "barValue"})) << c.add;
    EXPECT_EQ(xp.currentLevel, c.level) << c.add;
    EXPECT_EQ(xp.currentAmount, c.amount) << c.add;
    EXPECT_EQ(xp.currentlimit, c.limit) << c.add;
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerXP", 1), c.level);
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("barValue", 0), c.bar);
  }
}

class Tutorial : public Kitchen {
 protected:
  void SetUp() override {
    Kitchen::SetUp();
    IntroduceAllDishes();
    Pref("unlockedLevels", 20);
    Load(13);
  }
  r1::TutorialManage& T() { return *r1::TutorialManage::instance; }
};

TEST_F(Tutorial, CookingBoosterIntroductionOnceTimeBoosterEveryTime) {
  T().ShowCookingBooster();
  EXPECT_TRUE(Shown("Tutorial/Booster/CookPointer"));
  T().CloseBoosterTutorial();
  T().ShowCookingBooster();
  EXPECT_FALSE(Shown("Tutorial/Booster"));
  EXPECT_FALSE(r1::TutorialManage::isCookingBoosterShown);
  for (int i = 0; i < 2; ++i) {
    T().ShowTimeBooster();
    EXPECT_TRUE(Shown("Tutorial/Booster/TimePointer"));
    T().CloseBoosterTutorial();
  }
}

// Each introduction's arrow points at its own use button: level with it, its tip on the
// button's right edge, wherever the booster column stands.
TEST_F(Tutorial, BoosterPointersPointAtTheirButtons) {
  for (const char* kind : {"Time", "Cook"}) {
    const eng::Rect button = At(std::string("HUD/Boosters/") +
                                (kind == std::string("Time") ? "TimeBooster" : "CookingBooster"))
                                 .worldRect();
    const eng::Rect arrow =
        At(std::string("Tutorial/Booster/") + kind + "Pointer/Arrow").worldRect();
    EXPECT_NEAR(arrow.center.y, button.center.y, 0.5f) << kind;
    const float tip = arrow.center.x - arrow.size.x / 2, edge = button.center.x + button.size.x / 2;
    EXPECT_LT(tip, edge) << kind;
    EXPECT_GT(tip, edge - 20) << kind;
  }
}

TEST_F(Tutorial, HighlightCaptions) {
  struct Case {
    void (r1::TutorialManage::*show)(int);
    int step;
    const char *highlight, *caption;
  } cases[] = {
      {&r1::TutorialManage::ShowChoppingBoard, 1, "ChoppingBoard",
       "Tap on chopping board to chop item."},
      {&r1::TutorialManage::ShowMerenatingBoard, 1, "MarinatingBoard",
       "Tap on marinating board to marinate. "},
      {&r1::TutorialManage::ShowCooker, 0, "Cooker",
       "Cooking process has been completed. Tap to Pick."},
      {&r1::TutorialManage::ShowPan, 0, "Pan",
       "Cooking process has been completed. Pick item before it burns"},
      {&r1::TutorialManage::ShowFryKarahi, 1, "FryKarahi", "Tap on stove to Fry."},
      {&r1::TutorialManage::ShowChoppingBoard, 2, "ChoppingBoard",
       "Chopping process has been completed. Tap on Chopping board to pick."},
      {&r1::TutorialManage::ShowMerenatingBoard, 0, "MarinatingBoard",
       "Marination process has been completed. Tap on marinating board to pick."},
      {&r1::TutorialManage::ShowCooker, 1, "Cooker", "Tap on stove to cook."},
      {&r1::TutorialManage::ShowPan, 1, "Pan", "Tap on stove to cook."},
      {&r1::TutorialManage::ShowFryKarahi, 0, "FryKarahi",
       "Frying process has been completed. Pick item before it burns"},
  };
  At("Tutorial/Panel").SetActive(true);
  for (const Case& c : cases) {
    (T().*c.show)(c.step);
    const std::string path = std::string("Tutorial/Panel/Highlight_") + c.highlight;
    EXPECT_TRUE(Shown(path));
    EXPECT_EQ(At(path + "/CaptionBg/Caption").GetComponent<eng::Text>()->text, c.caption);
  }
  T().CheckOutMachine();
  EXPECT_TRUE(Shown("Tutorial/Panel/Highlight_Counter"));
  EXPECT_FALSE(Shown("Tutorial/Panel/Highlight_FryKarahi"));
}

TEST_F(Tutorial, UsingTheCookingBoosterEndsItsIntroduction) {
  Pref("CookBoost", 1);
  T().ShowCookingBooster();
  ASSERT_TRUE(r1::TutorialManage::isCookingBoosterShown);
  r1::BoosterManager::instance->UseBooster(r1::BoosterKind::Cooking);
  EXPECT_FALSE(r1::TutorialManage::isCookingBoosterShown);
  EXPECT_FALSE(Shown("Tutorial/Booster"));
}

TEST_F(Tutorial, ServedDishesEarnExperience) {
  auto& xp = *r1::XpManage::instance;
  const int before = xp.currentAmount;
  engine.Advance(4.f);
  ASSERT_NE(Waiting(), nullptr);
  Order(*Waiting(), {0, 0});
  EXPECT_TRUE(Session().OrderCompare("Fishrawcooked", 20));
  EXPECT_TRUE(Session().OrderCompare("Fishrawcooked", 20));
  // Each dish: its own experience and the level-0 karahi's bonus of 3.
  EXPECT_EQ(xp.currentAmount - before, 2 * (Session().DishXp + 3));
}

TEST_F(Tutorial, ASceneStartsWithNoTutorialAndNoBoosterCarriedOver) {
  r1::TutorialManage::type = r1::TutorialManage::RecipeOrderd;
  r1::BoosterManager::CookBooster = true;
  Load(13);
  EXPECT_EQ(r1::TutorialManage::type, r1::TutorialManage::Normal);
  EXPECT_FALSE(r1::BoosterManager::CookBooster);
}

// The tutorial's cards and pointers sit above the play screen, but never above a dialog:
// a paused first level draws its pause screen over the recipe card.
class TutorialUnderDialogs : public Kitchen {
 protected:
  // Position of the object's own picture in the back-to-front drawing order.
  size_t DrawnAt(const std::string& path) {
    const eng::GameObject* o = &At(path);
    const std::vector<eng::DrawItem> list = engine.drawList();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].object == o) return i;
    ADD_FAILURE() << path << " is not drawn";
    return 0;
  }
};

TEST_F(TutorialUnderDialogs, PauseScreenCoversTheRecipeCard) {
  Load(1);
  engine.Advance(1.3f);  // the new dish is presented once the loading cover is gone
  Tap("Tutorial/NewDish/Fish/Box/Close");
  engine.Advance(6.f);
  ASSERT_TRUE(Shown("Tutorial/Panel/Recipe0"));
  Tap("HUD/Play/Pause");
  ASSERT_TRUE(Shown("HUD/Paused"));
  EXPECT_GT(DrawnAt("HUD/Paused/Backdrop"), DrawnAt("Tutorial/Panel/Recipe0"));
  EXPECT_GT(DrawnAt("HUD/Paused/Box"), DrawnAt("HUD/Paused/Backdrop"));
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return std::abs(a.center.x - b.center.x) * 2 < a.size.x + b.size.x &&
         std::abs(a.center.y - b.center.y) * 2 < a.size.y + b.size.y;
}

// The first level's steps: each caption stands in one place, clear of the chef and of the
// customer's order, whichever station or box its arrow points at.
TEST_F(TutorialUnderDialogs, StepCaptionsCoverNeitherTheChefNorTheOrder) {
  Load(1);
  engine.Advance(1.3f);
  Tap("Tutorial/NewDish/Fish/Box/Close");
  engine.Advance(6.f);
  const std::string box = "Tutorial/Panel/Highlight_Box/CaptionBg";
  ASSERT_TRUE(Shown(box));
  const eng::Rect caption = At(box).worldRect();
  EXPECT_FALSE(Overlap(caption, At("Kitchen/Chef").worldRect()));
  int orders = 0;
  for (auto& c : At("Customers").children())
    if (eng::GameObject* bubble = c->FindPath("UI/ReqBar"); bubble && c->name != "Templates")
      if (bubble->activeInHierarchy()) {
        ++orders;
        EXPECT_FALSE(Overlap(caption, bubble->worldRect())) << c->name;
      }
  EXPECT_EQ(orders, 1);
  for (const char* mark : {"ChoppingBoard", "MarinatingBoard", "FryKarahi", "Counter"}) {
    const eng::Rect other =
        At(std::string("Tutorial/Panel/Highlight_") + mark + "/CaptionBg").worldRect();
    EXPECT_NEAR(other.center.x, caption.center.x, 0.5f) << mark;
    EXPECT_NEAR(other.center.y, caption.center.y, 0.5f) << mark;
  }
}

// Every text of the kitchen, its customers, its recipe help and its tutorial can be read on
// a phone: 18 px at least at the design size, the cards and order rows included.
TEST_F(TutorialUnderDialogs, KitchenTextsAreAtLeastEighteenPixels) {
  Load(1);
  int texts = 0;
  std::function<void(const eng::GameObject&)> check = [&](const eng::GameObject& o) {
    if (const auto* t = o.GetComponent<eng::Text>()) {
      ++texts;
      EXPECT_GE(t->fontSize, 18) << o.path();
    }
    for (auto& c : o.children()) check(*c);
  };
  for (const char* root : {"Kitchen", "Customers", "Tutorial", "HUD/RecipeHelp"}) check(At(root));
  EXPECT_GT(texts, 100);  // the dish rows of every order bubble are there
}

}  // namespace
}  // namespace r1test
