/*
 * Runs the upgrade shop from a JSON catalogue and levels stored in PlayerPrefs under each item's
 * key. The catalogue is parsed and checked on first use, and row objects are tied to it by name.
 * Selecting a row goes through ClickBtn, which compares the current level with the next; buying
 * goes through Buy and then ClickBtn again, so the panel redraws from what was stored. Cooking and
 * burning times are worked out from the ItemManager speeds, while coins, XP and plate figures come
 * from the catalogue. Stove bonuses are read from those same figures, so shop and payout agree.
 */
#include "restaurant1/upgrades/UpgradeManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>

#include "core/PrefManager.h"
#include "platform/audio.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "restaurant1/Content.h"
#include "restaurant1/GameManager.h"
#include "restaurant1/ItemManager.h"
#include "services/RemoteValues.h"

namespace r1 {

namespace {

constexpr const char* kWalletKey = "PlayerTotalCash";
constexpr const char* kCatalogueFile = "res1_upgrades/upgrades.json";

// The lowercase keys the level map reads, kept level with the shop level through
// the scene's PrefManager (or written directly when the scene has none).
struct Mirror {
  std::string key;
  // Pointer to the PrefManager setter for this key; MirrorLevel calls it on the live instance.
  void (core::PrefManager::*set)(int);
};
// Items missing here, such as CookerStove, CuttingTable and MerenateTable, have no mirror, and
// MirrorLevel leaves them alone.
const std::map<std::string, Mirror>& MirrorKeys() {
  using P = core::PrefManager;
  static const std::map<std::string, Mirror> keys = {
      {"Cooker", {"cooker", &P::SetRes1Cooker}},
      {"Pan", {"pan", &P::SetRes1Pan}},
      {"Karahi", {"karahi", &P::SetRes1Karahi}},
      {"Chopping", {"chopping", &P::SetRes1Chopping}},
      {"Marinate", {"marinate", &P::SetRes1Marinate}},
      {"FryStove", {"fryStove", &P::SetRes1FryStove}},
      {"Plates", {"plates", &P::SetRes1Plates}}};
  return keys;
}

// Takes the new level as an argument instead of reading it back, so Buy can call it inside its
// transaction.
void MirrorLevel(const UpgradeItem& item, int level) {
  auto m = MirrorKeys().find(item.key);
  if (m == MirrorKeys().end()) return;
  if (core::PrefManager* pm = core::PrefManager::instance.get())
    (pm->*(m->second.set))(level);
  else
    eng::PlayerPrefs::SetInt(m->second.key, level);
}

// The value the field's text names; any other text fails the load, naming it.
template <class E>
E Named(const eng::JsonReader& r, const std::string& field, const std::map<std::string, E>& names) {
  const std::string v = r.String(field);
  auto it = names.find(v);
  if (it == names.end()) r.Fail(field, "unknown " + field + " \"" + v + "\"");
  return it->second;
}

UpgradeView ParseView(const eng::JsonReader& r) {
  static const std::map<std::string, UpgradeView> views = {
      {"stove", UpgradeView::Stove},
      {"table", UpgradeView::Table},
      {"extraTable", UpgradeView::ExtraTable},
      {"fryStove", UpgradeView::FryStove},
      {"cookerStove", UpgradeView::CookerStove},
      {"plates", UpgradeView::Plates}};
  return Named(r, "view", views);
}

UpgradeStation ParseStation(const eng::JsonReader& r) {
  static const std::map<std::string, UpgradeStation> stations = {
      {"cooker", UpgradeStation::Cooker},
      {"pan", UpgradeStation::Pan},
      {"karahi", UpgradeStation::Karahi},
      {"cutting", UpgradeStation::Cutting},
      {"marinating", UpgradeStation::Marinating}};
  // The station is optional here; ParseUpgradeCatalogue insists on one for stove and table views.
  if (!r.Has("station")) return UpgradeStation::None;
  return Named(r, "station", stations);
}

// Entry 0 is the progress added per tick while cooking or preparing, entry 1 the amount taken off
// per tick while burning. Karahi maps to the Fry state. None gives zero steps, which TicksToReach
// turns into zero ticks.
std::array<float, 2> SpeedsOf(UpgradeStation station, int level) {
  switch (station) {
    case UpgradeStation::Cooker:
      return ItemManager::Speeds(ItemManager::Coocking, ItemManager::Coocker, level);
    case UpgradeStation::Pan:
      return ItemManager::Speeds(ItemManager::Coocking, ItemManager::Pan, level);
    case UpgradeStation::Karahi:
      return ItemManager::Speeds(ItemManager::Coocking, ItemManager::Fry, level);
    case UpgradeStation::Cutting:
      return ItemManager::Speeds(ItemManager::Cutting, ItemManager::Coocker, level);
    case UpgradeStation::Marinating:
      return ItemManager::Speeds(ItemManager::Merenating, ItemManager::Coocker, level);
    case UpgradeStation::None:
      break;
  }
  return {0.f, 0.f};
}

// Ticks a bar clamped to 0..1 needs to go from `from` to `to` in steps of `step`,
// accumulated in single precision as the stations do.
int TicksToReach(float from, float to, float step) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(step > 0.f)) return 0;
  float f = from;
  int n = 0;
  const bool up = to > from;
  while (up ? f < to : f > to) {
    f = std::clamp(up ? f + step : f - step, 0.f, 1.f);
    // A step too small to change the float would otherwise loop forever.
    if (++n > 100000) break;
  }
  return n;
}

