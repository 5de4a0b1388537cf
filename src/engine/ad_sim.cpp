// The simulation behind both ad SDKs: its document, the fill rules, the service call
// queue of the frame loop and the full-screen test ad that a player watches and closes.
#include "engine/ad_sim.h"

#include <algorithm>
#include <fstream>

#include "engine/internal.h"
#include "platform/application.h"
#include "platform/consent.h"
#include "platform/random.h"
#include "platform/time.h"

namespace eng {

namespace detail {

namespace {

// Plays the part of the ad servers and of the full-screen ad. Settings come from defaults overlaid
// by JSON documents, read on the first AdSimConfigOf call or replaced by Configure. A load request
// goes through AdSimFills. A show asks AdSimShowFails first and then AdSimPresent, since both
// consume the one-shot nextOutcome. AdSimPresent starts a tick that reposts itself through the
// service queue until Finish, reached from Tick or Close, clears the shown ad. SDK callbacks are
// posted to that queue, not called directly, and all state sits in one AdSimState.
std::optional<double> InitTime(const Json& j, const char* key, std::optional<double> fallback) {
  if (!j.contains(key)) return fallback;
  if (j[key].is_null()) return std::nullopt;
  if (j[key].is_number() && j[key].get<double>() >= 0) return j[key].get<double>();
  Log::Warning(std::string("Ads simulation: initSeconds.") + key +
               " must be a number >= 0 or null");
  return fallback;
}

// The key is tested first because operator[] on a const Json needs the key to exist. Zero is
// accepted, so "loadSeconds": 0 is a valid setting, while -1 is logged and the fallback stays.
double NonNegative(const Json& j, const char* key, double fallback) {
  if (!j.contains(key)) return fallback;
  if (j[key].is_number() && j[key].get<double>() >= 0) return j[key].get<double>();
  Log::Warning(std::string("Ads simulation: ") + key + " must be a number >= 0");
  return fallback;
}

// Fields over the current ones; a wrong field is logged and keeps its value.
void Apply(const Json& doc, AdSimConfig& c) {
  if (!doc.is_object()) {
    Log::Warning("Ads simulation: the document must be a JSON object");
    return;
  }
  if (doc.contains("initSeconds") && doc["initSeconds"].is_object()) {
    c.networkInit = InitTime(doc["initSeconds"], "adNetwork", c.networkInit);
    c.mediationInit = InitTime(doc["initSeconds"], "adMediation", c.mediationInit);
  }
  c.loadSeconds = NonNegative(doc, "loadSeconds", c.loadSeconds);
  // Merges by format: a document that sets just "rewarded" leaves the other durations as they
  // were. A format name outside the defaults is stored as well, and AdSeconds will find it.
  if (doc.contains("adSeconds") && doc["adSeconds"].is_object())
    for (auto& [k, v] : doc["adSeconds"].items())
      if (v.is_number() && v.get<double>() >= 0) c.adSeconds[k] = v.get<double>();
  if (doc.contains("outcome")) {
    AdSim::Outcome o;
    if (doc["outcome"].is_string() && AdSim::ParseOutcome(doc["outcome"].get<std::string>(), o))
      c.outcome = o;
    else
      Log::Warning("Ads simulation: outcome must be watched, skipped, fail or rewardAfterClose");
  }
  if (doc.contains("fill") && doc["fill"].is_object()) {
    const Json& f = doc["fill"];
    // Rules are stored as raw JSON without a check; RuleFills judges their shape at each request.
    if (f.contains("default")) c.fillDefault = f["default"];
    if (f.contains("units") && f["units"].is_object())
      for (auto& [k, v] : f["units"].items()) c.fillUnits[k] = v;
  }
  // Names are added to the set and not replaced, so a second document can add failing units but
  // cannot take one out.
  if (doc.contains("showFails") && doc["showFails"].is_array())
    for (auto& u : doc["showFails"])
      if (u.is_string()) c.showFails.insert(u.get<std::string>());
  if (doc.contains("revenueMicros") && doc["revenueMicros"].is_number_integer())
    c.revenueMicros = doc["revenueMicros"].get<std::int64_t>();
  if (doc.contains("currency") && doc["currency"].is_string())
    c.currency = doc["currency"].get<std::string>();
  if (doc.contains("deviceScale") && doc["deviceScale"].is_number())
    c.deviceScale = doc["deviceScale"].get<float>();
  if (doc.contains("screenWidthPixels") && doc["screenWidthPixels"].is_number_integer() &&
      doc["screenWidthPixels"].get<int>() > 0)
    c.screenWidthPixels = doc["screenWidthPixels"].get<int>();
}

// The order sets the priority: the content document goes over the defaults, then the one in the
// persistent data folder goes over both. A ContentError from the first is logged and does not stop
// the second from being read.
void ReadDocuments(AdSimConfig& c) {
  try {
    Apply(LoadContentJson("ads_sim.json"), c);
  } catch (const ContentError& e) {
    Log::Warning(e.what());
  }
  const std::string dir = Application::persistentDataPath();
  if (dir.empty()) return;
  std::ifstream in(dir + "/ads_sim.json");
  if (!in) return;
  // With exceptions turned off, a syntax error gives a discarded value instead of a throw, which
  // the next line tests.
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    Log::Warning("Ads simulation: " + dir + "/ads_sim.json is not valid JSON; ignored");
    return;
  }
  Apply(doc, c);
}

// Decides one request from its rule, where request is the unit's count starting at 1. A string
// other than "never", and a rule of unknown shape, both fill.
bool RuleFills(const Json& rule, int request) {
  if (rule.is_string()) return rule.get<std::string>() != "never";
  if (rule.is_boolean()) return rule.get<bool>();
  if (rule.is_object() && rule.contains("every") && rule["every"].is_number_integer()) {
    // Raised to at least 1 so the modulo cannot divide by zero. With "every": 3, requests 1 and 2
    // get no fill, 3 does, and the next to fill is 6.
    int n = std::max(1, rule["every"].get<int>());
    return request % n == 0;
  }
  if (rule.is_object() && rule.contains("probability") && rule["probability"].is_number())
    return Random::value() < rule["probability"].get<float>();
  return true;
}

float AdSeconds(const AdSimConfig& c, const std::string& format) {
  auto it = c.adSeconds.find(format);
  return it == c.adSeconds.end() ? 2.5f : static_cast<float>(it->second);
}

// How long an ad that plays itself stays up with each outcome, and when it pays.
void Finish(AdSimState& s) {
  s.shown.active = false;
  // The hooks are moved out and the member reset, so the ended ad leaves no callbacks behind in
  // the state.
  ShowHooks hooks = std::move(s.hooks);
  s.hooks = {};
  // The outcome counts just for an ad that plays itself. One closed by the player has had its
  // reward posted by Tick, or gets none.
  const bool rewardLate =
      s.shown.rewarded && s.outcome == AdSim::Outcome::RewardAfterClose && s.autoPlay;
  if (hooks.closed) PostServiceCall(0, hooks.closed);
  if (rewardLate && hooks.reward) {
    // The SDK's reward comes in just after its close event.
    s.shown.earned = true;
    // Posted twice over: the outer call queues behind the closed hook, and the reward is queued
    // only when that outer call runs.
    PostServiceCall(0, [r = hooks.reward] { PostServiceCall(0, r); });
  }
}

void Tick(AdSimState& s) {
  if (!s.shown.active) return;
  // Unscaled time keeps the ad running while the game's time scale is zero.
  s.elapsed = static_cast<float>(Time::unscaledTime() - s.startTime);
  s.shown.secondsLeft = std::max(0.f, s.total - s.elapsed);
  const bool ended = s.elapsed >= s.total;
  // RewardAfterClose leaves the payment to Finish; paying here too would give the reward twice.
  const bool payAtEnd = !(s.autoPlay && s.outcome == AdSim::Outcome::RewardAfterClose);
  // The earned flag limits this to one payment, as ticks go on after the end until the ad closes.
  // Skipped is excluded explicitly because one long frame can jump past both the skip point and
  // the end.
  if (ended && s.shown.rewarded && !s.shown.earned && payAtEnd &&
      !(s.autoPlay && s.outcome == AdSim::Outcome::Skipped)) {
    s.shown.earned = true;
    if (s.hooks.reward) PostServiceCall(0, s.hooks.reward);
  }
  // With a player present the ad stays up after its end until Close is called.
  if (!s.autoPlay) return;
  // A skipped ad closes at one second or at half its length, whichever is sooner: a 5 s ad at 1 s,
  // a 1.2 s ad at 0.6 s. Otherwise it closes 0.3 s after the end, so 5.3 s for the 5 s ad. If one
  // late tick passes both points, the reward is still posted before the close.
  if (s.outcome == AdSim::Outcome::Skipped ? s.elapsed >= std::min(1.f, s.total * 0.5f)
                                           : s.elapsed >= s.total + 0.3f)
    Finish(s);
}

// One tick a frame while the ad is on screen.
void PostTick(std::uint64_t serial) {
  PostServiceCall(0, [serial] {
    AdSimState& s = AdSimOf();
    if (!s.shown.active || s.shown.serial != serial) return;
    Tick(s);
    if (s.shown.active) PostTick(serial);
  });
}

}  // namespace

// Created on first use and kept in the engine's services, so each engine has its own simulation.
AdSimState& AdSimOf() {
  auto& p = ServicesOf().adSim;
  if (!p) p = std::make_shared<AdSimState>();
  return *p;
}

// The flag is set before reading, so the documents are read once even if they turn out broken.
AdSimConfig& AdSimConfigOf() {
  AdSimState& s = AdSimOf();
  if (!s.configured) {
    s.configured = true;
    ReadDocuments(s.cfg);
  }
  return s.cfg;
}

bool AdSimFills(const std::string& unit) {
  AdSimState& s = AdSimOf();
  const AdSimConfig& c = AdSimConfigOf();
  // Counted before the override is looked at, so overridden requests also advance the number that
  // an "every" rule sees.
  int request = ++s.requests[unit];
  ++(Consent::PersonalisedAdsAllowed() ? s.personalisedRequests : s.nonPersonalisedRequests);
  // A SetFill override wins over the documents; after it come the unit's own rule and then the
  // default rule.
  if (auto it = s.fillOverride.find(unit); it != s.fillOverride.end()) return it->second;
  auto it = c.fillUnits.find(unit);
  return RuleFills(it == c.fillUnits.end() ? c.fillDefault : it->second, request);
}

bool AdSimShowFails(const std::string& unit) {
  AdSimState& s = AdSimOf();
  const AdSimConfig& c = AdSimConfigOf();
  if (s.nextOutcome == AdSim::Outcome::Fail) {
    s.nextOutcome.reset();
    return true;
  }
  // Another pending outcome shields this show from the failures in the document. It is left in
  // place for AdSimPresent to consume.
  if (s.nextOutcome) return false;
  return c.showFails.count(unit) > 0 || c.outcome == AdSim::Outcome::Fail;
}

bool AdSimPresent(const std::string& network, const std::string& format, const std::string& unit,
                  bool rewarded, ShowHooks hooks) {
  AdSimState& s = AdSimOf();
  const AdSimConfig& c = AdSimConfigOf();
  // Refused before anything changes, so a pending outcome is kept for the next show.
  if (s.shown.active) return false;
  s.outcome = s.nextOutcome.value_or(c.outcome);
  // An outcome asked for by SetNextOutcome makes the ad play itself even with a player present.
  // Otherwise a present player has to close it, and the configured outcome has no effect on its
  // reward.
  s.autoPlay = !s.playerPresent || s.nextOutcome.has_value();
  s.nextOutcome.reset();
  s.shown = {};
  s.shown.active = true;
  s.shown.network = network;
  s.shown.format = format;
  s.shown.unitId = unit;
  s.shown.rewarded = rewarded;
  s.total = AdSeconds(c, format);
  s.elapsed = 0;
  s.shown.secondsLeft = s.total;
  s.shown.serial = ++s.serial;
  s.startTime = Time::unscaledTime();
  s.hooks = std::move(hooks);
  // Posted ahead of the first tick, so the opened hook is queued before a reward or close hook can
  // be.
  if (s.hooks.opened) PostServiceCall(0, s.hooks.opened);
  PostTick(s.shown.serial);
  return true;
}

void PostServiceCall(double seconds, std::function<void()> fn) {
  SdkLater(static_cast<float>(seconds), std::move(fn));
}

}  // namespace detail

