/*
 * Plays single levels of both restaurants without a person and reports how they ended. Each entry
 * function starts an engine, writes the saved keys the level depends on, loads the kitchen scene
 * and hands over to a player object, which repeats one cycle until the level is decided: read the
 * kitchen's state, make one decision, tap, let game time pass. The players read the game's objects
 * directly but act on them just through Tap and the clock, so the keys must be set before the
 * scene loads and the player built after it.
 */
#include "balance/Players.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/GamePlayValues.h"
#include "core/Keys.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "restaurant1/Content.h"
#include "restaurant1/Customers.h"
#include "restaurant1/Follower.h"
#include "restaurant1/GameManager.h"
#include "restaurant1/ItemManager.h"
#include "restaurant1/Tutorial.h"
#include "restaurant1/UINController.h"
#include "restaurant1/scenes.h"
#include "restaurant2/CardManager.h"
#include "restaurant2/Customers.h"
#include "restaurant2/GameplayManager.h"
#include "restaurant2/Kitchen.h"
#include "restaurant2/scenes.h"

namespace bal {

namespace {

constexpr float kFrame = 1.f / 30.f;  // the players' frames: coarse, still every timer's tick

// A missing object counts as hidden, so callers can probe stations, glasses and popups a level may
// not have without a null check of their own.
bool Shown(const std::string& path) {
  eng::GameObject* o = eng::FindByPath(path);
  return o && o->activeInHierarchy();
}

// A finger on the object's centre: whatever the hit test finds there takes it.
void Tap(eng::Engine& engine, const eng::GameObject& o, int& taps) {
  // Press and release fall on the same point with no frame between them. The one frame afterwards
  // lets the scene react before the caller looks at its state again, and the tap is counted even
  // if nothing took it.
  const eng::Vec2 c = o.worldRect().center;
  engine.PointerDown(c);
  engine.PointerUp(c);
  engine.Frame(kFrame);
  ++taps;
}

eng::EngineConfig Config(std::uint64_t seed) {
  // The edited data is read before the first engine starts, so that every play of a
  // process, the first included, begins from the same state.
  (void)r1::Res1Data();
  (void)r2::Content();
  eng::EngineConfig cfg;
  cfg.seed = seed;
  return cfg;
}

// --- Restaurant 1 ---------------------------------------------------------------

class Res1Player {
 public:
  Res1Player(eng::Engine& e, float reaction) : engine_(e), reaction_(reaction) {}

  // Plays the loaded level to its end; true when it was won.
  bool Play() {
    // The cap ends a level that gets stuck: 20000 idle rounds of 0.2 s are 4000 s of game time,
    // and running out counts as a loss. If both flags are set, the win counts, because it is
    // tested first.
    for (int i = 0; i < 20000; ++i) {
      if (core::GamePlayValues::islevelCompleted) return true;
      if (core::GamePlayValues::isLevelFailed) return false;
      // New dish cards are closed before any kitchen decision. Each one goes through Act, so it
      // costs a tap and a reaction pause like any other move.
      if (eng::GameObject* cards = eng::FindByPath("Tutorial/NewDish");
          cards && cards->activeInHierarchy())
        for (auto& card : cards->children())
          if (card->activeSelf())
            if (eng::GameObject* close = card->Find("Box")) {
              if (eng::GameObject* c = close->Find("Close")) Act(*c);
            }
      // With nothing to do the player looks again every 0.2 s, whatever its reaction time is.
      if (!Step()) engine_.Advance(0.2f, kFrame);
    }
    return false;
  }
  int taps = 0;

 private:
  const r1::Res1Content& data_ = r1::Res1Data();

