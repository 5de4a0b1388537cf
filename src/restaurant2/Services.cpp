#include "restaurant2/Services.h"

#include "ads/AdsPlugin.h"
#include "frontend/sound/sound_controller.h"

namespace r2::out {

namespace {

// Unit ids of the video interstitial and the rewarded video.
const std::string kInterstitialVideoUnit = "interstitialId_VideoInterId";
const std::string kRewardedVideoUnit = "rewardedVideoId";

fe::SoundController* Sound() { return fe::SoundController::instance.get(); }

}  // namespace

void Click() { fe::ButtonScript::ClickCurrent(); }

void PlaySound(const std::string& clip) {
  if (auto* s = Sound()) s->PlayOneShot(clip);
}

void StopSound() {
  if (auto* s = Sound()) s->StopSound();
}

void ResumeSound() {
  if (auto* s = Sound()) s->ResumeSound();
}

void HideBannerAd() { ads::AdsPlugin::Instance().HideBannerAd(); }
void LoadAdaptiveBannereAd() { ads::AdsPlugin::Instance().LoadAdaptiveBannereAd(); }
void LoadRectangleAd() { ads::AdsPlugin::Instance().LoadRectangleAd(); }
void HideRectAd() { ads::AdsPlugin::Instance().HideRectAd(); }

void ShowVideoInterstitial(bool isGameplay) {
  ads::AdsPlugin::Instance().showInterstitialAd(kInterstitialVideoUnit, isGameplay);
}

bool IsRewardedVideoAdAvailable() {
  return ads::AdsPlugin::Instance().IsRewardedVideoAdAvailable(kRewardedVideoUnit);
}

void ShowRewardedVideo(std::function<void(const std::string&, bool)> callback) {
  ads::AdsPlugin::Instance().ShowRewardedVideo(kRewardedVideoUnit, std::move(callback));
}

void LoadRewardedVideoAd(const std::string& id) {
  ads::AdsPlugin::Instance().LoadRewardedVideoAd(id);
}

const std::string& RewardedVideoId() { return kRewardedVideoUnit; }

void ClearShouldShowOpenAd() {}

void LevelProgress(svc::Progression status, int level) {
  svc::RemoteValues::ProgressionEvent(status, "BreakFastMode", svc::LevelName(level));
}

}  // namespace r2::out
