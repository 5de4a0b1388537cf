/*
 * Returns fixed strings by value, so each caller owns its copy.
 */
#include "frontend/ad_units.h"

namespace fe {

std::string RewardedVideoId() { return "rewardedVideoId"; }
std::string VideoInterstitialId() { return "interstitialId_VideoInterId"; }

}  // namespace fe