  // Dereferences without a check, so it may be called just while the kitchen scene is loaded.
  // Station has the same need, which is why its callers ask Usable first.
  r1::Follower& Chef() { return *eng::FindByPath("Kitchen/Chef")->GetComponent<r1::Follower>(); }
  r1::ItemManager& Station(const std::string& name) {
    return *eng::FindByPath("Kitchen/Stations/" + name)->GetComponent<r1::ItemManager>();
  }
  bool Usable(const std::string& station) { return Shown("Kitchen/Stations/" + station); }
  // Cuts the name from the state word to its end, so "Xraw", "Xcooked" and "Xrawcooked" all become
  // "X". This lets hands, stations and order icons be counted under one key. A dish name must
  // contain neither word itself, since the first match anywhere is cut.
  static std::string Base(std::string item) {
    for (const char* suffix : {"cooked", "raw"})
      if (auto at = item.find(suffix); at != std::string::npos) item.erase(at);
    return item;
  }
  // Returns null for a name that is not in the dish table; Tables and Stoves then fall back to the
  // cutting tables and cookers.
  const r1::DishDef* Dish(const std::string& base) const {
    for (auto& d : data_.dishes)
      if (d.name == base) return &d;
    return nullptr;
  }
  std::vector<std::string> Tables(const std::string& base) const {
    const r1::DishDef* d = Dish(base);
    if (d && d->prep == "marinate") return {"MarinateTable1", "MarinateTable2"};
    return {"CuttingTable1", "CuttingTable2"};
  }
  // The order of the names is the order of preference: Step walks the list and takes the first
  // stove that is shown and empty.
  std::vector<std::string> Stoves(const std::string& base) const {
    const r1::DishDef* d = Dish(base);
    if (d && d->stove == "karahi") return {"Karahi1", "Karahi2"};
    if (d && d->stove == "pan") return {"Pan1"};
    return {"Cooker1", "Cooker2"};
  }
  // Dishes still wanted by the customers at or walking to the counter.
  std::map<std::string, int> Wanted(bool atCounterOnly) {
    // Counts open order icons per dish over all places, so two customers wanting one X each give X
    // = 2. Customers who have left are skipped; with atCounterOnly, so is anyone not yet queueing.
    std::map<std::string, int> out;
    auto* gen = r1::CustomerGereration::instance.get();
    if (!gen) return out;
    for (int p = 0; p < r1::CustomerGereration::kPlaces; ++p) {
      eng::GameObject* o = gen->Occupant(p);
      if (!o || !o->activeSelf()) continue;
      auto* c = o->GetComponent<r1::CustomerProperties>();
      if (c->left() || (atCounterOnly && c->currentStatus != r1::CustomerProperties::Queue))
        continue;
      eng::GameObject* rows = c->CustomerType == 1   ? c->Type1.get()
                              : c->CustomerType == 2 ? c->Type2.get()
                                                     : c->Type3.get();
      if (!rows) continue;
      std::vector<eng::GameObject*> list;
      // For type 1 the container is itself the single row of icons; for the other types the rows
      // are its children, one level deeper. Treating them alike would count rows instead of
      // dishes.
      if (c->CustomerType == 1)
        list.push_back(rows);
      else
        for (auto& r : rows->children()) list.push_back(r.get());
      // An icon stands for one dish still owed while it is active and not named "Served". Base
      // brings its name to the same form as the items in hands and on stations.
      for (auto* row : list)
        for (auto& icon : row->children())
          if (icon->activeSelf() && icon->name != "Served") ++out[Base(icon->name)];
    }
    return out;
  }
  // Counts what is already being made, in both hands and on every shown station, to be set against
  // Wanted. Burnt food is left out, so a replacement can be started for it.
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
  // One tap, then the walk it starts, then the player's pause.
  bool Act(const eng::GameObject& o) {
    Tap(engine_, o, taps);
    // The flag is first read right after Tap's frame, so a tap that starts no walk goes straight
    // to the pause. The 15 s limit keeps a walk that never ends from hanging the play.
    for (float t = 0; t < 15.f && Chef().IsWalking; t += 0.1f) engine_.Advance(0.1f, kFrame);
    if (reaction_ > 0) engine_.Advance(reaction_, kFrame);
    return true;
  }
  bool Go(const std::string& station) {
    // Takes the object's existence for granted. The callers pass a station they have just found
    // usable, the counter, the bin, or a dish name, which must also be the name of its
    // ingredient's station.
    return Act(*eng::FindByPath("Kitchen/Stations/" + station));
  }
  // One decision of the player; false when there was nothing to do.
  bool Step() {
    // The booster popup is dealt with before anything in the kitchen. From here on the order of
    // the blocks is the player's priority, and each action returns at once, so no later test works
    // on state that a tap has changed.
    if (Shown("Tutorial/Booster")) return Act(*eng::FindByPath("Tutorial/Booster/Close"));
    r1::Follower& f = Chef();
    // One empty hand is enough to pick something up from a stove or table; fetching a new
    // ingredient further down needs two.
    const bool free = f.HoldingInRightHand.empty() || f.HoldingInLeftHand.empty();
    const std::string hands[2] = {f.HoldingInRightHand, f.HoldingInLeftHand};
    // Take finished dishes off the stoves before they burn.
    for (const char* s : {"Cooker1", "Cooker2", "Karahi1", "Karahi2", "Pan1"}) {
      if (!Usable(s)) continue;
      const std::string& item = Station(s).pickableName;
      // Burnt food is lifted as well, because it blocks the stove. The next decision then finds it
      // in a hand and carries it to the bin.
      if (free && (item.find("cooked") != std::string::npos || item == "burn")) return Go(s);
    }
    for (const std::string& h : hands)
      if (h == "burn") return Go("Dustbin");
    // Only customers already queueing can be served, so this count leaves out those still walking.
    // The wider count below keeps a dish in hand for them instead of binning it.
    auto atCounter = Wanted(true);
    for (const std::string& h : hands)
      if (h.find("cooked") != std::string::npos && atCounter[Base(h)] > 0) return Go("Counter");
    auto wanted = Wanted(false);
    // Reached just when no cooked item in hand could be served now. A count of 0 means nobody
    // present or arriving wants it, and binning it frees the hand.
    for (const std::string& h : hands)
      if (h.find("cooked") != std::string::npos && wanted[Base(h)] == 0) return Go("Dustbin");
    // Prepared but uncooked food goes to the first free stove of its kind. A name that also holds
    // "cooked" is excluded, since both words can appear in one name.
    for (const std::string& h : hands)
      if (h.find("raw") != std::string::npos && h.find("cooked") == std::string::npos)
        for (auto& s : Stoves(Base(h)))
          if (Usable(s) && Station(s).pickableName.empty()) return Go(s);
    // "raw" in the name marks an item whose table work is finished. One without it is still being
    // cut or marinated and stays where it is.
    for (const char* s : {"CuttingTable1", "CuttingTable2", "MarinateTable1", "MarinateTable2"})
      if (free && Usable(s) && Station(s).pickableName.find("raw") != std::string::npos)
        return Go(s);
    // An item with no state word is a fresh ingredient and belongs on a table. If each suitable
    // table is taken it stays in the hand and the later rules are tried.
    for (const std::string& h : hands)
      if (!h.empty() && h.find("raw") == std::string::npos && h != "burn")
        for (auto& s : Tables(h))
          if (Usable(s) && Station(s).pickableName.empty()) return Go(s);
    // A new ingredient only with both hands empty, so one stays free for what finishes.
    if (f.HoldingInRightHand.empty() && f.HoldingInLeftHand.empty()) {
      // Starts one more portion of the first dish in name order whose demand exceeds what is under
      // way. With 2 wanted and 1 on a stove, 2 > 1 sends the chef for another; once that one is on
      // a table the counts are equal and nothing more is fetched.
      auto busy = InProgress();
      for (auto& [dish, n] : wanted)
        if (n > busy[dish]) return Go(dish);
    }
    return false;
  }

