// Builds the Restaurant 1 level scene "GamePlay_New" from content/res1.
#include "restaurant1/KitchenScene.h"

#include <algorithm>
#include <map>
#include <utility>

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
#include "ui/Layout.h"

namespace r1 {

using namespace kitchen;

namespace {

// A caption with "{0}" replaced by a name.
std::string WithName(std::string text, const std::string& name) {
  // Only the first "{0}" is replaced, and a caption without one comes back unchanged. "Open {0}"
  // with the name "Rice" becomes "Open Rice".
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, name);
  return text;
}

// The kitchen's layout (content/layouts/res1_kitchen.json) and what has been built from it.
struct Built {
  // A reference to the layout loaded by BuildKitchenScene, so a Built must not outlive that
  // function's local variable.
  const ui::Layout& layout;
  // Keyed by the station's name in the content. Subscripting with an unknown name would add an
  // empty handle, so names written in code have to match the content.
  std::map<std::string, Handle<ItemManager>> stations;
  // Keyed by waypoint name. It is filled before the chef and the stations are built, because both
  // look their waypoints up here.
  std::map<std::string, Handle<Node>> nodes;
};

// Turns a vector into the two-element array [x, y] that the layout's "pos" and "size" fields are
// given as.
eng::Json At(Vec2 v) { return eng::Json::array({v.x, v.y}); }

// A rate of zero or less leaves the animation component at its own default speed; the pan's sizzle
// relies on this.
void Animate(GameObject& o, std::vector<std::string> frames, float framesPerSecond) {
  auto& anim = o.AddComponent<eng::SpriteAnimation>();
  anim.frames = std::move(frames);
  if (framesPerSecond > 0) anim.framesPerSecond = framesPerSecond;
}

// --- kitchen floor, waypoints and stations

void BuildStation(const Res1Content& data, const StationDef& def, GameObject& parent,
                  Handle<Follower> chef, Handle<Node> node, Built& built, GameManager& gm,
                  std::vector<Handle<GameObject>>& flames) {
  // Stays null for stations that are not a dish's box. The index is the dish's place in the
  // content list and is only meaningful when a dish was found, since it is 0 otherwise.
  const DishDef* dish = nullptr;
  size_t index = 0;
  for (size_t i = 0; i < data.dishes.size(); ++i)
    if (data.dishes[i].name == def.name) dish = &data.dishes[i], index = i;
  eng::Json fields = {
      {"name", def.name}, {"pos", At(def.pos)}, {"size", At(def.size)}, {"sprite", def.sprite}};
  // A box shows its dish's picture and box caption. If no dish has the station's name, the label
  // falls back to that name.
  if (def.type == ItemManager::Picking)
    fields["set"] = {{"Item", {{"sprite", "Sprites/" + def.name}}},
                     {"Label", {{"text", dish ? dish->box : def.name}}}};
  // The kind picks the layout template, and the type picks the case below. The two must agree,
  // because each case looks up child objects by name and uses them without a check.
  GameObject& obj = built.layout.Instantiate("Station_" + def.kind, parent, fields);
  ItemManager& s = obj.AddComponent<ItemManager>();
  s.ItemType = def.type;
  s._SubState = def.sub;
  s.Bars = {"r1/bar_progress", "r1/bar_burn"};
  eng::Button& tap = *obj.GetComponent<eng::Button>();
  // A tap sends the chef to the station's waypoint. Handles are captured instead of references, so
  // a tap that comes after the chef is gone does nothing.
  tap.onClick.AddListener([chef, node] {
    if (auto* f = chef.get()) f->MyPath(node.get());
  });
  // Registered by name so that later steps of the scene (counter layer, upgrades, stored tables
  // and plates) can find the station again.
  built.stations[def.name] = s.handle<ItemManager>();
  // Connects the progress bar for stations that take time. The template needs a "Timer" child with
  // an "Inner" image. The captured references are fine because the lambda is only called inside
  // this function.
  auto timer = [&s, &obj] {
    GameObject& bar = *obj.Find("Timer");
    s.Timer = bar.handle();
    s.innerBar = bar.Find("Inner")->GetComponent<eng::Image>()->handle<eng::Image>();
  };
  // Gives the station its own looping source, so two stations can sound at once without sharing a
  // clip.
  auto sound = [&s, &obj](const char* clip) {
    auto& a = obj.AddComponent<eng::AudioSource>();
    a.clip = clip;
    a.loop = true;
    s.audio = a.handle<eng::AudioSource>();
  };

  switch (def.type) {
    case ItemManager::Picking: {
      s.pickableName = def.name;
      GameObject& sparkle = *obj.Find("Unlock");
      sparkle.AddComponent<eng::ParticleSystem>();
      sparkle.AddComponent<HideAfter>().seconds = 4.f;
      eng::Image& cover = *obj.Find("Cover")->GetComponent<eng::Image>();
      // Both lists are indexed by dish and not by build order, so they grow to fit. If the box of
      // the third dish is built first, each list gets three slots, and slots 0 and 1 stay empty
      // until their own boxes are built.
      if (gm.Dishes.size() <= index) gm.Dishes.resize(index + 1);
      if (gm.disabledTrays.size() <= index) gm.disabledTrays.resize(index + 1);
      gm.Dishes[index] = tap.handle<eng::Button>();
      gm.disabledTrays[index] = cover.handle<eng::Image>();
      auto& unlock = obj.AddComponent<NewDishUnlocking>();
      unlock.DishName = def.name;
      // Counts from one while the index counts from zero: the first dish gets 1, the fourth gets
      // 4.
      unlock.unlockAt = static_cast<int>(index) + 1;
      unlock.zoomSize = data.kitchen.decor.zoomSize;
      unlock.zoomToward = data.kitchen.decor.zoomToward;
      break;
    }
    case ItemManager::Cutting:
    case ItemManager::Merenating: {
      timer();
      // What is being prepared shows on the table, before the finished item.
      const bool cutting = def.type == ItemManager::Cutting;
      // The work pictures go in where the finished item stands, and each one pushes it back by
      // one. With "Final" at 3 and two dishes, the pictures take 3 and 4 and "Final" ends at 5,
      // still after them.
      const int final = obj.Find("Final")->siblingIndex();
      int at = final;
      for (auto& d : data.dishes) {
        // A dish goes to the cutting tables only if its prep is exactly "cut". Any other value,
        // even an empty one, puts its picture on the marinating tables.
        if ((d.prep == "cut") != cutting) continue;
        GameObject& work = built.layout.Instantiate(
            "PrepWork", obj, {{"name", d.name}, {"sprite", "Sprites/" + d.name}});
        work.SetSiblingIndex(at++);
        // Two frames at four a second: the dish and the tool swap every quarter of a second.
        Animate(work, {"Sprites/" + d.name, cutting ? "r1/knife" : "r1/spices"}, 4);
      }
      // Marinating tables get no audio source, so their audio handle keeps its default.
      if (cutting) sound("cutting");
      break;
    }
    case ItemManager::Coocking: {
      // Food left on the fire too long smokes until the chef takes it off.
      s.gameObject().AddComponent<fe::SmokeWhenBurnt>().burning = [h = s.handle<ItemManager>()] {
        // Checked through the handle, since the smoke component may ask after the station has been
        // destroyed; a lost station counts as not burning.
        const ItemManager* m = h.get();
        return m && m->CurrentState == ItemManager::Burned;
      };
      timer();
      // Each child's name is also the name of its picture under Sprites/, so renaming one in the
      // layout changes which picture it shows.
      for (auto& fry : obj.Find("KarahiLook")->children())
        Animate(*fry, {"Sprites/" + fry->name, "r1/bubbles"}, 3);
      Animate(*obj.FindPath("PanLook/PanAnim"), {"Sprites/Paratharaw", "r1/sizzle"}, 0);
      obj.AddComponent<StationLook>().itemPicture = obj.Find("Item")->handle();
      // Gathered across all cooking stations and handed to the booster manager once the boosters
      // are built.
      flames.push_back(obj.Find("Flame")->handle());
      // Only the frying sub-state gets the frying sound; every other cooking station uses "ready".
      sound(def.sub == ItemManager::Fry ? "fry" : "ready");
      break;
    }
    case ItemManager::DustBin: {
      auto& bin = obj.AddComponent<Dustbin>();
      bin.animator = obj.AddComponent<eng::Animator>().handle<eng::Animator>();
      // This is the bin's second listener. The same tap also sends the chef to the bin through the
      // listener added above.
      tap.onClick.AddListener([b = bin.handle<Dustbin>()] {
        if (auto* d = b.get()) d->OnClickDustbin();
      });
      break;
    }
    case ItemManager::plate:
    case ItemManager::DropPoint:
    case ItemManager::Drinks:
      break;
  }
  // Tables and stoves carry a picture of what they are and their name; both stay shown.
  GameObject* badge = obj.Find("Badge");
  GameObject* strip = obj.Find("NameStrip");
  if (badge && strip) obj.AddComponent<KeepShown>().parts = {badge->handle(), strip->handle()};
  // The link back from waypoint to station. If two stations share a waypoint, the one built last
  // is the one it keeps.
  if (Node* n = node.get()) n->m_AssociatedItem = s.handle<ItemManager>();
}

// --- the chef

Follower& BuildChef(GameObject& chefObj, const Res1Content& data, Built& built,
                    Handle<Graph> graph) {
  const KitchenDef& k = data.kitchen;
  chefObj.tag = fe::kPlayerTag;  // floor zones and trigger events act on it alone
  // The look is read from the image as it is at this moment, so the layout's sprite must already
  // be set.
  chefObj.AddComponent<fe::PersonLook>().look = chefObj.GetComponent<eng::Image>()->sprite;
  Follower& f = chefObj.AddComponent<Follower>();
  f.m_Graph = graph;
  // Start and end are the same waypoint, so the chef begins with no path to walk.
  f.m_Start = built.nodes[k.chefStart];
  f.m_End = built.nodes[k.chefStart];
  f.m_Speed = k.chefSpeed;
  f.m_animator = chefObj.AddComponent<eng::Animator>().handle<eng::Animator>();
  f.audio = chefObj.AddComponent<eng::AudioSource>().handle<eng::AudioSource>();
  f.BinImages = {"r1/bin_closed", "r1/bin_open"};
  // The chef's feet: the waypoint it stands on, for the floor zones and the wall's triggers.
  auto& col = chefObj.AddComponent<eng::Collider2D>();
  // The same feet size goes on two colliders because the triggers differ: the scale and layering
  // zones use 2D colliders, while the TV's zone on the wall uses a 3D one. Dropping either would
  // leave one group without a matching collider.
  col.size = k.chefFeet;
  chefObj.AddComponent<eng::Collider3D>().size = col.size;
  f.RightHandPlate = chefObj.Find("RightHand")->handle();
  f.LeftHandPlate = chefObj.Find("LeftHand")->handle();
  f.ThinkingBuble = chefObj.Find("Bubble")->handle();
  return f;
}

// --- customers

GameObject& BuildCustomerTemplate(GameObject& parent, const Res1Content& data,
                                  const ui::Layout& layout, const CustomerTemplateDef& def,
                                  Handle<GameObject> hintPanel) {
  // Builds one inactive customer with everything it needs except the coin flight, which
  // BuildKitchenScene connects after the HUD exists. The help panel must be built earlier, as its
  // handle is stored here.
  const CustomersDef& cd = data.customers;
  GameObject& obj =
      layout.Instantiate("Customer", parent, {{"name", def.name}, {"pos", At(cd.entry)}});
  CustomerProperties& c = obj.AddComponent<CustomerProperties>();
  c.DecreasingFactor = def.DecreasingFactor;
  c.CustomerIndex = def.CustomerIndex;
  c.hintPanel = hintPanel;
  c.animator = obj.AddComponent<eng::Animator>().handle<eng::Animator>();
  // One walk for each place at the counter, so entry p of positionTweens leads to place p. All
  // walks take the same time from the same entry point, so a customer bound for a farther place
  // moves faster.
  for (int p = 0; p < CustomerGereration::kPlaces; ++p) {
    auto& tw = obj.AddComponent<eng::TweenPosition>();
    tw.from = cd.entry;
    tw.to = cd.places[static_cast<size_t>(p)];
    tw.duration = cd.walkSeconds;
    tw.ease = eng::Ease::Linear;
    // The walk follows the game's time scale, so it halts when that is zero.
    tw.ignoreTimeScale = false;
    c.positionTweens.push_back(tw.handle<eng::TweenComponent>());
  }
  GameObject& figure = *obj.FindPath("Body/Figure");
  figure.AddComponent<eng::SpriteRenderer>().sprite = def.sprite;
  auto& person = figure.AddComponent<fe::PersonLook>();
  person.look = def.sprite;
  // The paid coins leave from above the head (the template is the HUD's, wired later).
  c.CoinsParticles = obj.Find("Coins")
                         ->AddComponent<fe::CoinParticlesAddition>()
                         .handle<fe::CoinParticlesAddition>();

  // The order bubble: each row can show any dish with its name, then the served tick.
  GameObject& bubble = *obj.FindPath("UI/ReqBar");
  c.Type1 = bubble.FindPath("Frame1/Type1")->handle();
  c.Type2 = bubble.FindPath("Frame2/Type2")->handle();
  c.Type3 = bubble.FindPath("Frame3/Type3")->handle();
  // Type1 is itself a row, whereas Type2 and Type3 are holders whose children are the rows. The
  // list flattens them so that one loop can fill every row.
  std::vector<GameObject*> rows{c.Type1.get()};
  for (const Handle<GameObject>& holder : {c.Type2, c.Type3})
    for (auto& row : holder->children()) rows.push_back(row.get());
  // Each row gets a picture of every dish, named after the served dish. The tick is moved last
  // afterwards; otherwise the dishes added here would come after it and cover it.
  for (GameObject* row : rows) {
    for (auto& d : data.dishes)
      layout.Instantiate("OrderDish", *row,
                         {{"name", d.served()},
                          {"sprite", "Sprites/" + d.served()},
                          {"set", {{"Name", {{"text", d.caption}}}}}});
    row->Find("Served")->SetAsLastSibling();
  }
  c.ReqBar = bubble.handle();
  c.totalRecipes = static_cast<int>(data.dishes.size()) + 1;
  GameObject& patience = *obj.FindPath("UI/Timer");
  c.innerBar = patience.Find("Inner")->GetComponent<eng::Image>()->handle<eng::Image>();
  // The figure and the customer share one bar image, so the face can follow the same patience that
  // the bubble shows.
  person.patienceBar = c.innerBar;
  c.Timer = patience.handle();
  patience.FindPath("Inner/BoosterLook")->AddComponent<eng::Animator>();
  // Each customer wires its own recipe help (see CustomerProperties::InitAtLoad).
  obj.SetActive(false);
  return obj;
}

// Fills the one help panel that all customer templates share, with a card for every dish in both
// rows. It must run before the templates are built, and "Cards" must remain the panel's first
// child because the close handler finds it by position.
GameObject& BuildRecipeHelp(const ui::Tree& tree, const Res1Content& data,
                            const ui::Layout& layout) {
  GameObject& panel = tree["HUD/RecipeHelp"];
  GameObject& cards = *panel.Find("Cards");  // the panel's first child
  // The cards grow from 30% to full size in a quarter of a second.
  auto& tw = cards.AddComponent<eng::TweenScale>();
  tw.from = {0.3f, 0.3f};
  tw.to = {1, 1};
  tw.duration = 0.25f;
  for (const char* row : {"Row0", "Row1"})
    for (auto& d : data.dishes)
      layout.Instantiate(
          "HelpCard", *cards.Find(row),
          {{"name", d.name},
           {"set", {{"Title", {{"text", d.caption}}}, {"Steps", {{"text", d.card}}}}}});
  Handle<GameObject> ph = panel.handle();
  cards.Find("Close")->GetComponent<eng::Button>()->onClick.AddListener([ph] {
    Sound::Click();
    // The cards are switched off before the panel, so that the next opening does not still show
    // those of an earlier order.
    if (GameObject* p = ph.get()) {
      if (GameObject* c = p->GetChild(0))
        for (auto& row : c->children())
          for (auto& card : row->children())
            if (card->name != "Close") card->SetActive(false);
      p->SetActive(false);
    }
  });
  return panel;
}

// --- tutorial overlay

// A highlight over a station or box: the ring grows the station by its own size, the arrow
// above bobs, and the caption stays where the layout puts it on the screen.
GameObject& Highlight(const Built& built, const TutorialLookDef& look, GameObject& panel,
                      const std::string& name, Vec2 at, Vec2 size) {
  GameObject& mark = built.layout.Instantiate(
      "Highlight", panel, {{"name", name}, {"pos", At(at)}, {"size", At(size)}});
  GameObject& ring = *mark.Find("Ring");
  // The template's ring size acts as a margin around the station. A 40 by 40 ring on a 100 by 80
  // station becomes 140 by 120.
  ring.transform.size = ring.transform.size + size;
  GameObject& arrow = *mark.Find("Arrow");
  auto& bob = arrow.AddComponent<eng::TweenPosition>();
  // The resting place is read before the tween can move the arrow. The arrow swings to both sides
  // of it, so the travel is twice arrowBob: resting at 50 with a bob of 10, it moves between 60
  // and 40.
  const Vec2 rest = arrow.transform.localPosition;
  bob.from = rest + Vec2{0, look.arrowBob};
  bob.to = rest - Vec2{0, look.arrowBob};
  bob.duration = look.arrowBobSeconds;
  bob.playOnEnable = true;
  GameObject& caption = *mark.Find("CaptionBg");
  // The mark was moved to the station and took its caption along, so the same offset is taken off
  // again. A caption laid out at (0, -200) on a station at (100, 50) gets (-100, -250), which is
  // (0, -200) in the panel once more.
  caption.transform.localPosition = caption.transform.localPosition - at;
  return mark;
}

// Has to run after the stations, since the new-dish cards are attached to unlock components that
// BuildStation put on the boxes.
void BuildTutorial(const ui::Tree& tree, const Res1Content& data, const Built& built,
                   GameManager& gm, Handle<GameManager> gmh) {
  const ui::Layout& layout = built.layout;
  GameObject& root = tree["Tutorial"];
  TutorialManage& t = root.AddComponent<TutorialManage>();
  GameObject& panel = *root.Find("Panel");
  t.TutorialPanel = panel.handle();
  t.BlackBg = panel.Find("BlackBg")->handle();
  // Sized once up front because the slots below are written by index and not in order. Slots that
  // nothing fills hold empty handles.
  t.Buttons.resize(TutorialManage::kButtonCount + 1);
  // Dishes beyond kRecipeCards get no recipe card here, which keeps the cards within the slots set
  // aside for them.
  for (size_t i = 0; i < data.dishes.size() && i < TutorialManage::kRecipeCards; ++i)
    t.Buttons[i] = layout
                       .Instantiate("TutorialCard", panel,
                                    {{"name", "Recipe" + std::to_string(i)},
                                     {"set",
                                      {{"Title", {{"text", data.dishes[i].caption}}},
                                       {"Steps", {{"text", data.dishes[i].card}}}}}})
                       .handle();
  struct Mark {
    int index;
    const char* name;
    const char* station;
    // Where to store the caption's handle, or null when the caption does not change during the
    // tutorial, as with the counter's.
    eng::Handle<eng::Text>* caption;
    const char* steps;  // caption keys of its two steps: this one and this one + "Done"
  };
  const Mark marks[] = {
      {TutorialManage::kFryKarahi, "FryKarahi", "Karahi1", &t.FryingText, "tutorialKarahi"},
      {TutorialManage::kPan, "Pan", "Pan1", &t.PanText, "tutorialPan"},
      {TutorialManage::kCooker, "Cooker", "Cooker1", &t.CookerText, "tutorialCooker"},
      {TutorialManage::kCounter, "Counter", "Counter", nullptr, nullptr},
      {TutorialManage::kChopping, "ChoppingBoard", "CuttingTable1", &t.ChoppingText,
       "tutorialChopping"},
      {TutorialManage::kMerenating, "MarinatingBoard", "MarinateTable1", &t.MerenatingText,
       "tutorialMarinate"}};
  const TutorialLookDef& look = data.kitchen.tutorial;
  for (const Mark& m : marks) {
    // A station missing from the content still gets a mark, with no size and at the panel's
    // origin, so its slot in Buttons is never empty.
    const StationDef* s = data.Station(m.station);
    GameObject& mark = Highlight(built, look, panel, std::string("Highlight_") + m.name,
                                 s ? s->pos : Vec2{0, 0}, s ? s->size : Vec2{0, 0});
    auto& caption = *mark.FindPath("CaptionBg/Caption")->GetComponent<eng::Text>();
    if (m.caption) *m.caption = caption.handle<eng::Text>();
    if (m.index == TutorialManage::kCounter) caption.text = data.Caption("tutorialCounter");
    // The two captions are looked up by a key and the same key with "Done" added, such as
    // "tutorialPan" and "tutorialPanDone". They share the mark's index in Buttons.
    if (m.steps)
      t.stepCaptions[static_cast<size_t>(m.index)] = {data.Caption(m.steps),
                                                      data.Caption(std::string(m.steps) + "Done")};
    t.Buttons[static_cast<size_t>(m.index)] = mark.handle();
  }
  {
    // The box mark moves to the ordered dish's box when the tutorial starts.
    const StationDef* first = data.dishes.empty() ? nullptr : data.Station(data.dishes[0].name);
    GameObject& mark =
        Highlight(built, look, panel, "Highlight_Box", {0, 0}, first ? first->size : Vec2{0, 0});
    // This mark was built at (0, 0), so Highlight took nothing off the caption and this is its
    // plain layout position. It is kept so the caption can be put right again after the mark moves
    // to a box.
    t.captionAt = mark.Find("CaptionBg")->transform.localPosition;
    t.BoxText = mark.FindPath("CaptionBg/Caption")->GetComponent<eng::Text>()->handle<eng::Text>();
    t.Buttons[TutorialManage::kPickBox] = mark.handle();
    // Positions and captions run parallel to the dish list. A dish without a box still adds an
    // entry, as skipping it would shift every later dish.
    for (const DishDef& d : data.dishes) {
      const StationDef* s = data.Station(d.name);
      t.boxPositions.push_back(s ? s->pos : Vec2{0, 0});
      t.boxCaptions.push_back(WithName(data.Caption("tutorialBox"), d.box));
    }
  }

  // The booster introductions.
  GameObject& boost = *root.Find("Booster");
  t.BoosterTutorialPanel = boost.handle();
  t.BoosterBgBlack = boost.Find("BlackBg")->handle();
  t.TimeBooster = boost.Find("TimePointer")->handle();
  t.CookingBooster = boost.Find("CookPointer")->handle();
  boost.Find("Close")->GetComponent<eng::Button>()->onClick.AddListener(
      [th = t.handle<TutorialManage>()] {
        Sound::Click();
        if (auto* tut = th.get()) tut->CloseBoosterTutorial();
      });

  // New-dish cards: the introduction shows the dish's card two seconds after play begins.
  GameObject& newDish = *root.Find("NewDish");
  // Stops at the shorter list, because a dish past the end of gm.Dishes has no box to unlock.
  for (size_t i = 0; i < data.dishes.size() && i < gm.Dishes.size(); ++i) {
    const DishDef& d = data.dishes[i];
    GameObject& card = layout.Instantiate("NewDishCard", newDish,
                                          {{"name", d.name},
                                           {"set",
                                            {{"Box/Dish", {{"sprite", "Sprites/" + d.served()}}},
                                             {"Box/Name", {{"text", d.caption}}},
                                             {"Box/Steps", {{"text", d.card}}}}}});
    card.FindPath("Box/Close")
        ->GetComponent<eng::Button>()
        ->onClick.AddListener([gmh, nd = newDish.handle()] {
          Sound::Click();
          // The whole new-dish panel is passed, not the single card that was closed.
          if (auto* g = gmh.get())
            if (GameObject* p = nd.get()) g->OffHints(*p);
        });
    // The unlock component sits on the same object as the box's button, so it is reached through
    // the button. Boxes that were never built have an empty handle and are skipped.
    if (auto* b = gm.Dishes[i].get())
      if (auto* unlock = b->GetComponent<NewDishUnlocking>()) {
        unlock->RecipePanel = newDish.handle();
        unlock->Recipe = card.handle();
      }
  }
}

// Separate sources keep button clicks, one-shots, loops and the two result sounds from sharing a
// clip. Only the music gets its clip here. The controller is given the other sources apart from
// the button's, which goes to ButtonScript.
void BuildSound(GameObject& snd) {
  auto source = [&snd](const char* name) -> eng::AudioSource& {
    return snd.Find(name)->AddComponent<eng::AudioSource>();
  };
  auto& button = source("Button");
  auto& music = source("Music");
  music.clip = "music";
  music.loop = true;
  music.music = true;
  auto& oneShot = source("OneShot");
  auto& looper = source("Looper");
  looper.loop = true;
  auto& failed = source("Failed");
  auto& complete = source("Complete");
  auto& sc = snd.AddComponent<fe::SoundController>();
  sc.OneShotaudio = oneShot.handle<eng::AudioSource>();
  sc.Looper = looper.handle<eng::AudioSource>();
  sc.faild = failed.handle<eng::AudioSource>();
  sc.complete = complete.handle<eng::AudioSource>();
  snd.AddComponent<fe::ButtonScript>().audio = button.handle<eng::AudioSource>();
}

// --- the wall: a TV that flicks on for a second, a flickering lamp

void Place(GameObject& o, const eng::Rect& r) {
  // Rectangles in the content are given by their centre in the parent's space, not by a corner.
  o.transform.localPosition = r.center;
  o.transform.size = r.size;
}

void BuildDecor(GameObject& wall, const DecorDef& d, const ui::Layout& layout) {
  GameObject& tv = *wall.Find("TV");
  Place(tv, d.tv);
  GameObject& screen = *tv.Find("Screen");
  screen.AddComponent<TvManagement>();
  // Shortly after the level opens, and whenever the chef walks below it, the TV flicks on.
  GameObject& zone = *wall.Find("TvZone");
  Place(zone, d.tvZone);
  zone.AddComponent<eng::Collider3D>().size = d.tvZone.size;
  TriggerEvents& ev = zone.AddComponent<TriggerEvents>();
  ev.StartTime = d.tvFirstSeconds;
  // One action serves both events, the first showing after StartTime and each later trigger. It
  // only switches the screen on.
  auto on = [sh = screen.handle()] {
    if (GameObject* s = sh.get()) s->SetActive(true);
  };
  ev.OnStart.AddListener(on);
  ev.Trigger.AddListener(on);

  GameObject& lamp = *wall.Find("Lamp");
  Place(lamp, d.light);
  eng::Light& light = lamp.AddComponent<eng::Light>();
  light.color = layout.Color("lampGlow");
  lamp.AddComponent<LightControl>();
}

// A ladle by the pan: a player can pick it up and wave it about; let go, it springs back.
void BuildLadle(GameObject& ladle, const DecorDef& d) {
  Place(ladle, d.ladle);
  ladle.AddComponent<eng::Collider2D>().size = d.ladle.size;
  auto& drag = ladle.AddComponent<UIDragObject>();
  drag.isClamped = true;
  drag.clampType = UIDragObject::XY;
  // The reach is a centre and a size, while the drag wants edges. A centre of 100 and a width of
  // 60 let the ladle move from 70 to 130.
  const eng::Rect& r = d.ladleReach;
  drag.Min_X = r.center.x - r.size.x / 2;
  drag.Max_X = r.center.x + r.size.x / 2;
  drag.Min_Y = r.center.y - r.size.y / 2;
  drag.Max_Y = r.center.y + r.size.y / 2;
  ladle.AddComponent<ToolController>();
}

}  // namespace