std::string WholeSeconds(float s) { return std::to_string(static_cast<int>(std::lround(s))); }

// The whole text must be consumed, so "12" passes while "12s", "+5", "-3", an empty text and a
// number beyond int all fail.
bool WholeNumber(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() && v >= 0;
}

// Text that is not a whole number counts as 0; the check first also keeps std::stoi from throwing.
int Number(const std::string& s) { return WholeNumber(s) ? std::stoi(s) : 0; }

}  // namespace

// Checks the content while loading, so later code can index prices by level and trust that coins
// and XP are whole numbers or empty. Each failure names the field at fault.
std::vector<UpgradeItem> ParseUpgradeCatalogue(const eng::Json& j, const std::string& where) {
  eng::JsonReader root(j, where);
  std::vector<UpgradeItem> items;
  const size_t n = root.ArraySize("items");
  for (size_t i = 0; i < n; ++i) {
    eng::JsonReader r = root.Element("items", i);
    UpgradeItem it;
    it.key = r.String("key");
    if (it.key.empty()) r.Fail("key", "must not be empty");
    // The key doubles as the stored level's name, and FindUpgradeItem returns the first match, so
    // a second item with the same key would share its level and never be found.
    for (const auto& other : items)
      if (other.key == it.key) r.Fail("key", "duplicate key \"" + it.key + "\"");
    it.title = r.String("title", it.key);
    it.view = ParseView(r);
    it.station = ParseStation(r);
    if ((it.view == UpgradeView::Stove || it.view == UpgradeView::Table) &&
        it.station == UpgradeStation::None)
      r.Fail("station", "a stove or table item names the station it speeds up");
    it.maxLevel = r.Int("maxLevel");
    if (it.maxLevel < 1) r.Fail("maxLevel", "must be >= 1");
    const size_t np = r.ArraySize("prices");
    // Price k pays for the step from level k to k + 1. With maxLevel 3 there are prices 0, 1 and
    // 2, and none is needed at level 3.
    if (np != static_cast<size_t>(it.maxLevel)) r.Fail("prices", "needs one price per level");
    const eng::Json& prices = r.json().at("prices");
    for (size_t k = 0; k < np; ++k) {
      int price = 0;
      // The type test turns away 100.0 and "100"; JsonToInt then turns away integers that do not
      // fit an int.
      if (!prices[k].is_number_integer() || !eng::JsonToInt(prices[k], price) || price <= 0)
        r.Fail("prices[" + std::to_string(k) + "]", "must be a positive integer of the int range");
      it.prices.push_back(price);
    }
    it.picture = r.Int("picture");
    if (it.picture < 0) r.Fail("picture", "must be >= 0");
    if (r.Has("sprites")) {
      const eng::Json& sprites = r.json().at("sprites");
      for (size_t k = 0; k < r.ArraySize("sprites"); ++k) {
        if (!sprites[k].is_string())
          r.Fail("sprites[" + std::to_string(k) + "]", "must be a string");
        it.sprites.push_back(sprites[k].get<std::string>());
      }
    }
    if (r.Has("figures")) {
      const size_t nf = r.ArraySize("figures");
      // One entry more than there are prices, because level 0 has figures too: maxLevel 3 needs
      // four. Leaving the field out is allowed and gives blank figures.
      if (nf != static_cast<size_t>(it.maxLevel) + 1)
        r.Fail("figures", "needs one entry per level from 0 to maxLevel");
      for (size_t k = 0; k < nf; ++k) {
        eng::JsonReader f = r.Element("figures", k);
        it.figures.push_back({f.String("time", ""), f.String("burn", ""), f.String("coins", ""),
                              f.String("xp", ""), f.String("plates", "")});
        // Coins and XP are paid per dish: they must be whole numbers.
        for (const char* field : {"coins", "xp"}) {
          const std::string v = f.String(field, "");
          if (!v.empty() && !WholeNumber(v))
            f.Fail(field, "must be a whole number, not \"" + v + "\"");
        }
      }
    }
    auto m = MirrorKeys().find(it.key);
    // Stays empty for items without a mirror. MirrorLevel looks the key up in the table itself and
    // does not read this field.
    if (m != MirrorKeys().end()) it.mirrorKey = m->second.key;
    items.push_back(std::move(it));
  }
  return items;
}

