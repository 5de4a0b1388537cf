/*
 * Sells and runs the two boosters, with owned counts and coins kept in the preferences and the
 * running state in two static flags. The buy dialogs settle which kind is for sale, and
 * ClickBuyBooster pays through Buy and refreshes the captions. UseBooster takes one from the
 * count, raises the kind's flag and starts GaugeRoutine, which drains the gauge and lowers the
 * flag at the end. Prices and drain speed come from one validated settings document.
 */
#include "restaurant1/boosters/BoosterManager.h"

#include <algorithm>
#include <climits>

#include "frontend/sound/sound_controller.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "restaurant1/GameManager.h"

namespace r1 {

namespace {
constexpr const char* kWalletKey = "PlayerTotalCash";

// Any name other than "Booster", an empty one included, means the cooking booster. The use buttons
// go by a different name, so useCustomerBooster makes its own comparison.
BoosterKind KindOfDialog(const std::string& name) {
  return name == "Booster" ? BoosterKind::Time : BoosterKind::Cooking;
}
}  // namespace

eng::Handle<BoosterManager> BoosterManager::instance;
bool BoosterManager::TimerBooster = false;
bool BoosterManager::CookBooster = false;

const char* BoosterManager::Key(BoosterKind kind) {
  return kind == BoosterKind::Time ? "TimeBoost" : "CookBoost";
}

int BoosterManager::Owned(BoosterKind kind) {
  // A negative stored count reads as 0, which keeps Price from falling below the base price.
  return std::max(0, eng::PlayerPrefs::GetInt(Key(kind), 0));
}

BoosterSettings ParseBoosterSettings(const eng::Json& doc, const std::string& where) {
  eng::JsonReader r(doc, where);
  BoosterSettings s;
  s.basePrice = r.Int("basePrice");
  s.pricePerOwned = r.Int("pricePerOwned");
  s.stepSeconds = r.Float("stepSeconds");
  s.gaugeStep = r.Float("gaugeStep");
  if (s.basePrice < 0) r.Fail("basePrice", "must be >= 0");
  if (s.pricePerOwned < 0) r.Fail("pricePerOwned", "must be >= 0");
  // Written as a negated comparison so that NaN is rejected too. With both bounds on gaugeStep,
  // this guarantees that GaugeRoutine waits between steps and finishes.
  if (!(s.stepSeconds > 0)) r.Fail("stepSeconds", "must be > 0");
  if (!(s.gaugeStep > 0 && s.gaugeStep <= 1)) r.Fail("gaugeStep", "must be in (0, 1]");
  return s;
}

const BoosterSettings& BoosterConfig() {
  // The static is initialised on the first call only, so later changes to the document have no
  // effect in this run. If parsing throws, the static stays uninitialised and the next call tries
  // again.
  static const BoosterSettings settings = [] {
    const char* file = "res1_upgrades/boosters.json";
    return ParseBoosterSettings(eng::LoadContentJson(file), std::string("content/") + file);
  }();
  return settings;
}

int BoosterManager::Price(BoosterKind kind) {
  const BoosterSettings& s = BoosterConfig();
  // Worked out in long long because the product can exceed int, then capped at INT_MAX. With the
  // default settings the first booster costs 50, and owning 3 makes the next one 3 x 50 + 50 =
  // 200.
  const long long price = static_cast<long long>(s.pricePerOwned) * Owned(kind) + s.basePrice;
  return static_cast<int>(std::min<long long>(price, INT_MAX));
}

bool BoosterManager::Buy(BoosterKind kind) {
  const int owned = Owned(kind);
  const int price = Price(kind);
  const int wallet = eng::PlayerPrefs::GetInt(kWalletKey, 0);
  // All checks come before the first write, so a refusal changes nothing. The INT_MAX test keeps
  // owned + 1 from overflowing.
  if (wallet < price || owned == INT_MAX) return false;
  eng::PrefTransaction purchase;  // the payment and the booster reach the disk together
  eng::PlayerPrefs::SetInt(kWalletKey, wallet - price);
  eng::PlayerPrefs::SetInt(Key(kind), owned + 1);
  return true;
}

void BoosterManager::Awake() {
  instance = handle<BoosterManager>();
  // A booster's routine lives with its scene, so neither flag may outlive it:
  // a cooking booster left running in the last scene would otherwise keep
  // stoves finishing at once and refuse every new cooking booster.
  TimerBooster = false;
  CookBooster = false;
  RefreshCaptions();
}

void BoosterManager::OnDestroy() {
  // A manager destroyed after its successor's Awake must not clear the new instance or stop
  // boosters started under it.
  if (instance.get() == this) {
    instance.reset();
    TimerBooster = false;
    CookBooster = false;
  }
}

void BoosterManager::RefreshCaptions() {
  if (auto* t = TimerBoosterText.get()) t->text = std::to_string(Owned(BoosterKind::Time));
  if (auto* t = CookingBoosterText.get()) t->text = std::to_string(Owned(BoosterKind::Cooking));
}

// Walks from the caption to its grandparent and takes the first child, as the scene lays it out.
// Any missing link gives nullptr, which callers treat as having no gauge, so moving the caption in
// the hierarchy disconnects the gauge without an error.
eng::Image* BoosterManager::Gauge(BoosterKind kind) const {
  eng::Text* caption =
      kind == BoosterKind::Time ? TimerBoosterText.get() : CookingBoosterText.get();
  if (!caption) return nullptr;
  eng::GameObject* parent = caption->gameObject().parent();
  eng::GameObject* grand = parent ? parent->parent() : nullptr;
  eng::GameObject* gauge = grand ? grand->GetChild(0) : nullptr;
  return gauge ? gauge->GetComponent<eng::Image>() : nullptr;
}

float BoosterManager::GaugeFill(BoosterKind kind) const {
  const eng::Image* g = Gauge(kind);
  return g ? g->fillAmount : 0.f;
}

bool BoosterManager::Running(BoosterKind kind) const {
  return kind == BoosterKind::Time ? TimerBooster : CookBooster;
}

void BoosterManager::ShowPricePart(int index, bool on) {
  eng::Text* price = BoosterPrice.get();
  eng::GameObject* parent = price ? price->gameObject().parent() : nullptr;
  if (eng::GameObject* part = parent ? parent->GetChild(static_cast<size_t>(index)) : nullptr)
    part->SetActive(on);
}

void BoosterManager::ClickBoosterToPurchase(eng::GameObject& btn) {
  // Remembering the button is what sends ClickBuyBooster down the level-map path later.
  buyBooster = btn.handle();
  const BoosterKind kind = KindOfDialog(btn.name);
  ShowPricePart(2, true);
  ShowPricePart(3, true);
  if (auto* t = BuyTagText.get())
    t->text = kind == BoosterKind::Time ? "Time Booster" : "Coock Booster";
  if (auto* t = BoosterPrice.get()) t->text = std::to_string(Price(kind));
  if (auto* p = BuyPanel.get()) p->SetActive(true);
}

// Leaves buyBooster alone and relies on it being empty, because ClickBuyBooster looks there before
// it considers laststring.
void BoosterManager::ClickBoosterToPurchaseDuringGame() {
  const BoosterKind kind = KindOfDialog(laststring);
  ShowPricePart(0, kind == BoosterKind::Time);
  ShowPricePart(1, kind == BoosterKind::Cooking);
  if (auto* t = BuyTagText.get())
    t->text = kind == BoosterKind::Time ? "Time Booster" : "CookBoost";
  if (auto* t = BoosterPrice.get()) t->text = std::to_string(Price(kind));
  if (auto* p = BuyPanel.get()) p->SetActive(true);
}

void BoosterManager::DirectBuyPanel() {
  // Only has to differ from "Booster" to select the cooking booster.
  laststring = "CookBoost";
  ClickBoosterToPurchaseDuringGame();
}

void BoosterManager::ClickBuyBooster() {
  if (eng::GameObject* btn = buyBooster.get()) {
    // Level-map dialog.
    const BoosterKind kind = KindOfDialog(btn->name);
    // The panel closes before the purchase is tried, so either the confirmation or the coin
    // warning takes its place.
    if (auto* p = boosterbuyPanel.get()) p->SetActive(false);
    if (!Buy(kind)) {
      if (auto* p = notEnoughCoinsPanel.get()) p->SetActive(true);
      RefreshSessionWallet();
      return;
    }
    // Owning one more raises the next price, so the caption is recomputed: from 50 to 100 after a
    // first purchase at the default settings.
    if (auto* t = BoosterPrice.get()) t->text = std::to_string(Price(kind));
    RefreshCaptions();
    for (auto* obj : {boosterRewardOverlay.get(), boosterRewardPanel.get()}) {
      if (!obj) continue;
      obj->SetActive(true);
      // Starts from nothing so that the overlay and the panel grow into view together.
      obj->transform.localScale = {0, 0};
      eng::Tween::Scale(*obj, {1, 1}, 0.2f);
    }
  } else {
    const BoosterKind kind = KindOfDialog(laststring);
    if (!Buy(kind)) {
      if (auto* p = notEnoughCoinsPanel.get()) p->SetActive(true);
    } else {
      if (auto* t = BoosterPrice.get()) t->text = std::to_string(Price(kind));
      RefreshCaptions();
    }
  }
  // Runs after success and refusal alike, so the session's coin figure matches the stored wallet.
  RefreshSessionWallet();
}

void BoosterManager::useCustomerBooster(eng::GameObject& btn) {
  UseBooster(btn.name == "TimeBooster" ? BoosterKind::Time : BoosterKind::Cooking);
}

void BoosterManager::UseBooster(BoosterKind kind) {
  // One booster of a kind runs at a time, and a press while it runs costs nothing. The two kinds
  // do not block each other.
  if (Running(kind) || Owned(kind) <= 0) return;
  PlaySound("BoosterStart");
  eng::PlayerPrefs::SetInt(Key(kind), Owned(kind) - 1);
  RefreshCaptions();
  if (eng::Image* g = Gauge(kind)) g->SetFillAmount(1.f);
  // Set before the routine starts and before listeners are told, so a handler of onBoosterUsed
  // already sees the booster as running.
  RunningFlag(kind) = true;
  ShowRunning(kind, true);
  StartCoroutine(GaugeRoutine(kind));
  onBoosterUsed.Invoke(kind == BoosterKind::Time);
}

// Returns a reference to the static flag itself, so the caller can write through it.
bool& BoosterManager::RunningFlag(BoosterKind kind) {
  return kind == BoosterKind::Time ? TimerBooster : CookBooster;
}

void BoosterManager::ShowRunning(BoosterKind kind, bool on) {
  if (kind == BoosterKind::Time) {
    if (auto* p = TimeBoosterParticles.get()) p->SetActive(on);
    return;
  }
  for (auto& f : BoosterFlame)
    if (auto* o = f.get()) o->SetActive(on);
}

// The gauge empties one step at a time (steps wait in game time, so a pause holds it);
// when it is empty the booster stops, and its end sound plays once.
eng::Routine BoosterManager::GaugeRoutine(BoosterKind kind) {
  // A reference to the kind's member, so the mark outlives this routine and each kind keeps its
  // own.
  bool& endSoundPlayed =
      kind == BoosterKind::Time ? _OnceTimeBoosterSound : _OnceCookingBoosterSound;
  float fill = 1.f;
  while (true) {
    co_await eng::WaitForSeconds(BoosterConfig().stepSeconds);
    // With the default settings, 60 steps of 0.01667 take off 1.0002, so the fill drops just below
    // zero on step 60, after 60 x 0.5 = 30 seconds. The local fill drives the countdown, so the
    // booster ends on time even with no gauge image.
    fill -= BoosterConfig().gaugeStep;
    if (eng::Image* g = Gauge(kind)) g->SetFillAmount(fill);
    if (fill <= 0.f) {
      RunningFlag(kind) = false;
      ShowRunning(kind, false);
      if (!endSoundPlayed) {
        PlaySound("BoosterEnd");
        endSoundPlayed = true;
      }
      co_return;
    }
    // Each step that leaves some fill re-arms the end sound for the finish of this run.
    endSoundPlayed = false;
  }
}

void BoosterManager::RefreshSessionWallet() {
  // Without a session, as on the level map, there is no figure to refresh and this does nothing.
  if (GameManager* gm = GameManager::Instance.get()) gm->SetCoinsText();
}

void BoosterManager::PlaySound(const std::string& clip) {
  if (fe::SoundController* sound = fe::SoundController::instance.get()) sound->PlayOneShot(clip);
}

}  // namespace r1
