/*
 * Shows the daily rewards and reacts to claims. The board polls the rewards component every frame
 * for its cards, button and countdown, while a claim arrives through the component's event, which
 * opens the confirmation and credits the menu. A second, independent listener logs the claim and
 * adds it to a stored total. Both need their rewards handle set before Awake, where they
 * subscribe.
 */
#include "frontend/menu/DailyRewardBoard.h"

#include "core/Keys.h"
#include "frontend/menu/UIMainMenu.h"
#include "frontend/sound/sound_controller.h"
#include "platform/application.h"

namespace fe {

void DailyRewardBoard::Awake() {
  // A second subscription would grant each claim twice.
  if (subscribed_) return;
  if (auto* dr = rewards.get()) {
    subscribed_ = true;
    auto self = handle<DailyRewardBoard>();
    // The listener holds a handle, not `this`, so it does nothing once the board is gone.
    dr->onClaimPrize.AddListener([self](int day) {
      if (auto* board = self.get()) board->OnClaimed(day);
    });
  }
  Refresh();
}

void DailyRewardBoard::Update() { Refresh(); }

void DailyRewardBoard::OnClickClaim() {
  if (auto* dr = rewards.get()) dr->Claim();
  Refresh();
}

void DailyRewardBoard::OnClaimed(int day) {
  const eng::DailyRewards* dr = rewards.get();
  const eng::DailyReward* reward = dr ? dr->GetReward(day) : nullptr;
  if (!reward) return;
  if (auto* t = panelRewardText.get())
    t->text = grantedCaption + " +" + std::to_string(reward->amount) + " " + reward->unit;
  ShowPart(panelReward);
  ButtonScript::PlayCurrent("claim");
  if (auto* m = menu.get()) {
    // Every unit other than gems is credited as coins; the content parser admits just these two.
    if (reward->unit == kGemsUnit)
      m->AddDailyRewardGem(reward->amount);
    else
      m->AddDailyRewardCoin(reward->amount);
  }
}

void DailyRewardBoard::Refresh() {
  const eng::DailyRewards* dr = rewards.get();
  if (!dr) return;
  const bool open = dr->canClaim();
  const int claimed = dr->claimedDays();
  const int next = dr->nextDay();
  for (size_t i = 0; i < days.size(); ++i) {
    const int day = static_cast<int>(i) + 1;
    const bool done = day <= claimed;
    // With 2 days claimed and day 3 next, day 3 gets todayColor only while a claim is open; until
    // then it looks like the later days.
    if (auto* img = days[i].background.get())
      img->color = done ? claimedColor : (open && day == next ? todayColor : cardColor);
    // Refresh runs each frame, so the mark is switched only when its state changes.
    if (auto* mark = days[i].claimedMark.get(); mark && mark->activeSelf() != done)
      mark->SetActive(done);
  }
  if (auto* b = claimButton.get()) {
    b->interactable = open;
    // A claim that must wait reads as switched off.
    if (auto* img = b->GetComponent<eng::Image>()) img->sprite = open ? openSprite : waitSprite;
  }
  if (auto* t = claimButtonText.get()) t->text = open ? claimCaption : claimedCaption;
  if (auto* t = countdownText.get())
    t->text = open ? readyCaption : waitCaption + dr->countdownText();
}

void IntegrationDailyRewards::Awake() {
  if (subscribed_) return;
  if (auto* dr = dailyRewards.get()) {
    subscribed_ = true;
    auto self = handle<IntegrationDailyRewards>();
    dr->onClaimPrize.AddListener([self](int day) {
      // Unlike the board's listener, this one also ignores claims while its object is inactive or
      // disabled.
      if (auto* me = self.get(); me && me->isActiveAndEnabled()) me->OnClaimPrize(day);
    });
  }
}

void IntegrationDailyRewards::OnClaimPrize(int day) {
  const eng::DailyRewards* dr = dailyRewards.get();
  const eng::DailyReward* reward = dr ? dr->GetReward(day) : nullptr;
  if (!reward) return;
  eng::Log::Info("Daily reward day " + std::to_string(day) + ": " + reward->unit + " " +
                 std::to_string(reward->amount));
  AddToStoredInt(core::Keys::MY_REWARD_KEY.str(), reward->amount);
}

}  // namespace fe