namespace {

int Wallet() { return eng::PlayerPrefs::GetInt(kWalletKey, 0); }

void SetShown(const eng::Handle<eng::GameObject>& h, bool on) {
  if (auto* o = h.get()) o->SetActive(on);
}

}  // namespace

// Ticks to fill the bar from 0 to 1, times the tick length. A step of 0.25 takes 4 ticks, so the
// result is 4 * kTick.
float StationCookSeconds(UpgradeStation station, int level) {
  return static_cast<float>(TicksToReach(0.f, 1.f, SpeedsOf(station, level)[0])) *
         ItemManager::kTick;
}

// Burning runs the bar back from 1 to 0 with the second speed. Cutting and marinating have no burn
// phase and give 0.
float StationBurnSeconds(UpgradeStation station, int level) {
  if (station == UpgradeStation::None || station == UpgradeStation::Cutting ||
      station == UpgradeStation::Marinating)
    return 0.f;
  return static_cast<float>(TicksToReach(1.f, 0.f, SpeedsOf(station, level)[1])) *
         ItemManager::kTick;
}

// A level outside the catalogue's figures leaves the texts blank, so callers may ask without
// checking first.
UpgradeFigures FiguresAt(const UpgradeItem& item, int level) {
  UpgradeFigures f;
  if (level >= 0 && level < static_cast<int>(item.figures.size()))
    f = item.figures[static_cast<size_t>(level)];
  // Times computed from the station replace any written in the catalogue, so the shop shows what
  // the station really does. The burn text is replaced for stoves alone. Seconds are rounded to
  // the nearest whole, so 7.6 shows as "8".
  if (item.station != UpgradeStation::None && level >= 0 && level <= item.maxLevel) {
    f.time = WholeSeconds(StationCookSeconds(item.station, level));
    if (item.view == UpgradeView::Stove)
      f.burn = WholeSeconds(StationBurnSeconds(item.station, level));
  }
  return f;
}

