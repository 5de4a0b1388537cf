// A player that cooks by tapping: it looks at the counter and the kitchen as they are
// drawn and makes one tap at a time on boxes, equipment, plates and glasses, with a
// human pause between taps.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "res2_fixture.h"

namespace r2test {

// Plays the kitchen by polling: at each step the visible state is read afresh, and the first
// useful action in a fixed priority is carried out, from serving, through binning burnt food and
// filling plates, to starting new cooking. The constructor breaks every combination down into base
// ingredients, and those lists decide whether an item still fits a dish. Between steps the only
// memory is that table and the tap count, so plates are matched to orders anew each time. The
// fixture is held by reference and must outlive the player.
class AutoPlayer {
 public:
  explicit AutoPlayer(Res2& k, float tapGap = 0.25f) : k_(k), gap_(tapGap) {
    // What every plate content is made of, from the combination table.
    const auto& combos = r2::Content().combinations;
    // Repeats until a pass changes nothing, because a combination may be listed before the one
    // that makes its ingredient. With Y = X + C ahead of X = A + B, the first pass stores {C, X}
    // for Y and the second {A, B, C}. This ends only if all combinations with the same output
    // break down to the same parts.
    for (bool changed = true; changed;) {
      changed = false;
      for (const auto& c : combos) {
        auto a = Parts(c.Ingredient1), b = Parts(c.Ingredient2);
        std::vector<std::string> all = a;
        all.insert(all.end(), b.begin(), b.end());
        std::sort(all.begin(), all.end());
        if (parts_[c.OutPutRecipe] != all) {
          parts_[c.OutPutRecipe] = all;
          changed = true;
        }
      }
    }
  }

  // Plays until the result is decided (or `limit` seconds pass).
  void Play(float limit = 400.f, float frame = 1.f / 30.f) {
    // Counts only the gaps; the frame each tap runs comes on top, so engine time can pass the
    // limit slightly.
    for (float t = 0; t < limit && !k_.gm().GameEnd; t += gap_) {
      Step();
      k_.engine.Advance(gap_, frame);
    }
  }

  int taps = 0;

 private:
  // One unserved portion; once a plate claims it, no other plate or fresh ingredient is counted
  // towards it.
  struct Demand {
    std::string dish;
    bool matched = false;
  };

  std::vector<std::string> Parts(const std::string& name) {
    if (name.empty()) return {};
    auto it = parts_.find(name);
    if (it != parts_.end() && !it->second.empty()) return it->second;
    return {name};
  }
  static bool Subset(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    // Repeats count: {A, A} is not within {A, B}. std::includes needs both sides sorted, hence the
    // copies.
    return std::includes(b.begin(), b.end(), a.begin(), a.end());
  }
  static std::vector<std::string> Minus(std::vector<std::string> a, std::vector<std::string> b) {
    // Removes one occurrence per entry, so {A, A, B} minus {A} leaves {A, B}.
    for (auto& x : b) {
      auto it = std::find(a.begin(), a.end(), x);
      if (it != a.end()) a.erase(it);
    }
    return a;
  }

  bool TapObject(eng::GameObject& o) {
    eng::Vec2 c = o.WorldRect().center;
    // A mismatch is recorded as a failure, but the tap still goes to whatever lies on top.
    EXPECT_EQ(k_.engine.ClickTarget(c), &o) << "tap on " << o.Path() << " reaches another object";
    k_.engine.PointerDown(c);
    k_.engine.PointerUp(c);
    k_.engine.Frame(1.f / 30.f);
    ++taps;
    return true;
  }

  std::string Combine(const std::string& a, const std::string& b) {
    return r2::RecipeCombinations::Instance().GetRecipeCombinationResult(a, b);
  }

  // The first shown plate an item would land on, or nullptr.
  r2::Plate* Destination(const std::string& item) {
    for (auto& h : k_.gm().Plates) {
      r2::Plate* p = h.get();
      if (!p || !p->gameObject().activeInHierarchy()) continue;
      if (!Combine(p->CurrentlyHeldRecipe, item).empty()) return p;
    }
    return nullptr;
  }