  eng::Engine& engine_;
  float reaction_;
};

// --- Restaurant 2 ---------------------------------------------------------------

class Res2Player {
 public:
  Res2Player(eng::Engine& e, float gap) : engine_(e), gap_(gap) {
    // What every plate content is made of, from the combination table.
    const auto& combos = r2::Content().combinations;
    // Repeats until a pass changes nothing, because a row may use a recipe that is defined further
    // down. If AB+C=ABC stands before A+B=AB, the first pass gives ABC = {AB, C}, the second {A,
    // B, C}, and the third finds no change. The loop settles only if no recipe contains itself and
    // rows with the same output agree on their ingredients.
    for (bool changed = true; changed;) {
      changed = false;
      for (const auto& c : combos) {
        auto a = Parts(c.Ingredient1), b = Parts(c.Ingredient2);
        std::vector<std::string> all = a;
        all.insert(all.end(), b.begin(), b.end());
        // Sorting makes A+B and B+A give the same list, so two rows for one recipe do not keep
        // overwriting each other.
        std::sort(all.begin(), all.end());
        if (parts_[c.OutPutRecipe] != all) {
          parts_[c.OutPutRecipe] = all;
          changed = true;
        }
      }
    }
  }

  // Plays until the result is decided (or `limit` seconds pass).
  void Play(float limit = 2000.f) {
    // A gap passes after every decision, including one that found nothing to do. The limit adds up
    // these gaps alone, not the frames spent inside taps, so the gap must be above zero for it to
    // end a play.
    for (float t = 0; t < limit && !Gm().GameEnd; t += gap_) {
      Step();
      engine_.Advance(gap_, kFrame);
    }
  }
  int taps = 0;

 private:
  struct Demand {
    std::string dish;
    bool matched = false;
  };
  static r2::GameplayManager& Gm() { return *r2::GameplayManager::instance; }

