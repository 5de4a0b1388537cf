// The level scene "GamePlay_Res2": the counter with its cards, the kitchen, the HUD,
// the tutorial panels and the level's panels. The objects come from
// content/layouts/res2_level.json; the cards, equipment, boxes, plates and glasses are
// made from its prefabs, as many as the kitchen's content asks for, and wired here.
#include <cctype>
#include <optional>

#include "core/Keys.h"
#include "frontend/BackKey.h"
#include "frontend/effects/CoinEffects.h"
#include "frontend/look/Feedback.h"
#include "frontend/look/PersonLook.h"
#include "platform/json.h"
#include "platform/scene.h"
#include "restaurant2/Boosters.h"
#include "restaurant2/CardManager.h"
#include "restaurant2/Customers.h"
#include "restaurant2/GameConstants.h"
#include "restaurant2/GameplayManager.h"
#include "restaurant2/Kitchen.h"
#include "restaurant2/SceneParts.h"
#include "restaurant2/SceneUi.h"
#include "restaurant2/Tuning.h"
#include "restaurant2/Tutorial.h"
#include "restaurant2/Upgrades.h"
#include "ui/Layout.h"

namespace r2 {

using ui::Call;
using ::ui::Layout;
using ::ui::Tree;

// Turning the object on starts the countdown, so showing it again later hides it again after
// another `seconds`. The delayed call holds a handle rather than a pointer, so if the object is
// gone by then the handle gives null and nothing happens.
void AutoHide::OnEnable() {
  eng::Handle<eng::GameObject> self = gameObject().handle();
  Invoke("Hide", seconds, [self] {
    if (auto* o = self.get()) o->SetActive(false);
  });
}

namespace {

// Sprite names of an item: "Chanay Pot" -> "chanay_pot".
std::string Lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, and plain char may be signed,
  // hence the cast to unsigned char first.
  for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (auto& ch : s)
    if (ch == ' ') ch = '_';
  return s;
}

// Turns a loop index from zero into a name from one: ("Plate", 0) gives "Plate_1". BuildTutorial
// finds kitchen objects by these names, so its lists depend on this form.
std::string Numbered(const std::string& stem, int i) { return stem + "_" + std::to_string(i + 1); }

// The place of item `i` of `n` spread evenly from `first` to its mirror across the centre.
float Spread(float first, int i, int n) {
  // With first = -300 and n = 4 the places are -300, -100, 100 and 300. A single item goes to the
  // centre, which also keeps n - 1 from being a zero divisor.
  return n > 1 ? first - 2.f * first * static_cast<float>(i) / static_cast<float>(n - 1) : 0.f;
}

// The place of item `i` of `n` centred on `centre`, one `step` apart.
float Centred(float centre, int i, int n, float step) {
  // With centre = 100, n = 3 and step = 40 the places are 60, 100 and 140; a single item lands on
  // the centre itself.
  return centre + (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * step;
}

// A part of a piece of the layout; a layout without it is refused, naming the path.
eng::GameObject& Child(eng::GameObject& o, const std::string& path) {
  // Returns a reference, so callers need no null check: a missing part stops the scene's building
  // here instead of failing later in play.
  if (eng::GameObject* c = o.FindPath(path)) return *c;
  throw eng::ContentError("content/layouts/res2_level.json: " + o.path() + "/" + path +
                          ": no such object (the scene's code expects it)");
}

// A component of a part; a part without it is refused too.
template <class T>
T& Comp(eng::GameObject& o, const std::string& what) {
  if (T* t = o.GetComponent<T>()) return *t;
  throw eng::ContentError("content/layouts/res2_level.json: " + o.path() + ": needs " + what);
}

// Both lookups throw when they fail, so the handle returned refers to a live component at the time
// of wiring.
template <class T>
eng::Handle<T> Part(eng::GameObject& o, const std::string& path, const std::string& what) {
  return Comp<T>(Child(o, path), what).template handle<T>();
}

// Adds a listener to the object's button. The object must already have that button from the
// layout, and the error text quotes the setting to put there.
void OnTap(eng::GameObject& o, std::function<void()> f) {
  Comp<eng::Button>(o, "\"button\": true").onClick.AddListener(std::move(f));
}

// Makes the order cards under the counter and hands them to the card manager. BuildCoinFlight
// later walks cm.Cards to give them their coin bursts, so this has to run before it.
void BuildCards(const Layout& layout, const Tree& tree, CardManager& cm, const Kitchen& k) {
  eng::GameObject& counter = tree["Canvas/Counter"];
  for (int i = 0; i < k.cards; ++i) {
    eng::GameObject& co = layout.Instantiate("OrderCard", counter, {{"name", Numbered("Card", i)}});
    // The prefab's own x is the place of the first card; the others are spread from it to its
    // mirror on the other side.
    co.transform.localPosition.x = Spread(co.transform.localPosition.x, i, k.cards);
    auto& card = co.AddComponent<Card>();
    // Read after the spread above; taken earlier, it would give all the cards the prefab's place
    // as their home.
    card.HomePosition = co.transform.localPosition;
    card.CharacterHolder = Child(co, "Character").handle();
    eng::GameObject& bubble = Child(co, "OrderBar");
    for (int s = 0; s < k.cardSlots; ++s) {
      eng::GameObject& slot =
          layout.Instantiate("OrderSlot", bubble, {{"name", Numbered("Slot", s)}});
      // Slots are spread inside the bubble as the cards are on the counter, so one slot alone sits
      // in the middle of the bubble.
      slot.transform.localPosition.x = Spread(slot.transform.localPosition.x, s, k.cardSlots);
      card.OrderPosition.push_back(slot.handle());
    }
    card.OrderBar = bubble.handle();
    card.TimeBar = Part<eng::Image>(co, "TimeBar/Fill", "a sprite");
    card.MoodIcon = Part<eng::Image>(co, "Mood", "a sprite");
    eng::GameObject& coins = Child(co, "TableCoins");
    // AutoHide lets the coins be shown by activating them alone; they go away by themselves.
    coins.AddComponent<AutoHide>();
    card.TableCoins = coins.handle();
    card.waoo = Child(co, "Waoo").handle();
    card.yay = Child(co, "Yay").handle();
    cm.Cards.push_back(card.handle<Card>());
  }
}

// Handles a tap on equipment and moves the tutorial from panel 1 to panel 2 once food has been
// plated. The pickup reports no result, so it is judged by the state before and after: cooked
// turning idle counts. Food that was burnt or still raw at the tap does not.
void TutorialAfterPlating(GameplayManager& g, Equipment& e) {
  // Must be read before PickUpFromEquipment, which can change the state.
  bool wasCooked = e.State == Equipment::CurrentState::cooked;
  g.PickUpFromEquipment(e);
  bool plated = wasCooked && e.State == Equipment::CurrentState::idle;
  if (plated && tutorialsRes2::isTutorial && g.CurrentLevel == TuningData().tutorialLevel &&
      tutorialsRes2::Instance().activePanel() == 1)
    tutorialsRes2::Instance().ActivePanel(2);
}

// Handles a tap on a storage box. The pickup runs whether or not a tutorial is on; the rest only
// moves panel 0 on to panel 1.
void TutorialAfterBox(GameplayManager& g, StorageBox& b) {
  g.PickUpFromStorageBox(b);
  // isTutorial is tested first, so outside a tutorial the Instance() calls are not reached.
  if (!tutorialsRes2::isTutorial || g.CurrentLevel != TuningData().tutorialLevel ||
      tutorialsRes2::Instance().activePanel() != 0)
    return;
  // The tap itself is not enough: the panel moves on only if some piece of equipment now holds
  // what this box contains. If none does, panel 0 stays up.
  for (auto& e : g.Equipments)
    if (e && e->currentlyHeldRecipe == b.StorageBoxContain) {
      tutorialsRes2::Instance().ActivePanel(1);
      return;
    }
}

// A box whose taps call `tap` on the scene's session.
StorageBox& MakeBox(eng::GameObject& o, const std::string& contains, GameplayManager& gm,
                    void (*tap)(GameplayManager&, StorageBox&)) {
  // The box is returned so that callers can set its upgrade name. `tap` is a plain function
  // pointer, so a lambda passed for it must capture nothing; the session and the box come in as
  // arguments.
  auto& box = o.AddComponent<StorageBox>();
  box.StorageBoxContain = contains;
  eng::Handle<StorageBox> bh = box.handle<StorageBox>();
  OnTap(o, Call(gm, [bh, tap](GameplayManager& g) {
          if (auto* b = bh.get()) tap(g, *b);
        }));
  return box;
}

// Lays the kitchen out from left to right: for each kind of equipment its pieces, their locks and
// the storage box that feeds them, then the boxes whose contents go straight to a plate. `x` is
// the running left edge that ties the groups together, so the order in the content is the order on
// screen.
void BuildEquipment(const Layout& layout, eng::GameObject& kitchen, GameplayManager& gm,
                    const Kitchen& k) {
  const float boxStep = layout.Step("StorageBox").x;
  const float outStep = layout.Step("OutputPlace").x;
  std::optional<float> x;  // the left edge of the next group, from the first prefab's place
  for (const KitchenEquipment& q : k.equipment) {
    const char* prefab = q.autoPlace ? "AutoEquipment" : "Equipment";
    const float w = layout.Step(prefab).x;
    // Equipment that places its own food is made once, whatever count the content gives; its
    // capacity comes from the output places below.
    const int n = q.autoPlace ? 1 : q.count;
    const std::string stem = Lower(q.recipe);
    std::vector<Equipment*> group;
    for (int i = 0; i < n; ++i) {
      eng::GameObject& eo = layout.Instantiate(
          prefab, kitchen, {{"name", Numbered(q.name, i)}, {"sprite", "r2/" + Lower(q.name)}});
      // The first prefab's x is read as a left edge, not as a centre, and only once; later groups
      // go on from the running value.
      if (!x) x = eo.transform.localPosition.x;
      // Half a width is added because positions are centres. With the edge at -400 and w = 120 the
      // first two pieces stand at -340 and -220.
      const float ex = *x + w * (static_cast<float>(i) + 0.5f);
      eo.transform.localPosition.x = ex;
      auto& eq = eo.AddComponent<Equipment>();
      eq.RecipeCanTake = q.recipe;
      eq.upgradeName = q.upgradeName;
      eq.TimetoBurn = q.burnTime;
      eq.isAutoPlace = q.autoPlace;
      // Sprites follow from the recipe's name: "Chanay Pot" gives r2/chanay_pot_raw while raw and
      // r2/chanay_pot once cooked. The burnt sprite is shared by all the equipment.
      eq.UncookedSprite = "r2/" + stem + "_raw";
      eq.CookedSprite = "r2/" + stem;
      eq.BurnSprite = "r2/burnt";
      eng::GameObject& food = Child(eo, "Food");
      Comp<eng::Image>(food, "a sprite").sprite = eq.UncookedSprite;
      food.AddComponent<fe::SmokeWhenBurnt>();
      eq.CookingImage = Part<eng::Image>(eo, "Food", "a sprite");
      eq.FillBar = Part<eng::Image>(eo, "Bar/Fill", "a sprite");
      eq.CookingBar = Child(eo, "Bar").handle();
      eq.hasCookAnimation = true;
      eq.Animator = eo.AddComponent<eng::Animator>().handle<eng::Animator>();
      // The tap keeps a handle, not the reference, so a tap after the component is gone does
      // nothing.
      eng::Handle<Equipment> eh = eq.handle<Equipment>();
      OnTap(eo, Call(gm, [eh](GameplayManager& g) {
              if (Equipment* e = eh.get()) TutorialAfterPlating(g, *e);
            }));
      // The autoPlace test sits in the loop's condition, so ordinary equipment gets no output
      // places at all.
      for (int o = 0; q.autoPlace && o < q.outputs; ++o) {
        eng::GameObject& out = layout.Instantiate(
            "OutputPlace", kitchen, {{"name", Numbered(q.recipe, o)}, {"sprite", "r2/" + stem}});
        // Output places are centred on their machine: with two of them and outStep = 60 they stand
        // 30 to the left and 30 to the right of it.
        out.transform.localPosition.x = Centred(ex, o, q.outputs, outStep);
        // An output place is a StorageBox too, but its taps pick up a side order and leave the
        // tutorial alone.
        MakeBox(out, q.recipe, gm, [](GameplayManager& g, StorageBox& b) { g.PickUpSideOrder(b); });
        eq.places.push_back(out.handle());
      }
      gm.Equipments.push_back(eh);
      // Raw pointers serve only within this pass over the group; what outlives it is kept as
      // handles in gm.Equipments and in the first piece's lists.
      group.push_back(&eq);
    }
    // The first of the group shows or locks the group's places.
    std::vector<eng::Handle<eng::GameObject>> places, locks;
    // Every piece gets a lock, the first one included, so Places and Locked have the same length
    // and index i means the same piece in both.
    for (size_t i = 0; i < group.size(); ++i) {
      eng::GameObject& eo = group[i]->gameObject();
      eng::GameObject& lock =
          layout.Instantiate("EquipmentLock", kitchen, {{"name", eo.name + "_Lock"}});
      // The lock takes the piece's place and size, so it stands exactly where the hidden piece
      // would be.
      lock.transform.localPosition = eo.transform.localPosition;
      lock.transform.size = eo.transform.size;
      // At the start the first piece shows without its lock, and the others show only their locks.
      lock.SetActive(i > 0);
      if (i > 0) eo.SetActive(false);
      places.push_back(eo.handle());
      locks.push_back(lock.handle());
    }
    // front() needs a group with at least one piece, so the content's count for ordinary equipment
    // must be 1 or more.
    group.front()->IsMainEqupment = true;
    group.front()->Places = places;
    group.front()->Locked = locks;

    // The storage box that feeds the group, centred under it.
    const float groupW = w * static_cast<float>(n);
    eng::GameObject& bb = layout.Instantiate("StorageBox", kitchen,
                                             {{"name", "StorageBox_" + q.recipe},
                                              {"sprite", "r2/box_" + stem},
                                              {"set", {{"Label", {{"text", q.recipe}}}}}});
    // Two pieces 120 wide from the edge -400 make a group 240 wide, with its box at -280. The edge
    // then moves on by the group's width plus the gap between boxes, which is the step less the
    // box's width: with a step of 150 and a box 130 wide it becomes -400 + 240 + 20 = -140.
    bb.transform.localPosition.x = *x + groupW * 0.5f;
    MakeBox(bb, q.recipe, gm, TutorialAfterBox).UpgradeName = q.boxUpgradeName;
    *x += groupW + boxStep - bb.transform.size.x;
  }
  // These ingredients need no equipment, so their boxes simply follow the last group, one box step
  // apart.
  for (const KitchenPlateBox& p : k.plateBoxes) {
    eng::GameObject& bb = layout.Instantiate("StorageBox", kitchen,
                                             {{"name", "StorageBox_" + p.ingredient},
                                              {"sprite", "r2/box_" + Lower(p.ingredient)},
                                              {"set", {{"Label", {{"text", p.ingredient}}}}}});
    // Used only when the kitchen has no equipment; the box prefab's own x is then the starting
    // left edge.
    if (!x) x = bb.transform.localPosition.x;
    bb.transform.localPosition.x = *x + bb.transform.size.x * 0.5f;
    // The tap goes to the plate pickup instead of TutorialAfterBox, so these boxes do not move the
    // tutorial on.
    MakeBox(bb, p.ingredient, gm, [](GameplayManager& g, StorageBox& b) {
      g.PickUpFromStorageBoxForPlate(b);
    }).UpgradeName = p.upgradeName;
    *x += boxStep;
  }
}

// Handles a tap on a plate and lets the tutorial follow a dish that was served. The pickup gives
// no result, so the plate's recipe and the trash count are compared before and after it.
void ServeFromPlate(GameplayManager& g, Plate& p) {
  // A copy, since the plate's own string is empty once the dish has gone.
  std::string held = p.CurrentlyHeldRecipe;
  int trash = g.TrashInThisLevel;
  g.PickUpFromPlate(p);
  // Served means the plate held something, is empty now, and the trash count did not change. A
  // dish thrown away raises the count and so does not pass as served.
  bool served = !held.empty() && p.CurrentlyHeldRecipe.empty() && g.TrashInThisLevel == trash;
  if (!served || !tutorialsRes2::isTutorial) return;
  auto& tut = tutorialsRes2::Instance();
  const Tuning& t = TuningData();
  if (g.CurrentLevel == t.tutorialLevel && tut.activePanel() == 2) tut.ActivePanel(3);
  // On the new dish's level only that dish ends the tutorial; serving another leaves it running.
  if (g.CurrentLevel == t.newDishLevel && held == t.newDish) tut.CompleteTutorial();
}

// Works as ServeFromPlate does, with the glass itself leaving the counter once it is empty.
// `lassi` may be null, in which case only the refill check is skipped.
void ServeGlass(GameplayManager& g, Plate& p, LassiHandler* lassi) {
  std::string held = p.CurrentlyHeldRecipe;
  int trash = g.TrashInThisLevel;
  g.PickUpFromPlate(p);
  // The glass still holds its drink, so the tap took nothing and the glass stays.
  if (!p.CurrentlyHeldRecipe.empty()) return;
  // A glass taken (served or thrown away) leaves the counter.
  p.gameObject().SetActive(false);
  // Called after the glass is switched off, so the pot's check sees the counter without it.
  if (lassi) lassi->CheckForAutoPreparation();
  bool served = !held.empty() && g.TrashInThisLevel == trash;
  // The tutorial ends on a served glass only once TotalCustomerInThisLevel has reached 2; a glass
  // served before that does not end it.
  if (served && tutorialsRes2::isTutorial && g.CurrentLevel == TuningData().tutorialLevel &&
      g.TotalCustomerInThisLevel >= 2)
    tutorialsRes2::Instance().CompleteTutorial();
}

// Makes the serving plates, then the lassi pot with its glasses. Plates are listed in gm.Plates,
// while glasses, though they use the Plate component too, are listed only in the pot's places.
void BuildPlates(const Layout& layout, eng::GameObject& kitchen, GameplayManager& gm,
                 const Kitchen& k) {
  // The serving plates; the first one unlocks the others.
  std::vector<Plate*> plates;
  // Filled together, one entry per plate, so the same index gives a plate and its lock.
  std::vector<eng::Handle<eng::GameObject>> plateObjs, plateLocks;
  for (int i = 0; i < k.plates; ++i) {
    eng::GameObject& po = layout.Instantiate("Plate", kitchen, {{"name", Numbered("Plate", i)}});
    po.transform.localPosition.x = Spread(po.transform.localPosition.x, i, k.plates);
    auto& plate = po.AddComponent<Plate>();
    plate.RecipeImage = Part<eng::Image>(po, "Food", "a sprite");
    plate.Label = Part<eng::Text>(po, "Label", "a text");
    eng::Handle<Plate> ph = plate.handle<Plate>();
    OnTap(po, Call(gm, [ph](GameplayManager& g) {
            if (Plate* p = ph.get()) ServeFromPlate(g, *p);
          }));
    eng::GameObject& lock =
        layout.Instantiate("PlateLock", kitchen, {{"name", Numbered("PlateLock", i)}});
    lock.transform.localPosition = po.transform.localPosition;
    // Only the first plate is usable at the start; the others are inactive with their locks
    // showing in the same places.
    lock.SetActive(i > 0);
    if (i > 0) po.SetActive(false);
    plates.push_back(&plate);
    plateObjs.push_back(po.handle());
    plateLocks.push_back(lock.handle());
    gm.Plates.push_back(ph);
  }
  // A kitchen may have no plates, and front() on an empty vector is undefined.
  if (!plates.empty()) {
    plates.front()->isMainPlate = true;
    plates.front()->Plates = plateObjs;
    plates.front()->locked = plateLocks;
  }

  // The lassi pot and its glasses.
  eng::GameObject& pot = layout.Instantiate("LassiPot", kitchen);
  auto& lassi = pot.AddComponent<LassiHandler>();
  lassi.upgradeName = k.lassiUpgradeName;
  auto& anim = pot.AddComponent<eng::SpriteAnimation>();
  anim.frames = {"r2/lassi_pot", "r2/lassi_pot_churn"};
  // At 4 frames per second a picture stays up for a quarter of a second, so the two together take
  // half a second.
  anim.framesPerSecond = 4;
  lassi.Animation = anim.handle<eng::SpriteAnimation>();
  lassi.fillBar = Part<eng::Image>(pot, "Bar/Fill", "a sprite");
  lassi.Bar = Child(pot, "Bar").handle();
  // Taken before the glasses are made, because their taps need it to tell the pot that a glass has
  // gone.
  eng::Handle<LassiHandler> lh = lassi.handle<LassiHandler>();
  const float glassStep = layout.Step("Glass").x;
  for (int g = 0; g < k.glasses; ++g) {
    eng::GameObject& go = layout.Instantiate("Glass", kitchen, {{"name", Numbered("Glass", g)}});
    // Glasses are centred on the pot's x, so moving the pot in the layout moves them along.
    go.transform.localPosition.x = Centred(pot.transform.localPosition.x, g, k.glasses, glassStep);
    auto& plate = go.AddComponent<Plate>();
    plate.RecipeImage = Part<eng::Image>(go, "Food", "a sprite");
    eng::Handle<Plate> ph = plate.handle<Plate>();
    OnTap(go, Call(gm, [ph, lh](GameplayManager& gmr) {
            if (Plate* p = ph.get()) ServeGlass(gmr, *p, lh.get());
          }));
    lassi.places.push_back(go.handle());
  }
}

// Wires the read-outs and buttons of the HUD. It has to run before BuildCoinFlight, which looks
// for the coin counter added here.
void BuildHud(const Tree& tree, GameplayManager& gm, ResturentTwoBoosters& boosters) {
  gm.FirstObjectiveIcon =
      tree.Get<eng::Image>("Canvas/HUD/FirstObjective/Icon").handle<eng::Image>();
  gm.FirstObjectiveText = tree.Get<eng::Text>("Canvas/HUD/FirstObjective/Text").handle<eng::Text>();
  gm.SecondObjectiveIcon =
      tree.Get<eng::Image>("Canvas/HUD/SecondObjective/Icon").handle<eng::Image>();
  gm.SecondObjectiveText =
      tree.Get<eng::Text>("Canvas/HUD/SecondObjective/Text").handle<eng::Text>();
  gm.SecondObjectiveBar =
      tree.Get<eng::Image>("Canvas/HUD/SecondObjective/Bar/Fill").handle<eng::Image>();
  gm.TimerText = tree.Get<eng::Text>("Canvas/HUD/Timer").handle<eng::Text>();
  eng::Text& coinsText = tree.Get<eng::Text>("Canvas/HUD/Coins/Text");
  gm.coinsText.push_back(coinsText.handle<eng::Text>());
  auto& counter = coinsText.gameObject().AddComponent<fe::CoinCounter>();
  // The counter asks for its value through this function instead of being told of changes. When
  // the manager is gone it falls back to the saved total.
  counter.source = [g = gm.handle<GameplayManager>()] {
    const GameplayManager* m = g.get();
    return m ? m->CoinsShown() : core::Keys::PlayerTotalCash.Get();
  };

  eng::GameObject& candy = tree["Canvas/HUD/CandyBooster"];
  OnTap(candy, Call(boosters, [](ResturentTwoBoosters& b) { b.OnClickTimeBooster(); }));
  boosters.CandyBoosterBtn = candy.handle();
  OnTap(tree["Canvas/HUD/UpgradeButton"], Call(gm, [](GameplayManager& g) { g.OnClickUpgrade(); }));
  eng::GameObject& pause = tree["Canvas/HUD/PauseButton"];
  OnTap(pause, Call(gm, [](GameplayManager& g) { g.OnPauseClick(); }));
  pause.AddComponent<fe::BackKey>();
}

// Puts `mark` (a child of `panel`, placed relative to what it points at) over `target`.
void PointAt(eng::GameObject& mark, const eng::GameObject& panel, const eng::GameObject* target) {
  // The mark's position in the layout is its offset from the target. With the mark at (0, 80), the
  // target at (200, -100) and the panel at (50, 0) it ends at (150, -20) within the panel. This
  // holds while the kitchen and the tutorial share one origin and scale. With no target the mark
  // stays as laid out.
  if (target)
    mark.transform.localPosition = mark.transform.localPosition + target->transform.localPosition -
                                   panel.transform.localPosition;
}

// Points the arrows and step marks at kitchen objects, so it must run after BuildEquipment and
// BuildPlates have made, named and placed them.
void BuildTutorial(const Tree& tree, tutorialsRes2& tut) {
  eng::GameObject& parent = tree["Canvas/Tutorial"];
  tut.TutorialParent = parent.handle();
  // Find gives a pointer that may be null, unlike the references used for the panels; PointAt
  // accepts null for an item this kitchen does not have.
  auto kitchen = [&tree](const std::string& name) { return tree.Find("Canvas/Kitchen/" + name); };
  // The index is the panel's number, and nullptr means that the panel points at nothing. The names
  // come from the kitchen's content, so renaming an item or a recipe there means changing them
  // here.
  const char* arrows[] = {"StorageBox_Naan", "Tandoor_1", "Plate_1", nullptr,
                          nullptr,           "Glass_1",   nullptr};
  for (int i = 0; i < 7; ++i) {
    eng::GameObject& panel = tree["Canvas/Tutorial/Panel_" + std::to_string(i)];
    if (arrows[i])
      if (eng::GameObject* arrow = panel.Find("Arrow")) PointAt(*arrow, panel, kitchen(arrows[i]));
    // Added in order, so a panel's index in the list equals the number in its name, which is the
    // number passed to ActivePanel.
    tut.tutorialPanels.push_back(panel.handle());
  }
  auto next = [&tut](int panel) {
    return Call(tut, [panel](tutorialsRes2& t) { t.ActivePanel(panel); });
  };
  // Panels 3, 4 and 6 move on by their buttons, and -1 is the index of no panel. Panels 0 to 2
  // have no button here: they move on when the player taps a box, equipment and a plate.
  OnTap(tree["Canvas/Tutorial/Panel_3/OkButton"], next(4));
  OnTap(tree["Canvas/Tutorial/Panel_4/OkButton"], next(-1));
  OnTap(tree["Canvas/Tutorial/Panel_6/OkButton"], next(-1));
  // The new dish of level 13: numbered marks on what to tap, in order.
  eng::GameObject& strip = tree["Canvas/Tutorial/Panel_6"];
  // The entry at index i belongs to Step_(i + 1), so Step_1 goes over the tikka box and Step_5
  // over the plate.
  const char* steps[] = {"StorageBox_Tikka", "Grill_1", "StorageBox_Naan", "Tandoor_1", "Plate_1"};
  for (int i = 0; i < 5; ++i)
    PointAt(tree["Canvas/Tutorial/Panel_6/Step_" + std::to_string(i + 1)], strip,
            kitchen(steps[i]));
}

// A level-end panel's coin read-out counts the level's pay up as the coins fly from
// `from` into it.
eng::Handle<fe::CoinParticlesAddition> PanelCoins(const Tree& tree, GameplayManager& gm,
                                                  const std::string& panelPath, const char* from) {
  eng::GameObject& panel = tree[panelPath];
  eng::GameObject& total = Child(panel, "Dialog/Total");
  auto& counter = Child(total, "Text").AddComponent<fe::CoinCounter>();
  // Reads the manager's panel amount, not the HUD's, so the two read-outs can show different
  // values at the same moment.
  counter.source = [g = gm.handle<GameplayManager>()] {
    const GameplayManager* m = g.get();
    return m ? m->PanelCoinsShown() : core::Keys::PlayerTotalCash.Get();
  };
  // The coins aim at the icon of the total and are given the counter made above, so the counter
  // must exist first.
  eng::GameObject& flight =
      fe::MakeCoinTemplate(panel, "CoinFlight", Child(total, "Icon"), &total, &counter);
  // `from` is a path inside the panel, and coins start at that object; a path that is not in the
  // layout is refused by Child.
  auto& burst = Child(panel, from).AddComponent<fe::CoinParticlesAddition>();
  burst.CoinsParticles = flight.handle();
  burst.realTime = true;
  return burst.handle<fe::CoinParticlesAddition>();
}

void BuildPanels(const Tree& tree, GameplayManager& gm) {
  // One callback shared by three buttons: Home on the pause panel and Continue on both level-end
  // panels.
  auto home = Call(gm, [](GameplayManager& g) { g.OnClickHome(); });

  eng::GameObject& resume = tree["Canvas/PausePanel/Dialog/ResumeButton"];
  OnTap(resume, Call(gm, [](GameplayManager& g) { g.OnTapResume(); }));
  resume.AddComponent<fe::BackKey>();
  OnTap(tree["Canvas/PausePanel/Dialog/HomeButton"], home);
  gm.PausePanel = tree.Handle("Canvas/PausePanel");

  // Added from 1 to 3, so CompleteStars[0] is Star_1.
  for (int s = 1; s <= 3; ++s)
    gm.CompleteStars.push_back(
        tree.Handle("Canvas/CompletePanel/Dialog/Star_" + std::to_string(s)));
  gm.EarnedCoinsText =
      tree.Get<eng::Text>("Canvas/CompletePanel/Dialog/EarnedCoins").handle<eng::Text>();
  gm.BonusText = tree.Get<eng::Text>("Canvas/CompletePanel/Dialog/Bonus").handle<eng::Text>();
  gm.CompleteCoinBurst = PanelCoins(tree, gm, "Canvas/CompletePanel", "Dialog/EarnedCoins");
  OnTap(tree["Canvas/CompletePanel/Dialog/ContinueButton"], home);
  gm.CompletePanel = tree.Handle("Canvas/CompletePanel");

  gm.levelFailCoinsObjective = tree.Handle("Canvas/FailPanel/Dialog/CoinsObjective");
  gm.levelFailCustomerObjective = tree.Handle("Canvas/FailPanel/Dialog/CustomerObjective");
  gm.levelFailHappyObjective = tree.Handle("Canvas/FailPanel/Dialog/HappyObjective");
  gm.levelFailBinObjective = tree.Handle("Canvas/FailPanel/Dialog/BinObjective");
  gm.FailCoinBurst = PanelCoins(tree, gm, "Canvas/FailPanel", "Dialog/CoinsFrom");
  OnTap(tree["Canvas/FailPanel/Dialog/ContinueButton"], home);
  gm.FailPanel = tree.Handle("Canvas/FailPanel");

  OnTap(tree["Canvas/RateUsPanel/Dialog/RateButton"],
        Call(gm, [](GameplayManager& g) { g.RateUs(); }));
  OnTap(tree["Canvas/RateUsPanel/Dialog/LaterButton"],
        Call(gm, [](GameplayManager& g) { g.MaybeLater(); }));
  gm.RateUsPanel = tree.Handle("Canvas/RateUsPanel");
}

// A customer's payment flies from the card to the HUD's coins.
void BuildCoinFlight(eng::GameObject& canvas, eng::GameObject& hudCoins, CardManager& cm) {
  // One coin template serves all the cards. The counter is looked up on the HUD's text, where
  // BuildHud has put it.
  eng::GameObject& flight =
      fe::MakeCoinTemplate(canvas, "CoinFlight", Child(hudCoins, "Icon"), &hudCoins,
                           Child(hudCoins, "Text").GetComponent<fe::CoinCounter>());
  // Right after the HUD, as the scene has always had it.
  const auto& kids = canvas.children();
  // It is the template's parent that moves, not the template: with the HUD at index 3 the parent
  // goes to index 4.
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids[i]->name == "HUD") flight.parent()->SetSiblingIndex(static_cast<int>(i) + 1);
  for (auto& h : cm.Cards)
    if (Card* card = h.get()) {
      // The burst sits on the card's own "Coins" part, so coins start from the card that was paid
      // while sharing the one template.
      auto& burst = Child(card->gameObject(), "Coins").AddComponent<fe::CoinParticlesAddition>();
      burst.CoinsParticles = flight.handle();
      card->CoinBurst = burst.handle<fe::CoinParticlesAddition>();
    }
}

// Builds the whole scene in dependency order: the systems, the objects of the layout, then the
// wiring. Cards and HUD come before the coin flight, and equipment and plates before the tutorial,
// because the later steps look up what the earlier ones made.
void BuildLevelScene() {
  const Res2Content& content = Content();
  const Kitchen& k = content.kitchen;
  const Layout layout = Layout::Load("res2_level");
  ui::SoundObjects();

  // The systems exist before the layout's objects are wired, since the taps and handles below
  // refer to them.
  eng::GameObject& systems = eng::CreateObject("Systems");
  auto& gm = systems.AddComponent<GameplayManager>();
  gm.objectiveData = content.objectiveData;
  gm.RateUsAtLevel = TuningData().rateUsAtLevel;
  systems.AddComponent<GameConstants>().recipes = content.recipes;
  systems.AddComponent<RecipeCombinations>().RecipeCombinationsList = content.combinations;
  auto& cm = systems.AddComponent<CardManager>();
  gm._cardManager = cm.handle<CardManager>();
  auto& boosters = systems.AddComponent<ResturentTwoBoosters>();
  auto& tut = systems.AddComponent<tutorialsRes2>();
  // The tandoor, karahi and tray keys are not names of this kitchen's items: nothing to show.
  systems.AddComponent<GamePlayUpgradeHandler>();

  const Tree tree = layout.Build();
  eng::GameObject& templates = tree["CharacterTemplates"];
  // The templates are dressed before the cards ever use them, so a copy already carries its
  // animator and look.
  for (const auto& ch : templates.children()) {
    ch->AddComponent<eng::Animator>();
    auto& look = ch->AddComponent<fe::PersonLook>();
    // The look is named by the sprite the layout gives the character, so a new customer needs only
    // an entry under CharacterTemplates with a sprite.
    look.look = Comp<eng::Image>(*ch, "a sprite").sprite;
    look.walkWhenMoving = false;  // the card slides in; the customer stands in it
    cm.characterUIrepresntation.push_back(ch->handle());
  }
  templates.SetActive(false);  // copied into the cards, never shown itself

  eng::GameObject& canvas = tree["Canvas"];
  BuildCards(layout, tree, cm, k);
  BuildEquipment(layout, tree["Canvas/Kitchen"], gm, k);
  BuildPlates(layout, tree["Canvas/Kitchen"], gm, k);
  gm.BinAnimator = tree["Canvas/Kitchen/Bin"].AddComponent<eng::Animator>().handle<eng::Animator>();
  BuildHud(tree, gm, boosters);
  BuildCoinFlight(canvas, tree["Canvas/HUD/Coins"], cm);
  BuildTutorial(tree, tut);
  BuildPanels(tree, gm);
  ui::UpgradePanels up = ui::BuildUpgradePanels(canvas, systems);
  gm.UpgradePanel = up.list->handle();
  // Comes last, when the upgrade panels are already under the canvas and their close buttons can
  // be found too.
  fe::CloseButtonsTakeBackKey(canvas);
}

}  // namespace

// Only stores the builder under the scene's name; content and layout errors appear when the scene
// is built, not here.
void RegisterLevelScene() { eng::SceneManager::Register("GamePlay_Res2", BuildLevelScene); }

}  // namespace r2
