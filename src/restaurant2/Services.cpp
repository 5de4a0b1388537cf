/*
 * Forwards the kitchen's requests to the sound controller, the ads plugin and the remote values
 * service, filling in the ad unit ids and the analytics mode name so that callers need not know
 * them. It keeps no state of its own.
 */
#include "restaurant2/Services.h"

#include "ads/AdsPlugin.h"
#include "ads/MediationSettings.h"
#include "frontend/sound/sound_controller.h"

namespace r2::out {

namespace {

// Looked up afresh at each call and null while no controller lives; the sound functions below then
// do nothing.
fe::SoundController* Sound() { return fe::SoundController::instance.get(); }

}  // namespace

// Goes through the ButtonScript, not through Sound(), so it does not depend on the controller
// lookup.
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
  ads::AdsPlugin::Instance().showInterstitialAd(ads::MediationSettings::interstitialId_VideoInterId,
                                                isGameplay);
}

bool IsRewardedVideoAdAvailable() {
  return ads::AdsPlugin::Instance().IsRewardedVideoAdAvailable(
      ads::MediationSettings::rewardedVideoId);
}

void ShowRewardedVideo(std::function<void(const std::string&, bool)> callback) {
  ads::AdsPlugin::Instance().ShowRewardedVideo(ads::MediationSettings::rewardedVideoId,
                                               std::move(callback));
}

void LoadRewardedVideoAd(const std::string& id) {
  ads::AdsPlugin::Instance().LoadRewardedVideoAd(id);
}

void ShowNoVideoMessage() { ads::AdsPlugin::Instance().ShowNoVideoMessage(); }

std::string RewardedVideoId() { return ads::MediationSettings::rewardedVideoId; }

// Nothing in this namespace raises the flag again.
void ClearShouldShowOpenAd() { ads::MediationSettings::shouldShowOpenAd = false; }

// The number is turned into a name by svc::LevelName, under one fixed mode name for all the
// kitchen's levels.
void LevelProgress(svc::Progression status, int level) {
  svc::RemoteValues::ProgressionEvent(status, "BreakFastMode", svc::LevelName(level));
}

}  // namespace r2::out
