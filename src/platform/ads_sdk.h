// The ad SDKs as the game sees them. No ad network is reachable from this build:
// the stand-in loads nothing, so no ad is ever ready, a show request does nothing
// and no callback comes. A test can mark a format ready to drive the callbacks.
#pragma once

#include <functional>
#include <string>

namespace eng::AdsSdk {

enum class Format { Banner, Rectangle, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

bool IsReady(Format f);
// Shows a ready ad; `done(watched)` runs when it closes (rewarded formats report whether
// the video was watched to its end). Returns false, and never calls back, when none is ready.
bool Show(Format f, std::function<void(bool watched)> done);
// Tests only: makes one ad of the format ready; `watched` is what its close reports.
void SetTestAdReady(Format f, bool watched);

}  // namespace eng::AdsSdk