  // Basic ingredients of a plate content: none for an empty plate, the stored list for a combined
  // recipe, and the name itself for anything the table does not produce.
  std::vector<std::string> Parts(const std::string& name) {
    if (name.empty()) return {};
    auto it = parts_.find(name);
    if (it != parts_.end() && !it->second.empty()) return it->second;
    return {name};
  }
  // Repeated ingredients count: {A, A} is not contained in {A, B}. The arguments are copies
  // because std::includes needs both lists sorted.
  static bool Subset(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return std::includes(b.begin(), b.end(), a.begin(), a.end());
  }
  // Removes one entry for each entry of b, so {A, A, B} minus {A} leaves {A, B}. Entries of b that
  // a lacks are ignored.
  static std::vector<std::string> Minus(std::vector<std::string> a,
                                        const std::vector<std::string>& b) {
    for (auto& x : b) {
      auto it = std::find(a.begin(), a.end(), x);
      if (it != a.end()) a.erase(it);
    }
    return a;
  }
  bool TapObject(const eng::GameObject& o) {
    Tap(engine_, o, taps);
    return true;
  }
  static std::string Combine(const std::string& a, const std::string& b) {
    return r2::RecipeCombinations::Instance().GetRecipeCombinationResult(a, b);
  }
  // The first shown plate an item would land on, or nullptr.
  static r2::Plate* Destination(const std::string& item) {
    // An empty plate is tested the same way, by combining "" with the item, so an item can start a
    // plate only if the table has a row for that. An empty result means the two do not go
    // together.
    for (auto& h : Gm().Plates) {
      r2::Plate* p = h.get();
      if (!p || !p->gameObject().activeInHierarchy()) continue;
      if (!Combine(p->CurrentlyHeldRecipe, item).empty()) return p;
    }
    return nullptr;
  }

