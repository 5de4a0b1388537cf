/*
 * Checks that the shop and the kitchen agree on what a bought upgrade level means. Some tests open
 * the panel in its own scene, press rows and read back wallet, stored keys, captions and pips; one
 * buys without any panel; the rest load a kitchen or a single station and observe what a level
 * does there. PlayerPrefs links the two sides, so a level has to be stored before the scene that
 * reads it loads. Every test that writes preferences constructs its engine first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "commit_log.h"
#include "core/Keys.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "restaurant1/Customers.h"
#include "restaurant1/GameManager.h"
#include "restaurant1/ItemManager.h"
#include "restaurant1/upgrades/UpgradeManager.h"
#include "restaurant1/upgrades/UpgradePanel.h"

namespace {

using r1::PurchaseResult;
using r1::UpgradeManager;

// An absent key also reads as 0, so a test that has to tell "never written" from "stored as zero"
// needs HasKey as well.
int Stored(const std::string& key) { return eng::PlayerPrefs::GetInt(key, 0); }
int Wallet() { return core::Keys::PlayerTotalCash.Get(); }

// The upgrade panel in a scene of its own, opened.
struct Panel {
  // Declared before parts, so the engine exists when the constructor registers the scene and is
  // destroyed last.
  eng::Engine engine;
  r1::UpgradePanelParts parts;

  explicit Panel(const std::string& scene = "Shop") {
    // The builder keeps this object's address and runs again on a reload, refilling parts with the
    // new panel. Reach the manager through m() after a reload, and do not copy or move a Panel.
    eng::SceneManager::Register(
        scene, [this] { parts = r1::BuildUpgradePanel(eng::CreateObject("Canvas")); });
    eng::SceneManager::LoadScene(scene);
    engine.Frame(1.f / 60);
    parts.panel->SetActive(true);
  }
  UpgradeManager& m() { return *parts.manager; }
  eng::GameObject& Row(const std::string& key) { return *m().Content->Find(key); }
  void Select(const std::string& key) { m().ClickBtn(Row(key)); }
  std::string Price() { return m().PriceText->text; }
  bool Shown(const eng::Handle<eng::GameObject>& h) { return h->activeInHierarchy(); }
  // Children 4 and 5 of a bar hold the figure at the stored level and the one after the next
  // purchase: with Plates at 1 they read "2" and "3".
  static std::string Figure(const eng::Handle<eng::GameObject>& bar, size_t child) {
    return bar->GetChild(child)->GetComponent<eng::Text>()->text;
  }
  // A pip is lit when its first child is active. The row lights one pip more than its level, so
  // level 0 gives 1 and level 2 gives 3. It reads activeSelf, which makes the count independent of
  // whether the panel itself is shown.
  int LitPips(const std::string& key) {
    int lit = 0;
    eng::GameObject* pips = Row(key).GetChild(1);
    for (size_t i = 0; i < pips->childCount(); ++i)
      lit += pips->GetChild(i)->GetChild(0)->activeSelf();
    return lit;
  }
};

TEST(UpgradeShop, EntriesCarryTheirKeysMaximaPricesAndPictures) {
  struct Row {
    const char* key;
    int maxLevel;
    // One price per level, indexed by the level already owned: Plates at level 1 costs prices[1],
    // 750.
    std::vector<int> prices;
    int picture;
  } expected[] = {{"Cooker", 2, {500, 1000}, 0},  {"Pan", 2, {500, 1000}, 1},
                  {"Karahi", 2, {500, 1000}, 2},  {"Chopping", 2, {500, 1000}, 3},
                  {"CuttingTable", 1, {500}, 4},  {"Marinate", 2, {500, 1000}, 5},
                  {"MerenateTable", 1, {500}, 6}, {"FryStove", 1, {800}, 7},
                  {"CookerStove", 1, {1000}, 8},  {"Plates", 3, {500, 750, 1000}, 9}};
  // The loop below looks up expected keys only, so an extra catalogue entry would go unnoticed
  // without this size check.
  ASSERT_EQ(r1::UpgradeCatalogue().size(), std::size(expected));
  for (const Row& row : expected) {
    const r1::UpgradeItem* it = r1::FindUpgradeItem(row.key);
    ASSERT_NE(it, nullptr) << row.key;
    EXPECT_EQ(it->maxLevel, row.maxLevel) << row.key;
    EXPECT_EQ(it->prices, row.prices) << row.key;
    EXPECT_EQ(it->picture, row.picture) << row.key;
  }
  EXPECT_EQ(r1::FindUpgradeItem("Tandoor"), nullptr);
}

TEST(UpgradeShop, BuyingCookerChargesTheTierPriceAndStoresBothSpellings) {
  Panel p;
  // Enough for both tiers with 100 to spare: 1600 - 500 = 1100, then 1100 - 1000 = 100.
  core::Keys::PlayerTotalCash.Set(1600);
  p.Select("Cooker");
  EXPECT_EQ(p.Price(), "500");
  EXPECT_EQ(p.LitPips("Cooker"), 1);
  // A price caption that says otherwise changes nothing: the tier table is charged.
  p.m().PriceText->text = "1";
  p.m().OnUpgradeBtnClick();
  EXPECT_EQ(Wallet(), 1100);
  EXPECT_EQ(Stored("Cooker"), 1);
  EXPECT_EQ(Stored("cooker"), 1);
  EXPECT_EQ(p.m().AccountCoinsText->text, "1100");
  EXPECT_EQ(p.Price(), "1000");
  EXPECT_EQ(p.LitPips("Cooker"), 2);
  EXPECT_EQ(Panel::Figure(p.m().TimeBar, 4), "10");
  EXPECT_EQ(Panel::Figure(p.m().TimeBar, 5), "5");
  EXPECT_TRUE(p.Shown(p.m().BurnTime));
  EXPECT_FALSE(p.Shown(p.m().PlateBar));

  p.m().OnUpgradeBtnClick();
  EXPECT_EQ(Wallet(), 100);
  EXPECT_EQ(Stored("Cooker"), 2);
  EXPECT_EQ(Stored("cooker"), 2);
  // At the maximum there is no next level to compare or pay for, so the notice replaces both the
  // button and the bars.
  EXPECT_TRUE(p.Shown(p.m().MaxedOut));
  EXPECT_FALSE(p.Shown(p.m().UpgradeButton));
  EXPECT_FALSE(p.Shown(p.m().TimeBar));
}

TEST(UpgradeShop, ShortWalletOpensTheNoticeAndChangesNothing) {
  Panel p;
  // One coin below the first tier's 500, the closest amount that still has to be refused.
  core::Keys::PlayerTotalCash.Set(499);
  p.Select("Pan");
  p.m().OnUpgradeBtnClick();
  EXPECT_TRUE(p.Shown(p.parts.notEnoughCoins));
  EXPECT_EQ(Wallet(), 499);
  EXPECT_EQ(Stored("Pan"), 0);
  // A stored 0 would satisfy the line above; this shows that the refused purchase wrote no key at
  // all.
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("Pan"));
}

TEST(UpgradeShop, NothingIsBoughtPastTheMaximumOrOutsideTheShop) {
  eng::Engine engine;
  core::Keys::PlayerTotalCash.Set(10000);
  // Levels 0, 1 and 2 are charged in turn, 500 + 750 + 1000 = 2250, which reaches the maximum of
  // 3.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(UpgradeManager::Buy("Plates"), PurchaseResult::Bought);
  EXPECT_EQ(Wallet(), 10000 - 500 - 750 - 1000);
  EXPECT_EQ(Stored("plates"), 3);
  EXPECT_EQ(UpgradeManager::Buy("Plates"), PurchaseResult::Maxed);
  EXPECT_EQ(Stored("Plates"), 3);
  // The kitchen starts with one plate, so level 3 means four.
  EXPECT_EQ(UpgradeManager::PlateCount(), 4);

  auto commits = testutil::WatchCommits();
  EXPECT_EQ(UpgradeManager::Buy("FryStove"), PurchaseResult::Bought);
  // The level under both spellings and the reduced wallet belong to the same commit. Splitting
  // them would let the stored money and the stored upgrade disagree between two commits.
  EXPECT_EQ(commits->Last(), (testutil::Keys{"FryStove", "PlayerTotalCash", "fryStove"}));
  EXPECT_EQ(UpgradeManager::Buy("FryStove"), PurchaseResult::Maxed);
  // A level stored above the maximum is never raised further.
  eng::PlayerPrefs::SetInt("Chopping", 7);
  EXPECT_EQ(UpgradeManager::Buy("Chopping"), PurchaseResult::Maxed);
  EXPECT_EQ(UpgradeManager::Buy("Tandoor"), PurchaseResult::UnknownItem);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("Tandoor"));
  // Only the three plate levels and the fry stove were paid for: 10000 - 2250 - 800 = 6950. The
  // refused calls cost nothing.
  EXPECT_EQ(Wallet(), 10000 - 2250 - 800);
}

TEST(UpgradeShop, EachViewShowsItsOwnBars) {
  // One panel serves all the selections, so each view also has to hide what the previous one left
  // showing.
  Panel p;
  auto& m = p.m();
  p.Select("Chopping");
  EXPECT_TRUE(p.Shown(m.TimeBar));
  EXPECT_FALSE(p.Shown(m.BurnTime));
  p.Select("CuttingTable");
  EXPECT_TRUE(p.Shown(m.PlaceChoping));
  EXPECT_FALSE(p.Shown(m.TimeBar));
  EXPECT_EQ(p.Price(), "500");
  p.Select("FryStove");
  EXPECT_TRUE(p.Shown(m.PlaceFryBar));
  EXPECT_FALSE(p.Shown(m.PlaceChoping));
  EXPECT_EQ(p.Price(), "800");
  p.Select("CookerStove");
  EXPECT_TRUE(p.Shown(m.PlaceCookerBar));
  EXPECT_EQ(p.Price(), "1000");
  // Stored while the panel is already open; the selection that follows has to read the level
  // afresh.
  eng::PlayerPrefs::SetInt("Plates", 1);
  p.Select("Plates");
  EXPECT_EQ(Panel::Figure(m.PlateBar, 4), "2");
  EXPECT_EQ(Panel::Figure(m.PlateBar, 5), "3");
  EXPECT_EQ(p.Price(), "750");
  // The test wrote only "Plates", so selecting the row is what brings the lowercase key up to
  // date.
  EXPECT_EQ(Stored("plates"), 1);
  // Only the selected item's picture is shown.
  int pictures = 0;
  for (auto& h : m.UpgradeImage) pictures += h->activeSelf();
  EXPECT_EQ(pictures, 1);
  EXPECT_TRUE(m.UpgradeImage[9]->activeSelf());
}

TEST(UpgradeShop, ResetThingsLightsEveryRowByItsLevel) {
  Panel p;
  eng::PlayerPrefs::SetInt("Karahi", 2);
  eng::PlayerPrefs::SetInt("Plates", 3);
  eng::PlayerPrefs::SetInt("Pan", 9);  // outside every table: nothing lit
  // The levels changed after the panel was opened, and this call alone has to relight the rows,
  // without any selection.
  p.m().ResetThings();
  EXPECT_EQ(p.LitPips("Karahi"), 3);
  EXPECT_EQ(p.LitPips("Plates"), 4);
  EXPECT_EQ(p.LitPips("Cooker"), 1);
  EXPECT_EQ(p.LitPips("Pan"), 0);
}

TEST(UpgradeShop, OpeningThePanelShowsEveryRowsStoredLevel) {
  Panel p;
  eng::PlayerPrefs::SetInt("CuttingTable", 1);
  eng::PlayerPrefs::SetInt("FryStove", 1);
  eng::PlayerPrefs::SetInt("Plates", 2);
  // The levels were stored after the first panel was built. Loading again builds a new one, which
  // has to show them with no call to ResetThings or a selection.
  eng::SceneManager::LoadScene("Shop");
  p.engine.Frame(1.f / 60);
  EXPECT_EQ(p.LitPips("CuttingTable"), 2);
  EXPECT_EQ(p.LitPips("FryStove"), 2);
  EXPECT_EQ(p.LitPips("Plates"), 3);
  EXPECT_EQ(p.LitPips("CookerStove"), 1);
  EXPECT_EQ(p.LitPips("Marinate"), 1);
}

// A stove or table as the kitchen lays it out, played at level 5 (no early-level
// speed-up), with the upgrade level stored before it loads.
struct Station {
  eng::Engine engine;
  r1::ItemManager* station = nullptr;

  Station(r1::ItemManager::Type type, r1::ItemManager::coockSubState sub, const char* key,
          int level) {
    eng::PlayerPrefs::SetInt(key, level);
    // The builder borrows the constructor's arguments by reference, so the scene has to load and
    // run before the constructor returns. Do not load "Kitchen" again later.
    eng::SceneManager::Register("Kitchen", [&] {
      auto& session = eng::CreateObject("Session").AddComponent<r1::GameManager>();
      session.isTestLevel = true;
      session.levelNumber = 5;
      auto& obj = eng::CreateObject("Station");
      for (int i = 0; i < 5; ++i) obj.AddChild("Look" + std::to_string(i));
      auto& timer = obj.AddChild("Timer");
      auto& bar = timer.AddChild("Bar").AddComponent<eng::Image>();
      obj.AddChild("onion");
      obj.AddChild("Final").AddComponent<eng::Image>();
      station = &obj.AddComponent<r1::ItemManager>();
      station->ItemType = type;
      station->_SubState = sub;
      station->Timer = timer.handle();
      station->innerBar = bar.handle<eng::Image>();
    });
    eng::SceneManager::LoadScene("Kitchen");
    engine.Frame(1.f / 60);
  }

  // Game seconds until the station's item name satisfies `done`.
  template <class Done>
  double SecondsUntil(Done done) {
    const double start = eng::Time::time();
    // Samples every 0.1 s and gives up after 5000 frames, so a state that is never reached yields
    // a time far outside the tolerance instead of a hang.
    for (int i = 0; i < 5000 && !done(station->pickableName); ++i) engine.Frame(0.1f);
    return eng::Time::time() - start;
  }
};

TEST(UpgradeShop, PanelFiguresMatchWhatTheStationsDo) {
  using IM = r1::ItemManager;
  struct Case {
    const char* key;
    IM::Type type;
    IM::coockSubState sub;
  } cases[] = {{"Cooker", IM::Coocking, IM::Coocker},
               {"Karahi", IM::Coocking, IM::Fry},
               {"Pan", IM::Coocking, IM::Pan},
               {"Chopping", IM::Cutting, IM::Coocker},
               {"Marinate", IM::Merenating, IM::Coocker}};
  for (const Case& c : cases) {
    const r1::UpgradeItem& item = *r1::FindUpgradeItem(c.key);
    // Both ends count: level 0 is the unbought station and maxLevel the last purchase. Each pass
    // builds a new Station because the level is stored before its scene loads.
    for (int level = 0; level <= item.maxLevel; ++level) {
      Station s(c.type, c.sub, c.key, level);
      const r1::UpgradeFigures f = r1::FiguresAt(item, level);
      s.station->pickableName = "onion";
      s.station->StartTimer();
      const double cook = s.SecondsUntil([](const std::string& n) {
        // Stoves add "cooked" to the item's name, tables add "raw". The plain "onion" contains
        // neither, so the wait cannot end before the work is done.
        return n.find("cooked") != std::string::npos || n.find("raw") != std::string::npos;
      });
      EXPECT_NEAR(cook, std::stod(f.time), 0.65) << c.key << " level " << level;
      if (c.type != IM::Coocking) {
        EXPECT_TRUE(f.burn.empty());
        // Tables never burn and their burn caption is empty. Leaving here matters, since std::stod
        // throws on an empty string.
        continue;
      }
      // SecondsUntil takes a new start time, so this measures from the cooked moment and not from
      // StartTimer.
      const double burn = s.SecondsUntil([](const std::string& n) { return n == "burn"; });
      EXPECT_NEAR(burn, std::stod(f.burn), 0.65) << c.key << " level " << level;
      EXPECT_EQ(std::to_string(s.station->CoinBonus), f.coins) << c.key << " level " << level;
      EXPECT_EQ(std::to_string(s.station->XpBonus), f.xp) << c.key << " level " << level;
    }
  }
}

// The kitchen parts SetThings drives, loaded as "GamePlay_New" with `levels` bought.
struct Kitchen {
  eng::Engine engine;
  eng::Handle<UpgradeManager> m;
  std::vector<eng::Handle<eng::GameObject>> plates, cutting, marinating, fry, cooker;

  explicit Kitchen(std::initializer_list<std::pair<const char*, int>> levels) {
    // Runs before the scene is loaded, because the manager shapes the kitchen from the stored
    // levels at load.
    for (auto& [key, level] : levels) eng::PlayerPrefs::SetInt(key, level);
    eng::SceneManager::Register("GamePlay_New", [this] {
      auto& root = eng::CreateObject("Kitchen");
      auto& mgr = root.AddComponent<UpgradeManager>();
      auto place = [&](const std::string& name, bool shown) {
        auto& o = root.AddChild(name);
        o.SetActive(shown);
        return o.handle();
      };
      for (int i = 0; i < 4; ++i) plates.push_back(place("Plate" + std::to_string(i), i == 0));
      // Each list gets its first place shown and its second hidden, the state of a kitchen with
      // nothing bought. The names repeat between lists, so the tests go by handle.
      for (auto* list : {&cutting, &marinating, &fry, &cooker})
        for (int i = 0; i < 2; ++i) list->push_back(place("Place" + std::to_string(i), i == 0));
      mgr.Plates = plates;
      mgr.ChoppingTabletoUpgrade = cutting;
      mgr.MarinatingTabletoUpgrade = marinating;
      mgr.FryStovetoUpgrade = fry;
      mgr.CookerStovetoUpgrade = cooker;
      auto& img = root.AddChild("CookerArt").AddComponent<eng::Image>();
      mgr.CookertoUpgrade = {img.handle<eng::Image>()};
      // Indexed by the Cooker level, 0 to 2, hence one picture more than there are purchases.
      mgr.CookerUpgraded = {"cooker0", "cooker1", "cooker2"};
      m = mgr.handle<UpgradeManager>();
    });
    eng::SceneManager::LoadScene("GamePlay_New");
    engine.Frame(1.f / 60);
  }
  static int Shown(const std::vector<eng::Handle<eng::GameObject>>& v) {
    int n = 0;
    for (auto& h : v) n += h->activeSelf();
    return n;
  }
};

TEST(UpgradeKitchen, BoughtLevelsShapeTheKitchenAtLoad) {
  // Each level adds a place to the one already there: plates 2 gives 3, the fry stove 1 gives 2.
  // Cooker is different, as it changes the picture only; a second cooker place belongs to
  // CookerStove, which is not bought here.
  Kitchen k({{"CuttingTable", 1}, {"Plates", 2}, {"FryStove", 1}, {"Cooker", 2}});
  EXPECT_EQ(Kitchen::Shown(k.cutting), 2);
  EXPECT_EQ(Kitchen::Shown(k.marinating), 1);
  EXPECT_EQ(Kitchen::Shown(k.plates), 3);
  EXPECT_EQ(Kitchen::Shown(k.fry), 2);
  EXPECT_EQ(Kitchen::Shown(k.cooker), 1);
  EXPECT_EQ(k.m->CookertoUpgrade[0]->sprite, "cooker2");
  EXPECT_EQ(UpgradeManager::FryingStoves(), 2);
  EXPECT_EQ(UpgradeManager::CookerPlaces(), 1);
}

TEST(UpgradeKitchen, NothingBoughtKeepsTheScenesOwnSetUp) {
  Kitchen k({});
  EXPECT_EQ(Kitchen::Shown(k.plates), 1);
  EXPECT_EQ(Kitchen::Shown(k.cutting), 1);
  EXPECT_EQ(Kitchen::Shown(k.cooker), 1);
  // The fixture gives the image no sprite, so level 0 also has to set its picture.
  EXPECT_EQ(k.m->CookertoUpgrade[0]->sprite, "cooker0");
}

}  // namespace
