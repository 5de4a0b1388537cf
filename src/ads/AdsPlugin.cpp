#include "ads/AdsPlugin.h"

#include "platform/ads_sdk.h"
#include "platform/application.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace ads {

using eng::AdsSdk::Format;

void AdsPlugin::InitiliazePlugin() {
  if (initialized_) return;
  initialized_ = true;
  onPluginInitialized.Invoke();
  // Start-up done: on to the scene after the consent scene.
  eng::SceneManager::LoadSceneAsync(eng::SceneManager::GetActiveScene().buildIndex + 1);
}

// Banners and rectangles: the SDK stand-in decides whether one can be shown.
void AdsPlugin::LoadAdaptiveBannereAd() { ShowBannerAd(); }
void AdsPlugin::LoadAdaptiveBannereAd(int /*adPosition*/) { ShowBannerAd(); }
void AdsPlugin::ShowBannerAd() {
  if (eng::AdsSdk::IsReady(Format::Banner)) bannerShown_ = eng::AdsSdk::Show(Format::Banner, {});
}
void AdsPlugin::HideBannerAd() { bannerShown_ = false; }
void AdsPlugin::DestroyBannerAd() { bannerShown_ = false; }
void AdsPlugin::LoadRectangleAd() { ShowRectAd(); }
void AdsPlugin::LoadRectangleAd(int /*adPosition*/) { ShowRectAd(); }
void AdsPlugin::ShowRectAd() {
  if (eng::AdsSdk::IsReady(Format::Rectangle))
    rectShown_ = eng::AdsSdk::Show(Format::Rectangle, {});
}
void AdsPlugin::HideRectAd() { rectShown_ = false; }
void AdsPlugin::DestroyRectAd() { rectShown_ = false; }

void AdsPlugin::LoadInterstitialAd(const std::string& /*adUnitId*/) {}

void AdsPlugin::showInterstitialAd(const std::string& adUnitId, bool isGameplay) {
  _isLastAdGamePlay = isGameplay;
  if (!isAnyInterstitalAdLoaded(adUnitId)) {
    LoadInterstitialAd(adUnitId);
    return;
  }
  auto self = handle<AdsPlugin>();
  eng::AdsSdk::Show(Format::Interstitial, [self](bool) {
    if (AdsPlugin* p = self.get()) p->ResetInterAdCoolTime();
  });
}

bool AdsPlugin::isAnyInterstitalAdLoaded(const std::string& /*adUnitId*/) const {
  return eng::AdsSdk::IsReady(Format::Interstitial);
}

bool AdsPlugin::IsInterstitialAdAvailable(const std::string& adUnitId,
                                          bool /*checkAnyInterstitialAdAvailable*/) const {
  return isAnyInterstitalAdLoaded(adUnitId);
}

void AdsPlugin::LoadStaticInterstitialAd() {}

void AdsPlugin::showStaticInterstitialAd(CloseAction /*onAdCloseAction*/) {
  // The caller's callback is not used: the close restarts the cool-down instead.
  auto self = handle<AdsPlugin>();
  eng::AdsSdk::Show(Format::Interstitial, [self](bool) {
    if (AdsPlugin* p = self.get()) p->ResetInterAdCoolTime();
  });
}

void AdsPlugin::LoadRewardedVideoAd(const std::string& /*adUnitId*/) {}

bool AdsPlugin::IsRewardedVideoAdAvailable(const std::string& /*adUnitId*/) const {
  return eng::AdsSdk::IsReady(Format::Rewarded);
}

void AdsPlugin::ShowRewardedVideo(const std::string& adUnitId,
                                  RewardedCloseAction onRewardedAdCloseAction) {
  if (!eng::AdsSdk::IsReady(Format::Rewarded)) return;
  auto self = handle<AdsPlugin>();
  eng::AdsSdk::Show(Format::Rewarded,
                    [self, adUnitId, cb = std::move(onRewardedAdCloseAction)](bool watched) {
                      if (AdsPlugin* p = self.get()) p->ResetInterAdCoolTime();
                      if (cb) cb(adUnitId, watched);
                    });
}

void AdsPlugin::LoadRewardedInterstitialAd(const std::string& /*adUnitId*/) {}

void AdsPlugin::ShowRewardedInterAd(const std::string& rewardedInterAdUnit,
                                    RewardedInterCloseAction onRewardedInterCloseAction) {
  if (!isRewadedInterAdAvailable()) return;
  // The SDK reports no reward details, so the reward stays "none received".
  auto self = handle<AdsPlugin>();
  eng::AdsSdk::Show(
      Format::RewardedInterstitial,
      [self, rewardedInterAdUnit, cb = std::move(onRewardedInterCloseAction)](bool watched) {
        std::optional<Reward> reward;
        if (AdsPlugin* p = self.get()) reward = p->lastInterReward_;
        if (cb) cb(rewardedInterAdUnit, reward, watched);
      });
}

bool AdsPlugin::isRewadedInterAdAvailable() const {
  return eng::AdsSdk::IsReady(Format::RewardedInterstitial);
}

void AdsPlugin::ManageAdsOnAppPause(bool /*isAppPaused*/) {}

void AdsPlugin::ChangeGamePlayOrientation(int /*screenOrientation*/,
                                          int /*adapterBannerNewPosition*/,
                                          int /*rectangleAdNewPosition*/) {}

void AdsPlugin::ShowAdsInspector() { eng::Log::Info("ShowAdsInspector: False"); }

void AdsPlugin::ResetInterAdCoolTime() {
  auto now = eng::WallClock::Now();
  _interstitialCoolTime = now + std::chrono::seconds(10);
  _AlternativeInterstitialCoolTime = now + std::chrono::seconds(1);
}

}  // namespace ads
