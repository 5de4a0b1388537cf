// Ads in game tests: a quick simulation of both ad SDKs, the ad layer started, and a
// rewarded video made ready, then played out with a chosen outcome.
//
//   ads_test::StartAds(engine);                       // both SDKs ready, a video loaded
//   ads_test::NextOutcome(eng::AdSim::Outcome::Skipped);
//   Tap("Panel/FreeCoins");
//   ads_test::FinishAd(engine);                       // closed, callbacks run
//   ads_test::ReadyRewarded(engine);                  // the next video loaded
#pragma once

#include <gtest/gtest.h>

#include "ads/AdmobMediationWrapper.h"
#include "ads/AdsPlugin.h"
#include "ads/MaxAdsPlugin.h"
#include "ads/MediationSettings.h"
#include "ads/RemoteSettings.h"
#include "platform/ads_sdk.h"
#include "platform/engine.h"

namespace ads_test {

// Network ready after 0.05 s, mediation after 0.1 s, loads take 0.1 s, ads play 0.5 s.
inline void QuickAds(eng::Json extra = eng::Json::object()) {
  eng::Json doc = {{"initSeconds", {{"adNetwork", 0.05}, {"adMediation", 0.1}}},
                   {"loadSeconds", 0.1},
                   {"adSeconds",
                    {{"rewarded", 0.5},
                     {"rewardedInterstitial", 0.5},
                     {"interstitial", 0.3},
                     {"appOpen", 0.3}}}};
  doc.update(extra);
  eng::AdSim::Configure(doc);
}

inline bool Until(eng::Engine& engine, float seconds, const std::function<bool()>& done) {
  for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) engine.Frame(1.f / 60);
  return done();
}

// Lets an ad on screen (an interstitial of a level end) play out, loads a rewarded
// video if none is ready and waits for it.
inline void ReadyRewarded(eng::Engine& engine) {
  Until(engine, 5, [] { return !eng::AdSim::Current().active; });
  auto& ads = ads::AdsPlugin::Instance();
  const std::string& unit = ads::MediationSettings::rewardedVideoId;
  if (!ads.IsRewardedVideoAdAvailable(unit)) ads.LoadRewardedVideoAd(unit);
  ASSERT_TRUE(Until(engine, 2, [&] { return ads.IsRewardedVideoAdAvailable(unit); }))
      << "no rewarded video became ready";
}

// Built-in settings, no launch app-open ad, the ad layer started and a video ready.
// Settings a test changes go after it.
inline void StartAds(eng::Engine& engine, eng::Json sim = eng::Json::object()) {
  ads::MediationSettings::Reset();
  ads::MediationRemoteSettings::ResetLiveValues();
  QuickAds(sim);
  auto& ads = ads::AdsPlugin::Instance();
  ads::MediationSettings::enableOpenAdOnLaunch = false;
  ads.InitiliazePlugin();
  ASSERT_TRUE(Until(engine, 7, [] { return ads::MediationSettings::adsPluginInitialized; }));
  // The mediation side, when its SDK starts at all.
  Until(engine, 1, [] {
    auto* m = ads::MaxAdsPlugin::instance.get();
    return m && m->IsInitialized();
  });
  ReadyRewarded(engine);
}

inline void NextOutcome(eng::AdSim::Outcome o) { eng::AdSim::SetNextOutcome(o); }

// No rewarded video from now on: the ready one is dropped and none fills.
inline void NoVideo() {
  eng::AdSim::SetFill(ads::MediationSettings::rewardedVideoId, false);
  if (auto* w = ads::AdmobMediationWrapper::Instance())
    if (w->loadedRewardedAd) w->loadedRewardedAd->DestroyRewardedVideoAd();
}

// Videos fill again, and one is made ready.
inline void VideosAgain(eng::Engine& engine) {
  eng::AdSim::SetFill(ads::MediationSettings::rewardedVideoId, true);
  ReadyRewarded(engine);
}

// Plays the shown ad to its close and lets the callbacks run.
inline void FinishAd(eng::Engine& engine) {
  ASSERT_TRUE(Until(engine, 5, [] { return !eng::AdSim::Current().active; }));
  for (int i = 0; i < 6; ++i) engine.Frame(1.f / 60);
}

}  // namespace ads_test
