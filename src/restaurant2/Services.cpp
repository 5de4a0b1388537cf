#include "restaurant2/Services.h"

#include "ads/AdsPlugin.h"
#include "frontend/ad_units.h"
#include "frontend/sound/sound_controller.h"

namespace r2::out {

namespace {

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
  ads::AdsPlugin::Instance().showInterstitialAd(fe::VideoInterstitialId(), isGameplay);
}

bool IsRewardedVideoAdAvailable() {
  return ads::AdsPlugin::Instance().IsRewardedVideoAdAvailable(fe::RewardedVideoId());
}

void ShowRewardedVideo(std::function<void(const std::string&, bool)> callback) {
  ads::AdsPlugin::Instance().ShowRewardedVideo(fe::RewardedVideoId(), std::move(callback));
}

void LoadRewardedVideoAd(const std::string& id) {
  ads::AdsPlugin::Instance().LoadRewardedVideoAd(id);
}

std::string RewardedVideoId() { return fe::RewardedVideoId(); }

void ClearShouldShowOpenAd() {}

void LevelProgress(svc::Progression status, int level) {
  svc::RemoteValues::ProgressionEvent(status, "BreakFastMode", svc::LevelName(level));
}

}  // namespace r2::out
