/*
 * Forwards the kitchen's analytics to RemoteValues and its ad requests to AdsPlugin. The plugin
 * and the ad ids are looked up on every call and not stored, so a later change to either takes
 * effect at the next call. ClearOpenAd only sets a shared setting and needs no plugin.
 */
#include "restaurant1/Services.h"

#include "ads/AdsPlugin.h"
#include "ads/MediationSettings.h"
#include "services/RemoteValues.h"

namespace r1::Services {

namespace {

ads::AdsPlugin* Ads() { return ads::AdsPlugin::Existing(); }

std::string InterstitialId() { return ads::MediationSettings::interstitialId_VideoInterId; }

std::string RewardedId() { return ads::MediationSettings::rewardedVideoId; }

// Shared by the start, complete and fail events, so that a level's outcome is reported under the
// same mode as its start.
constexpr const char* kMode = "LunchMode";

}  // namespace

void LogEvent(const std::string& name) { svc::RemoteValues::LogEvent(name); }
void SetScreenName(const std::string& name) { svc::RemoteValues::SetScreenName(name); }
void LevelStart(int level) {
  svc::RemoteValues::ProgressionEvent(svc::Progression::Start, kMode, svc::LevelName(level));
}
void LevelComplete(int level) {
  svc::RemoteValues::ProgressionEvent(svc::Progression::Complete, kMode, svc::LevelName(level));
}
void LevelFail(int level) {
  svc::RemoteValues::ProgressionEvent(svc::Progression::Fail, kMode, svc::LevelName(level));
}

void LoadInterstitial() {
  if (auto* a = Ads()) a->LoadInterstitialAd(InterstitialId());
}
void ShowInterstitial() {
  if (auto* a = Ads()) a->showInterstitialAd(InterstitialId(), true);
}
void HideBanner() {
  if (auto* a = Ads()) a->HideBannerAd();
}
void LoadRectangle() {
  if (auto* a = Ads()) a->LoadRectangleAd();
}
void HideRect() {
  if (auto* a = Ads()) a->HideRectAd();
}
void LoadAdaptiveBanner() {
  if (auto* a = Ads()) a->LoadAdaptiveBannereAd();
}
bool RewardedVideoAvailable() {
  auto* a = Ads();
  // Without the plugin the answer is false, which sends RewardedVideoManager to its sorry panel.
  return a && a->IsRewardedVideoAdAvailable(RewardedId());
}
void ShowRewardedVideo(std::function<void(const std::string&, bool)> onClose) {
  // Without the plugin onClose is dropped uncalled, so a caller must not depend on it to continue.
  if (auto* a = Ads()) a->ShowRewardedVideo(RewardedId(), std::move(onClose));
}
void LoadRewardedVideo() {
  if (auto* a = Ads()) a->LoadRewardedVideoAd(RewardedId());
}
void ClearOpenAd() { ads::MediationSettings::shouldShowOpenAd = false; }

}  // namespace r1::Services
