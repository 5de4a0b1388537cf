// The ad-mediation SDK (the second ad SDK) as the game sees it. It holds the ad objects
// itself and works by ad unit id: banners and MRECs by position, interstitial, rewarded
// and app-open ads, per-format events, revenue and a mediation debugger. The build
// carries a simulation of it (platform/ads_sdk.h); events arrive on the frame loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace eng::AdMediation {

enum class Format { Banner, Mrec, Interstitial, Rewarded, AppOpen };

struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;
  std::string networkName;
  std::string placement;
  double revenue = 0;  // US dollars
};
struct ErrorInfo {
  int code = 0;
  std::string message;
};
struct Reward {
  std::string label;
  int amount = 0;
};

// Events of one format; a format may have several subscribers.
struct Events {
  std::function<void(const std::string& unitId, const AdInfo&)> loaded;
  std::function<void(const std::string& unitId, const ErrorInfo&)> loadFailed;
  std::function<void(const std::string&unitId, const AdInfo&)> displayed, clicked, hidden, expanded,
      collapsed, revenuePaid;
  std::function<void(const std::string& unitId, const ErrorInfo&, const AdInfo&)> displayFailed;
  std::function<void(const std::string& unitId, const Reward&, const AdInfo&)> receivedReward;
};

void Subscribe(Format f, Events events);
// Runs `onInitialized` at every initialised event of the SDK.
void SubscribeInitialized(std::function<void()> onInitialized);

void SetSdkKey(const std::string& key);
void Initialize(const std::vector<std::string>& adUnitIds);
bool IsInitialized();
void ShowMediationDebugger();

// Position codes: 0 top-left, 1 top-center, 2 top-right, 3 centered, 4 center-left,
// 5 center-right, 6 bottom-left, 7 bottom-center, 8 bottom-right.
void CreateBanner(const std::string& unitId, int position);
void SetBannerBackgroundColor(const std::string& unitId, Color color);
void SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                             const std::string& value);
void ShowBanner(const std::string& unitId);
void HideBanner(const std::string& unitId);
void DestroyBanner(const std::string& unitId);
void CreateMRec(const std::string& unitId, int position);
void ShowMRec(const std::string& unitId);
void HideMRec(const std::string& unitId);
void DestroyMRec(const std::string& unitId);

void LoadInterstitial(const std::string& unitId);
bool IsInterstitialReady(const std::string& unitId);
void ShowInterstitial(const std::string& unitId);
void LoadRewardedAd(const std::string& unitId);
bool IsRewardedAdReady(const std::string& unitId);
void ShowRewardedAd(const std::string& unitId);
void LoadAppOpenAd(const std::string& unitId);
bool IsAppOpenAdReady(const std::string& unitId);
void ShowAppOpenAd(const std::string& unitId);

}  // namespace eng::AdMediation