// Uses the first stove item for the station. A table or extra place with the same station is
// passed over, as its figures are not a stove's.
DishBonus StoveBonus(UpgradeStation station, int level) {
  for (const UpgradeItem& it : UpgradeCatalogue()) {
    if (it.station != station || it.view != UpgradeView::Stove) continue;
    if (level < 0 || level >= static_cast<int>(it.figures.size())) return {};
    const UpgradeFigures& f = it.figures[static_cast<size_t>(level)];
    return {Number(f.coins), Number(f.xp)};
  }
  return {};
}

// Goes from the served name to the dish, from the dish to its stove, and from the stove to its
// stored upgrade level. The first dish with that served name decides; no match or a stove without
// an upgrade item gives an empty bonus.
DishBonus ServedDishBonus(const std::string& served) {
  static const std::map<std::string, UpgradeStation> stoves = {{"cooker", UpgradeStation::Cooker},
                                                               {"pan", UpgradeStation::Pan},
                                                               {"karahi", UpgradeStation::Karahi}};
  for (const DishDef& d : Res1Data().dishes) {
    if (d.served() != served) continue;
    auto s = stoves.find(d.stove);
    if (s == stoves.end()) return {};
    for (const UpgradeItem& it : UpgradeCatalogue())
      if (it.station == s->second && it.view == UpgradeView::Stove)
        return StoveBonus(s->second, std::clamp(UpgradeManager::Level(it.key), 0, it.maxLevel));
  }
  return {};
}

// Loaded once, on the first call, and never changed afterwards, so the pointers FindUpgradeItem
// hands out stay valid until the program ends.
const std::vector<UpgradeItem>& UpgradeCatalogue() {
  static const std::vector<UpgradeItem> items = ParseUpgradeCatalogue(
      eng::LoadContentJson(kCatalogueFile), std::string("content/") + kCatalogueFile);
  return items;
}

const UpgradeItem* FindUpgradeItem(const std::string& key) {
  for (const auto& it : UpgradeCatalogue())
    if (it.key == key) return &it;
  return nullptr;
}

eng::Handle<UpgradeManager> UpgradeManager::instance;

// An item never bought reads as 0. The value is returned as stored, so callers clamp it or test
// its range before indexing with it.
int UpgradeManager::Level(const std::string& key) { return eng::PlayerPrefs::GetInt(key, 0); }

int UpgradeManager::FryingStoves() { return Level("FryStove") >= 1 ? 2 : 1; }
int UpgradeManager::CookerPlaces() { return Level("CookerStove") >= 1 ? 2 : 1; }
// Answers for the second work place of a station. The sub-state matters for cooking alone, where
// Fry and Coocker can be extended and other sub-states cannot.
bool UpgradeManager::ExtraPlaceBought(ItemManager::Type type, ItemManager::coockSubState sub) {
  switch (type) {
    case ItemManager::Cutting:
      return Level("CuttingTable") >= 1;
    case ItemManager::Merenating:
      return Level("MerenateTable") >= 1;
    case ItemManager::Coocking:
      if (sub == ItemManager::Fry) return Level("FryStove") >= 1;
      if (sub == ItemManager::Coocker) return Level("CookerStove") >= 1;
      return false;
    default:
      return false;
  }
}

// One plate is free and each level adds one, up to four: level 2 gives 3 plates, and a stored 5
// still gives 4.
int UpgradeManager::PlateCount() { return 1 + std::clamp(Level("Plates"), 0, 3); }

// Every refusal comes before the first write, so a failed purchase changes nothing. With 500
// coins, level 0 and a first price of 200, it stores 300 coins and level 1.
PurchaseResult UpgradeManager::Buy(const std::string& key) {
  const UpgradeItem* item = FindUpgradeItem(key);
  if (!item) return PurchaseResult::UnknownItem;
  const int level = Level(key);
  // A negative stored level is refused here as well, since it would index before the first price.
  if (level < 0 || level >= item->maxLevel) return PurchaseResult::Maxed;
  const int price = item->prices[static_cast<size_t>(level)];
  const int wallet = Wallet();
  if (wallet < price) return PurchaseResult::NotEnoughCoins;
  eng::PrefTransaction purchase;  // payment, level and its mirror in one commit
  eng::PlayerPrefs::SetInt(kWalletKey, wallet - price);
  eng::PlayerPrefs::SetInt(key, level + 1);
  MirrorLevel(*item, level + 1);
  return PurchaseResult::Bought;
}

