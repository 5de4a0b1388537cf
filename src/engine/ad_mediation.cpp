// The simulated ad-mediation SDK: it holds one ad per unit id, decides loads by the
// simulation's fill rules after its latency, shows full-screen ads as test ads and
// raises its per-format events on the frame loop.
#include "platform/ad_mediation.h"

#include "engine/ad_sim.h"
#include "engine/internal.h"
#include "platform/application.h"

namespace eng::AdMediation {

namespace {

using detail::AdSimOf;
using detail::PostServiceCall;

const char* FormatText(Format f) {
  switch (f) {
    case Format::Banner:
      return "BANNER";
    case Format::Mrec:
      return "MREC";
    case Format::Interstitial:
      return "INTER";
    case Format::Rewarded:
      return "REWARDED";
    case Format::AppOpen:
      return "APPOPEN";
  }
  return "INTER";
}

// Revenue is configured in millionths and reported in whole units: 2500 becomes 0.0025.
AdInfo Info(Format f, const std::string& unit) {
  auto& c = detail::AdSimConfigOf();
  return {unit, FormatText(f), "Simulated mediation", "",
          static_cast<double>(c.revenueMicros) / 1'000'000.0};
}

// Runs the chosen handler of every subscriber of the format, later on the frame loop.
template <class Pick, class... A>
void Raise(Format f, Pick pick, A... args) {
  // Arguments are captured by value because the caller's strings may be gone when the posted call
  // runs. No handler runs inside the function that raised the event.
  PostServiceCall(0, [f, pick, args...] {
    auto subs = AdSimOf().medSubs[f];  // a handler may subscribe more
    for (auto& ev : subs)
      if (auto& fn = pick(ev)) fn(args...);
  });
}

// Finds the ad's state, creating the entry on first use. The format is part of the key, so one
// unit id used for two formats has two independent states.
detail::AdSimState::MedAd& Ad(Format f, const std::string& unit) {
  return AdSimOf().medAds[{static_cast<int>(f), unit}];
}

void Load(Format f, const std::string& unit) {
  // A request before initialisation is dropped without a loadFailed event, so callers must wait
  // for the initialised callback.
  if (!AdSimOf().medReady) return;
  auto& ad = Ad(f, unit);
  // A unit has one request in flight and holds one ad. Repeating the call while either exists
  // raises no event.
  if (ad.loading || ad.ready) return;
  ad.loading = true;
  // The outcome is fixed at request time and only reported after the latency. An empty unit id
  // skips the fill rules and ends in loadFailed.
  const bool fills = !unit.empty() && detail::AdSimFills(unit);
  PostServiceCall(detail::AdSimConfigOf().loadSeconds, [f, unit, fills] {
    auto& a = Ad(f, unit);
    // Both flags are updated before the event is posted, so a loaded handler finds the ad ready
    // and a loadFailed handler can call Load again.
    a.loading = false;
    a.ready = fills;
    if (fills)
      Raise(
          f, [](Events & e) -> auto& { return e.loaded; }, unit, Info(f, unit));
    else
      Raise(
          f, [](Events & e) -> auto& { return e.loadFailed; }, unit, ErrorInfo{204, "No Fill"});
  });
}

bool Ready(Format f, const std::string& unit) {
  if (!AdSimOf().medReady) return false;
  // Uses find rather than Ad(), so that asking about a unit never loaded does not create an entry
  // for it.
  auto it = AdSimOf().medAds.find({static_cast<int>(f), unit});
  return it != AdSimOf().medAds.end() && it->second.ready;
}

void Show(Format f, const std::string& unit, const char* simFormat) {
  // Taken once, so that every event of this showing carries the same info.
  const AdInfo info = Info(f, unit);
  // One full-screen ad can be active at a time, and that state is shared with the ad network. A
  // refused show leaves the ready flag alone, so an ad that was loaded can still be shown later.
  if (!Ready(f, unit) || detail::AdSimShowFails(unit) || AdSimOf().shown.active) {
    Raise(
        f, [](Events & e) -> auto& { return e.displayFailed; }, unit,
        ErrorInfo{-23, "Ad not ready or display failed"}, info);
    return;
  }
  // The ad is used up before it is presented. From here Ready returns false and Load accepts a
  // request for the next one, even while this one is on screen.
  Ad(f, unit).ready = false;
  detail::ShowHooks hooks;
  hooks.opened = [f, unit, info] {
    Raise(
        f, [](Events & e) -> auto& { return e.displayed; }, unit, info);
    Raise(
        f, [](Events & e) -> auto& { return e.revenuePaid; }, unit, info);
  };
  // Other formats leave the reward hook empty, so receivedReward is raised for rewarded ads alone.
  const bool rewarded = f == Format::Rewarded;
  if (rewarded)
    hooks.reward = [f, unit, info] {
      Raise(
          f, [](Events & e) -> auto& { return e.receivedReward; }, unit, Reward{"coins", 1}, info);
    };
  hooks.closed = [f, unit, info] {
    Raise(
        f, [](Events & e) -> auto& { return e.hidden; }, unit, info);
  };
  detail::AdSimPresent("ad mediation", simFormat, unit, rewarded, std::move(hooks));
}

void CreateView(const std::string& unit, int position, bool rectangle) {
  // A unit has a single view. Creating it again moves the existing one and, if that has already
  // loaded, keeps its content without a new request.
  auto& v = AdSimOf().medViews[unit];
  v.position = position;
  v.rectangle = rectangle;
  // Before initialisation the placement is recorded but no load starts.
  if (!AdSimOf().medReady || v.loaded) return;
  const bool fills = !unit.empty() && detail::AdSimFills(unit);
  // The view's shape decides whose subscribers hear about it: banner and rectangle views share one
  // table but raise events under separate formats.
  const Format f = rectangle ? Format::Mrec : Format::Banner;
  PostServiceCall(detail::AdSimConfigOf().loadSeconds, [unit, fills, f] {
    auto& views = AdSimOf().medViews;
    // Looks the view up again because it may have been erased during the latency; indexing the map
    // would bring it back.
    auto it = views.find(unit);
    if (it == views.end()) return;  // destroyed meanwhile
    if (!fills) {
      Raise(
          f, [](Events & e) -> auto& { return e.loadFailed; }, unit, ErrorInfo{204, "No Fill"});
      return;
    }
    it->second.loaded = true;
    Raise(
        f, [](Events & e) -> auto& { return e.loaded; }, unit, Info(f, unit));
    // Revenue is reported once per load, and only for a view visible at that moment. SetVisible
    // changes the flag and raises nothing.
    if (it->second.visible)
      Raise(
          f, [](Events & e) -> auto& { return e.revenuePaid; }, unit, Info(f, unit));
  });
}

void SetVisible(const std::string& unit, bool on) {
  auto& views = AdSimOf().medViews;
  // An unknown unit is ignored, so a view must be created before it is shown or hidden.
  if (auto it = views.find(unit); it != views.end()) it->second.visible = on;
}

}  // namespace

// Subscriptions add up: registering the same handlers twice runs them twice for each event.
void Subscribe(Format f, Events events) { AdSimOf().medSubs[f].push_back(std::move(events)); }

// The list is run once, when initialisation completes, so subscribe before that.
void SubscribeInitialized(std::function<void()> onInitialized) {
  AdSimOf().medInitSubs.push_back(std::move(onInitialized));
}

// The key is a secret: it is checked for presence and never logged.
void SetSdkKey(const std::string& key) {
  if (key.empty()) Log::Warning("Ad mediation: no SDK key set");
}

void Initialize(const std::vector<std::string>& /*adUnitIds*/) {
  auto& s = AdSimOf();
  // Only the first call counts, even when the configuration then gives no completion time.
  if (s.medStarted) return;
  s.medStarted = true;
  auto when = detail::AdSimConfigOf().mediationInit;
  if (!when) return;  // never reports initialised
  PostServiceCall(*when, [] {
    auto& st = AdSimOf();
    // Set before the callbacks run, so they can start loading ads at once.
    st.medReady = true;
    // Iterates over a copy because a callback may subscribe another, which could reallocate the
    // vector under the loop.
    auto subs = st.medInitSubs;
    for (auto& fn : subs)
      if (fn) fn();
  });
}

bool IsInitialized() { return AdSimOf().medReady; }

void ShowMediationDebugger() {
  Log::Info("Mediation debugger: simulated mediation, initialised " +
            std::string(AdSimOf().medReady ? "yes" : "no"));
}

void CreateBanner(const std::string& unitId, int position) { CreateView(unitId, position, false); }
void SetBannerBackgroundColor(const std::string& /*unitId*/, Color /*color*/) {}
void SetBannerExtraParameter(const std::string& /*unitId*/, const std::string& /*key*/,
                             const std::string& /*value*/) {}
void ShowBanner(const std::string& unitId) { SetVisible(unitId, true); }
void HideBanner(const std::string& unitId) { SetVisible(unitId, false); }
void DestroyBanner(const std::string& unitId) { AdSimOf().medViews.erase(unitId); }
void CreateMRec(const std::string& unitId, int position) {
  // Erasing also forgets that the old view had loaded, so CreateView requests a fresh ad.
  // CreateBanner omits this step and keeps a loaded banner.
  AdSimOf().medViews.erase(unitId);  // a new view each time
  CreateView(unitId, position, true);
}
void ShowMRec(const std::string& unitId) { SetVisible(unitId, true); }
void HideMRec(const std::string& unitId) { SetVisible(unitId, false); }
void DestroyMRec(const std::string& unitId) { AdSimOf().medViews.erase(unitId); }

void LoadInterstitial(const std::string& unitId) { Load(Format::Interstitial, unitId); }
bool IsInterstitialReady(const std::string& unitId) { return Ready(Format::Interstitial, unitId); }
void ShowInterstitial(const std::string& unitId) {
  Show(Format::Interstitial, unitId, "interstitial");
}
void LoadRewardedAd(const std::string& unitId) { Load(Format::Rewarded, unitId); }
bool IsRewardedAdReady(const std::string& unitId) { return Ready(Format::Rewarded, unitId); }
void ShowRewardedAd(const std::string& unitId) { Show(Format::Rewarded, unitId, "rewarded"); }
void LoadAppOpenAd(const std::string& unitId) { Load(Format::AppOpen, unitId); }
bool IsAppOpenAdReady(const std::string& unitId) { return Ready(Format::AppOpen, unitId); }
void ShowAppOpenAd(const std::string& unitId) { Show(Format::AppOpen, unitId, "appOpen"); }

}  // namespace eng::AdMediation
