// Pop-in animations of the shop panel, the level maps and the level screens.
// Every member resets its parts once, the first time it becomes active.
#pragma once

#include <vector>

#include "frontend/panels/PopIn.h"

namespace fe {

// A shop panel: OpenShop() pops the board (0.1 s) and header (0.3 s) in and the tab
// and card lists one after another.
class ShopTweening : public eng::Behaviour<ShopTweening> {
 public:
  Part shopPanel, header;
  std::vector<Part> tabs, cards;
  float fadeTime = 0.5f;
  bool realTime = true;

  void OpenShop();
  void OpenPanel();
  void OpenHeader();
};

// The Restaurant 1 level map. On its first activation: panel 0.1 s, levels 0.5 s,
// level details 0.7 s, play 0.9 s, and a card pop over the level buttons.
class LevelSelection1Tweeing : public eng::Behaviour<LevelSelection1Tweeing> {
 public:
  Part panel, levels, levelDetails, play;
  std::vector<Part> levelButtons;
  float fadeTime = 0.8f;
  bool realTime = true;

  void OnEnable() override;
  // The whole sequence (what the first activation runs).
  void Play();
  void OpenPanel();
  void OpenLevels();
  void OpenLevelDetails();
  void OpenPlay();
  void LevelButtonsPopUp();

 private:
  bool started_ = false;
};

// The Restaurant 2 level map. On its first activation: panel 0.1 s, background 0.3 s,
// level details 0.7 s, play 0.9 s, upgrade 0.11 s.
class LevelSelection2Tweeing : public eng::Behaviour<LevelSelection2Tweeing> {
 public:
  Part panel, background, levelDetails, play, upgrade;
  bool realTime = true;

  void OnEnable() override;
  void Play();
  void OpenPanel();
  void OpenBackground();
  void OpenLevelDetails();
  void OpenPlay();
  void OpenUpgrade();

 private:
  bool started_ = false;
};

// A level-complete panel: ribbon 0.1 s, level summary 0.3 s, stars 0.5 s, video
// button 0.7 s at every activation, which also asks the ads facade for a rewarded
// video so that the video button has one ready.
class LevelCompleteTweening : public eng::Behaviour<LevelCompleteTweening> {
 public:
  Part ribbon, levelSummary, stars, watchVideoBtn;
  bool realTime = true;

  void OnEnable() override;
  void OpenRibbon();
  void OpenLevelSummary();
  void OpenStars();
  void OpenWatchVideoBtn();

 private:
  bool reset_ = false;
};

// A buy button of a level screen: at every activation, after 0.3 s a click sound and
// the button grows in over 0.8 s.
class LevelScreenBuyPanelTweening : public eng::Behaviour<LevelScreenBuyPanelTweening> {
 public:
  Part buy;
  bool realTime = true;

  void OnEnable() override;
  void OpenBuyButton();

 private:
  bool reset_ = false;
};

// The not-enough-coins panel of the Restaurant 1 level map: panel 0.1 s, more-coins
// button 0.3 s, each over 0.8 s, at every activation.
class LevelSelection1NotEnoughCoinTweening
    : public eng::Behaviour<LevelSelection1NotEnoughCoinTweening> {
 public:
  Part panel, getMoreCoin;
  bool realTime = true;

  void OnEnable() override;
  void OpenPanel();
  void OpenMoreCoinButton();

 private:
  bool reset_ = false;
};

}  // namespace fe
