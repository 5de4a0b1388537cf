// The simulated ad-network SDK: loads decided by the simulation's fill rules after its
// latency, full-screen ads shown as test ads, banner views that show themselves when
// they load. Every completion and event is posted to the frame loop.
#include "platform/ad_network.h"

#include <cmath>

#include "engine/ad_sim.h"
#include "engine/internal.h"
#include "platform/application.h"

namespace eng::AdNetwork {

namespace {

using detail::AdSimOf;
using detail::PostServiceCall;

const char* FormatText(Format f) {
  switch (f) {
    case Format::Interstitial:
      return "interstitial";
    case Format::Rewarded:
      return "rewarded";
    case Format::RewardedInterstitial:
      return "rewardedInterstitial";
    case Format::AppOpen:
      return "appOpen";
  }
  return "interstitial";
}

AdValue Paid() {
  auto& c = detail::AdSimConfigOf();
  return {c.revenueMicros, c.currency, 3};
}

// Null once the ad has been destroyed or if the id was never issued. Posted calls keep the id and
// look it up again, because Destroy may erase the entry that a stored pointer refers to.
detail::AdSimState::NetAd* Ad(AdId id) {
  auto& ads = AdSimOf().netAds;
  auto it = ads.find(id);
  return it == ads.end() ? nullptr : &it->second;
}

detail::AdSimState::NetView* View(ViewId id) {
  auto& views = AdSimOf().netViews;
  auto it = views.find(id);
  return it == views.end() ? nullptr : &it->second;
}

// Runs an event handler of the ad, if the ad still exists and has one, when the call runs.
template <class Pick, class... A>
void Raise(AdId id, Pick pick, A... args) {
  // Handlers are picked when the call runs, not when the event is raised, so ones set in between
  // still receive it. Destroying the ad first drops the event.
  PostServiceCall(0, [id, pick, args...] {
    if (auto* ad = Ad(id))
      if (auto& fn = pick(ad->events)) {
        // The handler may destroy the ad or replace its events, which would destroy the function
        // object while it is running; the copy keeps it alive.
        auto copy = fn;
        copy(args...);
      }
  });
}

template <class Pick, class... A>
void RaiseView(ViewId id, Pick pick, A... args) {
  // Works as Raise does, but for banner views, including the copy that lets a handler destroy its
  // own view.
  PostServiceCall(0, [id, pick, args...] {
    if (auto* v = View(id))
      if (auto& fn = pick(v->events)) {
        auto copy = fn;
        copy(args...);
      }
  });
}

const std::string kSource = "Simulated network";

}  // namespace

void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onReady) {
  auto& s = AdSimOf();
  auto when = detail::AdSimConfigOf().networkInit;
  if (!when) return;  // never reports ready
  s.netStarted = true;
  PostServiceCall(*when, [onReady] {
    // Set before the callback, so that onReady can call Load directly.
    AdSimOf().netReady = true;
    if (onReady) onReady({{"SimulatedNetworkAdapter", true}, {"SimulatedBackfillAdapter", false}});
  });
}

bool IsInitialized() { return AdSimOf().netReady; }

float DeviceScale() {
  float s = detail::AdSimConfigOf().deviceScale;
  // Banner pixel sizes are multiplied by this, so zero, negative and non-finite settings fall back
  // to 1. NaN fails the first test; infinity passes it and needs the second.
  return s > 0 && std::isfinite(s) ? s : 1.f;
}

int ScreenWidthPixels() { return detail::AdSimConfigOf().screenWidthPixels; }

// Completes through done, either with a new id and a null error or with id 0 and an error. The
// error is a local of the posted call, so done must copy whatever it wants to keep.
void Load(Format f, const std::string& unitId, std::function<void(AdId, const AdError*)> done) {
  auto& s = AdSimOf();
  if (!s.netReady || unitId.empty()) {
    PostServiceCall(0, [done] {
      AdError e{0, "Simulated network: not initialised or no unit id"};
      if (done) done(0, &e);
    });
    return;
  }
  // Decided now and reported after the latency, so later changes to the fill rules do not affect
  // this request.
  const bool fills = detail::AdSimFills(unitId);
  PostServiceCall(detail::AdSimConfigOf().loadSeconds, [f, unitId, fills, done] {
    if (!fills) {
      AdError e{3, "No fill."};
      if (done) done(0, &e);
      return;
    }
    auto& st = AdSimOf();
    // Each successful load makes a separate ad, even for the same unit. The counter is shared with
    // banner views, so an ad and a view do not get the same id from it.
    AdId id = st.nextId++;
    st.netAds[id] = {f, unitId, true, false, {}, kSource};
    // The ad is stored before done runs, so done can attach handlers with SetEvents or call Show
    // right away.
    if (done) done(id, nullptr);
  });
}

// An ad can be presented once: Show sets the shown flag and nothing here clears it, so another
// showing needs another Load.
bool CanShow(AdId id) {
  auto* ad = Ad(id);
  return ad && ad->loaded && !ad->shown;
}

void SetEvents(AdId id, AdEvents events) {
  if (auto* ad = Ad(id)) ad->events = std::move(events);
}