void UpgradeManager::Awake() {
  // The first live manager keeps the slot; a later one does not replace it.
  if (!instance) instance = handle<UpgradeManager>();
}

void UpgradeManager::OnDestroy() {
  // A manager that never held the slot must not clear it for the one that does.
  if (instance.get() == this) instance.reset();
}

void UpgradeManager::Start() {
  ShowWallet();
  // The station sprites and extra places SetThings changes belong to the kitchen, so other scenes
  // skip it.
  if (eng::SceneManager::activeScene().name == "GamePlay_New") SetThings();
  // Every row shows its stored level from the start, wherever the panel is opened from.
  ResetThings();
  // A button already set as the last one clicked is selected at once, so the panel opens with its
  // details filled in.
  if (eng::GameObject* btn = LastBtnClick.get()) ClickBtn(*btn);
}

// Read afresh each frame, so coins changed by other code show up without a notification.
void UpgradeManager::Update() { ShowWallet(); }

void UpgradeManager::ShowWallet() {
  if (auto* t = AccountCoinsText.get()) t->text = std::to_string(Wallet());
}

// The row's second child holds the pips, and each pip's first child is its lit look. Pip i is lit
// when i < lit, so 3 lights pips 0, 1 and 2; 0 turns them all off.
void UpgradeManager::LightPips(eng::GameObject& row, int lit) {
  eng::GameObject* pips = row.GetChild(1);
  if (!pips) return;
  for (size_t i = 0; i < pips->childCount(); ++i)
    if (eng::GameObject* on = pips->GetChild(i)->GetChild(0))
      on->SetActive(static_cast<int>(i) < lit);
}

// Children 4 and 5 of the bar hold the current and next texts, so their order in the scene
// matters. Hiding a bar leaves its texts as they were.
void UpgradeManager::SetBar(const eng::Handle<eng::GameObject>& bar, bool shown,
                            const std::string& current, const std::string& next, Better better) {
  eng::GameObject* b = bar.get();
  if (!b) return;
  b->SetActive(shown);
  if (!shown) return;
  if (eng::GameObject* c = b->GetChild(4))
    if (auto* t = c->GetComponent<eng::Text>()) t->text = current;
  if (eng::GameObject* n = b->GetChild(5))
    if (auto* t = n->GetComponent<eng::Text>()) t->text = next;
  eng::GameObject* verdict = b->Find("Verdict");
  if (!verdict) return;
  const int from = Number(current), to = Number(next);
  // A verdict needs two different whole numbers and a known direction; otherwise both marks are
  // hidden. With Lower, going from "8" to "6" shows Better, and from "6" to "8" shows Worse.
  const bool said =
      better != Better::Unsaid && from != to && WholeNumber(current) && WholeNumber(next);
  const bool improves = better == Better::Lower ? to < from : to > from;
  if (eng::GameObject* o = verdict->Find("Better")) o->SetActive(said && improves);
  if (eng::GameObject* o = verdict->Find("Worse")) o->SetActive(said && !improves);
}

// ClickBtn calls this before showing the bars for the new item, so none is left over from the
// previous one.
void UpgradeManager::HideAllBars() {
  for (auto* bar : {&TimeBar, &BurnTime, &EneredMoney, &EarnedXp, &PlaceChoping, &PlaceMarinate,
                    &SpeedBar, &PlaceFryBar, &PlaceCookerBar, &PlateBar})
    SetShown(*bar, false);
}

