/*
 * Flies a burst of coins to a target while a read-out climbs with the landings instead of jumping
 * to the new balance. MakeCoinTemplate prepares an inactive coin; GenerateParticles announces the
 * burst through Expect, then spawns copies at intervals. Each copy walks its waypoints and calls
 * Land when it arrives or is destroyed early. CoinCounter polls the real balance in LateUpdate and
 * shows the share that has landed.
 */
#include "frontend/effects/CoinEffects.h"

#include <algorithm>

#include "frontend/sound/sound_controller.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "ui/Layout.h"

namespace fe {

// --- CoinCounter

void CoinCounter::Awake() {
  if (!text)
    if (auto* t = GetComponent<eng::Text>()) text = t->handle<eng::Text>();
  shown_ = Source();
}

void CoinCounter::OnEnable() {
  // While coins are in flight the shown amount is kept, so re-enabling the object does not jump to
  // the full balance.
  if (expected_ == 0) shown_ = Source();
  Show();
}

int CoinCounter::Source() const {
  return source ? source() : eng::PlayerPrefs::GetInt(sourceKey, 0);
}

void CoinCounter::Expect(int coins) {
  if (coins <= 0) return;
  // The base is the amount on screen, not Source(), which may already include the new coins. A
  // burst that joins a running one keeps the first base and only raises the count.
  if (expected_ == 0) base_ = shown_;
  expected_ += coins;
}

void CoinCounter::Land() {
  if (expected_ == 0) return;
  ++landed_;
  LateUpdate();
}

void CoinCounter::LateUpdate() {
  const int target = Source();
  // A balance not above the base ends the count at once, so the credit must reach the source
  // before the first LateUpdate after Expect.
  if (expected_ == 0 || landed_ >= expected_ || target <= base_) {
    // Nothing on its way (or the coins were spent meanwhile): the source as it is.
    expected_ = landed_ = 0;
    shown_ = target;
  } else {
    // Multiplied before dividing to keep the fraction: base 100, target 150 and 3 of 10 landed
    // gives 15, so 115 is shown.
    const long gained = static_cast<long>(target - base_) * landed_ / expected_;
    // If another 10 coins join, the share drops to 50 * 3 / 20 = 7, but max holds the figure at
    // 115. The cap at target follows a balance that was partly spent.
    shown_ = std::min(std::max(shown_, base_ + static_cast<int>(gained)), target);
  }
  Show();
}

void CoinCounter::Show() {
  if (auto* t = text.get()) {
    std::string s = prefix + std::to_string(shown_) + suffix;
    if (t->text != s) t->text = std::move(s);
  }
}

// --- CoinsParticlePath

void CoinsParticlePath::Update() {
  if (arrived_) return;
  const float dt = realTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
  // The distance left for this frame: a step of 100 with a waypoint 60 away leaves 40 for the next
  // one.
  float step = speed * dt;
  eng::GameObject& self = gameObject();
  // A fast coin may pass several waypoints in one frame; a missing waypoint is skipped.
  while (static_cast<size_t>(counter) < points.size()) {
    if (!currentTarget) currentTarget = points[static_cast<size_t>(counter)];
    eng::GameObject* target = currentTarget.get();
    if (!target) {
      ++counter;
      currentTarget.reset();
      continue;
    }
    const eng::Vec2 from = self.position(), to = target->position();
    const eng::Vec2 next = eng::Vec2::MoveTowards(from, to, step);
    step -= eng::Vec2::Distance(from, next);
    self.SetPosition(next);
    if (eng::Vec2::Distance(next, to) >= kReach) return;
    ++counter;
    currentTarget.reset();
    if (step <= 0) break;
  }
  // Also true with an empty list or when the remaining waypoints are gone, so such a coin lands
  // where it is.
  if (static_cast<size_t>(counter) >= points.size()) Arrive();
}

void CoinsParticlePath::Arrive() {
  arrived_ = true;
  if (isFirst) {
    if (eng::GameObject* bar = Bar.get())
      if (auto* pulse = bar->GetComponent<eng::TweenScale>()) pulse->Restart();
    if (auto* s = SoundController::instance.get()) s->PlayOneShot(clip);
  }
  // Set before Destroy, so OnDestroy does not report the same coin a second time.
  counted_ = true;
  if (auto* r = readout.get()) r->Land();
  eng::Destroy(gameObject());
}

void CoinsParticlePath::OnDestroy() {
  // A coin that never arrives (its screen closed) still releases the read-out.
  if (counted_) return;
  counted_ = true;
  if (auto* r = readout.get()) r->Land();
}

// --- CoinParticlesAddition

void CoinParticlesAddition::GenerateParticles() {
  ++bursts_;
  Invoke("ResetParticles", kResetAfter, [this] { ResetParticles(); });
  if (eng::GameObject* first = gameObject().GetChild(0)) {
    // The first child is hidden for the burst and ResetParticles brings it back; the template is
    // left out of this because it has to stay inactive.
    if (first != CoinsParticles.get()) {
      first->SetActive(false);
      hidden_ = first->handle();
    }
  }
  eng::GameObject* tmpl = CoinsParticles.get();
  if (!tmpl || totalParticles <= 0) return;
  // The whole burst is announced before the first coin exists, since Land ignores coins while none
  // are expected.
  if (auto* path = tmpl->GetComponent<CoinsParticlePath>())
    if (auto* r = path->readout.get()) r->Expect(totalParticles);
  Spawn(0);
  const eng::TimeKind kind = realTime ? eng::TimeKind::Real : eng::TimeKind::Game;
  // Coin 0 has already left; coin i follows after i intervals, on the same clock that the coins
  // move by.
  for (int i = 1; i < totalParticles; ++i)
    Invoke(
        "Spawn", kInterval * static_cast<float>(i), [this, i] { Spawn(i); }, kind);
}

void CoinParticlesAddition::Spawn(int index) {
  eng::GameObject* tmpl = CoinsParticles.get();
  if (!tmpl) return;
  eng::GameObject& coin = eng::Instantiate(*tmpl, tmpl->parent());
  coin.name = tmpl->name + std::to_string(index);
  coin.SetPosition(eng::ScreenPosition(gameObject()));  // the coin layer is the screen's
  if (auto* path = coin.GetComponent<CoinsParticlePath>()) {
    // Limits the bar's pulse and the sound to one per burst.
    path->isFirst = index == 0;
    path->realTime = realTime;
    path->counter = 0;
    path->currentTarget.reset();
  }
  // Activated last, once the position and the path state are set.
  coin.SetActive(true);
}

void CoinParticlesAddition::ResetParticles() {
  if (eng::GameObject* h = hidden_.get()) h->SetActive(true);
  hidden_.reset();
}

// --- the coin template

CoinFlightLook ParseCoinFlight(const eng::Json& effects) {
  eng::JsonReader root(effects, "content/effects.json");
  eng::JsonReader r = root.At("coinFlight");
  CoinFlightLook look;
  look.speed = r.Float("speed");
  look.pulseScale = r.Float("pulseScale");
  look.pulseSeconds = r.Float("pulseSeconds");
  if (look.speed <= 0) r.Fail("speed", "must be > 0");
  if (look.pulseSeconds < 0) r.Fail("pulseSeconds", "must be >= 0");
  return look;
}

const CoinFlightLook& CoinFlightData() {
  // Parsed on first use and then shared; if parsing throws, the static stays unset and the next
  // call tries again.
  static const CoinFlightLook look = ParseCoinFlight(eng::LoadContentJson("effects.json"));
  return look;
}

eng::GameObject& MakeCoinTemplate(eng::GameObject& parent, const std::string& name,
                                  eng::GameObject& target, eng::GameObject* bar,
                                  CoinCounter* readout) {
  const CoinFlightLook& look = CoinFlightData();
  // The layer and its coin are the prefab CoinFlight of content/layouts/effects.json.
  const ui::Layout layout = ui::Layout::Load("effects");
  eng::GameObject& layer = layout.Instantiate("CoinFlight", parent, {{"name", name}});
  eng::GameObject* found = layer.Find("Coin");
  if (!found) throw eng::ContentError(layout.file() + ": CoinFlight: no child \"Coin\" to copy");
  eng::GameObject& coin = *found;
  CoinsParticlePath& path = coin.AddComponent<CoinsParticlePath>();
  path.points = {target.handle()};
  path.speed = look.speed;
  if (bar) {
    path.Bar = bar->handle();
    // An existing pulse is reused: measuring the bar again in mid-pulse would take an enlarged or
    // reduced scale as its resting size.
    if (!bar->GetComponent<eng::TweenScale>()) {
      auto& pulse = bar->AddComponent<eng::TweenScale>();
      pulse.from = bar->transform.localScale * look.pulseScale;
      pulse.to = bar->transform.localScale;
      pulse.duration = look.pulseSeconds;
      pulse.ease = eng::Ease::OutQuad;
    }
  }
  if (readout) path.readout = readout->handle<CoinCounter>();
  coin.SetActive(false);
  return coin;
}

// --- CoinsParticleInGPManager

void CoinsParticleInGPManager::Awake() { instance = handle<CoinsParticleInGPManager>(); }

void CoinsParticleInGPManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void CoinsParticleInGPManager::ActiveCoinObject(int, int) {
  if (eng::GameObject* o = CoinsObject.get()) o->SetActive(true);
}

void CoinsParticleInGPManager::CollectCoins(int) {
  eng::GameObject* o = CoinsObject.get();
  // A burst needs CoinsObject to be active in the hierarchy already; otherwise the call does
  // nothing.
  if (!o || !o->activeInHierarchy()) return;
  if (auto* burst = o->GetComponent<CoinParticlesAddition>()) burst->GenerateParticles();
}

}  // namespace fe
