// The level scene "GamePlay_Res2": the counter with its cards, the kitchen, the HUD,
// the tutorial panels and the level's panels.
#include <algorithm>
#include <cctype>

#include "core/Keys.h"
#include "frontend/BackKey.h"
#include "frontend/effects/CoinEffects.h"
#include "frontend/look/Feedback.h"
#include "frontend/look/PersonLook.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "restaurant2/CardManager.h"
#include "restaurant2/Customers.h"
#include "restaurant2/GameConstants.h"
#include "restaurant2/GameplayManager.h"
#include "restaurant2/Kitchen.h"
#include "restaurant2/LevelMap.h"
#include "restaurant2/SceneParts.h"
#include "restaurant2/SceneUi.h"
#include "restaurant2/Tutorial.h"
#include "restaurant2/Upgrades.h"

namespace r2 {

using namespace ui;

void AutoHide::OnEnable() {
  eng::Handle<eng::GameObject> self = gameObject().handle();
  Invoke("Hide", seconds, [self] {
    if (auto* o = self.get()) o->SetActive(false);
  });
}

namespace {

std::string Lower(std::string s) {
  for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (auto& ch : s)
    if (ch == ' ') ch = '_';
  return s;
}

// Pictures a plate can show, one per ingredient, placed so that a dish reads as its parts.
const std::vector<std::pair<std::string, eng::Vec2>> kPlatePictures = {
    {"Naan", {-28, 0}},    {"Puri", {-28, 0}}, {"Chanay", {26, 6}}, {"Halwa", {26, 6}},
    {"Chutney", {0, -18}}, {"Tikka", {0, 16}}, {"Lassi", {0, 0}}};

eng::Image& PlatePicture(eng::GameObject& plateObj, Plate& plate, eng::Vec2 size) {
  eng::Image& food = Img(plateObj, "Food", "", {0, 4}, size);
  food.color = eng::Color::Clear();
  for (const auto& [name, at] : kPlatePictures)
    Img(food.gameObject(), name, "r2/" + Lower(name), at, {size.y * 0.7f, size.y * 0.7f})
        .gameObject()
        .SetActive(false);
  food.gameObject().SetActive(false);
  plate.RecipeImage = food.handle<eng::Image>();
  return food;
}

struct Built {
  std::vector<eng::Handle<eng::GameObject>> firstEquipment;  // the first of each group
  eng::Vec2 naanBox, tandoor, plate, glass, tikkaBox, grill;
  eng::Vec2 plateSize{140, 84};
};

// Cards rest below the top bar and clear of the screen edges.
constexpr float kCardY = 190;
constexpr eng::Vec2 kCardSize{240, 180};

void BuildCards(eng::GameObject& canvas, CardManager& cm, const Kitchen& k) {
  eng::GameObject& counter = Obj(canvas, "Counter", {0, 0}, {1280, 720});
  Img(counter, "CounterTop", "r2/counter", {0, 92}, {1280, 24});
  for (int i = 0; i < k.cards; ++i) {
    float x = k.cards > 1 ? -470.f + 940.f * static_cast<float>(i) / static_cast<float>(k.cards - 1)
                          : 0.f;
    eng::Image& bg =
        Img(counter, "Card_" + std::to_string(i + 1), "r2/card", {x, kCardY}, kCardSize);
    eng::GameObject& co = bg.gameObject();
    auto& card = co.AddComponent<Card>();
    card.HomePosition = {x, kCardY};
    card.CharacterHolder = Obj(co, "Character", {-66, 4}, {96, 130}).handle();
    eng::Image& bubble = Img(co, "OrderBar", "ui/bubble", {46, 34}, {146, 80});
    for (int s = 0; s < k.cardSlots; ++s) {
      float sx = k.cardSlots > 1 ? -50.f + 100.f * static_cast<float>(s) / (k.cardSlots - 1) : 0.f;
      eng::GameObject& slot =
          Obj(bubble.gameObject(), "Slot_" + std::to_string(s + 1), {sx, 10}, {44, 44});
      Img(slot, "Tick", "ui/tick", {0, 0}, {38, 38}).gameObject().SetActive(false);
      Img(slot, "Icon", "", {0, 0}, {40, 40});
      // The dish's name: dishes that share an ingredient look alike.
      Txt(slot, "Name", "", {0, -31}, {50, 28}, 11).bold = true;
      slot.SetActive(false);
      card.OrderPosition.push_back(slot.handle());
    }
    bubble.gameObject().SetActive(false);
    card.OrderBar = bubble.gameObject().handle();
    eng::Image& fill = Bar(co, "TimeBar", {-14, -68}, {186, 14});
    fill.fillAmount = 1;
    Img(fill.gameObject(), "Happy", "ui/icon_happy", {110, 0}, {26, 26})
        .gameObject()
        .SetActive(false);
    card.TimeBar = fill.handle<eng::Image>();
    card.MoodIcon = Img(co, "Mood", "ui/mood_calm", {92, -28}, {34, 34}).handle<eng::Image>();
    eng::Image& coins = Img(co, "TableCoins", "fx/coins", {30, -30}, {64, 38});
    coins.gameObject().AddComponent<AutoHide>();
    coins.gameObject().SetActive(false);
    card.TableCoins = coins.gameObject().handle();
    eng::Image& good = Img(co, "Waoo", "fx/good", {-66, 60}, {84, 38});
    good.gameObject().SetActive(false);
    card.waoo = good.gameObject().handle();
    eng::Image& great = Img(co, "Yay", "fx/great", {-66, 60}, {84, 38});
    great.gameObject().SetActive(false);
    card.yay = great.gameObject().handle();
    co.SetActive(false);
    cm.Cards.push_back(card.handle<Card>());
  }
}

Built BuildKitchen(eng::GameObject& canvas, GameplayManager& gm, const Kitchen& k) {
  Built out;
  eng::GameObject& kitchen = Obj(canvas, "Kitchen", {0, 0}, {1280, 720});
  Img(kitchen, "Worktop", "r2/worktop", {0, -170}, {1280, 300});
  eng::Image& bin = Img(kitchen, "Bin", "r2/bin", {-585, 40}, {80, 90});
  gm.BinAnimator = bin.gameObject().AddComponent<eng::Animator>().handle<eng::Animator>();

  auto onBox = [&gm](StorageBox& box, void (GameplayManager::*tap)(StorageBox&)) {
    eng::Handle<StorageBox> bh = box.handle<StorageBox>();
    return Call(gm, [bh, tap](GameplayManager& g) {
      if (auto* b = bh.get()) (g.*tap)(*b);
    });
  };

  const float eqY = -95, outY = -182, boxY = -258;
  float x = -620;
  for (const KitchenEquipment& q : k.equipment) {
    float w = q.autoPlace ? 130.f : 95.f;
    float groupW = q.autoPlace ? w : w * static_cast<float>(q.count);
    float cx = x + groupW * 0.5f;
    std::string stem = Lower(q.recipe);
    std::vector<Equipment*> group;
    int n = q.autoPlace ? 1 : q.count;
    for (int i = 0; i < n; ++i) {
      float ex = x + w * (static_cast<float>(i) + 0.5f);
      std::string name = q.name + "_" + std::to_string(i + 1);
      eng::Vec2 size = q.autoPlace ? eng::Vec2{115, 100} : eng::Vec2{88, 96};
      eng::Button& btn = Btn(kitchen, name, "r2/" + Lower(q.name), {ex, eqY}, size, nullptr);
      eng::GameObject& eo = btn.gameObject();
      auto& eq = eo.AddComponent<Equipment>();
      eq.RecipeCanTake = q.recipe;
      eq.upgradeName = q.upgradeName;
      eq.TimetoBurn = q.burnTime;
      eq.isAutoPlace = q.autoPlace;
      eq.UncookedSprite = "r2/" + stem + "_raw";
      eq.CookedSprite = "r2/" + stem;
      eq.BurnSprite = "r2/burnt";
      eng::Image& food =
          Img(eo, "Food", eq.UncookedSprite, {0, 8}, {size.x * 0.6f, size.y * 0.55f});
      food.gameObject().SetActive(false);
      food.gameObject().AddComponent<fe::SmokeWhenBurnt>();
      eq.CookingImage = food.handle<eng::Image>();
      eng::Image& fill = Bar(eo, "Bar", {0, -size.y * 0.5f - 10}, {size.x - 8, 12});
      eq.FillBar = fill.handle<eng::Image>();
      eq.CookingBar = fill.gameObject().parent()->handle();
      fill.gameObject().parent()->SetActive(false);
      eq.hasCookAnimation = true;
      eq.Animator = eo.AddComponent<eng::Animator>().handle<eng::Animator>();
      eng::Handle<Equipment> eh = eq.handle<Equipment>();
      btn.onClick.AddListener(Call(gm, [eh](GameplayManager& g) {
        Equipment* e = eh.get();
        if (!e) return;
        bool wasCooked = e->State == Equipment::CurrentState::cooked;
        g.PickUpFromEquipment(*e);
        bool plated = wasCooked && e->State == Equipment::CurrentState::idle;
        if (plated && tutorialsRes2::isTutorial && g.CurrentLevel == 1 &&
            tutorialsRes2::Instance().activePanel() == 1)
          tutorialsRes2::Instance().ActivePanel(2);
      }));
      if (q.autoPlace) {
        for (int o = 0; o < q.outputs; ++o) {
          float ox = ex + (static_cast<float>(o) - (q.outputs - 1) * 0.5f) * 40.f;
          eng::Button& ob = Btn(kitchen, q.recipe + "_" + std::to_string(o + 1), "r2/" + stem,
                                {ox, outY}, {38, 38}, nullptr);
          auto& box = ob.gameObject().AddComponent<StorageBox>();
          box.StorageBoxContain = q.recipe;
          ob.onClick.AddListener(onBox(box, &GameplayManager::PickUpSideOrder));
          ob.gameObject().SetActive(false);
          eq.places.push_back(ob.gameObject().handle());
        }
      }
      gm.Equipments.push_back(eh);
      group.push_back(&eq);
      if (q.recipe == "Naan" && i == 0) out.tandoor = {ex, eqY};
      if (q.recipe == "Tikka" && i == 0) out.grill = {ex, eqY};
    }
    // The first of the group shows or locks the group's places.
    std::vector<eng::Handle<eng::GameObject>> places, locks;
    for (size_t i = 0; i < group.size(); ++i) {
      eng::GameObject& eo = group[i]->gameObject();
      eng::Image& lock = Img(kitchen, eo.name + "_Lock", "r2/slot_locked",
                             eo.transform.localPosition, eo.transform.size, true);
      lock.gameObject().SetActive(i > 0);
      if (i > 0) eo.SetActive(false);
      places.push_back(eo.handle());
      locks.push_back(lock.gameObject().handle());
    }
    group.front()->IsMainEqupment = true;
    group.front()->Places = places;
    group.front()->Locked = locks;
    out.firstEquipment.push_back(group.front()->gameObject().handle());

    // The storage box that feeds the group.
    eng::Button& bb =
        Btn(kitchen, "StorageBox_" + q.recipe, "r2/box_" + stem, {cx, boxY}, {96, 76}, nullptr);
    auto& box = bb.gameObject().AddComponent<StorageBox>();
    box.StorageBoxContain = q.recipe;
    box.UpgradeName = q.boxUpgradeName;
    Txt(bb.gameObject(), "Label", q.recipe, {0, -28}, {96, 22}, 18);
    eng::Handle<StorageBox> bh = box.handle<StorageBox>();
    bb.onClick.AddListener(Call(gm, [bh](GameplayManager& g) {
      StorageBox* b = bh.get();
      if (!b) return;
      g.PickUpFromStorageBox(*b);
      if (!tutorialsRes2::isTutorial || g.CurrentLevel != 1 ||
          tutorialsRes2::Instance().activePanel() != 0)
        return;
      for (auto& e : g.Equipments)
        if (e && e->currentlyHeldRecipe == b->StorageBoxContain) {
          tutorialsRes2::Instance().ActivePanel(1);
          return;
        }
    }));
    if (q.recipe == "Naan") out.naanBox = {cx, boxY};
    if (q.recipe == "Tikka") out.tikkaBox = {cx, boxY};
    x += groupW + 14;
  }
  for (const KitchenPlateBox& p : k.plateBoxes) {
    std::string stem = Lower(p.ingredient);
    eng::Button& bb = Btn(kitchen, "StorageBox_" + p.ingredient, "r2/box_" + stem, {x + 48, boxY},
                          {96, 76}, nullptr);
    auto& box = bb.gameObject().AddComponent<StorageBox>();
    box.StorageBoxContain = p.ingredient;
    box.UpgradeName = p.upgradeName;
    Txt(bb.gameObject(), "Label", p.ingredient, {0, -28}, {96, 22}, 18);
    bb.onClick.AddListener(onBox(box, &GameplayManager::PickUpFromStorageBoxForPlate));
    x += 110;
  }

  // The serving plates; the first one unlocks the others.
  std::vector<Plate*> plates;
  std::vector<eng::Handle<eng::GameObject>> plateObjs, plateLocks;
  for (int i = 0; i < k.plates; ++i) {
    float px = k.plates > 1 ? -255.f + 510.f * static_cast<float>(i) / (k.plates - 1) : 0.f;
    eng::Button& pb =
        Btn(kitchen, "Plate_" + std::to_string(i + 1), "r2/plate", {px, 30}, {140, 84}, nullptr);
    auto& plate = pb.gameObject().AddComponent<Plate>();
    PlatePicture(pb.gameObject(), plate, {120, 64});
    plate.Label = Txt(pb.gameObject(), "Label", "", {0, -54}, {160, 24}, 18).handle<eng::Text>();
    eng::Handle<Plate> ph = plate.handle<Plate>();
    pb.onClick.AddListener(Call(gm, [ph](GameplayManager& g) {
      Plate* p = ph.get();
      if (!p) return;
      std::string held = p->CurrentlyHeldRecipe;
      int trash = g.TrashInThisLevel;
      g.PickUpFromPlate(*p);
      bool served = !held.empty() && p->CurrentlyHeldRecipe.empty() && g.TrashInThisLevel == trash;
      if (!served || !tutorialsRes2::isTutorial) return;
      auto& tut = tutorialsRes2::Instance();
      if (g.CurrentLevel == 1 && tut.activePanel() == 2) tut.ActivePanel(3);
      if (g.CurrentLevel == 13 && held == "Tikka Naan") tut.CompleteTutorial();
    }));
    eng::Image& lock = Img(kitchen, "PlateLock_" + std::to_string(i + 1), "r2/plate_locked",
                           {px, 30}, {140, 84}, true);
    lock.gameObject().SetActive(i > 0);
    if (i > 0) pb.gameObject().SetActive(false);
    plates.push_back(&plate);
    plateObjs.push_back(pb.gameObject().handle());
    plateLocks.push_back(lock.gameObject().handle());
    gm.Plates.push_back(ph);
    if (i == 0) out.plate = {px, 30};
  }
  plates.front()->isMainPlate = true;
  plates.front()->Plates = plateObjs;
  plates.front()->locked = plateLocks;

  // The lassi pot and its glasses.
  float lx = 545;
  eng::Image& pot = Img(kitchen, "LassiPot", "r2/lassi_pot", {lx, eqY}, {100, 110});
  auto& lassi = pot.gameObject().AddComponent<LassiHandler>();
  lassi.upgradeName = k.lassiUpgradeName;
  auto& anim = pot.gameObject().AddComponent<eng::SpriteAnimation>();
  anim.frames = {"r2/lassi_pot", "r2/lassi_pot_churn"};
  anim.framesPerSecond = 4;
  lassi.Animation = anim.handle<eng::SpriteAnimation>();
  eng::Image& lfill = Bar(pot.gameObject(), "Bar", {0, 68}, {96, 12});
  lassi.fillBar = lfill.handle<eng::Image>();
  lassi.Bar = lfill.gameObject().parent()->handle();
  eng::Handle<LassiHandler> lh = lassi.handle<LassiHandler>();
  for (int g = 0; g < k.glasses; ++g) {
    float gx = lx + (static_cast<float>(g) - (k.glasses - 1) * 0.5f) * 52.f;
    eng::Button& gb =
        Btn(kitchen, "Glass_" + std::to_string(g + 1), "r2/glass", {gx, -212}, {50, 64}, nullptr);
    auto& plate = gb.gameObject().AddComponent<Plate>();
    PlatePicture(gb.gameObject(), plate, {44, 56});
    eng::Handle<Plate> ph = plate.handle<Plate>();
    gb.onClick.AddListener(Call(gm, [ph, lh](GameplayManager& gmr) {
      Plate* p = ph.get();
      if (!p) return;
      std::string held = p->CurrentlyHeldRecipe;
      int trash = gmr.TrashInThisLevel;
      gmr.PickUpFromPlate(*p);
      if (!p->CurrentlyHeldRecipe.empty()) return;
      // A glass taken (served or thrown away) leaves the counter.
      p->gameObject().SetActive(false);
      if (auto* l = lh.get()) l->CheckForAutoPreparation();
      bool served = !held.empty() && gmr.TrashInThisLevel == trash;
      if (served && tutorialsRes2::isTutorial && gmr.CurrentLevel == 1 &&
          gmr.TotalCustomerInThisLevel >= 2)
        tutorialsRes2::Instance().CompleteTutorial();
    }));
    gb.gameObject().SetActive(false);
    lassi.places.push_back(gb.gameObject().handle());
    if (g == 0) out.glass = {gx, -212};
  }
  return out;
}

void BuildHud(eng::GameObject& canvas, GameplayManager& gm, ResturentTwoBoosters& boosters) {
  eng::GameObject& hud = Obj(canvas, "HUD", {0, 0}, {1280, 720});
  Img(hud, "TopBar", "ui/topbar", {0, 330}, {1280, 60});
  eng::GameObject& first = Obj(hud, "FirstObjective", {-500, 330}, {220, 50});
  gm.FirstObjectiveIcon = Img(first, "Icon", "", {-80, 0}, {44, 44}).handle<eng::Image>();
  eng::Text& firstText = Txt(first, "Text", "", {20, 0}, {160, 44}, 30);
  gm.FirstObjectiveText = firstText.handle<eng::Text>();
  eng::GameObject& second = Obj(hud, "SecondObjective", {-200, 330}, {320, 50});
  gm.SecondObjectiveIcon = Img(second, "Icon", "", {-130, 0}, {44, 44}).handle<eng::Image>();
  eng::Text& secondText = Txt(second, "Text", "", {-20, 8}, {180, 34}, 28);
  gm.SecondObjectiveText = secondText.handle<eng::Text>();
  gm.SecondObjectiveBar = Bar(second, "Bar", {30, -16}, {260, 10}).handle<eng::Image>();
  eng::Text& timer = Txt(hud, "Timer", "", {60, 330}, {120, 44}, 30);
  Img(timer.gameObject(), "Icon", "ui/icon_time", {-70, 0}, {36, 36});
  gm.TimerText = timer.handle<eng::Text>();
  eng::GameObject& coins = Obj(hud, "Coins", {250, 330}, {160, 50});
  Img(coins, "Icon", "ui/icon_coins", {-55, 0}, {40, 40});
  eng::Text& coinsText = Txt(coins, "Text", "0", {20, 0}, {110, 44}, 30);
  gm.coinsText.push_back(coinsText.handle<eng::Text>());
  auto& counter = coinsText.gameObject().AddComponent<fe::CoinCounter>();
  counter.source = [g = gm.handle<GameplayManager>()] {
    const GameplayManager* m = g.get();
    return m ? m->CoinsShown() : core::Keys::PlayerTotalCash.Get();
  };
  for (eng::Text* t : {&firstText, &secondText, &timer, &coinsText}) {
    t->color = eng::Color::White();
    t->bold = true;
  }

  eng::Button& candy = Btn(hud, "CandyBooster", "ui/booster_candy", {400, 330}, {70, 56},
                           Call(boosters, [](ResturentTwoBoosters& b) { b.OnClickTimeBooster(); }));
  eng::Image& badge = Img(candy.gameObject(), "Badge", "ui/badge", {26, -18}, {30, 30});
  Txt(badge.gameObject(), "Count", "0", {0, 0}, {30, 30}, 20).color = eng::Color::White();
  candy.gameObject().SetActive(false);
  boosters.CandyBoosterBtn = candy.gameObject().handle();
  Btn(hud, "UpgradeButton", "ui/button_upgrade", {490, 330}, {64, 56},
      Call(gm, [](GameplayManager& g) { g.OnClickUpgrade(); }));
  Btn(hud, "PauseButton", "ui/button_pause", {590, 330}, {64, 56},
      Call(gm, [](GameplayManager& g) { g.OnPauseClick(); }))
      .gameObject()
      .AddComponent<fe::BackKey>();
}

eng::GameObject& TutorialPanel(eng::GameObject& parent, int index, const std::string& text,
                               eng::Vec2 pos, eng::Vec2 size, const eng::Vec2* arrowAt,
                               bool roomForButton = false) {
  eng::Image& box = Img(parent, "Panel_" + std::to_string(index), "ui/tutorial_box", pos, size);
  // A panel with a button keeps its lower part for it.
  if (roomForButton)
    Txt(box.gameObject(), "Text", text, {0, 26}, {size.x - 30, size.y - 80}, 22);
  else
    Txt(box.gameObject(), "Text", text, {0, 8}, {size.x - 30, size.y - 30}, 22);
  if (arrowAt)
    Img(box.gameObject(), "Arrow", "ui/arrow_down", *arrowAt + eng::Vec2{0, 75} - pos, {50, 60});
  box.gameObject().SetActive(false);
  return box.gameObject();
}

void BuildTutorial(eng::GameObject& canvas, tutorialsRes2& tut, const Built& b) {
  eng::GameObject& parent = Obj(canvas, "Tutorial", {0, 0}, {1280, 720});
  tut.TutorialParent = parent.handle();
  eng::Vec2 box{250, 200}, size{560, 130};
  eng::Vec2 okBox{250, 195}, okSize{560, 170}, okAt{0, -55};
  auto call = [&tut](int next) {
    return Call(tut, [next](tutorialsRes2& t) { t.ActivePanel(next); });
  };
  tut.tutorialPanels.push_back(
      TutorialPanel(parent, 0,
                    "A customer wants Naan! Tap the Naan box: the dough goes into the tandoor.",
                    box, size, &b.naanBox)
          .handle());
  tut.tutorialPanels.push_back(
      TutorialPanel(parent, 1, "The naan is baked. Tap the tandoor to put the naan on a plate.",
                    box, size, &b.tandoor)
          .handle());
  tut.tutorialPanels.push_back(TutorialPanel(parent, 2,
                                             "Now tap the plate to serve the naan to the customer.",
                                             box, size, &b.plate)
                                   .handle());
  eng::GameObject& p3 = TutorialPanel(
      parent, 3,
      "Served! Customers pay for the dish plus a tip: the fuller their patience bar, the bigger "
      "the tip.",
      okBox, okSize, nullptr, true);
  LabelBtn(p3, "OkButton", "OK", okAt, {110, 44}, call(4));
  tut.tutorialPanels.push_back(p3.handle());
  eng::GameObject& p4 = TutorialPanel(
      parent, 4,
      "Reach the goals at the top. Food left too long burns: tap it to throw it away. Tap a "
      "wrong dish three times quickly to bin it.",
      okBox, okSize, nullptr, true);
  LabelBtn(p4, "OkButton", "OK", okAt, {110, 44}, call(-1));
  tut.tutorialPanels.push_back(p4.handle());
  tut.tutorialPanels.push_back(
      TutorialPanel(
          parent, 5,
          "This customer wants Lassi. The lassi pot fills glasses by itself: tap a full glass to "
          "serve it.",
          box, size, &b.glass)
          .handle());
  // The new dish of level 13: a strip under the boxes (clear of the customers and the
  // kitchen) and numbered marks on what to tap, in order.
  eng::Vec2 stripAt{0, -330};
  eng::Image& p6 = Img(parent, "Panel_6", "ui/tutorial_box", stripAt, {1250, 56});
  Txt(p6.gameObject(), "Text",
      "New dish: Tikka Naan! Tap in the order of the numbers: 1 the Tikka box, 2 the grill when "
      "the tikka is done, 3 the Naan box, 4 the tandoor: the naan joins the tikka, 5 the plate.",
      {-70, 0}, {1080, 50}, 19);
  LabelBtn(p6.gameObject(), "OkButton", "Got it", {560, 0}, {110, 40}, call(-1));
  const eng::Vec2 steps[] = {b.tikkaBox, b.grill, b.naanBox, b.tandoor, b.plate};
  for (int i = 0; i < 5; ++i) {
    eng::Vec2 corner = steps[i] + eng::Vec2{34, 30} - stripAt;
    if (i == 4) corner = steps[i] + eng::Vec2{b.plateSize.x * 0.5f - 8, 30} - stripAt;
    eng::Image& mark =
        Img(p6.gameObject(), "Step_" + std::to_string(i + 1), "ui/step", corner, {36, 36});
    eng::Text& n = Txt(mark.gameObject(), "Number", std::to_string(i + 1), {0, 0}, {36, 36}, 22);
    n.bold = true;
    n.color = eng::Color::White();
  }
  p6.gameObject().SetActive(false);
  tut.tutorialPanels.push_back(p6.gameObject().handle());
}

void BuildPanels(eng::GameObject& canvas, GameplayManager& gm) {
  auto home = Call(gm, [](GameplayManager& g) { g.OnClickHome(); });

  eng::GameObject& pause = Panel(canvas, "PausePanel", {460, 340}, "Paused");
  LabelBtn(*pause.GetChild(0), "ResumeButton", "Resume", {0, 20}, {240, 70},
           Call(gm, [](GameplayManager& g) { g.OnTapResume(); }))
      .gameObject()
      .AddComponent<fe::BackKey>();
  LabelBtn(*pause.GetChild(0), "HomeButton", "Level map", {0, -80}, {240, 70}, home);
  gm.PausePanel = pause.handle();

  eng::GameObject& done = Panel(canvas, "CompletePanel", {560, 460}, "Level complete!");
  eng::GameObject& dbox = *done.GetChild(0);
  for (int s = 0; s < 3; ++s) {
    eng::Vec2 at{-100.f + 100.f * s, s == 1 ? 130.f : 110.f};
    Img(dbox, "StarSlot_" + std::to_string(s + 1), "ui/star_empty", at, {80, 80});
    eng::Image& star = Img(dbox, "Star_" + std::to_string(s + 1), "ui/star", at, {80, 80});
    star.gameObject().SetActive(false);
    gm.CompleteStars.push_back(star.gameObject().handle());
  }
  Txt(dbox, "EarnedLabel", "Coins earned", {-90, 30}, {200, 36}, 24);
  gm.EarnedCoinsText = Txt(dbox, "EarnedCoins", "0", {110, 30}, {140, 36}, 30).handle<eng::Text>();
  Txt(dbox, "BonusLabel", "Tips", {-90, -20}, {200, 36}, 24);
  gm.BonusText = Txt(dbox, "Bonus", "+0", {110, -20}, {140, 36}, 30).handle<eng::Text>();
  eng::GameObject& dcoins = Obj(dbox, "Total", {0, -75}, {200, 40});
  Img(dcoins, "Icon", "ui/icon_coins", {-60, 0}, {36, 36});
  gm.coinsText.push_back(Txt(dcoins, "Text", "0", {20, 0}, {120, 40}, 28).handle<eng::Text>());
  LabelBtn(dbox, "ContinueButton", "Continue", {0, -170}, {240, 70}, home);
  gm.CompletePanel = done.handle();

  eng::GameObject& fail = Panel(canvas, "FailPanel", {560, 420}, "Level failed");
  eng::GameObject& fbox = *fail.GetChild(0);
  auto marker = [&fbox](const std::string& name, const std::string& icon, const std::string& what) {
    eng::GameObject& m = Obj(fbox, name, {0, 40}, {400, 120});
    Txt(m, "Count", "0", {-10, 0}, {90, 50}, 40);
    Txt(m, "Target", "/ 0", {80, 0}, {110, 50}, 40);
    Img(m, "Icon", icon, {-110, 0}, {60, 60});
    Txt(m, "Caption", what, {0, -55}, {400, 30}, 22);
    m.SetActive(false);
    return m.handle();
  };
  gm.levelFailCoinsObjective = marker("CoinsObjective", "ui/icon_coins", "coins earned");
  gm.levelFailCustomerObjective = marker("CustomerObjective", "ui/icon_served", "customers served");
  gm.levelFailHappyObjective = marker("HappyObjective", "ui/icon_happy", "happy customers");
  gm.levelFailBinObjective = marker("BinObjective", "ui/icon_bin", "items thrown away");
  eng::GameObject& fcoins = Obj(fbox, "Total", {0, -60}, {200, 40});
  Img(fcoins, "Icon", "ui/icon_coins", {-60, 0}, {36, 36});
  gm.coinsText.push_back(Txt(fcoins, "Text", "0", {20, 0}, {120, 40}, 28).handle<eng::Text>());
  LabelBtn(fbox, "ContinueButton", "Continue", {0, -150}, {240, 70}, home);
  gm.FailPanel = fail.handle();

  eng::GameObject& rate = Panel(canvas, "RateUsPanel", {520, 300}, "Enjoying the kitchen?");
  Txt(*rate.GetChild(0), "Text", "A rating in the store helps us cook up more levels.", {0, 38},
      {460, 60}, 24);
  eng::GameObject& rateStars = Obj(*rate.GetChild(0), "Stars", {0, -14}, {260, 40});
  for (int s = 0; s < 5; ++s)
    Img(rateStars, "Star_" + std::to_string(s + 1), "ui/star", {-100.f + 50.f * s, 0}, {40, 40});
  LabelBtn(*rate.GetChild(0), "RateButton", "Rate us", {-120, -90}, {200, 64},
           Call(gm, [](GameplayManager& g) { g.RateUs(); }));
  LabelBtn(*rate.GetChild(0), "LaterButton", "Maybe later", {120, -90}, {200, 64},
           Call(gm, [](GameplayManager& g) { g.MaybeLater(); }));
  gm.RateUsPanel = rate.handle();
}

void BuildLevelScene() {
  const Res2Content& content = Content();
  const Kitchen& k = content.kitchen;
  SoundObjects();

  eng::GameObject& systems = eng::CreateObject("Systems");
  auto& gm = systems.AddComponent<GameplayManager>();
  gm.objectiveData = content.objectiveData;
  systems.AddComponent<GameConstants>().recipes = content.recipes;
  systems.AddComponent<RecipeCombinations>().RecipeCombinationsList = content.combinations;
  auto& cm = systems.AddComponent<CardManager>();
  gm._cardManager = cm.handle<CardManager>();
  auto& boosters = systems.AddComponent<ResturentTwoBoosters>();
  auto& tut = systems.AddComponent<tutorialsRes2>();
  // The tandoor, karahi and tray keys are not names of this kitchen's items: nothing to show.
  systems.AddComponent<GamePlayUpgradeHandler>();

  eng::GameObject& templates = eng::CreateObject("CharacterTemplates");
  // Customers 3 and 4 are the women of this kitchen (their voices are chosen by index).
  const char* kLooks[] = {"people/grandpa", "people/schoolboy", "people/lady", "people/girl",
                          "people/student"};
  for (int i = 1; i <= 5; ++i) {
    eng::Image& ch =
        Img(templates, "Customer_" + std::to_string(i), kLooks[i - 1], {0, 0}, {100, 140});
    ch.gameObject().AddComponent<eng::Animator>();
    auto& look = ch.gameObject().AddComponent<fe::PersonLook>();
    look.look = kLooks[i - 1];
    look.walkWhenMoving = false;  // the card slides in; the customer stands in it
    cm.characterUIrepresntation.push_back(ch.gameObject().handle());
  }
  templates.SetActive(false);

  eng::GameObject& canvas = eng::CreateObject("Canvas");
  canvas.transform.size = {eng::kDesignWidth, eng::kDesignHeight};
  canvas.AddComponent<eng::Canvas>();
  Img(canvas, "Background", "r2/background", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight});
  BuildCards(canvas, cm, k);
  Built b = BuildKitchen(canvas, gm, k);
  BuildHud(canvas, gm, boosters);
  // A customer's payment flies from the card to the HUD's coins.
  if (eng::GameObject* coins = canvas.FindPath("HUD/Coins")) {
    eng::GameObject& flight =
        fe::MakeCoinTemplate(canvas, "CoinFlight", *coins->Find("Icon"), coins,
                             coins->FindPath("Text")->GetComponent<fe::CoinCounter>());
    for (auto& h : cm.Cards)
      if (Card* card = h.get()) {
        eng::GameObject& from = Obj(card->gameObject(), "Coins", {30, -30}, {10, 10});
        auto& burst = from.AddComponent<fe::CoinParticlesAddition>();
        burst.CoinsParticles = flight.handle();
        card->CoinBurst = burst.handle<fe::CoinParticlesAddition>();
      }
  }
  BuildTutorial(canvas, tut, b);
  BuildPanels(canvas, gm);
  UpgradePanels up = BuildUpgradePanels(canvas, systems);
  gm.UpgradePanel = up.list->handle();
  fe::CloseButtonsTakeBackKey(canvas);
}

}  // namespace

void RegisterLevelScene() { eng::SceneManager::Register("GamePlay_Res2", BuildLevelScene); }

}  // namespace r2