// Also serves as the redraw after a purchase, when the button is the same as last time. The old
// selection is therefore undone before the new one is applied; in the other order the row would
// lose its pressed look and picture.
void UpgradeManager::ClickBtn(eng::GameObject& btn) {
  if (auto* t = PriceText.get()) t->gameObject().SetActive(true);
  eng::GameObject* previous = LastBtnClick.get();
  // The manager's own object in LastBtnClick counts as no previous row, so its image is left
  // alone.
  if (previous && previous != &gameObject()) {
    if (const UpgradeItem* prev = FindUpgradeItem(previous->name)) {
      if (prev->picture < static_cast<int>(UpgradeImage.size()))
        SetShown(UpgradeImage[static_cast<size_t>(prev->picture)], false);
    }
    if (auto* img = previous->GetComponent<eng::Image>()) img->sprite = DefaultButton;
  }
  LastBtnClick = btn.handle();
  if (auto* img = btn.GetComponent<eng::Image>()) img->sprite = PressedButton;

  const UpgradeItem* item = FindUpgradeItem(btn.name);
  if (!item) return;  // not a shop entry: nothing more
  // Keeps the price and sprite indexes below in range even if the stored level is not.
  const int level = std::clamp(Level(item->key), 0, item->maxLevel);
  const bool maxed = level >= item->maxLevel;

  // Level 0 already lights one pip, so level 2 lights three.
  LightPips(btn, level + 1);
  if (auto* t = PriceText.get()) {
    t->gameObject().SetActive(!maxed);
    if (!maxed) t->text = std::to_string(item->prices[static_cast<size_t>(level)]);
  }
  SetShown(UpgradeButton, !maxed);
  SetShown(CoinsImage, !maxed);
  SetShown(MaxedOut, maxed);
  HideAllBars();

  // At the maximum there is no next level to compare with, so all the bars stay hidden.
  if (!maxed) {
    const UpgradeFigures cur = FiguresAt(*item, level);
    const UpgradeFigures next = FiguresAt(*item, level + 1);
    switch (item->view) {
      case UpgradeView::Stove:
        SetBar(TimeBar, true, cur.time, next.time, Better::Lower);
        SetBar(BurnTime, true, cur.burn, next.burn, Better::Higher);
        SetBar(EneredMoney, true, cur.coins, next.coins);
        SetBar(EarnedXp, true, cur.xp, next.xp);
        break;
      case UpgradeView::Table:
        SetBar(TimeBar, true, cur.time, next.time, Better::Lower);
        break;
      case UpgradeView::ExtraTable:
        SetShown(item->key == "CuttingTable" ? PlaceChoping : PlaceMarinate, true);
        break;
      case UpgradeView::FryStove:
        SetShown(PlaceFryBar, true);
        break;
      case UpgradeView::CookerStove:
        SetShown(PlaceCookerBar, true);
        break;
      case UpgradeView::Plates:
        SetBar(PlateBar, true, cur.plates, next.plates);
        break;
    }
  }
  // Selecting a row rewrites the mirror too, which brings a mirror that has drifted back in line
  // with the shop level.
  MirrorLevel(*item, level);

  // The parser has ruled out negative picture numbers, so the upper bound is the one left to test.
  if (item->picture < static_cast<int>(UpgradeImage.size())) {
    if (eng::GameObject* pic = UpgradeImage[static_cast<size_t>(item->picture)].get()) {
      pic->SetActive(true);
      // Below the maximum the picture previews the next level's art.
      if (!item->sprites.empty())
        if (auto* img = pic->GetComponent<eng::Image>())
          img->sprite = item->sprites[std::min(static_cast<size_t>(maxed ? level : level + 1),
                                               item->sprites.size() - 1)];
    }
  }
}

