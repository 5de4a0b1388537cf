// The simulation behind both ad SDKs (platform/ad_network.h, platform/ad_mediation.h).
// No ad network is reachable from this build: the simulation document decides fills,
// latencies and failures, and a shown full-screen ad is a test ad on screen that a player
// watches and closes. With no player present (headless runs, tests) each ad plays itself
// out with the configured outcome.
//
// The document is content/ads_sim.json, replaced by ads_sim.json in the data folder when
// there is one. Every field is optional:
//   {"initSeconds": {"adNetwork": 0.3, "adMediation": 0.6},   // null: never initialises
//    "loadSeconds": 0.5,                  // latency of every load
//    "adSeconds": {"rewarded": 5, ...},   // how long each format plays (count-down)
//    "outcome": "watched",                // watched | skipped | fail | rewardAfterClose
//    "fill": {"default": "always", "units": {"UNIT": "never" | {"every": 3}
//             | {"probability": 0.5}}},   // probability draws from eng::Random
//    "showFails": ["UNIT"],               // a show of these units fails
//    "revenueMicros": 12345, "currency": "USD",
//    "deviceScale": 2, "screenWidthPixels": 2400}
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json.h"

namespace eng::AdSim {

enum class Outcome { Watched, Skipped, Fail, RewardAfterClose };

// The full-screen test ad on screen, if any.
struct Presented {
  bool active = false;
  std::string network;  // "ad network" or "ad mediation"
  std::string format;   // "interstitial", "rewarded", "rewardedInterstitial", "appOpen"
  std::string unitId;
  float secondsLeft = 0;  // count-down to the end of the ad
  bool rewarded = false;  // a rewarded format: closing before the end is a skip
  bool earned = false;    // the reward has been granted
  std::uint64_t serial = 0;
};
Presented Current();
// The player closes the shown ad (the close button of the test ad).
void Close();

// A banner or rectangle view that is loaded and visible.
struct Strip {
  std::string network, unitId;
  bool rectangle = false;
  bool mediationPosition = false;  // `position` is a mediation code, else an ad-network one
  int position = 0;
  float widthPixels = 0, heightPixels = 0;  // physical pixels (see screenWidthPixels)
};
std::vector<Strip> Banners();
int ScreenWidthPixels();

// Script and test controls.
void SetNextOutcome(Outcome o);  // the outcome of the next shown ad
// Fills every request of the unit (on) or none (off), over the document.
void SetFill(const std::string& unitId, bool on);
// A person in front of the window closes ads; nobody: ads play out their outcome.
void SetPlayerPresent(bool present);
// Replaces the simulation document (tests); fields it leaves out keep their defaults.
void Configure(const Json& doc);
bool ParseOutcome(const std::string& text, Outcome& out);
// Loads asked for the unit so far, on either SDK (tests, the ad inspector).
int Requests(const std::string& unitId);
// Each load request carries the consent state of its moment: personalised only while
// the consent component allows personalised ads, else non-personalised.
enum class RequestKind { Personalised, NonPersonalised };
int Requests(RequestKind kind);  // requests of the kind so far, on either SDK
// "personalised" / "non-personalised".
bool ParseRequestKind(const std::string& text, RequestKind& out);

}  // namespace eng::AdSim
