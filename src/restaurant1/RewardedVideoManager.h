// Rewarded videos of the level scene: the player watches a video for the reward that
// the asking button's name selects ("FreeCoins" 50 coins, "DoubleCoins" the level's
// earnings again, "SkipLevel" the next level opened and back to the map). A reward is
// granted once, only for a video watched to its end, and is the one of the button that
// asked for that video.
#pragma once

#include <memory>
#include <string>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/widgets.h"

namespace r1 {

class RewardedVideoManager : public eng::Behaviour<RewardedVideoManager> {
 public:
  static inline eng::Handle<RewardedVideoManager> instance;
  int freeCoins = 0;  // what the free-coins video pays: the kitchen's content

  eng::Handle<eng::GameObject> RewardedVideoPanel, SorryPanel, CongratulationsPanel, StorePanel;
  eng::Handle<eng::Text> CongratulatePanelText, coinEarned;
  eng::Handle<eng::GameObject> RewardedBtn;  // the button that asked for the current video
  std::string congratulationsText;           // the kitchen's "freeCoinsGranted" caption, filled in

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void ShowPanel();
  void ShowVideo(eng::GameObject& btn);
  // Close of a shown video; `reward` is the name of the button that asked for it.
  void onRewardedAdCloseAction(const std::string& reward, const std::string& adUnitId,
                               bool watched);
  // Grants the reward of RewardedBtn's name.
  void CompleteReward();
  void CompleteReward(const std::string& reward);

 private:
  void HidePanels(bool keepCongratulations);
};

}  // namespace r1