void UpgradeManager::OnUpgradeBtnClick() {
  eng::GameObject* btn = LastBtnClick.get();
  if (!btn) return;
  const std::string key = btn->name;
  const UpgradeItem* item = FindUpgradeItem(key);
  // Read before Buy raises it: going from level 1 to 2 on Pan logs "Res1_Pan_2_upgrade". The event
  // is sent before the wallet is checked, so it counts attempts.
  const int level = Level(key);
  if (item && level >= 0 && level < item->maxLevel)
    svc::RemoteValues::LogEvent("Res1_" + key + "_" + std::to_string(level + 1) + "_upgrade");
  switch (Buy(key)) {
    case PurchaseResult::NotEnoughCoins:
      SetShown(notEnoughCoins, true);
      break;
    case PurchaseResult::Bought:
      // The kitchen keeps its own coin text, which has to be told of the payment when a
      // GameManager is present.
      if (GameManager* gm = GameManager::Instance.get()) gm->SetCoinsText();
      if (auto* t = UIText.get()) t->text = std::to_string(Wallet());
      if (auto* p = UpgradeParticles.get()) {
        p->SetActive(true);
        if (auto* ps = p->GetComponent<eng::ParticleSystem>()) ps->Play();
      }
      if (auto* s = UpgradeSound.get())
        if (auto* a = s->GetComponent<eng::AudioSource>()) a->Play();
      break;
    case PurchaseResult::Maxed:
    case PurchaseResult::UnknownItem:
      break;
  }
  ShowWallet();
  // Runs after every outcome; following a purchase it shows the new level's pips, price and
  // figures.
  ClickBtn(*btn);
}

// Applies the stored levels to the kitchen's objects. Buy does not call it, so a purchase changes
// the prefs and not these sprites until it runs again.
void UpgradeManager::SetThings() {
  auto apply = [](std::vector<eng::Handle<eng::Image>>& images,
                  const std::vector<std::string>& sprites, const std::string& key) {
    // An empty list has no valid index, and the clamp below would get an upper limit of -1.
    if (sprites.empty()) return;
    const size_t level =
        static_cast<size_t>(std::clamp(Level(key), 0, static_cast<int>(sprites.size()) - 1));
    for (auto& h : images)
      if (auto* img = h.get()) img->sprite = sprites[level];
  };
  apply(CookertoUpgrade, CookerUpgraded, "Cooker");
  apply(PantoUpgrade, PanUpgraded, "Pan");
  apply(KarahitoUpgrade, KarahiFrontImages, "Karahi");
  apply(ChoppingtoUpgrade, ChoppingUpgraded, "Chopping");
  apply(MarinatetoUpgrade, MarinateUpgraded, "Marinate");

  auto extra = [](std::vector<eng::Handle<eng::GameObject>>& pair, const std::string& key) {
    // The second entry of the pair is the extra place; it appears once its item has been bought.
    if (pair.size() > 1) SetShown(pair[1], Level(key) >= 1);
  };
  extra(MarinatingTabletoUpgrade, "MerenateTable");
  extra(ChoppingTabletoUpgrade, "CuttingTable");
  extra(FryStovetoUpgrade, "FryStove");
  extra(CookerStovetoUpgrade, "CookerStove");

  const int plates = Level("Plates");
  if (plates > 0) {
    // Runs up to and including the level because the first plate is free: level 2 turns on plates
    // 0, 1 and 2, matching PlateCount. At level 0 the plates are left as the scene set them.
    for (int i = 0; i <= plates && i < static_cast<int>(Plates.size()); ++i) {
      if (eng::GameObject* p = Plates[static_cast<size_t>(i)].get()) {
        p->SetActive(true);
        for (auto& c : p->components()) c->SetEnabled(true);
      }
    }
  }
}

void UpgradeManager::ResetThings() {
  eng::GameObject* content = Content.get();
  if (!content) return;
  for (const auto& row : content->children()) {
    const int level = Level(row->name);
    // A stored level outside 0 to 3 lights no pips at all, instead of being clamped as in
    // ClickBtn.
    LightPips(*row, level >= 0 && level <= 3 ? level + 1 : 0);
  }
}

void UpgradeManager::OnClickShowPanel(const std::string& log) { svc::RemoteValues::LogEvent(log); }

}  // namespace r1
