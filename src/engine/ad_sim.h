// Engine-internal state of the simulated ad SDKs (ad_sim.cpp, ad_network.cpp,
// ad_mediation.cpp). One per engine, in detail::Services.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ad_mediation.h"
#include "platform/ad_network.h"
#include "platform/ads_sdk.h"
#include "platform/json.h"

namespace eng::detail {

struct AdSimConfig {
  std::optional<double> networkInit = 0.3, mediationInit = 0.6;  // nullopt: never
  double loadSeconds = 0.5;
  std::map<std::string, double> adSeconds = {
      {"rewarded", 5}, {"rewardedInterstitial", 5}, {"interstitial", 2.5}, {"appOpen", 2.5}};
  AdSim::Outcome outcome = AdSim::Outcome::Watched;
  Json fillDefault = "always";
  std::map<std::string, Json> fillUnits;
  std::set<std::string> showFails;
  std::int64_t revenueMicros = 12345;
  std::string currency = "USD";
  float deviceScale = 2;
  int screenWidthPixels = 2400;
};

// What a shown ad does when it starts, earns and ends; the SDK front end fills it in.
struct ShowHooks {
  std::function<void()> opened;  // opened / displayed, impression, paid
  std::function<void()> reward;
  std::function<void()> closed;
};

struct AdSimState {
  AdSimConfig cfg;
  bool configured = false;  // the document has been read
  std::map<std::string, int> requests;
  int personalisedRequests = 0, nonPersonalisedRequests = 0;
  std::map<std::string, bool> fillOverride;
  std::optional<AdSim::Outcome> nextOutcome;
  bool playerPresent = false;

  // The full-screen ad on screen.
  AdSim::Presented shown;
  AdSim::Outcome outcome = AdSim::Outcome::Watched;
  bool autoPlay = true;
  float total = 0, elapsed = 0;
  double startTime = 0;  // real time
  ShowHooks hooks;
  std::uint64_t serial = 0;

  // Ad network.
  bool netStarted = false, netReady = false;
  struct NetAd {
    AdNetwork::Format format;
    std::string unit;
    bool loaded = false, shown = false;
    AdNetwork::AdEvents events;
    std::string source;
  };
  std::map<AdNetwork::AdId, NetAd> netAds;
  struct NetView {
    std::string unit;
    AdNetwork::AdSize size;
    int position = 0;
    bool loading = false, loaded = false, hidden = false;
    std::uint64_t generation = 0;  // a newer load or a destroy makes older completions stale
    AdNetwork::BannerEvents events;
  };
  std::map<AdNetwork::ViewId, NetView> netViews;
  std::uint64_t nextId = 1;

  // Ad mediation.
  bool medStarted = false, medReady = false;
  std::vector<std::function<void()>> medInitSubs;
  std::map<AdMediation::Format, std::vector<AdMediation::Events>> medSubs;
  struct MedAd {
    bool loading = false, ready = false;
  };
  std::map<std::pair<int, std::string>, MedAd> medAds;  // (format, unit)
  struct MedView {
    int position = 0;
    bool loaded = false, visible = false, rectangle = false;
  };
  std::map<std::string, MedView> medViews;
};

AdSimState& AdSimOf();
// Reads the document on first use.
AdSimConfig& AdSimConfigOf();
// Decides one load request of the unit by the fill rules, and records its kind from the
// consent state.
bool AdSimFills(const std::string& unit);
// True when a show of the unit is to fail (the document, or a "fail" outcome asked
// for the next show, which this consumes).
bool AdSimShowFails(const std::string& unit);
// Puts a full-screen test ad on screen; false when one is already showing.
bool AdSimPresent(const std::string& network, const std::string& format, const std::string& unit,
                  bool rewarded, ShowHooks hooks);
// Posts `fn` to run on the frame loop after `seconds` of real time (0: later this frame).
void PostServiceCall(double seconds, std::function<void()> fn);

}  // namespace eng::detail