// The order of steps matters. Waypoints come before the chef, the chef before the stations, the
// help panel before the customers, and the HUD before the coin flight that ends in it. The
// tutorial comes late because it needs the boxes and the booster buttons, and the back key is
// wired last, when the close buttons exist.
void BuildKitchenScene() {
  const Res1Content& data = Res1Data();
  const int level = core::Keys::levelNumber.Get(core::Keys::kLevelNumberAbsentForSession);
  const int unlocked = core::Keys::unlockedLevels.Get();
  const ui::Layout layout = ui::Layout::Load("res1_kitchen");
  const ui::Tree tree = layout.Build();

  GameObject& session = tree["Session"];
  BuildSound(tree["Session/Sound"]);
  tree["Session/PrefManager"].AddComponent<core::PrefManager>();
  GameManager& gm = session.AddComponent<GameManager>();
  Handle<GameManager> gmh = gm.handle<GameManager>();

  // The camera looks at the kitchen floor and its people; the HUD and panels stay put.
  tree["Main Camera"].AddComponent<eng::Camera>();

  // Floor, waypoints and stations.
  tree.Get<eng::Canvas>("Kitchen").worldSpace = true;
  GameObject& kitchen = tree["Kitchen"];
  Graph& graph = tree["Kitchen/Graph"].AddComponent<Graph>();
  // Starts with empty maps; the loops below fill the waypoints first and then the stations.
  Built built{layout, {}, {}};
  // Every waypoint goes into the map, for lookup by name, and into the graph's list.
  for (const NodeDef& n : data.kitchen.nodes) {
    GameObject& obj =
        layout.Instantiate("Waypoint", graph.gameObject(), {{"name", n.name}, {"pos", At(n.pos)}});
    Node& node = obj.AddComponent<Node>();
    built.nodes[n.name] = node.handle<Node>();
    graph.m_Nodes.push_back(node.handle<Node>());
  }
  // Runs only once all waypoints exist, since an edge may name any of them. A pair adds b to a's
  // connections and nothing the other way round.
  for (auto& [a, b] : data.kitchen.edges) built.nodes[a]->m_Connections.push_back(built.nodes[b]);
  // Every connection is in place before the nodes are validated and the graph is sorted.
  for (auto& n : graph.m_Nodes) n->OnValidate();
  graph.Sort();

  // The stations' layer: the chef draws above it, except in the aisle between the
  // tables, where it passes behind them.
  GameObject& stations = tree["Kitchen/Stations"];
  auto& tableLayer = tree.Get<eng::Canvas>("Kitchen/Stations");
  std::vector<Handle<GameObject>> flames;
  // The chef comes first so the stations' taps can reach it.
  Follower& chef = BuildChef(tree["Kitchen/Chef"], data, built, graph.handle<Graph>());
  for (const StationDef& s : data.kitchen.stations)
    BuildStation(data, s, stations, chef.handle<Follower>(), built.nodes[s.node], built, gm,
                 flames);

  GameObject& zones = tree["Kitchen/Zones"];
  // Makes a floor zone whose collider covers exactly the given rectangle. It returns the object so
  // that the caller can add the component that reacts to the chef.
  auto zone = [&](const std::string& name, const eng::Rect& r) -> GameObject& {
    GameObject& o = layout.Instantiate(
        "Zone", zones, {{"name", name}, {"pos", At(r.center)}, {"size", At(r.size)}});
    o.AddComponent<eng::Collider2D>().size = r.size;
    return o;
  };
  for (size_t i = 0; i < data.kitchen.scaleZones.size(); ++i) {
    const ZoneDef& z = data.kitchen.scaleZones[i];
    zone("Scale" + std::to_string(i), z.rect).AddComponent<ScalingTriggers>().scaleSize = z.scale;
  }
  for (size_t i = 0; i < data.kitchen.layeringZones.size(); ++i)
    zone("Layer" + std::to_string(i), data.kitchen.layeringZones[i])
        .AddComponent<LayeringTrigger>()
        .InnerTable = tableLayer.handle<eng::Canvas>();

  BuildDecor(tree["Kitchen/Wall"], data.kitchen.decor, layout);
  BuildLadle(tree["Kitchen/Ladle"], data.kitchen.decor);
  (void)kitchen;

  // Customers.
  GameObject& customers = tree["Customers"];
  tree.Get<eng::Canvas>("Customers").worldSpace = true;
  // Customers stand behind the counter: it covers their legs, never their heads.
  if (auto it = built.stations.find("Counter"); it != built.stations.end())
    if (ItemManager* counter = it->second.get())
      counter->gameObject().AddComponent<eng::Canvas>().sortingOrder =
          tree.Get<eng::Canvas>("Customers").sortingOrder + 1;
  GameObject& hud = tree["HUD"];
  GameObject& help = BuildRecipeHelp(tree, data, layout);
  CustomerGereration& gen = customers.AddComponent<CustomerGereration>();
  gen.CustomersParent = customers.handle();
  GameObject& templates = tree["Customers/Templates"];
  // The generator receives handles to the inactive templates, in the order of the content.
  for (const CustomerTemplateDef& t : data.customers.templates)
    gen.Customers.push_back(
        BuildCustomerTemplate(templates, data, layout, t, help.handle()).handle());

  // HUD, boosters, upgrades, level screens.
  UINController& ui = hud.AddComponent<UINController>();
  // The boosters come before the HUD, so the UI controller already holds both booster buttons when
  // BuildHud receives it.
  LevelBoosterParts boosters = BuildLevelBoosters(hud, level, unlocked);
  if (auto* bm = boosters.manager.get()) bm->BoosterFlame = flames;
  ui.TimeBoosterBtn = boosters.timeBoosterBtn;
  ui.CookingBoosterBtn = boosters.cookingBoosterBtn;
  BuildHud(hud, data, gm, ui, level);
  // Paid coins fly from the customer to the wallet, which counts up as they land.
  if (GameObject* pill = hud.FindPath("Play/Coins")) {
    // One flight template serves all customers. It starts from the wallet's icon and needs the
    // wallet's counter, so it can only be made after BuildHud.
    GameObject& flight =
        fe::MakeCoinTemplate(hud, "CoinFlight", *pill->Find("Icon"), pill,
                             pill->FindPath("Amount")->GetComponent<fe::CoinCounter>());
    for (auto& t : gen.Customers)
      if (auto* c = t->GetComponent<CustomerProperties>())
        if (auto* burst = c->CoinsParticles.get()) burst->CoinsParticles = H(flight);
  }
  // The panel gets its own canvas at kDialogOrder, so it covers the tutorial when opened.
  UpgradePanelParts upgrades = BuildUpgradePanel(hud);
  if (GameObject* p = upgrades.panel.get()) OverTutorial(*p);
  if (UpgradeManager* um = upgrades.manager.get()) {
    // Finds a station's own image by name. The names used below must exist in the content, because
    // the handle is used without a check.
    auto image = [&](const char* name) {
      return built.stations[name]->gameObject().GetComponent<eng::Image>()->handle<eng::Image>();
    };
    auto object = [&](const char* name) { return H(built.stations[name]->gameObject()); };
    um->CookertoUpgrade = {image("Cooker1"), image("Cooker2")};
    um->PantoUpgrade = {image("Pan1")};
    um->KarahitoUpgrade = {image("Karahi1"), image("Karahi2")};
    um->ChoppingtoUpgrade = {image("CuttingTable1"), image("CuttingTable2")};
    um->MarinatetoUpgrade = {image("MarinateTable1"), image("MarinateTable2")};
    // Three pictures for each kind of equipment, from the basic look to the best. Their order is
    // what ties a picture to an upgrade step.
    um->CookerUpgraded = {"r1/cooker", "r1/cooker_2", "r1/cooker_3"};
    um->PanUpgraded = {"r1/pan", "r1/pan_2", "r1/pan_3"};
    um->KarahiFrontImages = {"r1/karahi", "r1/karahi_2", "r1/karahi_3"};
    um->ChoppingUpgraded = {"r1/cutting_table", "r1/cutting_table_2", "r1/cutting_table_3"};
    um->MarinateUpgraded = {"r1/marinate_table", "r1/marinate_table_2", "r1/marinate_table_3"};
    um->ChoppingTabletoUpgrade = {object("CuttingTable1"), object("CuttingTable2")};
    um->MarinatingTabletoUpgrade = {object("MarinateTable1"), object("MarinateTable2")};
    um->FryStovetoUpgrade = {object("Karahi1"), object("Karahi2")};
    um->CookerStovetoUpgrade = {object("Cooker1"), object("Cooker2")};
    // Plates are collected in content order, the same order in which the loop further down decides
    // how many are shown.
    for (const StationDef& s : data.kitchen.stations)
      if (s.type == ItemManager::plate) um->Plates.push_back(object(s.name.c_str()));
  }
  WireUpgradeButton(hud, upgrades.panel, ui);

  // The kitchen as stored: second tables only once bought, plates by their level.
  for (const StationDef& s : data.kitchen.stations) {
    GameObject& obj = built.stations[s.name]->gameObject();
    if (s.extra) {
      // Stations not marked extra are left as they are; an extra one shows only if its type and
      // sub-state have been bought.
      const bool bought = UpgradeManager::ExtraPlaceBought(s.type, s.sub);
      obj.SetActive(bought);
    }
  }
  int plateIndex = 0;
  // A stored level of 2 shows three plates, and a negative value still shows one. The counter
  // below advances only on plate stations, so other stations in between do not use up a place.
  const int platesShown = 1 + std::max(0, core::Keys::Plates.Get());  // one plate at least
  for (const StationDef& s : data.kitchen.stations)
    if (s.type == ItemManager::plate)
      built.stations[s.name]->gameObject().SetActive(plateIndex++ < platesShown);

  // Tutorial overlay on top.
  GameObject& tutorial = tree["Tutorial"];
  BuildTutorial(tree, data, built, gm, gmh);
  // Each booster introduction points at its use button, wherever the column stands.
  const std::pair<const char*, Handle<GameObject>> pointers[] = {
      {"Tutorial/Booster/TimePointer", boosters.timeBoosterBtn},
      {"Tutorial/Booster/CookPointer", boosters.cookingBoosterBtn}};
  // World positions are copied because the pointer and the button have different parents. If a
  // booster button is missing, its pointer stays where the layout put it.
  for (const auto& [pointer, button] : pointers)
    if (const GameObject* b = button.get()) tree[pointer].SetPosition(b->position());
  // Using a booster ends its introduction, so stoves never wait for a closed overlay.
  if (auto* bm = boosters.manager.get())
    bm->onBoosterUsed.AddListener(
        [th = tutorial.GetComponent<TutorialManage>()->handle<TutorialManage>()](bool) {
          // The flag passed with the event is ignored, so using either booster closes the
          // introduction.
          if (auto* t = th.get()) t->CloseBoosterTutorial();
        });

  // The loading cover sits above everything.
  if (GameObject* loading = hud.Find("Loading")) {
    // Moved out of the HUD so that it is no longer drawn or hidden along with it. The game manager
    // keeps a handle, since it can't be found under the HUD any more.
    loading->SetParent(&tree["LoadingCover"]);
    gm.LoadingCover = H(*loading);
  }
  // Runs after everything under both roots is built, so close buttons added by the earlier steps
  // are included.
  for (GameObject* root : {&hud, &tutorial}) fe::CloseButtonsTakeBackKey(*root);
}

// Only stores the builder under the scene's name; nothing is built until that scene is loaded.
void RegisterKitchenScene() { eng::SceneManager::Register("GamePlay_New", BuildKitchenScene); }

}  // namespace r1
