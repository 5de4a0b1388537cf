// Plays levels through the same station taps a player makes: a quick player wins
// every level, one who dawdles between taps loses.
#include <map>

#include "kitchen_fixture.h"
#include "platform/random.h"
#include "restaurant1/Content.h"
#include "restaurant1/Tutorial.h"

namespace r1test {
namespace {

class Autoplay : public Kitchen {
 protected:
  const r1::Res1Content& data = r1::Res1Data();
  float pause = 0.f;  // seconds the player idles after every tap

  static std::string Base(std::string item) {
    for (const char* suffix : {"cooked", "raw"})
      if (auto at = item.find(suffix); at != std::string::npos) item.erase(at);
    return item;
  }
  const r1::DishDef* Dish(const std::string& base) const {
    for (auto& d : data.dishes)
      if (d.name == base) return &d;
    return nullptr;
  }
  std::vector<std::string> Tables(const std::string& base) const {
    const r1::DishDef* d = Dish(base);
    if (d && d->prep == "marinate") return {"MarinateTable1", "MarinateTable2"};
    return {"CuttingTable1", "CuttingTable2"};
  }
  std::vector<std::string> Stoves(const std::string& base) const {
    const r1::DishDef* d = Dish(base);
    if (d && d->stove == "karahi") return {"Karahi1", "Karahi2"};
    if (d && d->stove == "pan") return {"Pan1"};
    return {"Cooker1", "Cooker2"};
  }
  bool Usable(const std::string& station) {
    return eng::FindByPath("Kitchen/Stations/" + station)->activeInHierarchy();
  }
  // Dishes still wanted by the customers at or walking to the counter.
  std::map<std::string, int> Wanted(bool atCounterOnly) {
    std::map<std::string, int> out;
    auto* gen = r1::CustomerGereration::instance.get();
    for (int p = 0; p < 3; ++p) {
      eng::GameObject* o = gen->Occupant(p);
      if (!o || !o->activeSelf()) continue;
      auto* c = o->GetComponent<r1::CustomerProperties>();
      if (c->left() || (atCounterOnly && c->currentStatus != r1::CustomerProperties::Queue))
        continue;
      eng::GameObject* rows = c->CustomerType == 1   ? c->Type1.get()
                              : c->CustomerType == 2 ? c->Type2.get()
                                                     : c->Type3.get();
      std::vector<eng::GameObject*> list;
      if (c->CustomerType == 1)
        list.push_back(rows);
      else
        for (auto& r : rows->children()) list.push_back(r.get());
      for (auto* row : list)
        for (auto& icon : row->children())
          if (icon->activeSelf() && icon->name != "Served") ++out[Base(icon->name)];
    }
    return out;
  }
  std::map<std::string, int> InProgress() {
    std::map<std::string, int> out;
    for (const std::string& h : {Chef().HoldingInRightHand, Chef().HoldingInLeftHand})
      if (!h.empty() && h != "burn") ++out[Base(h)];
    for (const char* s : {"CuttingTable1", "CuttingTable2", "MarinateTable1", "MarinateTable2",
                          "Cooker1", "Cooker2", "Karahi1", "Karahi2", "Pan1"})
      if (Usable(s) && !Station(s).pickableName.empty() && Station(s).pickableName != "burn")
        ++out[Base(Station(s).pickableName)];
    return out;
  }
  bool Go(const std::string& station) {
    Visit(station, 15.f);
    if (pause > 0) engine.Advance(pause);
    return true;
  }
  // One decision of the player; false when there was nothing to do.
  bool Step() {
    if (Shown("Tutorial/Booster")) {
      Tap("Tutorial/Booster/Close");
      return true;
    }
    r1::Follower& f = Chef();
    const bool free = f.HoldingInRightHand.empty() || f.HoldingInLeftHand.empty();
    const std::string hands[2] = {f.HoldingInRightHand, f.HoldingInLeftHand};
    // Take finished dishes off the stoves before they burn.
    for (const char* s : {"Cooker1", "Cooker2", "Karahi1", "Karahi2", "Pan1"}) {
      const std::string& item = Station(s).pickableName;
      if (free && (item.find("cooked") != std::string::npos || item == "burn")) return Go(s);
    }
    for (const std::string& h : hands)
      if (h == "burn") return Go("Dustbin");
    auto atCounter = Wanted(true);
    for (const std::string& h : hands)
      if (h.find("cooked") != std::string::npos && atCounter[Base(h)] > 0) return Go("Counter");
    auto wanted = Wanted(false);
    for (const std::string& h : hands)
      if (h.find("cooked") != std::string::npos && wanted[Base(h)] == 0) return Go("Dustbin");
    for (const std::string& h : hands)
      if (h.find("raw") != std::string::npos && h.find("cooked") == std::string::npos)
        for (auto& s : Stoves(Base(h)))
          if (Usable(s) && Station(s).pickableName.empty()) return Go(s);
    for (const char* s : {"CuttingTable1", "CuttingTable2", "MarinateTable1", "MarinateTable2"})
      if (free && Usable(s) && Station(s).pickableName.find("raw") != std::string::npos)
        return Go(s);
    for (const std::string& h : hands)
      if (!h.empty() && h.find("raw") == std::string::npos && h != "burn")
        for (auto& s : Tables(h))
          if (Usable(s) && Station(s).pickableName.empty()) return Go(s);
    // Fetch a new ingredient only with both hands empty, so one stays free for
    // whatever finishes next.
    if (f.HoldingInRightHand.empty() && f.HoldingInLeftHand.empty()) {
      auto busy = InProgress();
      for (auto& [dish, n] : wanted)
        if (n > busy[dish]) return Go(dish);
    }
    return false;
  }
  // Plays the loaded level to its end; true when it was won.
  bool PlayLevel() {
    for (int i = 0; i < 20000; ++i) {
      if (core::GamePlayValues::islevelCompleted) return true;
      if (core::GamePlayValues::isLevelFailed) return false;
      if (Shown("Tutorial/NewDish")) {
        for (auto& card : At("Tutorial/NewDish").children())
          if (card->activeSelf()) Tap(card->Path() + "/Box/Close");
      }
      if (!Step()) engine.Advance(0.2f);
    }
    ADD_FAILURE() << "the level never ended";
    return false;
  }
};

TEST_F(Autoplay, AQuickPlayerWinsEveryLevel) {
  Pref("unlockedLevels", 1);
  for (int level = 1; level <= 15; ++level) {
    eng::Random::Seed(static_cast<std::uint64_t>(level));
    Load(level);
    const bool won = PlayLevel();
    EXPECT_TRUE(won) << "level " << level << ": served " << Session().ServedCustomer << " of "
                     << Session().TotalCustomer << ", needed " << Session().ObjectiveCustomer;
    std::printf("level %2d: served %2d of %2d (needed %2d), stars %d\n", level,
                Session().ServedCustomer, Session().TotalCustomer, Session().ObjectiveCustomer,
                r1::UINController::TotalStars);
    core::GamePlayValues::ResetLevelFlags();
    eng::Time::SetTimeScale(1);
  }
}

TEST_F(Autoplay, APlayerWhoDawdlesLoses) {
  IntroduceAllDishes();
  Pref("unlockedLevels", 15);
  pause = 12.f;
  for (int level : {4, 12}) {
    eng::Random::Seed(static_cast<std::uint64_t>(level));
    Load(level);
    EXPECT_FALSE(PlayLevel()) << "level " << level;
    core::GamePlayValues::ResetLevelFlags();
    eng::Time::SetTimeScale(1);
  }
}

}  // namespace
}  // namespace r1test
