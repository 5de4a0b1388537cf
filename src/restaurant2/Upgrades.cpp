/*
 * Answers questions about an item's current tier and runs the panels that sell the next one. The
 * tier is an integer preference stored under the item's name, and it is read again for each
 * question, so a purchase counts at once. A tap on a row selects an item and fills the detail
 * panel; the buy button then acts on that selection, stores tier and wallet together and redraws
 * the rows. GamePlayUpgradeHandler separately shows the equipment the player record has unlocked.
 */
#include "restaurant2/Upgrades.h"

#include <algorithm>
#include <cmath>

#include "core/Keys.h"
#include "core/PlayerRecord.h"
#include "core/Readout.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "restaurant2/Services.h"
#include "ui/Caption.h"

namespace r2 {

namespace {

void Show(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void SetChildText(eng::GameObject* o, size_t child, const std::string& s) {
  if (!o) return;
  if (auto* c = o->GetChild(child))
    if (auto* t = c->GetComponent<eng::Text>()) t->text = s;
}

std::string Number(float v) {
  if (std::fabs(v - std::round(v)) < 1e-4f) return std::to_string(static_cast<int>(std::lround(v)));
  std::string s = std::to_string(std::round(v * 10.f) / 10.f);
  return s.substr(0, s.find('.') + 2);
}

int StoredTier(const std::string& name) {
  return name.empty() ? 0 : eng::PlayerPrefs::GetInt(name, 0);
}

enum Kind { kTime = 0, kPlaces = 1, kEarnings = 2 };

float Attr(const upgrades& u, int kind) {
  switch (kind) {
    case kTime:
      return u.TimeChange;
    case kPlaces:
      return static_cast<float>(u.PlacesChange);
    default:
      return static_cast<float>(u.EarningChange);
  }
}

}  // namespace

void UpgradeManagerRes::Awake() {
  // An instance that does not become the singleton stops here and loads no table.
  if (!InitialiseSingleton()) return;
  if (UpgradeData.upgradesData.empty()) UpgradeData = Content().upgradeData;
}

void UpgradeManagerRes::Start() {
  // Read once; a level unlocked later does not reach the rows until this field is set again.
  unlockLevels = core::Keys::unlockRes2Level.Get();
  ResetPanel();
}

const Data* UpgradeManagerRes::Find(const std::string& name) const {
  for (const auto& d : UpgradeData.upgradesData)
    if (d.Name == name) return &d;
  return nullptr;
}

// The current tier of an item; a stored tier outside the table is clamped here.
const upgrades* UpgradeManagerRes::TierOf(const std::string& name) const {
  const Data* d = Find(name);
  if (!d || d->Upgrads.empty()) return nullptr;
  // A stored 5 in a table of 3 tiers reads as index 2, the last.
  return &d->Upgrads[core::ClampIndex(StoredTier(name), d->Upgrads.size())];
}

// Gives 0 for an unknown item or one without tiers, as the two getters after it do, so a caller
// cannot tell that from a tier whose value is 0.
float UpgradeManagerRes::GetCookingTime(const std::string& name) const {
  const upgrades* u = TierOf(name);
  return u ? u->TimeChange : 0.f;
}

int UpgradeManagerRes::GetPlacesLevel(const std::string& name) const {
  const upgrades* u = TierOf(name);
  return u ? u->PlacesChange : 0;
}

int UpgradeManagerRes::GetCoinsToEarn(const std::string& name) const {
  const upgrades* u = TierOf(name);
  return u ? u->EarningChange : 0;
}

int UpgradeManagerRes::GetUnlockLevel(const std::string& name) const {
  const Data* d = Find(name);
  return d ? d->AvailableAt : 0;
}

// The raw stored number, not clamped to the table as in TierOf.
int UpgradeManagerRes::GetCurrentUpgrade(const std::string& name) const { return StoredTier(name); }

void UpgradeManagerRes::LateUpdate() {
  core::ShowNumber(CoinsBarText.get(), core::Keys::PlayerTotalCash.Get());
}

// Redraws each row from the stored tier. Children are taken by position: 0 is the buy button, 1
// the progress bar, 2 the note for an item out of reach, and 3 a part shown only once the item is
// available.
void UpgradeManagerRes::ResetPanel() {
  LateUpdate();
  eng::GameObject* parent = UpgradeParent.get();
  if (!parent) return;
  for (const auto& d : UpgradeData.upgradesData) {
    eng::GameObject* row = parent->Find(d.Name);
    // An incomplete row ends the whole pass, so the rows after it keep their old look.
    if (!row || row->childCount() < 4 || d.Upgrads.empty()) {
      eng::Log::Error("UpgradeManagerRes: no complete row for \"" + d.Name + "\"");
      return;
    }
    int tiers = static_cast<int>(d.Upgrads.size());
    int t = static_cast<int>(core::ClampIndex(StoredTier(d.Name), d.Upgrads.size()));
    eng::GameObject* btn = row->GetChild(0);
    eng::GameObject* progress = row->GetChild(1);
    eng::GameObject* note = row->GetChild(2);
    eng::Image* fill = nullptr;
    if (auto* f = progress->GetChild(0)) fill = f->GetComponent<eng::Image>();
    Show(progress, true);
    Show(note, false);
    Show(row->GetChild(3), true);
    // At tier 1 of 4 the button shows the price of tier 2 and the bar is filled to 1/4; only the
    // last tier fills it.
    if (t < tiers - 1) {
      Show(btn, true);
      SetChildText(btn, 0, std::to_string(d.Upgrads[t + 1].PriceForUpgrade));
      if (fill) fill->SetFillAmount(static_cast<float>(t) / static_cast<float>(tiers));
    } else {
      Show(btn, false);
      if (fill) fill->SetFillAmount(1.f);
    }
    Show(row->Find("Max"), t >= tiers - 1 && unlockLevels >= d.AvailableAt);
    // Has to come after the steps above, since it hides again what they have just shown.
    if (unlockLevels < d.AvailableAt) {
      Show(btn, false);
      Show(progress, false);
      SetChildText(note, 0, ::ui::FillIn(availableAtCaption, {std::to_string(d.AvailableAt)}));
      Show(note, true);
      Show(row->GetChild(3), false);
    }
  }
}

// Compares tier t with the next one on a single bar. In the frame, child 1 is the fill for the
// next tier, child 2 the fill for the current tier and child 3 the row of labels. At the last tier
// both fills are equal.
void UpgradeManagerRes::ShowBar(eng::GameObject* bar, int kind, const Data& d, int t) {
  if (!bar) return;
  int last = static_cast<int>(d.Upgrads.size()) - 1;
  int next = std::min(t + 1, last);
  auto v = [&](int k) { return Attr(d.Upgrads[k], kind); };
  // A value of 0 at the next tier means the item has nothing of this kind to compare, so the bar
  // is hidden.
  if (v(next) == 0.f) {
    bar->SetActive(false);
    return;
  }
  bar->SetActive(true);
  eng::GameObject* frame = bar->GetChild(0);
  if (!frame) return;
  // Equal values at every tier leave nothing to compare: both fills show full.
  float range = v(last) - v(0);
  // Works for falling values too, as both differences are then negative: times 8, 6, 5 put the
  // middle tier at -2 / -3, about 0.67.
  auto ratio = [&](int k) {
    return range == 0.f ? 1.f : std::clamp((v(k) - v(0)) / range, 0.f, 1.f);
  };
  if (auto* f = frame->GetChild(1))
    if (auto* img = f->GetComponent<eng::Image>()) img->SetFillAmount(ratio(next));
  if (auto* f = frame->GetChild(2))
    if (auto* img = f->GetComponent<eng::Image>()) img->SetFillAmount(ratio(t));
  eng::GameObject* labels = frame->GetChild(3);
  if (!labels || labels->childCount() == 0) return;
  int tiers = last + 1;
  // Every label is hidden first: an item shown before may have used more of them.
  for (size_t i = 0; i < labels->childCount(); ++i) labels->GetChild(i)->SetActive(false);
  // Each label written sits under the point of the bar it names (`at`, 0 to 1).
  float width = labels->transform.size.x;
  // Positions count from the middle of the row: with a width of 200, `at` 0.25 gives x = -50. An
  // index without a label is skipped.
  auto label = [&](int k, float value, float at) {
    if (k < 0 || k >= static_cast<int>(labels->childCount())) return;
    eng::GameObject* l = labels->GetChild(k);
    if (auto* txt = l->GetComponent<eng::Text>()) txt->text = Number(value);
    l->transform.localPosition.x = width * (std::clamp(at, 0.f, 1.f) - 0.5f);
    l->SetActive(true);
  };
  auto at = [&](float value) { return range == 0.f ? 0.f : (value - v(0)) / range; };
  label(0, v(0), 0.f);
  if (tiers > 2) {
    if (kind == kTime) {
      // Times fall, so the scale counts down in whole seconds: from 8 to 5 it writes 7 and 6
      // between the ends.
      for (int k = 1; v(0) - v(last) > static_cast<float>(k); ++k) label(k, v(0) - k, at(v(0) - k));
    } else if (kind == kPlaces) {
      // Places get one label per tier, spaced evenly by tier index: the middle one of three sits
      // at 0.5.
      for (int k = 1; k <= last - 1; ++k)
        label(k, static_cast<float>(d.Upgrads[k].PlacesChange),
              static_cast<float>(k) / static_cast<float>(last));
    } else {
      // Earnings rise, so the scale counts up: from 2 to 5 it writes 3 and 4.
      for (int k = 1; v(last) - v(0) > static_cast<float>(k); ++k) label(k, v(0) + k, at(v(0) + k));
    }
  }
  // Written last so that the end value wins if a long scale has already used this label. Labels
  // left between stay hidden.
  label(static_cast<int>(labels->childCount()) - 1, v(last), 1.f);
}

// Opens the detail panel for the item the row is named after. Nothing is bought here; the
// selection is kept for the overload without arguments.
void UpgradeManagerRes::OnClickUpgradeBtn(eng::GameObject& Btn) {
  std::string name = Btn.name;
  out::LogEvent("Upgrade2Panel_upgrade_" + name);
  const Data* d = Find(name);
  if (!d || d->Upgrads.empty()) return;
  _selected = name;
  int last = static_cast<int>(d->Upgrads.size()) - 1;
  int t = static_cast<int>(core::ClampIndex(StoredTier(name), d->Upgrads.size()));
  if (auto* h = PanelHeading.get()) h->text = d->Name;
  // At the last tier there is nothing to buy: no price, no buy button.
  bool canBuy = t < last;
  if (auto* p = UpgradePrice.get())
    p->text = canBuy ? std::to_string(d->Upgrads[t + 1].PriceForUpgrade) : maxCaption;
  Show(BuyButton.get(), canBuy);
  ShowBar(TimeBar.get(), kTime, *d, t);
  ShowBar(PlaceBar.get(), kPlaces, *d, t);
  ShowBar(CoinsBar.get(), kEarnings, *d, t);
  // The bars shown stack from the top of the panel.
  eng::GameObject* bars[] = {TimeBar.get(), PlaceBar.get(), CoinsBar.get()};
  // Taken once, before the first restacking; read later, they would be the moved positions and not
  // the original ones.
  if (_barSlots.empty())
    for (auto* b : bars) _barSlots.push_back(b ? b->transform.localPosition.y : 0.f);
  size_t slot = 0;
  // With the time bar hidden, the place bar takes the first height and the coins bar the second.
  for (auto* b : bars)
    if (b && b->activeSelf()) b->transform.localPosition.y = _barSlots[slot++];
  Show(UpgradePanel.get(), true);
}

// Buys the next tier of the selected item. Tier and price are worked out anew, not taken from the
// panel's text, so a tap at the last tier changes nothing.
void UpgradeManagerRes::OnClickUpgradeBtn() {
  const Data* d = Find(_selected);
  if (!d || d->Upgrads.empty()) return;
  int last = static_cast<int>(d->Upgrads.size()) - 1;
  int t = static_cast<int>(core::ClampIndex(StoredTier(d->Name), d->Upgrads.size()));
  if (t >= last) return;
  // The price comes from the tier data and the wallet is read afresh.
  int price = d->Upgrads[t + 1].PriceForUpgrade;
  int cash = core::Keys::PlayerTotalCash.Get();
  // Cash equal to the price is enough and leaves 0. When it falls short, the detail panel stays
  // open under the notice.
  if (cash < price) {
    Show(NotEnoughPanel.get(), true);
    return;
  }
  out::LogEvent("Upgrade2Panel_upgrade_" + std::to_string(price));
  {
    eng::PrefTransaction purchase;  // the tier and its payment in one commit
    eng::PlayerPrefs::SetInt(d->Name, t + 1);
    core::Keys::PlayerTotalCash.Set(cash - price);
  }
  // Runs after the transaction's scope has ended, so the rows are redrawn from the new tier and
  // wallet.
  Show(UpgradePanel.get(), false);
  ResetPanel();
}

void UpgradeManagerRes::CloseUpgradePanel() {
  out::Click();
  Show(UpgradePanel.get(), false);
}

void UpgradeManagerRes::CloseNotEnoughPanel() {
  out::Click();
  Show(NotEnoughPanel.get(), false);
}

// Applies the player record once, when the scene starts. The tandoor and its lock are set either
// way, while pans and trays are only switched on: those beyond the stored count keep the state the
// scene gave them.
void GamePlayUpgradeHandler::Start() {
  bool tandoor = core::Keys::Tandoor.Get() == 1;
  if (auto* t = Tandoor.get()) t->SetActive(tandoor);
  if (auto* l = TandoorLock.get()) l->SetActive(!tandoor);
  // With a count of 2 and four objects, the first two appear and their locks go. A count above the
  // list stops at its end, and the list of locks may be shorter.
  auto unlock = [](int n, auto& objs, auto& locks) {
    for (int i = 0; i < n && i < static_cast<int>(objs.size()); ++i) {
      if (auto* o = objs[i].get()) o->SetActive(true);
      if (i < static_cast<int>(locks.size()))
        if (auto* l = locks[i].get()) l->SetActive(false);
    }
  };
  unlock(core::Keys::Karahi.Get(), karahiPan, KarahiPanLocked);
  unlock(core::Keys::Thaali.Get(), TrayObjects, TrayLockedObjects);
}

}  // namespace r2
