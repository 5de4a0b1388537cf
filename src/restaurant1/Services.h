// The advertising and analytics calls of the kitchen; every ad step is skipped when
// the ads facade is absent.
#pragma once

#include <functional>
#include <string>

namespace r1::Services {

void LogEvent(const std::string& name);
void SetScreenName(const std::string& name);
void LevelStart(int level);
void LevelComplete(int level);
void LevelFail(int level);

void LoadInterstitial();
void ShowInterstitial();
void HideBanner();
void LoadRectangle();
void HideRect();
void LoadAdaptiveBanner();
bool RewardedVideoAvailable();
void ShowRewardedVideo(std::function<void(const std::string&, bool)> onClose);
void LoadRewardedVideo();
void ClearOpenAd();

}  // namespace r1::Services
