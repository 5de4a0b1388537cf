// Builds the Restaurant 1 level scene "GamePlay_New" from content/res1.
#include "restaurant1/KitchenScene.h"

#include <algorithm>
#include <map>

#include "core/Keys.h"
#include "core/PlayerRecord.h"
#include "core/PrefManager.h"
#include "frontend/BackKey.h"
#include "frontend/effects/CoinEffects.h"
#include "frontend/look/Feedback.h"
#include "frontend/look/PersonLook.h"
#include "frontend/sound/sound_controller.h"
#include "frontend/widgets/TouchWidgets.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "restaurant1/Content.h"
#include "restaurant1/Customers.h"
#include "restaurant1/Dustbin.h"
#include "restaurant1/Follower.h"
#include "restaurant1/GameManager.h"
#include "restaurant1/ItemManager.h"
#include "restaurant1/KitchenHud.h"
#include "restaurant1/KitchenKit.h"
#include "restaurant1/SceneEvents.h"
#include "restaurant1/Sound.h"
#include "restaurant1/Tutorial.h"
#include "restaurant1/UINController.h"
#include "restaurant1/boosters/BoosterPanels.h"
#include "restaurant1/upgrades/UpgradePanel.h"
#include "ui/Kit.h"

namespace r1 {

namespace kit = ui::kit;
using namespace kitchen;

namespace {

eng::Image& Bar(GameObject& parent, Vec2 pos, Vec2 size, Color fill, const std::string& sprite) {
  GameObject& bg =
      Pic(parent, "Timer", pos, size, "r1/bar_back", {0.2f, 0.2f, 0.2f, 0.8f}).gameObject();
  eng::Image& inner = Pic(bg, "Inner", {0, 0}, {size.x - 6, size.y - 6}, sprite, fill);
  inner.fillMethod = eng::FillMethod::Horizontal;
  inner.fillAmount = 0;
  return inner;
}

struct Built {
  std::map<std::string, Handle<ItemManager>> stations;
  std::map<std::string, Handle<Node>> nodes;
};

// --- kitchen floor, waypoints and stations

void BuildStation(const Res1Content& data, const StationDef& def, GameObject& parent,
                  Handle<Follower> chef, Handle<Node> node, Built& built, GameManager& gm,
                  std::vector<Handle<GameObject>>& flames) {
  GameObject& obj = Obj(parent, def.name, def.pos, def.size);
  eng::Image& look = obj.AddComponent<eng::Image>();
  look.sprite = def.sprite;
  ItemManager& s = obj.AddComponent<ItemManager>();
  s.ItemType = def.type;
  s._SubState = def.sub;
  s.Bars = {"r1/bar_progress", "r1/bar_burn"};
  eng::Button& tap = obj.AddComponent<eng::Button>();
  tap.onClick.AddListener([chef, node] {
    if (auto* f = chef.get()) f->MyPath(node.get());
  });
  built.stations[def.name] = s.handle<ItemManager>();
  const Vec2 sz = def.size;

  switch (def.type) {
    case ItemManager::Picking: {
      s.pickableName = def.name;
      look.color = {0.93f, 0.78f, 0.55f, 1};
      GameObject& sparkle =
          Pic(obj, "Unlock", {0, 0}, sz + Vec2{20, 20}, "r1/sparkle").gameObject();
      sparkle.AddComponent<eng::ParticleSystem>();
      sparkle.AddComponent<HideAfter>().seconds = 4.f;
      sparkle.SetActive(false);
      Pic(obj, "Item", {0, 8}, {48, 48}, "Sprites/" + def.name);
      const DishDef* dish = nullptr;
      for (auto& d : data.dishes)
        if (d.name == def.name) dish = &d;
      Label(obj, "Label", dish ? dish->caption : def.name, {0, -26}, {sz.x + 8, 20}, 12);
      eng::Image& cover =
          Pic(obj, "Cover", {0, 0}, sz, "r1/tray_locked", {0.2f, 0.2f, 0.2f, 0.75f});
      cover.gameObject().SetActive(false);
      size_t index = 0;
      for (size_t i = 0; i < data.dishes.size(); ++i)
        if (data.dishes[i].name == def.name) index = i;
      if (gm.Dishes.size() <= index) gm.Dishes.resize(index + 1);
      if (gm.disabledTrays.size() <= index) gm.disabledTrays.resize(index + 1);
      gm.Dishes[index] = tap.handle<eng::Button>();
      gm.disabledTrays[index] = cover.handle<eng::Image>();
      auto& unlock = obj.AddComponent<NewDishUnlocking>();
      unlock.DishName = def.name;
      unlock.unlockAt = static_cast<int>(index) + 1;
      unlock.zoomSize = data.kitchen.decor.zoomSize;
      unlock.zoomToward = data.kitchen.decor.zoomToward;
      break;
    }
    case ItemManager::Cutting:
    case ItemManager::Merenating: {
      look.color = def.type == ItemManager::Cutting ? Color{0.85f, 0.7f, 0.5f, 1}
                                                    : Color{0.7f, 0.8f, 0.6f, 1};
      s.innerBar =
          Bar(obj, {0, sz.y / 2 + 10}, {sz.x, 14}, {0.3f, 0.8f, 0.3f, 1}, "r1/bar_progress")
              .handle<eng::Image>();
      s.Timer = H(s.innerBar->gameObject().parent() ? *s.innerBar->gameObject().parent() : obj);
      for (auto& d : data.dishes) {
        if ((d.prep == "cut") != (def.type == ItemManager::Cutting)) continue;
        eng::Image& work = Pic(obj, d.name, {0, 0}, {56, 56}, "Sprites/" + d.name);
        auto& anim = work.gameObject().AddComponent<eng::SpriteAnimation>();
        anim.frames = {"Sprites/" + d.name,
                       def.type == ItemManager::Cutting ? "r1/knife" : "r1/spices"};
        anim.framesPerSecond = 4;
        work.gameObject().SetActive(false);
      }
      Pic(obj, "Final", {0, 0}, {56, 56}, "").gameObject().SetActive(false);
      if (def.type == ItemManager::Cutting) {
        auto& a = obj.AddComponent<eng::AudioSource>();
        a.clip = "cutting";
        a.loop = true;
        s.audio = a.handle<eng::AudioSource>();
      }
      break;
    }
    case ItemManager::Coocking: {
      look.color = {0.75f, 0.75f, 0.78f, 1};
      // Food left on the fire too long smokes until the chef takes it off.
      s.gameObject().AddComponent<fe::SmokeWhenBurnt>().burning = [h = s.handle<ItemManager>()] {
        const ItemManager* m = h.get();
        return m && m->CurrentState == ItemManager::Burned;
      };
      Pic(obj, "Cooking", {0, 30}, {60, 40}, "r1/steam").gameObject().SetActive(false);  // 0
      s.innerBar =
          Bar(obj, {0, sz.y / 2 + 10}, {sz.x, 14}, {0.95f, 0.6f, 0.2f, 1}, "r1/bar_progress")
              .handle<eng::Image>();  // 1
      s.Timer = H(*s.innerBar->gameObject().parent());
      Pic(obj, "CookerLook", {0, 0}, {80, 60}, "r1/cooker_pot");  // 2
      GameObject& fry =
          Pic(obj, "KarahiLook", {0, 0}, {80, 60}, "r1/karahi_oil").gameObject();  // 3
      for (const char* item : {"Fishraw", "Samoosaraw", "Chickenraw"}) {
        eng::Image& f = Pic(fry, item, {0, 0}, {48, 48}, std::string("Sprites/") + item);
        auto& anim = f.gameObject().AddComponent<eng::SpriteAnimation>();
        anim.frames = {std::string("Sprites/") + item, "r1/bubbles"};
        anim.framesPerSecond = 3;
        f.gameObject().SetActive(false);
      }
      GameObject& pan = Pic(obj, "PanLook", {0, 0}, {80, 60}, "r1/pan_top").gameObject();  // 4
      auto& panAnim = Pic(pan, "PanAnim", {0, 0}, {50, 50}, "Sprites/Paratharaw")
                          .gameObject()
                          .AddComponent<eng::SpriteAnimation>();
      panAnim.frames = {"Sprites/Paratharaw", "r1/sizzle"};
      panAnim.gameObject().SetActive(false);
      GameObject& item = Pic(obj, "Item", {0, -8}, {50, 50}, "").gameObject();  // 5
      item.SetActive(false);
      obj.AddComponent<StationLook>().itemPicture = H(item);
      GameObject& flame =
          Pic(obj, "Flame", {0, -sz.y / 2 + 6}, {sz.x, 24}, "r1/booster_flame").gameObject();
      flame.SetActive(false);
      flames.push_back(H(flame));
      auto& a = obj.AddComponent<eng::AudioSource>();
      a.clip = def.sub == ItemManager::Fry ? "fry" : "ready";
      a.loop = true;
      s.audio = a.handle<eng::AudioSource>();
      break;
    }
    case ItemManager::plate:
      look.color = {0.9f, 0.9f, 0.95f, 1};
      Pic(obj, "Item", {0, 6}, {46, 46}, "").gameObject().SetActive(false);
      break;
    case ItemManager::DustBin: {
      auto& bin = obj.AddComponent<Dustbin>();
      bin.animator = obj.AddComponent<eng::Animator>().handle<eng::Animator>();
      tap.onClick.AddListener([b = bin.handle<Dustbin>()] {
        if (auto* d = b.get()) d->OnClickDustbin();
      });
      break;
    }
    case ItemManager::DropPoint:
      look.color = {0.65f, 0.4f, 0.25f, 1};
      break;
    case ItemManager::Drinks:
      break;
  }
  // Tables and stoves look alike at a glance: each carries a picture of what it is and its
  // name along the bottom edge. They come after the working children, whose order counts.
  struct Mark {
    const char* sprite;
    const char* caption;
  };
  Mark mark{nullptr, nullptr};
  if (def.type == ItemManager::Cutting) mark = {"r1/badge_cutting", "stationCutting"};
  if (def.type == ItemManager::Merenating) mark = {"r1/badge_marinate", "stationMarinate"};
  if (def.type == ItemManager::Coocking) {
    if (def.sub == ItemManager::Fry)
      mark = {"r1/badge_karahi", "stationKarahi"};
    else if (def.sub == ItemManager::Pan)
      mark = {"r1/badge_pan", "stationPan"};
    else
      mark = {"r1/badge_cooker", "stationCooker"};
  }
  if (mark.sprite) {
    eng::Image& badge = Pic(obj, "Badge", {-sz.x / 2 + 17, sz.y / 2 - 17}, {34, 34}, mark.sprite);
    badge.raycastTarget = false;
    eng::Image& strip = Pic(obj, "NameStrip", {0, -sz.y / 2 + 10}, {sz.x - 8, 18}, "r1/name_strip");
    strip.raycastTarget = false;
    eng::Text& name = Label(strip.gameObject(), "Caption", data.Caption(mark.caption), {0, 0},
                            {sz.x - 8, 18}, 14, Color::White());
    name.bold = true;
    obj.AddComponent<KeepShown>().parts = {H(badge.gameObject()), H(strip.gameObject())};
  }
  if (Node* n = node.get()) n->m_AssociatedItem = s.handle<ItemManager>();
}

// --- the chef

Follower& BuildChef(GameObject& kitchen, const Res1Content& data, Built& built,
                    Handle<Graph> graph) {
  const KitchenDef& k = data.kitchen;
  GameObject& chefObj = Obj(kitchen, "Chef", {0, 0}, {80, 120});
  chefObj.tag = fe::kPlayerTag;  // floor zones and trigger events act on it alone
  chefObj.AddComponent<eng::Canvas>().sortingOrder = 5;
  eng::Image& body = chefObj.AddComponent<eng::Image>();
  body.sprite = "people/chef";
  body.raycastTarget = false;
  chefObj.AddComponent<fe::PersonLook>().look = "people/chef";
  Follower& f = chefObj.AddComponent<Follower>();
  f.m_Graph = graph;
  f.m_Start = built.nodes[k.chefStart];
  f.m_End = built.nodes[k.chefStart];
  f.m_Speed = k.chefSpeed;
  f.m_animator = chefObj.AddComponent<eng::Animator>().handle<eng::Animator>();
  f.audio = chefObj.AddComponent<eng::AudioSource>().handle<eng::AudioSource>();
  f.BinImages = {"r1/bin_closed", "r1/bin_open"};
  auto& col = chefObj.AddComponent<eng::Collider2D>();
  col.size = {30, 20};
  col.offset = {0, 0};                                      // the waypoint the chef stands on
  chefObj.AddComponent<eng::Collider3D>().size = col.size;  // for the wall's trigger events
  for (bool right : {true, false}) {
    GameObject& plate = Pic(chefObj, right ? "RightHand" : "LeftHand", {right ? -34.f : 34.f, -8},
                            {44, 22}, "r1/hand_plate")
                            .gameObject();
    Pic(plate, "Item", {0, 14}, {40, 40}, "");
    plate.SetActive(false);
    (right ? f.RightHandPlate : f.LeftHandPlate) = H(plate);
  }
  // Beside the head, so it stays clear of the stations the chef stands below.
  GameObject& bubble = Pic(chefObj, "Bubble", {68, 36}, {70, 60}, "r1/thought_bubble").gameObject();
  GameObject& icons = Obj(bubble, "Icons", {0, 4}, {50, 50});
  const char* kHintSprites[Follower::kHintIcons] = {
      "r1/hint_chopping", "r1/hint_marinate", "r1/hint_karahi", "r1/hint_pan",
      "r1/hint_cooker",   "r1/hint_counter",  "r1/hint_bin"};
  for (int i = 0; i < Follower::kHintIcons; ++i)
    Pic(icons, "Hint" + std::to_string(i), {0, 0}, {44, 44}, kHintSprites[i])
        .gameObject()
        .SetActive(false);
  bubble.SetActive(false);
  f.ThinkingBuble = H(bubble);
  return f;
}

// --- customers

eng::GameObject& BuildCustomerTemplate(GameObject& parent, const Res1Content& data,
                                       const CustomerTemplateDef& def,
                                       Handle<GameObject> hintPanel) {
  const CustomersDef& cd = data.customers;
  GameObject& obj = Obj(parent, def.name, cd.entry, {110, 150});
  CustomerProperties& c = obj.AddComponent<CustomerProperties>();
  c.DecreasingFactor = def.DecreasingFactor;
  c.CustomerIndex = def.CustomerIndex;
  c.hintPanel = hintPanel;
  c.animator = obj.AddComponent<eng::Animator>().handle<eng::Animator>();
  for (int p = 0; p < CustomerGereration::kPlaces; ++p) {
    auto& tw = obj.AddComponent<eng::TweenPosition>();
    tw.from = cd.entry;
    tw.to = cd.places[static_cast<size_t>(p)];
    tw.duration = cd.walkSeconds;
    tw.ease = eng::Ease::Linear;
    tw.ignoreTimeScale = false;
    c.positionTweens.push_back(tw.handle<eng::TweenComponent>());
  }
  GameObject& ui = Obj(obj, "UI", {0, 0}, {110, 150});           // 0
  GameObject& bodyParts = Obj(obj, "Body", {0, 0}, {110, 150});  // 1
  GameObject& bodyPart = Obj(bodyParts, "Figure", {0, -10}, {100, 130});
  auto& sr = bodyPart.AddComponent<eng::SpriteRenderer>();
  sr.sprite = def.sprite;
  auto& person = bodyPart.AddComponent<fe::PersonLook>();
  person.look = def.sprite;
  // The paid coins leave from above the head (the template is the HUD's, wired later).
  GameObject& coins = Obj(obj, "Coins", {0, 40}, {60, 60});  // 2
  Pic(coins, "Pile", {0, 0}, {60, 60}, "r1/coin_burst");
  c.CoinsParticles =
      coins.AddComponent<fe::CoinParticlesAddition>().handle<fe::CoinParticlesAddition>();
  coins.SetActive(false);

  // The order bubble sits beside the head and grows downwards with the order.
  GameObject& bubble = Obj(ui, "ReqBar", {92, 40}, {110, 60});
  const float heights[3] = {60, 96, 132};
  for (int k = 0; k < 3; ++k) {
    GameObject& frame = Pic(bubble, "Frame" + std::to_string(k + 1), {0, -(heights[k] - 60) / 2},
                            {110, heights[k]}, "r1/order_bubble", Color::White())
                            .gameObject();
    std::vector<GameObject*> rows;
    if (k == 0) {
      rows.push_back(&Obj(frame, "Type1", {0, 0}, {100, 50}));
      c.Type1 = H(*rows.back());
    } else {
      GameObject& holder = Obj(frame, k == 1 ? "Type2" : "Type3", {0, 0}, {100, heights[k]});
      (k == 1 ? c.Type2 : c.Type3) = H(holder);
      for (int r = 0; r <= k; ++r)
        rows.push_back(&Obj(holder, "Row" + std::to_string(r),
                            {0, (static_cast<float>(k) / 2.f - static_cast<float>(r)) * 36.f},
                            {100, 36}));
    }
    for (GameObject* row : rows) {
      for (auto& d : data.dishes)
        Pic(*row, d.served(), {0, 0}, {k == 0 ? 46.f : 34.f, k == 0 ? 46.f : 34.f},
            "Sprites/" + d.served())
            .gameObject()
            .SetActive(false);
      Pic(*row, "Served", {30, 0}, {24, 24}, "r1/tick").gameObject().SetActive(false);
    }
  }
  c.ReqBar = H(bubble);
  c.totalRecipes = static_cast<int>(data.dishes.size()) + 1;
  eng::Image& patience = Bar(ui, {0, 84}, {104, 18}, Color::White(), "ui/bar_green");
  c.innerBar = patience.handle<eng::Image>();
  person.patienceBar = c.innerBar;
  c.Timer = H(*patience.gameObject().parent());
  GameObject& boosterLook = Pic(patience.gameObject(), "BoosterLook", {0, 0}, {104, 18},
                                "r1/patience_frozen", {0.5f, 0.8f, 1, 1})
                                .gameObject();
  boosterLook.AddComponent<eng::Animator>();
  boosterLook.SetActive(false);
  // Each customer wires its own recipe help (see CustomerProperties::InitAtLoad).
  Btn(bubble, "Help", {48, 26}, {26, 26}, "?", nullptr, {0.95f, 0.75f, 0.2f, 1});
  obj.SetActive(false);
  return obj;
}

GameObject& BuildRecipeHelp(GameObject& hud, const Res1Content& data) {
  GameObject& panel = Obj(hud, "RecipeHelp", {0, 0}, {1280, 720});
  OverTutorial(panel);
  GameObject& cards = Pic(panel, "Cards", {0, 0}, {620, 360}, "r1/card", kPanel).gameObject();  // 0
  auto& tw = cards.AddComponent<eng::TweenScale>();
  tw.from = {0.3f, 0.3f};
  tw.to = {1, 1};
  tw.duration = 0.25f;
  for (int r = 0; r < 2; ++r) {
    GameObject& row = Obj(cards, "Row" + std::to_string(r), {0, r == 0 ? 70.f : -70.f}, {600, 130});
    for (auto& d : data.dishes) {
      GameObject& card = Obj(row, d.name, {0, 0}, {600, 130});
      Label(card, "Title", d.caption, {0, 45}, {580, 30}, 24).bold = true;
      Label(card, "Steps", d.card, {0, -15}, {580, 90}, 16);
      card.SetActive(false);
    }
  }
  Handle<GameObject> ph = H(panel);
  Btn(
      cards, "Close", {290, 165}, {44, 44}, "X",
      [ph] {
        Sound::Click();
        if (GameObject* p = ph.get()) {
          if (GameObject* c = p->GetChild(0))
            for (auto& row : c->children())
              for (auto& card : row->children())
                if (card->name != "Close") card->SetActive(false);
          p->SetActive(false);
        }
      },
      kRed);
  panel.SetActive(false);
  return panel;
}

// --- tutorial overlay

void BuildTutorial(GameObject& root, const Res1Content& data, const Built& built, GameManager& gm,
                   Handle<GameManager> gmh) {
  TutorialManage& t = root.AddComponent<TutorialManage>();
  GameObject& panel = Obj(root, "Panel", {0, 0}, {1280, 720});
  t.TutorialPanel = H(panel);
  GameObject& black = Pic(panel, "BlackBg", {0, 0}, {1280, 720}, "", {0, 0, 0, 0.25f}).gameObject();
  black.SetActive(false);
  t.BlackBg = H(black);
  t.Buttons.resize(TutorialManage::kButtonCount + 1);
  for (size_t i = 0; i < data.dishes.size() && i < 12; ++i) {
    GameObject& card =
        Pic(panel, "Recipe" + std::to_string(i), {-250, 212}, {320, 96}, "r1/card", kPanel)
            .gameObject();
    Label(card, "Title", data.dishes[i].caption, {0, 32}, {300, 26}, 19).bold = true;
    Label(card, "Steps", data.dishes[i].card, {0, -11}, {300, 68}, 13);
    card.SetActive(false);
    t.Buttons[i] = H(card);
  }
  struct Mark {
    int index;
    const char* station;
    eng::Handle<eng::Text>* caption;
  };
  const Mark marks[] = {{TutorialManage::kFryKarahi, "Karahi1", &t.FryingText},
                        {TutorialManage::kPan, "Pan1", &t.PanText},
                        {TutorialManage::kCooker, "Cooker1", &t.CookerText},
                        {TutorialManage::kCounter, "Counter", nullptr},
                        {TutorialManage::kChopping, "CuttingTable1", &t.ChoppingText},
                        {TutorialManage::kMerenating, "MarinateTable1", &t.MerenatingText}};
  const char* names[] = {"FryKarahi", "Pan",           "Cooker",
                         "Counter",   "ChoppingBoard", "MarinatingBoard"};
  for (size_t i = 0; i < std::size(marks); ++i) {
    const StationDef* s = data.Station(marks[i].station);
    Vec2 at = s ? s->pos : Vec2{0, 0};
    GameObject& mark = Obj(panel, std::string("Highlight_") + names[i], at, {10, 10});
    Pic(mark, "Ring", {0, 0}, s ? s->size + Vec2{24, 24} : Vec2{120, 120}, "r1/highlight_ring",
        {1, 1, 1, 0.8f});
    GameObject& arrow = Pic(mark, "Arrow", {0, 95}, {50, 50}, "r1/arrow_down").gameObject();
    auto& bob = arrow.AddComponent<eng::TweenPosition>();
    bob.from = {0, 105};
    bob.to = {0, 85};
    bob.duration = 0.5f;
    bob.playOnEnable = true;
    // The caption stays on screen even over a station at the edge.
    const float captionX = std::clamp(at.x, -420.f, 420.f) - at.x;
    // Below a table or stove, in the aisle, so it never covers the counter above the row.
    const float captionY = at.y < 0 && s ? -(s->size.y / 2 + 40) : 150.f;
    GameObject& bg =
        Pic(mark, "CaptionBg", {captionX, captionY}, {420, 44}, "r1/caption_bg", {0, 0, 0, 0.7f})
            .gameObject();
    eng::Text& cap =
        Label(bg, "Caption",
              marks[i].index == TutorialManage::kCounter ? "Tap on the counter to serve." : "",
              {0, 0}, {410, 40}, 18, Color::White());
    if (marks[i].caption) *marks[i].caption = cap.handle<eng::Text>();
    mark.SetActive(false);
    t.Buttons[static_cast<size_t>(marks[i].index)] = H(mark);
  }
  {
    GameObject& mark = Obj(panel, "Highlight_Box", {0, 0}, {10, 10});
    Pic(mark, "Ring", {0, 0}, {112, 94}, "r1/highlight_ring", {1, 1, 1, 0.8f});
    GameObject& arrow = Pic(mark, "Arrow", {0, 80}, {50, 50}, "r1/arrow_down").gameObject();
    auto& bob = arrow.AddComponent<eng::TweenPosition>();
    bob.from = {0, 90};
    bob.to = {0, 70};
    bob.duration = 0.5f;
    bob.playOnEnable = true;
    GameObject& bg =
        Pic(mark, "CaptionBg", {0, 130}, {420, 44}, "r1/caption_bg", {0, 0, 0, 0.7f}).gameObject();
    t.BoxText = Label(bg, "Caption", "", {0, 0}, {410, 40}, 18, Color::White()).handle<eng::Text>();
    mark.SetActive(false);
    t.Buttons[TutorialManage::kPickBox] = H(mark);
    for (const DishDef& d : data.dishes) {
      const StationDef* s = data.Station(d.name);
      t.boxPositions.push_back(s ? s->pos : Vec2{0, 0});
      t.boxCaptions.push_back("Tap on the " + d.caption + " box to pick it.");
    }
  }
  panel.SetActive(false);

  // The booster introductions.
  GameObject& boost = Obj(root, "Booster", {0, 0}, {1280, 720});
  t.BoosterTutorialPanel = H(boost);
  GameObject& bblack =
      Pic(boost, "BlackBg", {0, 0}, {1280, 720}, "", {0, 0, 0, 0.35f}).gameObject();
  t.BoosterBgBlack = H(bblack);
  auto pointer = [&](const std::string& name, Vec2 at, const std::string& text) -> GameObject& {
    GameObject& p = Obj(boost, name, at, {10, 10});
    Pic(p, "Arrow", {70, 0}, {60, 50}, "r1/arrow_left");
    GameObject& box = Pic(p, "Box", {300, 0}, {360, 110}, "r1/card", kPanel).gameObject();
    Label(box, "Text", text, {0, 10}, {340, 80}, 18);
    p.SetActive(false);
    return p;
  };
  t.TimeBooster = H(pointer("TimePointer", {-595, 290}, data.Caption("boosterTime")));
  t.CookingBooster = H(pointer("CookPointer", {-595, 170}, data.Caption("boosterCook")));
  Handle<TutorialManage> th = t.handle<TutorialManage>();
  Btn(boost, "Close", {0, -200}, {200, 64}, data.Caption("ok"), [th] {
    Sound::Click();
    if (auto* tut = th.get()) tut->CloseBoosterTutorial();
  });
  boost.SetActive(false);

  // New-dish cards: the introduction shows the dish's card two seconds after play begins.
  GameObject& newDish = Obj(root, "NewDish", {0, 0}, {1280, 720});
  for (size_t i = 0; i < data.dishes.size() && i < gm.Dishes.size(); ++i) {
    const DishDef& d = data.dishes[i];
    GameObject& card = Obj(newDish, d.name, {0, 0}, {1280, 720});
    kit::Backdrop(card, "Backdrop", 0.5f);
    GameObject& box = Pic(card, "Box", {0, 20}, {560, 380}, "r1/card", kPanel).gameObject();
    Label(box, "Title", data.Caption("newDish"), {0, 150}, {520, 40}, 30).bold = true;
    Pic(box, "Dish", {0, 80}, {90, 90}, "Sprites/" + d.served());
    Label(box, "Name", d.caption, {0, 20}, {520, 34}, 28).bold = true;
    Label(box, "Steps", d.card, {0, -70}, {520, 130}, 18);
    Handle<GameObject> nd = H(newDish);
    Btn(box, "Close", {0, -160}, {200, 60}, data.Caption("ok"), [gmh, nd] {
      Sound::Click();
      if (auto* g = gmh.get())
        if (GameObject* p = nd.get()) g->OffHints(*p);
    });
    card.SetActive(false);
    if (auto* b = gm.Dishes[i].get())
      if (auto* unlock = b->GetComponent<NewDishUnlocking>()) {
        unlock->RecipePanel = H(newDish);
        unlock->Recipe = H(card);
      }
  }
  (void)built;
}

void BuildSound(GameObject& root) {
  GameObject& snd = Obj(root, "Sound", {0, 0});
  Obj(snd, "Button").AddComponent<eng::AudioSource>();               // 0
  auto& music = Obj(snd, "Music").AddComponent<eng::AudioSource>();  // 1
  music.clip = "music";
  music.loop = true;
  music.music = true;
  auto& oneShot = Obj(snd, "OneShot").AddComponent<eng::AudioSource>();
  auto& looper = Obj(snd, "Looper").AddComponent<eng::AudioSource>();
  looper.loop = true;
  auto& failed = Obj(snd, "Failed").AddComponent<eng::AudioSource>();
  auto& complete = Obj(snd, "Complete").AddComponent<eng::AudioSource>();
  auto& sc = snd.AddComponent<fe::SoundController>();
  sc.OneShotaudio = oneShot.handle<eng::AudioSource>();
  sc.Looper = looper.handle<eng::AudioSource>();
  sc.faild = failed.handle<eng::AudioSource>();
  sc.complete = complete.handle<eng::AudioSource>();
  auto& click = snd.AddComponent<fe::ButtonScript>();
  click.audio = snd.GetChild(0)->GetComponent<eng::AudioSource>()->handle<eng::AudioSource>();
}

}  // namespace

// --- the wall: a TV that flicks on for a second, a flickering lamp; the camera

void BuildDecor(GameObject& kitchen, const DecorDef& d) {
  GameObject& wall = Obj(kitchen, "Wall");
  GameObject& tv = Pic(wall, "TV", d.tv.center, d.tv.size, "r1/tv").gameObject();
  GameObject& screen = Obj(tv, "Screen", {0, 2}, d.tv.size * 0.82f);
  Pic(screen, "Cricket", {0, 0}, screen.transform.size, "r1/tv_cricket").raycastTarget = false;
  Pic(screen, "News", {0, 0}, screen.transform.size, "r1/tv_news").raycastTarget = false;
  screen.AddComponent<TvManagement>();
  screen.SetActive(false);
  tv.GetComponent<eng::Image>()->raycastTarget = false;
  // Shortly after the level opens, and whenever the chef walks below it, the TV flicks on.
  GameObject& zone = Obj(wall, "TvZone", d.tvZone.center, d.tvZone.size);
  zone.AddComponent<eng::Collider3D>().size = d.tvZone.size;
  TriggerEvents& ev = zone.AddComponent<TriggerEvents>();
  ev.StartTime = d.tvFirstSeconds;
  auto on = [sh = H(screen)] {
    if (GameObject* s = sh.get()) s->SetActive(true);
  };
  ev.OnStart.AddListener(on);
  ev.Trigger.AddListener(on);

  GameObject& lamp = Obj(wall, "Lamp", d.light.center, d.light.size);
  eng::Light& light = lamp.AddComponent<eng::Light>();
  light.color = {1, 1, 1, 0.6f};
  lamp.AddComponent<LightControl>();
  Pic(lamp, "Bulb", {0, 0}, {40, 40}, "r1/lamp").raycastTarget = false;
}

void BuildKitchenScene() {
  const Res1Content& data = Res1Data();
  const int level = core::Keys::levelNumber.Get(core::Keys::kLevelNumberAbsentForSession);
  const int unlocked = core::Keys::unlockedLevels.Get();

  GameObject& session = eng::CreateObject("Session");
  BuildSound(session);
  session.AddChild("PrefManager").AddComponent<core::PrefManager>();
  GameManager& gm = session.AddComponent<GameManager>();
  Handle<GameManager> gmh = gm.handle<GameManager>();

  // The camera looks at the kitchen floor and its people; the HUD and panels stay put.
  GameObject& camera = eng::CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.AddComponent<eng::Camera>();

  // Floor, waypoints and stations.
  GameObject& kitchen = eng::CreateObject("Kitchen");
  kitchen.AddComponent<eng::Canvas>().worldSpace = true;
  Pic(kitchen, "Floor", {0, 0}, {1280, 720}, "r1/floor", {0.96f, 0.9f, 0.8f, 1});
  GameObject& tableTop =
      Pic(kitchen, "TableTop", {-10, -60}, {1240, 110}, "r1/table_top", {0.7f, 0.5f, 0.35f, 1})
          .gameObject();
  (void)tableTop;
  Graph& graph = kitchen.AddChild("Graph").AddComponent<Graph>();
  Built built;
  for (const NodeDef& n : data.kitchen.nodes) {
    GameObject& obj =
        Pic(graph.gameObject(), n.name, n.pos, {12, 12}, "r1/waypoint", {1, 0, 0, 0.5f})
            .gameObject();
    Pic(obj, "Marker", {0, 0}, {8, 8}, "r1/waypoint");
    Node& node = obj.AddComponent<Node>();
    built.nodes[n.name] = node.handle<Node>();
    graph.m_Nodes.push_back(node.handle<Node>());
  }
  for (auto& [a, b] : data.kitchen.edges) built.nodes[a]->m_Connections.push_back(built.nodes[b]);
  for (auto& n : graph.m_Nodes) n->OnValidate();
  graph.Sort();

  GameObject& stations = kitchen.AddChild("Stations");
  // The stations' layer: the chef draws above it, except in the aisle between the
  // tables, where it passes behind them.
  auto& tableLayer = stations.AddComponent<eng::Canvas>();
  GameObject& chefHolder = kitchen;  // the chef draws above the stations
  std::vector<Handle<GameObject>> flames;
  // The chef is built first so the stations' taps can reach it; it is moved last.
  Follower& chef = BuildChef(chefHolder, data, built, graph.handle<Graph>());
  for (const StationDef& s : data.kitchen.stations)
    BuildStation(data, s, stations, chef.handle<Follower>(), built.nodes[s.node], built, gm,
                 flames);
  chef.gameObject().SetAsLastSibling();

  GameObject& zones = kitchen.AddChild("Zones");
  for (size_t i = 0; i < data.kitchen.scaleZones.size(); ++i) {
    const ZoneDef& z = data.kitchen.scaleZones[i];
    GameObject& zone = Obj(zones, "Scale" + std::to_string(i), z.rect.center, z.rect.size);
    zone.AddComponent<eng::Collider2D>().size = z.rect.size;
    zone.AddComponent<ScalingTriggers>().scaleSize = z.scale;
  }
  for (size_t i = 0; i < data.kitchen.layeringZones.size(); ++i) {
    const eng::Rect& r = data.kitchen.layeringZones[i];
    GameObject& zone = Obj(zones, "Layer" + std::to_string(i), r.center, r.size);
    zone.AddComponent<eng::Collider2D>().size = r.size;
    zone.AddComponent<LayeringTrigger>().InnerTable = tableLayer.handle<eng::Canvas>();
  }

  BuildDecor(kitchen, data.kitchen.decor);

  // Customers.
  GameObject& customers = eng::CreateObject("Customers");
  auto& customersLayer = customers.AddComponent<eng::Canvas>();
  customersLayer.sortingOrder = 2;
  customersLayer.worldSpace = true;
  // Customers stand behind the counter: it covers their legs, never their heads.
  if (auto it = built.stations.find("Counter"); it != built.stations.end())
    if (ItemManager* counter = it->second.get())
      counter->gameObject().AddComponent<eng::Canvas>().sortingOrder = 3;
  GameObject& hud = eng::CreateObject("HUD");
  hud.AddComponent<eng::Canvas>().sortingOrder = 10;
  GameObject& help = BuildRecipeHelp(hud, data);
  CustomerGereration& gen = customers.AddComponent<CustomerGereration>();
  gen.CustomersParent = H(customers);
  GameObject& templates = Obj(customers, "Templates", {0, 0});
  for (const CustomerTemplateDef& t : data.customers.templates)
    gen.Customers.push_back(H(BuildCustomerTemplate(templates, data, t, H(help))));

  // HUD, boosters, upgrades, level screens.
  UINController& ui = hud.AddComponent<UINController>();
  LevelBoosterParts boosters = BuildLevelBoosters(hud, level, unlocked);
  if (GameObject* group = hud.Find("Boosters")) group->transform.localPosition = {-595, 230};
  if (auto* bm = boosters.manager.get()) bm->BoosterFlame = flames;
  ui.TimeBoosterBtn = boosters.timeBoosterBtn;
  ui.CookingBoosterBtn = boosters.cookingBoosterBtn;
  BuildHud(hud, data, gm, ui, level);
  // Paid coins fly from the customer to the wallet, which counts up as they land.
  if (GameObject* pill = hud.FindPath("Play/Coins")) {
    GameObject& flight =
        fe::MakeCoinTemplate(hud, "CoinFlight", *pill->Find("Icon"), pill,
                             pill->FindPath("Amount")->GetComponent<fe::CoinCounter>());
    for (auto& t : gen.Customers)
      if (auto* c = t->GetComponent<CustomerProperties>())
        if (auto* burst = c->CoinsParticles.get()) burst->CoinsParticles = H(flight);
  }
  UpgradePanelParts upgrades = BuildUpgradePanel(hud);
  if (GameObject* p = upgrades.panel.get()) OverTutorial(*p);
  if (UpgradeManager* um = upgrades.manager.get()) {
    auto image = [&](const char* name) {
      return built.stations[name]->gameObject().GetComponent<eng::Image>()->handle<eng::Image>();
    };
    auto object = [&](const char* name) { return H(built.stations[name]->gameObject()); };
    um->CookertoUpgrade = {image("Cooker1"), image("Cooker2")};
    um->PantoUpgrade = {image("Pan1")};
    um->KarahitoUpgrade = {image("Karahi1"), image("Karahi2")};
    um->ChoppingtoUpgrade = {image("CuttingTable1"), image("CuttingTable2")};
    um->MarinatetoUpgrade = {image("MarinateTable1"), image("MarinateTable2")};
    um->CookerUpgraded = {"r1/cooker", "r1/cooker_2", "r1/cooker_3"};
    um->PanUpgraded = {"r1/pan", "r1/pan_2", "r1/pan_3"};
    um->KarahiFrontImages = {"r1/karahi", "r1/karahi_2", "r1/karahi_3"};
    um->ChoppingUpgraded = {"r1/cutting_table", "r1/cutting_table_2", "r1/cutting_table_3"};
    um->MarinateUpgraded = {"r1/marinate_table", "r1/marinate_table_2", "r1/marinate_table_3"};
    um->ChoppingTabletoUpgrade = {object("CuttingTable1"), object("CuttingTable2")};
    um->MarinatingTabletoUpgrade = {object("MarinateTable1"), object("MarinateTable2")};
    um->FryStovetoUpgrade = {object("Karahi1"), object("Karahi2")};
    um->CookerStovetoUpgrade = {object("Cooker1"), object("Cooker2")};
    for (const StationDef& s : data.kitchen.stations)
      if (s.type == ItemManager::plate) um->Plates.push_back(object(s.name.c_str()));
  }
  WireUpgradeButton(hud, upgrades.panel, ui);

  // The kitchen as stored: second tables only once bought, plates by their level.
  for (const StationDef& s : data.kitchen.stations) {
    GameObject& obj = built.stations[s.name]->gameObject();
    if (s.extra) {
      const bool bought = UpgradeManager::ExtraPlaceBought(s.type, s.sub);
      obj.SetActive(bought);
    }
  }
  int plateIndex = 0;
  const int platesShown = 1 + std::max(0, core::Keys::Plates.Get());  // one plate at least
  for (const StationDef& s : data.kitchen.stations)
    if (s.type == ItemManager::plate)
      built.stations[s.name]->gameObject().SetActive(plateIndex++ < platesShown);

  // Tutorial overlay on top.
  GameObject& tutorial = eng::CreateObject("Tutorial");
  tutorial.AddComponent<eng::Canvas>().sortingOrder = 20;
  BuildTutorial(tutorial, data, built, gm, gmh);
  // Using a booster ends its introduction, so stoves never wait for a closed overlay.
  if (auto* bm = boosters.manager.get())
    bm->onBoosterUsed.AddListener(
        [th = tutorial.GetComponent<TutorialManage>()->handle<TutorialManage>()](bool) {
          if (auto* t = th.get()) t->CloseBoosterTutorial();
        });

  // The loading cover sits above everything.
  if (GameObject* loading = hud.Find("Loading")) {
    GameObject& cover = eng::CreateObject("LoadingCover");
    cover.AddComponent<eng::Canvas>().sortingOrder = 30;
    loading->SetParent(&cover);
    gm.LoadingCover = H(*loading);
  }
  for (GameObject* root : {&hud, &tutorial}) fe::CloseButtonsTakeBackKey(*root);
}

void RegisterKitchenScene() { eng::SceneManager::Register("GamePlay_New", BuildKitchenScene); }

}  // namespace r1