  // Makes at most one decision, the first of the numbered rules that applies. Demands, matches and
  // counts are rebuilt on each call, so nothing remembered from before the last tap is relied on.
  bool Step() {
    auto& gm = Gm();
    auto& cm = *r2::CardManager::instance;
    // 1. Serve what a waiting customer takes now.
    auto wanted = [&](const std::string& dish) {
      // Counts just customers whose card can take an order now. The demands in rule 2 include the
      // others too, so their food is prepared ahead of time.
      for (auto& c : cm.Customers) {
        r2::Card* card = c->_card.get();
        if (!card || !card->CanRecieveOrder) continue;
        for (auto& o : c->CurrentOrder)
          if (!o.isServed && o.Recipe.recipeName == dish) return true;
      }
      return false;
    };
    for (auto& h : gm.Plates) {
      r2::Plate* p = h.get();
      if (p && p->gameObject().activeInHierarchy() && !p->CurrentlyHeldRecipe.empty() &&
          wanted(p->CurrentlyHeldRecipe))
        return TapObject(p->gameObject());
    }
    // This dish is served from the glasses rather than built on a plate, which is also why the
    // demand list below leaves it out.
    if (wanted("Lassi"))
      for (int g = 1; g <= 4; ++g)
        if (Shown("Canvas/Kitchen/Glass_" + std::to_string(g)))
          return TapObject(*eng::FindByPath("Canvas/Kitchen/Glass_" + std::to_string(g)));

    // 2. Match plates to the dishes still to serve.
    std::vector<Demand> demands;
    for (auto& c : cm.Customers)
      for (auto& o : c->CurrentOrder)
        if (!o.isServed && o.Recipe.recipeName != "Lassi") demands.push_back({o.Recipe.recipeName});
    std::map<r2::Plate*, int> match;  // plate -> demand index, -1 = junk
    for (auto& h : gm.Plates) {
      r2::Plate* p = h.get();
      if (!p || !p->gameObject().activeInHierarchy() || p->CurrentlyHeldRecipe.empty()) continue;
      int best = -1;
      // An exact match is looked for before a partial one. With a plate of A and orders for AB and
      // A, a single pass could tie the plate to AB although it is ready for A. Each demand is
      // claimed once, so two plates never build the same order.
      for (int pass = 0; pass < 2 && best < 0; ++pass)
        for (size_t i = 0; i < demands.size(); ++i) {
          if (demands[i].matched) continue;
          bool ok = pass == 0 ? demands[i].dish == p->CurrentlyHeldRecipe
                              : Subset(Parts(p->CurrentlyHeldRecipe), Parts(demands[i].dish));
          if (ok) {
            best = static_cast<int>(i);
            break;
          }
        }
      match[p] = best;
      if (best >= 0) demands[static_cast<size_t>(best)].matched = true;
    }

    // 3. Burnt food goes to the bin.
    for (auto& h : gm.Equipments)
      if (h && h->gameObject().activeInHierarchy() && h->State == r2::Equipment::CurrentState::burn)
        return TapObject(h->gameObject());

    // 4. Move food onto a plate where it builds a dish someone still needs.
    auto useful = [&](const std::string& item) {
      // Predicts what the tap would produce and accepts it only if that still leads to an ordered
      // dish. With A on a plate matched to ABC, adding B gives {A, B} and is accepted; adding D
      // gives {A, D} and is refused.
      r2::Plate* dest = Destination(item);
      if (!dest) return false;
      std::string result = Combine(dest->CurrentlyHeldRecipe, item);
      if (dest->CurrentlyHeldRecipe.empty()) {
        for (auto& d : demands)
          if (!d.matched && Subset(Parts(result), Parts(d.dish))) return true;
        return false;
      }
      // The plate is certain to be in the map, since rule 2 entered every shown plate that holds
      // something and no tap has happened since. A missing key would read as 0 and wrongly mean
      // the first demand.
      int m = match[dest];
      return m >= 0 && Subset(Parts(result), Parts(demands[static_cast<size_t>(m)].dish));
    };
    for (auto& h : gm.Equipments) {
      r2::Equipment* e = h.get();
      if (e && e->gameObject().activeInHierarchy() &&
          e->State == r2::Equipment::CurrentState::cooked && useful(e->currentlyHeldRecipe))
        return TapObject(e->gameObject());
    }
    // These stations lay finished food out on places of their own, so the place is tapped instead
    // of the station, and its content is known from what the station takes.
    for (auto& h : gm.Equipments) {
      r2::Equipment* e = h.get();
      if (!e || !e->isAutoPlace) continue;
      for (auto& place : e->places)
        if (place && place->activeInHierarchy() && useful(e->RecipeCanTake))
          return TapObject(*place);
    }
    // Ingredients from these boxes go onto a plate without cooking, so the same test applies to
    // the box as to cooked food.
    for (const auto& pb : r2::Content().kitchen.plateBoxes) {
      std::string path = "Canvas/Kitchen/StorageBox_" + pb.ingredient;
      if (Shown(path) && useful(pb.ingredient)) return TapObject(*eng::FindByPath(path));
    }

    // 5. Start cooking what is missing.
    std::map<std::string, int> need, supply;
    // An order without a plate needs all its ingredients; one with a plate needs what the plate
    // still lacks. For ABC with A already plated, that adds one B and one C.
    for (auto& d : demands)
      if (!d.matched)
        for (auto& x : Parts(d.dish)) need[x]++;
    for (auto& [p, m] : match)
      if (m >= 0)
        for (auto& x :
             Minus(Parts(demands[static_cast<size_t>(m)].dish), Parts(p->CurrentlyHeldRecipe)))
          need[x]++;
    // Whatever sits on equipment counts as supply, still cooking or done, and so does food laid
    // out on the places. Without this the same ingredient would be started again on each call.
    for (auto& h : gm.Equipments) {
      r2::Equipment* e = h.get();
      if (!e || !e->gameObject().activeInHierarchy()) continue;
      if (!e->currentlyHeldRecipe.empty()) supply[e->currentlyHeldRecipe]++;
      for (auto& place : e->places)
        if (place && place->activeInHierarchy()) supply[e->RecipeCanTake]++;
    }
    for (auto& [item, n] : need) {
      if (n <= supply[item]) continue;
      std::string path = "Canvas/Kitchen/StorageBox_" + item;
      if (!Shown(path)) continue;
      bool free = false;
      for (auto& h : gm.Equipments) {
        r2::Equipment* e = h.get();
        if (!e || !e->gameObject().activeInHierarchy() || e->RecipeCanTake != item) continue;
        // Equipment is free only if it holds nothing and none of its places still shows food. The
        // tap then goes to the storage box, so the scene decides which equipment receives the
        // item.
        if (!e->currentlyHeldRecipe.empty()) continue;
        bool outputs = false;
        for (auto& place : e->places) outputs = outputs || (place && place->activeSelf());
        if (!outputs) free = true;
      }
      if (free) return TapObject(*eng::FindByPath(path));
    }

    // 6. Bin a plate nobody wants, unless the bin limit is near.
    const auto& o = gm.objective();
    bool binLevel = o.FirstObjectType == r2::Objective::objectType::Bin;
    for (auto& [p, m] : match) {
      if (m >= 0 || p->CurrentlyHeldRecipe.empty()) continue;
      // Stops one short of the limit. With a limit of 3 and 1 item binned, 1 + 1 < 3 allows
      // another; with 2 binned, 2 + 1 reaches 3 and the plate is left alone.
      if (binLevel && gm.TrashInThisLevel + 1 >= o.ItemsNotToTrash) break;
      // Taps up to three times, 0.1 s apart, until the plate is empty. This counts as one
      // decision, so the full gap follows only once, after Step returns.
      for (int i = 0; i < 3 && !p->CurrentlyHeldRecipe.empty(); ++i) {
        TapObject(p->gameObject());
        engine_.Advance(0.1f, kFrame);
      }
      return true;
    }
    return false;
  }

