// The ad-network SDK (the first ad SDK) as the game sees it: initialisation with adapter
// states, full-screen ads loaded by unit id, banner views, paid events in micro-units, the
// ad inspector and the device scale. The build carries a simulation of it (see
// platform/ads_sdk.h): completions and ad events arrive on the frame loop, never inside
// the call that caused them, and loads can fail.
//
//   eng::AdNetwork::Load(Format::Rewarded, unit, [](eng::AdNetwork::AdId ad, const AdError* e) {
//     if (!e) eng::AdNetwork::Show(ad, [](const Reward& r) { ... });
//   });
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng::AdNetwork {

enum class Format { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

struct AdError {
  int code = 0;
  std::string message;
};
struct AdValue {
  std::int64_t valueMicros = 0;  // micro-units of the currency
  std::string currencyCode;
  int precision = 0;
};
struct Reward {
  std::string type;
  double amount = 0;
};
struct AdapterStatus {
  std::string name;
  bool ready = false;
};

// ---- start

void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onReady);
bool IsInitialized();
// Physical pixels per density-independent pixel; never 0.
float DeviceScale();
// Width of the screen in physical pixels.
int ScreenWidthPixels();

// ---- full-screen ads (interstitial, rewarded, rewarded interstitial, app-open)

using AdId = std::uint64_t;  // 0 = no ad

struct AdEvents {
  std::function<void(const AdValue&)> paid;
  std::function<void()> impression, clicked, opened, closed;
  std::function<void(const AdError&)> failedToShow;
};

// Loads one ad; `done` gets the ad, or 0 and the error.
void Load(Format f, const std::string& unitId, std::function<void(AdId, const AdError*)> done);
bool CanShow(AdId ad);
// Replaces the ad's event handlers; empty handlers unregister them.
void SetEvents(AdId ad, AdEvents events);
// Rewarded formats hand the reward to `onReward` when the player has earned it.
void Show(AdId ad, std::function<void(const Reward&)> onReward = {});
void Destroy(AdId ad);
std::string ResponseInfo(AdId ad);
std::string SourceName(AdId ad);

// ---- banner views

struct AdSize {
  int width = 0, height = 0;  // density-independent pixels
  std::string text;           // as the SDK writes the size
};
AdSize AnchoredAdaptiveBanner(int widthDp, bool landscape);
AdSize MediumRectangle();  // 300 x 250

using ViewId = std::uint64_t;  // 0 = no view

struct BannerEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> loadFailed;
  std::function<void(const AdValue&)> paid;
  std::function<void()> impression, clicked, opened, closed;
};

// Position codes: 0 top, 1 bottom, 2 top-left, 3 top-right, 4 bottom-left, 5 bottom-right,
// 6 center. A view shows itself when it loads.
ViewId CreateBanner(const std::string& unitId, const AdSize& size, int position);
void SetBannerEvents(ViewId view, BannerEvents events);
void LoadBanner(ViewId view);
void ShowBanner(ViewId view);
void HideBanner(ViewId view);
void DestroyBanner(ViewId view);
void SetBannerPosition(ViewId view, int position);
float BannerHeightPixels(ViewId view);  // 0 for an unknown view
float BannerWidthPixels(ViewId view);
std::string BannerSourceName(ViewId view);

// ---- main thread

// Runs `fn` on the frame loop after the current event (within an SDK event: the next frame).
void RunOnMainThread(std::function<void()> fn);

// ---- tools

void OpenAdInspector(std::function<void(const AdError*)> done);

}  // namespace eng::AdNetwork
