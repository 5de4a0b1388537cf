// The kitchen's calls into sound, advertising and analytics, in one place. Every call
// returns at once; without a ready ad a show request does nothing.
#pragma once

#include <functional>
#include <string>

#include "services/RemoteValues.h"

namespace r2::out {

// Sound
void Click();  // the button click sound
void PlaySound(const std::string& clip);
void StopSound();
void ResumeSound();

// Advertising
void HideBannerAd();
void LoadAdaptiveBannereAd();
void LoadRectangleAd();
void HideRectAd();
void ShowVideoInterstitial(bool isGameplay);
bool IsRewardedVideoAdAvailable();
void ShowRewardedVideo(std::function<void(const std::string& id, bool watched)> callback);
void LoadRewardedVideoAd(const std::string& id);
std::string RewardedVideoId();
// Tells the player that no rewarded video is ready right now.
void ShowNoVideoMessage();
void ClearShouldShowOpenAd();

// Analytics
inline void LogEvent(const std::string& name) { svc::RemoteValues::LogEvent(name); }
inline void SetScreenName(const std::string& name) { svc::RemoteValues::SetScreenName(name); }
inline void DesignEvent(const std::string& id) { svc::RemoteValues::DesignEvent(id); }
void LevelProgress(svc::Progression status, int level);  // "BreakFastMode", "Level_" + level

}  // namespace r2::out