void Show(AdId id, std::function<void(const Reward&)> onReward) {
  auto* ad = Ad(id);
  // With no ad there are no handlers to tell, so an unknown or destroyed id ends here silently.
  if (!ad) return;
  // The active check also covers ads presented by the mediation side, which uses the same state. A
  // refusal does not mark the ad as shown, so one refused for that reason can be tried again
  // later.
  if (!CanShow(id) || detail::AdSimShowFails(ad->unit) || AdSimOf().shown.active) {
    Raise(
        id, [](AdEvents & e) -> auto& { return e.failedToShow; },
        AdError{1, ad->shown ? "The ad has already been shown." : "The ad could not be shown."});
    return;
  }
  // Marked before presenting, so a second Show of this id is refused with the "already been shown"
  // message.
  ad->shown = true;
  const bool rewarded =
      ad->format == Format::Rewarded || ad->format == Format::RewardedInterstitial;
  detail::ShowHooks hooks;
  // The three events are posted separately and each looks the ad up again. If the opened handler
  // destroys the ad, events that have not yet run are dropped.
  hooks.opened = [id] {
    Raise(
        id, [](AdEvents & e) -> auto& { return e.opened; });
    Raise(
        id, [](AdEvents & e) -> auto& { return e.impression; });
    Raise(
        id, [](AdEvents & e) -> auto& { return e.paid; }, Paid());
  };
  // Calls onReward directly instead of going through Raise, so the reward does not depend on the
  // ad still existing or having handlers. Formats without a reward ignore the callback.
  if (rewarded && onReward) hooks.reward = [onReward] { onReward({"coins", 1}); };
  hooks.closed = [id] {
    Raise(
        id, [](AdEvents & e) -> auto& { return e.closed; });
  };
  detail::AdSimPresent("ad network", FormatText(ad->format), ad->unit, rewarded, std::move(hooks));
}

void Destroy(AdId id) { AdSimOf().netAds.erase(id); }

std::string ResponseInfo(AdId id) {
  auto* ad = Ad(id);
  return ad ? "{ \"ResponseId\": \"sim-" + std::to_string(id) + "\", \"AdapterClass\": \"" +
                  ad->source + "\" }"
            : "";
}

std::string SourceName(AdId id) {
  auto* ad = Ad(id);
  return ad ? ad->source : "";
}

AdSize AnchoredAdaptiveBanner(int widthDp, bool landscape) {
  // Portrait height is an eighth of the width held within 50 to 90: 360 gives 45, raised to 50;
  // 600 gives 75; 800 gives 100, cut to 90. Landscape is always 50.
  int h = landscape ? 50 : std::clamp(widthDp / 8, 50, 90);
  return {widthDp, h, std::to_string(widthDp) + "x" + std::to_string(h)};
}

AdSize MediumRectangle() { return {300, 250, "300x250"}; }

// Only registers the view. Attach handlers with SetBannerEvents, then call LoadBanner to request
// content.
ViewId CreateBanner(const std::string& unitId, const AdSize& size, int position) {
  auto& s = AdSimOf();
  ViewId id = s.nextId++;
  detail::AdSimState::NetView v;
  v.unit = unitId;
  v.size = size;
  v.position = position;
  s.netViews[id] = std::move(v);
  return id;
}

void SetBannerEvents(ViewId id, BannerEvents events) {
  if (auto* v = View(id)) v->events = std::move(events);
}

void LoadBanner(ViewId id) {
  auto* v = View(id);
  if (!v) return;
  v->loading = true;
  // Numbers the request so that only the latest one reports. If a second load starts before the
  // first finishes, the counter has moved from 1 to 2 and the result carrying 1 is discarded.
  const std::uint64_t gen = ++v->generation;
  // A view loaded before initialisation, or with an empty unit id, fails with the same error as a
  // missing fill and after the same latency.
  const bool fills = AdSimOf().netReady && !v->unit.empty() && detail::AdSimFills(v->unit);
  PostServiceCall(detail::AdSimConfigOf().loadSeconds, [id, gen, fills] {
    auto* view = View(id);
    if (!view || view->generation != gen) return;  // destroyed or reloaded since
    view->loading = false;
    if (!fills) {
      RaiseView(
          id, [](BannerEvents & e) -> auto& { return e.loadFailed; }, AdError{3, "No fill."});
      return;
    }
    view->loaded = true;
    RaiseView(
        id, [](BannerEvents & e) -> auto& { return e.loaded; });
    // A view hidden when its load finishes counts no impression and earns nothing for that load.
    // ShowBanner later changes only the flag.
    if (!view->hidden) {
      RaiseView(
          id, [](BannerEvents & e) -> auto& { return e.impression; });
      RaiseView(
          id, [](BannerEvents & e) -> auto& { return e.paid; }, Paid());
    }
  });
}

void ShowBanner(ViewId id) {
  if (auto* v = View(id)) v->hidden = false;
}

void HideBanner(ViewId id) {
  if (auto* v = View(id)) v->hidden = true;
}

void DestroyBanner(ViewId id) { AdSimOf().netViews.erase(id); }

void SetBannerPosition(ViewId id, int position) {
  if (auto* v = View(id)) v->position = position;
}

float BannerHeightPixels(ViewId id) {
  auto* v = View(id);
  // Computed from the requested size, whether or not anything has loaded: a height of 50 at scale
  // 2.5 gives 125 pixels.
  return v ? v->size.height * DeviceScale() : 0.f;
}

float BannerWidthPixels(ViewId id) {
  auto* v = View(id);
  return v ? v->size.width * DeviceScale() : 0.f;
}

std::string BannerSourceName(ViewId id) { return View(id) ? kSource : ""; }

// The function is posted even when the caller is already on the main thread, so it has not run
// when this returns.
void RunOnMainThread(std::function<void()> fn) { PostServiceCall(0, std::move(fn)); }

void OpenAdInspector(std::function<void(const AdError*)> done) {
  Log::Info("Ad inspector: simulated network, " + std::to_string(AdSimOf().netAds.size()) +
            " ads held, " + std::to_string(AdSimOf().netViews.size()) + " banner views");
  PostServiceCall(0, [done] {
    if (done) done(nullptr);
  });
}

}  // namespace eng::AdNetwork
