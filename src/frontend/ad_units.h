// The ad unit ids the front end asks the ads facade for.
#pragma once

#include <string>

namespace fe {

// The single unit of every rewarded video of the game.
std::string RewardedVideoId();
// The interstitial unit the menu and the maps load and show.
std::string VideoInterstitialId();

}  // namespace fe