  bool Step() {
    auto& gm = k_.gm();
    auto& cm = k_.cards();
    // 1. Serve what a waiting customer takes now.
    auto wanted = [&](const std::string& dish) {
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
    if (wanted("Lassi"))
      for (int g = 1; g <= 4; ++g)
        if (k_.Shown("Canvas/Kitchen/Glass_" + std::to_string(g)))
          return TapObject(k_.At("Canvas/Kitchen/Glass_" + std::to_string(g)));

    // 2. Match plates to the dishes still to serve.
    std::vector<Demand> demands;
    // Orders count even while their card cannot receive yet, so cooking starts early. Lassi is
    // left out because it is served straight from a glass.
    for (auto& c : cm.Customers)
      for (auto& o : c->CurrentOrder)
        if (!o.isServed && o.Recipe.recipeName != "Lassi") demands.push_back({o.Recipe.recipeName});
    std::map<r2::Plate*, int> match;  // plate -> demand index, -1 = junk
    std::vector<r2::Plate*> plates;
    for (auto& h : gm.Plates)
      if (h && h->gameObject().activeInHierarchy()) plates.push_back(h.get());
    for (r2::Plate* p : plates) {
      if (p->CurrentlyHeldRecipe.empty()) continue;
      int best = -1;
      // For each plate an exact dish is tried before one it could still grow into, so a finished
      // plate is not claimed by a larger order.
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
      if (best >= 0) demands[best].matched = true;
    }

    // 3. Burnt food goes to the bin.
    for (auto& h : gm.Equipments)
      if (h && h->gameObject().activeInHierarchy() && h->State == r2::Equipment::CurrentState::burn)
        return TapObject(h->gameObject());

    // 4. Move food onto a plate where it builds a dish someone still needs.
    auto useful = [&](const std::string& item) {
      // Only the first accepting plate matters: if the item would spoil that one, it is not
      // useful, even when a later plate could use it.
      r2::Plate* dest = Destination(item);
      if (!dest) return false;
      std::string result = Combine(dest->CurrentlyHeldRecipe, item);
      if (dest->CurrentlyHeldRecipe.empty()) {
        for (auto& d : demands)
          if (!d.matched && Subset(Parts(result), Parts(d.dish))) return true;
        return false;
      }
      // A held plate found here is shown, so it already has an entry; -1 marks junk that must not
      // be built on.
      int m = match[dest];
      return m >= 0 && Subset(Parts(result), Parts(demands[m].dish));
    };
    for (auto& h : gm.Equipments) {
      r2::Equipment* e = h.get();
      if (e && e->gameObject().activeInHierarchy() &&
          e->State == r2::Equipment::CurrentState::cooked && useful(e->currentlyHeldRecipe))
        return TapObject(e->gameObject());
    }
    for (auto& h : gm.Equipments) {
      r2::Equipment* e = h.get();
      if (!e || !e->isAutoPlace) continue;
      for (auto& place : e->places)
        if (place && place->activeInHierarchy() && useful(e->RecipeCanTake))
          return TapObject(*place);
    }
    for (const auto& pb : r2::Content().kitchen.plateBoxes) {
      std::string path = "Canvas/Kitchen/StorageBox_" + pb.ingredient;
      if (k_.Shown(path) && useful(pb.ingredient)) return TapObject(k_.At(path));
    }

    // 5. Start cooking what is missing.
    std::map<std::string, int> need, supply;
    for (auto& d : demands)
      if (!d.matched)
        for (auto& x : Parts(d.dish)) need[x]++;
    // A matched plate needs just its remainder: a dish of {A, B, C} on a plate holding {A} adds
    // one B and one C.
    for (auto& [p, m] : match)
      if (m >= 0)
        for (auto& x : Minus(Parts(demands[m].dish), Parts(p->CurrentlyHeldRecipe))) need[x]++;
    for (auto& h : gm.Equipments) {
      r2::Equipment* e = h.get();
      if (!e || !e->gameObject().activeInHierarchy()) continue;
      // Food still cooking counts as supply, which stops the same need being started twice.
      if (!e->currentlyHeldRecipe.empty()) supply[e->currentlyHeldRecipe]++;
      for (auto& place : e->places)
        if (place && place->activeInHierarchy()) supply[e->RecipeCanTake]++;
    }
    for (auto& [item, n] : need) {
      // With two needed and one on the stove, 2 > 1 starts another; with two on the way nothing is
      // tapped.
      if (n <= supply[item]) continue;
      std::string path = "Canvas/Kitchen/StorageBox_" + item;
      if (!k_.Shown(path)) continue;
      bool free = false;
      for (auto& h : gm.Equipments) {
        r2::Equipment* e = h.get();
        if (!e || !e->gameObject().activeInHierarchy() || e->RecipeCanTake != item) continue;
        if (!e->currentlyHeldRecipe.empty()) continue;
        bool outputs = false;
        // Equipment whose output places still hold portions is not free, even when it is itself
        // empty.
        for (auto& place : e->places) outputs = outputs || (place && place->activeSelf());
        if (!outputs) free = true;
      }
      if (free) return TapObject(k_.At(path));
    }

    // 6. Bin a plate nobody wants, unless the bin limit is near.
    const auto& o = gm.objective();
    bool binLevel = o.FirstObjectType == r2::Objective::objectType::Bin;
    for (auto& [p, m] : match) {
      if (m >= 0 || p->CurrentlyHeldRecipe.empty()) continue;
      // Stops one short of the limit: with a limit of 5, a plate is binned at 3 trashed (4 < 5)
      // but not at 4.
      if (binLevel && gm.TrashInThisLevel + 1 >= o.ItemsNotToTrash) break;
      // The one action that may take several taps, three at most, ending as soon as the plate is
      // empty.
      for (int i = 0; i < 3 && !p->CurrentlyHeldRecipe.empty(); ++i) {
        TapObject(p->gameObject());
        k_.engine.Advance(0.1f, 1.f / 30.f);
      }
      return true;
    }
    return false;
  }

  Res2& k_;
  float gap_;
  // Sorted base ingredients by output name; a name without an entry counts as its own single
  // ingredient.
  std::map<std::string, std::vector<std::string>> parts_;
};

}  // namespace r2test
