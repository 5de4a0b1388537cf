// The consent component of the ad-network SDK: consent information, the consent form
// and whether ads may be requested. Callbacks arrive later on the frame loop, never
// inside the call. The stand-in keeps the player's answer in its own preference key
// ("ConsentSdk_answer": 1 accepted, 0 refused; absent = never answered) and shows its
// form as an overlay that the player answers in the window ("ConsentForm/Box/Accept",
// "ConsentForm/Box/Refuse"). Tests and scenario scripts steer it with SetScript.
#pragma once

#include <functional>
#include <string>

namespace eng::Consent {

// The SDK's status values.
enum class Status { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// How the stand-in behaves.
struct Script {
  bool formRequired = true;  // the player lives where a form must be answered once
  bool infoError = false;    // the information update fails
  bool formError = false;    // loading or showing the form fails
  float latency = 0.2f;      // seconds before each answer comes back
};
void SetScript(const Script& script);
const Script& GetScript();

// The ad SDK option that delivers its ad events on the game's main thread.
void SetRaiseAdEventsOnMainThread(bool onMainThread);
bool RaiseAdEventsOnMainThread();

// Updates the consent information; `done` gets "" or the error text.
void RequestInfoUpdate(bool tagForUnderAgeOfConsent, std::function<void(const std::string&)> done);
Status GetStatus();
bool IsFormAvailable();  // after an update: a form exists for this player
// Loads the form and shows it when the status is Required; `done` gets "" or the error
// once the player answered it or when no form was needed.
void LoadAndShowFormIfRequired(std::function<void(const std::string&)> done);
// The form on its own: load it (`loaded` gets "" or the error), then show it; `closed`
// gets "" or the error once the player answered.
void LoadForm(std::function<void(const std::string&)> loaded);
void ShowForm(std::function<void(const std::string&)> closed);
bool FormShowing();

bool CanRequestAds();
// Ads may be personalised: no form was needed, or the player accepted it.
bool PersonalisedAdsAllowed();
int InfoRequestCount();  // updates asked for this run
int FormShowCount();     // forms shown this run

}  // namespace eng::Consent