namespace AdSim {

Presented Current() { return detail::AdSimOf().shown; }

// Does nothing without an active ad. When a player closes a rewarded ad before the tick that
// reaches its end, no reward is posted.
void Close() {
  auto& s = detail::AdSimOf();
  if (!s.shown.active) return;
  detail::Finish(s);
}

std::vector<Strip> Banners() {
  std::vector<Strip> out;
  auto& s = detail::AdSimOf();
  // Apply takes any number as the scale, so zero or a negative one falls back to 1 here.
  const float scale =
      detail::AdSimConfigOf().deviceScale > 0 ? detail::AdSimConfigOf().deviceScale : 1;
  for (auto& [id, v] : s.netViews)
    if (v.loaded && !v.hidden)
      out.push_back({"ad network", v.unit, v.size.text == "300x250", false, v.position,
                     v.size.width * scale, v.size.height * scale});
  for (auto& [unit, v] : s.medViews)
    if (v.loaded && v.visible)
      out.push_back({"ad mediation", unit, v.rectangle, true, v.position,
                     (v.rectangle ? 300.f : 320.f) * scale, (v.rectangle ? 250.f : 50.f) * scale});
  return out;
}

int ScreenWidthPixels() { return detail::AdSimConfigOf().screenWidthPixels; }

int Requests(const std::string& unitId) {
  auto& r = detail::AdSimOf().requests;
  // Looked up with find, so asking about an unknown unit does not add an entry for it.
  auto it = r.find(unitId);
  return it == r.end() ? 0 : it->second;
}

int Requests(RequestKind kind) {
  auto& s = detail::AdSimOf();
  return kind == RequestKind::Personalised ? s.personalisedRequests : s.nonPersonalisedRequests;
}

bool ParseRequestKind(const std::string& text, RequestKind& out) {
  if (text == "personalised")
    out = RequestKind::Personalised;
  else if (text == "non-personalised")
    out = RequestKind::NonPersonalised;
  else
    return false;
  return true;
}

// Holds for one show: AdSimShowFails consumes a Fail, AdSimPresent consumes the others.
void SetNextOutcome(Outcome o) { detail::AdSimOf().nextOutcome = o; }

void SetFill(const std::string& unitId, bool on) { detail::AdSimOf().fillOverride[unitId] = on; }

// Read when an ad is presented; a change while one is on screen does not alter how that ad ends.
void SetPlayerPresent(bool present) { detail::AdSimOf().playerPresent = present; }

// Starts again from the defaults instead of merging into the current settings. Marking the state
// as configured keeps the documents from being read over these values later. Counters, fill
// overrides and a pending outcome are kept.
void Configure(const Json& doc) {
  auto& s = detail::AdSimOf();
  s.cfg = {};
  s.configured = true;
  detail::Apply(doc, s.cfg);
}

// The match is exact and case-sensitive, and out is left untouched when it fails.
bool ParseOutcome(const std::string& text, Outcome& out) {
  static const std::pair<const char*, Outcome> names[] = {
      {"watched", Outcome::Watched},
      {"skipped", Outcome::Skipped},
      {"fail", Outcome::Fail},
      {"rewardAfterClose", Outcome::RewardAfterClose}};
  for (auto& [n, o] : names)
    if (text == n) {
      out = o;
      return true;
    }
  return false;
}

}  // namespace AdSim

}  // namespace eng
