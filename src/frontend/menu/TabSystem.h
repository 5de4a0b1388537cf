// The tab panel of the main menu: daily rewards, shop, coin store and gem store.
// Switching shows exactly one tab's content, marks its tab active and pops the tab
// row and the chosen tab's cards in.
#pragma once

#include <string>
#include <vector>

#include "frontend/panels/PopIn.h"
#include "platform/widgets.h"

namespace fe {

class TabSystem : public eng::Behaviour<TabSystem> {
 public:
  enum TabIndex { kDaily = 0, kShop = 1, kCoins = 2, kGems = 3, kTabCount = 4 };

  Part tabPanel;
  std::vector<Part> tabs;  // the four tab buttons, in TabIndex order
  std::string activeSprite = "button_tab_active", deActiveSprite = "tab_bar_inactive";
  Part rewardBtnsPanel, cartBtnPanel, coinBtnPanel, gemBtnPanel;
  Part dailyRewardPanel, header, headerTimer;
  // The daily tab's other pieces (claim button, video cards): they open with the board
  // of days, so the opening never shows them on an empty board.
  std::vector<Part> dailyRewardPieces;
  Part shopPanel;
  std::vector<Part> rewardCards, shopCards, coinStoreCards, gemStoreCards;
  eng::Handle<eng::Button> rewardBtn, cartBtn, addCoinBtn, addGemBtn;
  float fadeTime = 0.8f;
  bool realTime = true;

  // Our own wiring: the header's title per tab.
  eng::Handle<eng::Text> headerTitle;
  std::vector<std::string> tabTitles;

  // Opening operations (with the board pop-ins).
  void OnCLickReward();
  void OnCLickCart();
  void OnCLickCoin();
  void OnCLickGem();
  // Switches.
  void OnClickRewardtab();
  void OnClickCartTab();
  void OnClickCoinTab();
  void OnClickGemTab();
  void OnClickClose();
  void Back();

  // The menu's arrival: the daily-reward tab with its board pop-in, without clicks.
  void OpenOnArrival();

  void OpenPanel();
  void OpenShopPanel();
  void OpenHeader();
  void OpenShopHeader();
  void OpenHeaderTimer();

  void DailyRewardCardsPopUp();
  void ShopCardsPopUp();
  void CoinStoreCardsPopUp();
  void GemStoreCardsPopUp();
  void TabsPopUp();

  // The tab whose content is shown (-1 before the first switch).
  int selected() const { return selected_; }
  // Counts the player's moves in the panel (tab switches, closing): a close scheduled
  // after a claim only runs while the count is still the one it saw.
  int navigations() const { return navigations_; }

 private:
  void SwitchTo(int index, bool click);
  void RewardOpening(bool click);
  void Grow(const Part& part) { ScalePart(part, 1.f, kPartPopTime, eng::Ease::Default, realTime); }
  eng::TimeKind Kind() const { return realTime ? eng::TimeKind::Real : eng::TimeKind::Game; }
  int selected_ = -1;
  int navigations_ = 0;
};

}  // namespace fe