  eng::Engine& engine_;
  float gap_;
  std::map<std::string, std::vector<std::string>> parts_;
};

}  // namespace

Outcome PlayRes1(int level, bool replay, float reaction, std::uint64_t seed) {
  eng::Engine engine(Config(seed));
  // Level flags and time scale are static and outlive the engine, so they are reset here and again
  // at the end; a leftover flag would end the next play in its first round.
  core::GamePlayValues::ResetLevelFlags();
  eng::Time::SetTimeScale(1);
  r1::RegisterScenes();
  eng::SceneManager::Register("UILevelSelection", [] { eng::CreateObject("Map"); });
  // The dishes of the levels before are known; a first play still introduces its own.
  const auto& dishes = r1::Res1Data().dishes;
  // Must run before the scene loads. In a first play of level 3 the dishes at index 0 and 1 are
  // marked known and index 2 is not; a replay marks the whole list.
  for (size_t d = 0; d < dishes.size(); ++d)
    if (static_cast<int>(d) + 1 < level || replay) eng::PlayerPrefs::SetInt(dishes[d].name, 1);
  // A replay has the next level unlocked as well, which is what marks this one as already won.
  core::Keys::unlockedLevels.Set(replay ? level + 1 : level);
  core::Keys::levelNumber.Set(level);
  eng::SceneManager::LoadScene("GamePlay_New");
  engine.Advance(1.2f, kFrame);
  Res1Player player(engine, reaction);
  Outcome out;
  out.won = player.Play();
  out.taps = player.taps;
  // Coins are reported for lost levels too. Stars are forced to 0 on a loss, whatever the static
  // total holds.
  if (auto* gm = r1::GameManager::Instance.get()) out.coins = gm->CoinsInThisLevel + gm->TipCal;
  out.stars = out.won ? r1::UINController::TotalStars : 0;
  core::GamePlayValues::ResetLevelFlags();
  eng::Time::SetTimeScale(1);
  return out;
}

Outcome PlayRes2(int level, int tier, float reaction, std::uint64_t seed) {
  eng::Engine engine(Config(seed));
  eng::Time::SetTimeScale(1);
  r2::RegisterScenes();
  core::Keys::unlockRes2Level.Set(level);
  // Plates: one on level 1, two from level 2, three from the first play of level 8, four
  // after its second play.
  const int plates = level == 1 ? 1 : level < 8 ? 2 : (level == 8 ? 2 + tier : 3);
  // On level 8, tiers 0, 1 and 2 give 2, 3 and 4 plates; every later level has 3.
  core::Keys::UnlockPlates.Set(std::min(plates, 4));
  core::Keys::tutorial1.Set(level == 1 && tier == 0 ? 0 : (level == 13 && tier == 0 ? 1 : 2));
  core::Keys::CurrentLevel.Set(level);
  // The stored stars are set to the tier here and compared after the play: at tier 1 the value
  // starts at 1, and the play counts as won if the result was paid and the value is now 2.
  eng::PlayerPrefs::SetInt(core::Keys::Res2Star(level), tier);
  eng::SceneManager::LoadScene("GamePlay_Res2");
  engine.Frame(kFrame);
  Res2Player player(engine, reaction);
  player.Play();
  auto& gm = *r2::GameplayManager::instance;
  Outcome out;
  out.won = gm.resultPaid() && eng::PlayerPrefs::GetInt(core::Keys::Res2Star(level)) == tier + 1;
  out.stars = out.won ? tier + 1 : 0;
  out.coins = gm.CoinsInThisLevel + gm.TipCollected;
  out.taps = player.taps;
  eng::Time::SetTimeScale(1);
  return out;
}

}  // namespace bal
