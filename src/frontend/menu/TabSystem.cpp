/*
 * Runs the tabbed panel through one central step, SwitchTo, which the tab buttons and the opening
 * buttons both reach. An opening resets the pieces that are to pop in and schedules named delayed
 * calls that grow them to full size, while a plain tab switch skips that staging. A navigation
 * count, raised on each valid switch and on Back, lets UIMainMenu tell whether the player has
 * moved since a reward claim.
 */
#include "frontend/menu/TabSystem.h"

#include "frontend/sound/sound_controller.h"

namespace fe {

void TabSystem::SwitchTo(int index, bool click) {
  // A bad index returns before the count, the click or any part is touched.
  if (index < 0 || index >= kTabCount) return;
  ++navigations_;
  if (click) ButtonScript::ClickCurrent();
  TabsPopUp();
  switch (index) {
    case kDaily:
      DailyRewardCardsPopUp();
      break;
    case kShop:
      ShopCardsPopUp();
      break;
    case kCoins:
      CoinStoreCardsPopUp();
      break;
    case kGems:
      GemStoreCardsPopUp();
      break;
  }
  ShowPart(tabPanel);
  const Part* panels[kTabCount] = {&rewardBtnsPanel, &cartBtnPanel, &coinBtnPanel, &gemBtnPanel};
  for (int i = 0; i < kTabCount; ++i) {
    if (i == index)
      ShowPart(*panels[i]);
    else
      HidePart(*panels[i]);
  }
  // The countdown to the next daily reward belongs to the daily tab only.
  if (auto* timer = headerTimer.get()) timer->SetActive(index == kDaily);
  // Stops at the shorter of the tab list and kTabCount; a tab whose handle or Image is gone is
  // skipped.
  for (size_t i = 0; i < tabs.size() && i < kTabCount; ++i)
    if (auto* tab = tabs[i].get())
      if (auto* img = tab->GetComponent<eng::Image>())
        img->sprite = static_cast<int>(i) == index ? activeSprite : deActiveSprite;
  // With only two titles, index 2 fails the size test and the previous title text stays.
  if (auto* title = headerTitle.get(); title && static_cast<size_t>(index) < tabTitles.size())
    title->text = tabTitles[static_cast<size_t>(index)];
  selected_ = index;
}

// Parts are reset before their growth is due: the board and its pieces start at 0.1 s, the header
// at 0.3 s and the countdown at 0.9 s, all on the clock Kind() picks.
void TabSystem::RewardOpening(bool click) {
  if (click) ButtonScript::ClickCurrent();
  ResetPart(dailyRewardPanel);
  for (const Part& p : dailyRewardPieces) ResetPart(p);
  ResetPart(headerTimer);
  ResetPart(header);
  SwitchTo(kDaily, click);
  Invoke(
      "OpenPanel", 0.1f, [this] { OpenPanel(); }, Kind());
  Invoke(
      "OpenHeader", 0.3f, [this] { OpenHeader(); }, Kind());
  Invoke(
      "OpenHeaderTimer", 0.9f, [this] { OpenHeaderTimer(); }, Kind());
}

void TabSystem::OnCLickReward() { RewardOpening(true); }
void TabSystem::OpenOnArrival() { RewardOpening(false); }

void TabSystem::OnCLickCart() {
  ButtonScript::ClickCurrent();
  ResetPart(shopPanel);
  ResetPart(header);
  Invoke(
      "OpenShopPanel", 0.1f, [this] { OpenShopPanel(); }, Kind());
  Invoke(
      "OpenShopHeader", 0.3f, [this] { OpenShopHeader(); }, Kind());
  SwitchTo(kShop, true);
}

void TabSystem::OnCLickCoin() {
  ButtonScript::ClickCurrent();
  ResetPart(header);
  Invoke(
      "OpenHeader", 0.3f, [this] { OpenHeader(); }, Kind());
  SwitchTo(kCoins, true);
}

void TabSystem::OnCLickGem() {
  ButtonScript::ClickCurrent();
  ResetPart(header);
  Invoke(
      "OpenHeader", 0.3f, [this] { OpenHeader(); }, Kind());
  SwitchTo(kGems, true);
}

void TabSystem::OnClickRewardtab() { SwitchTo(kDaily, true); }
void TabSystem::OnClickCartTab() { SwitchTo(kShop, true); }
void TabSystem::OnClickCoinTab() { SwitchTo(kCoins, true); }
void TabSystem::OnClickGemTab() { SwitchTo(kGems, true); }

void TabSystem::OnClickClose() { ResetPart(dailyRewardPanel); }

// Leaves selected_ as it was, so it still names the last tab while the panel is hidden.
void TabSystem::Back() {
  ++navigations_;
  ButtonScript::ClickCurrent();
  HidePart(tabPanel);
}

void TabSystem::OpenPanel() {
  Grow(dailyRewardPanel);
  for (const Part& p : dailyRewardPieces) Grow(p);
}
void TabSystem::OpenShopPanel() { Grow(shopPanel); }
void TabSystem::OpenHeader() { Grow(header); }
void TabSystem::OpenShopHeader() { Grow(header); }
void TabSystem::OpenHeaderTimer() { Grow(headerTimer); }

void TabSystem::DailyRewardCardsPopUp() {
  CardPop(rewardCards, fadeTime, eng::Ease::OutBounce, realTime);
}
void TabSystem::ShopCardsPopUp() { CardPop(shopCards, fadeTime, eng::Ease::OutBounce, realTime); }
void TabSystem::CoinStoreCardsPopUp() {
  CardPop(coinStoreCards, fadeTime, eng::Ease::OutBounce, realTime);
}
void TabSystem::GemStoreCardsPopUp() {
  CardPop(gemStoreCards, fadeTime, eng::Ease::OutBounce, realTime);
}
void TabSystem::TabsPopUp() { CardPop(tabs, fadeTime, eng::Ease::OutBounce, realTime); }

}  // namespace fe
