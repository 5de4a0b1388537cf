// The daily-reward board of the tab panel: one card per day of the daily-rewards
// component, the claim button, the countdown to the next claim, and the claim
// confirmation. A claim grants through the menu's AddDailyRewardCoin /
// AddDailyRewardGem.
#pragma once

#include <string>
#include <vector>

#include "frontend/panels/PopIn.h"
#include "platform/daily_rewards.h"
#include "platform/widgets.h"

namespace fe {

class UIMainMenu;

// The unit names of the board's rewards.
inline const std::string kCoinsUnit = "coins";
inline const std::string kGemsUnit = "gems";

class DailyRewardBoard : public eng::Behaviour<DailyRewardBoard> {
 public:
  struct DayCard {
    Part card;
    eng::Handle<eng::Image> background;
    Part claimedMark;
  };

  eng::Handle<eng::DailyRewards> rewards;
  eng::Handle<UIMainMenu> menu;
  std::vector<DayCard> days;
  eng::Handle<eng::Button> claimButton;
  eng::Handle<eng::Text> claimButtonText;
  eng::Handle<eng::Text> countdownText;
  Part panelReward;
  eng::Handle<eng::Text> panelRewardText;

  // Tints of the day cards: not yet due, open today, claimed (the menu sets them from its
  // layout's palette).
  eng::Color cardColor = eng::Color::White();
  eng::Color todayColor = eng::Color::White();
  eng::Color claimedColor = eng::Color::White();
  // Captions, from the menu's content.
  std::string readyCaption, waitCaption, claimCaption, claimedCaption, grantedCaption;
  // Looks of the claim button while a claim is open and while it must wait.
  std::string openSprite = "button_green", waitSprite = "button_disabled";

  void Awake() override;
  void Update() override;
  void OnClickClaim();
  // Brings the cards, the button and the countdown up to date.
  void Refresh();

 private:
  void OnClaimed(int day);
  bool subscribed_ = false;
};

// A second listener of the claims: logs each claimed reward and keeps the running
// total in "MY_REWARD_KEY".
class IntegrationDailyRewards : public eng::Behaviour<IntegrationDailyRewards> {
 public:
  eng::Handle<eng::DailyRewards> dailyRewards;

  void Awake() override;

 private:
  void OnClaimPrize(int day);
  bool subscribed_ = false;
};

}  // namespace fe
