/*
 * Plays the pop-ins of the shop, the level maps and the level screens. Each entry point zeroes its
 * parts where needed, then schedules timed calls that each start one growth. The two level maps
 * play only on their first activation, unless Play() is called directly. The level-complete, buy
 * and not-enough-coins panels zero their parts once but schedule the growths at each activation,
 * while OpenShop() zeroes and replays on every call.
 */
#include "frontend/panels/LevelPanels.h"

#include "ads/AdsPlugin.h"
#include "ads/MediationSettings.h"
#include "frontend/sound/sound_controller.h"

namespace fe {
namespace {

// Delays use the same clock as the growths they start. With realTime set, both keep running at
// game speed 0.
eng::TimeKind Kind(bool realTime) { return realTime ? eng::TimeKind::Real : eng::TimeKind::Game; }

}  // namespace

// --- ShopTweening

void ShopTweening::OpenShop() {
  ResetPart(shopPanel);
  ResetPart(header);
  // Both lists start popping together, before the board's 0.1 s delay is over. With fadeTime 0.5,
  // the tab and the card at index 3 both start at 0.15 s and reach full size at 0.65 s.
  CardPop(tabs, fadeTime, eng::Ease::OutBounce, realTime);
  CardPop(cards, fadeTime, eng::Ease::OutBounce, realTime);
  Invoke(
      "OpenPanel", 0.1f, [this] { OpenPanel(); }, Kind(realTime));
  Invoke(
      "OpenHeader", 0.3f, [this] { OpenHeader(); }, Kind(realTime));
}
void ShopTweening::OpenPanel() {
  ScalePart(shopPanel, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}
void ShopTweening::OpenHeader() {
  ScalePart(header, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}

// --- LevelSelection1Tweeing

void LevelSelection1Tweeing::OnEnable() {
  // Later activations leave the map as it stands, without replaying the pops.
  if (started_) return;
  started_ = true;
  Play();
}

void LevelSelection1Tweeing::Play() {
  // Zeroing here rather than in OnEnable lets a direct call to Play() replay the sequence from the
  // start.
  for (Part* p : {&panel, &levels, &levelDetails, &play}) ResetPart(*p);
  // The buttons start before the other parts, 0.05 s apart: the one at index 10 starts at 0.5 s,
  // together with `levels`.
  LevelButtonsPopUp();
  Invoke(
      "OpenPanel", 0.1f, [this] { OpenPanel(); }, Kind(realTime));
  Invoke(
      "OpenLevels", 0.5f, [this] { OpenLevels(); }, Kind(realTime));
  Invoke(
      "OpenLevelDetails", 0.7f, [this] { OpenLevelDetails(); }, Kind(realTime));
  Invoke(
      "OpenPlay", 0.9f, [this] { OpenPlay(); }, Kind(realTime));
}
void LevelSelection1Tweeing::LevelButtonsPopUp() {
  CardPop(levelButtons, fadeTime, eng::Ease::OutBounce, realTime);
}
void LevelSelection1Tweeing::OpenPanel() {
  ScalePart(panel, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}
void LevelSelection1Tweeing::OpenLevels() {
  ScalePart(levels, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}
void LevelSelection1Tweeing::OpenLevelDetails() {
  ScalePart(levelDetails, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}
void LevelSelection1Tweeing::OpenPlay() {
  ScalePart(play, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}

// --- LevelSelection2Tweeing

void LevelSelection2Tweeing::OnEnable() {
  if (started_) return;
  started_ = true;
  Play();
}

void LevelSelection2Tweeing::Play() {
  // Each part has its own delay here; this map has no card list to pop alongside.
  for (Part* p : {&panel, &background, &levelDetails, &play, &upgrade}) ResetPart(*p);
  Invoke(
      "OpenPanel", 0.1f, [this] { OpenPanel(); }, Kind(realTime));
  Invoke(
      "OpenBackground", 0.3f, [this] { OpenBackground(); }, Kind(realTime));
  Invoke(
      "OpenLevelDetails", 0.7f, [this] { OpenLevelDetails(); }, Kind(realTime));
  Invoke(
      "OpenPlay", 0.9f, [this] { OpenPlay(); }, Kind(realTime));
  Invoke(
      "OpenUpgrade", 0.11f, [this] { OpenUpgrade(); }, Kind(realTime));
}
void LevelSelection2Tweeing::OpenPanel() {
  ScalePart(panel, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}
void LevelSelection2Tweeing::OpenBackground() {
  ScalePart(background, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}
void LevelSelection2Tweeing::OpenLevelDetails() {
  ScalePart(levelDetails, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}
void LevelSelection2Tweeing::OpenPlay() {
  ScalePart(play, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}
void LevelSelection2Tweeing::OpenUpgrade() {
  ScalePart(upgrade, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}

// --- LevelCompleteTweening

void LevelCompleteTweening::OnEnable() {
  // The flag guards the zeroing alone. The calls below are scheduled at each activation, so a part
  // that is already at full size is scaled from 1 to 1 and shows no movement.
  if (!reset_) {
    reset_ = true;
    for (Part* p : {&ribbon, &levelSummary, &stars, &watchVideoBtn}) ResetPart(*p);
  }
  // Requested before the pop-ins are scheduled, so loading gets a head start of 0.7 s on the video
  // button's growth.
  ads::AdsPlugin::Instance().LoadRewardedVideoAd(ads::MediationSettings::rewardedVideoId);
  Invoke(
      "OpenRibbon", 0.1f, [this] { OpenRibbon(); }, Kind(realTime));
  Invoke(
      "OpenLevelSummary", 0.3f, [this] { OpenLevelSummary(); }, Kind(realTime));
  Invoke(
      "OpenStars", 0.5f, [this] { OpenStars(); }, Kind(realTime));
  Invoke(
      "OpenWatchVideoBtn", 0.7f, [this] { OpenWatchVideoBtn(); }, Kind(realTime));
}
void LevelCompleteTweening::OpenRibbon() {
  ScalePart(ribbon, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}
void LevelCompleteTweening::OpenLevelSummary() {
  ScalePart(levelSummary, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}
void LevelCompleteTweening::OpenStars() {
  ScalePart(stars, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}
void LevelCompleteTweening::OpenWatchVideoBtn() {
  ScalePart(watchVideoBtn, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}

// --- LevelScreenBuyPanelTweening

void LevelScreenBuyPanelTweening::OnEnable() {
  // Only the first activation hides the button by scale; later ones start from the scale it has.
  if (!reset_) {
    reset_ = true;
    ResetPart(buy);
  }
  Invoke(
      "OpenBuyButton", 0.3f, [this] { OpenBuyButton(); }, Kind(realTime));
}
void LevelScreenBuyPanelTweening::OpenBuyButton() {
  // The click belongs to the timed call, so it sounds when the growth starts and not when the
  // panel is enabled.
  ButtonScript::ClickCurrent();
  // Slower than the shared 0.2 s: started at 0.3 s, the button is full size 1.1 s after
  // activation.
  ScalePart(buy, 1.f, 0.8f, eng::Ease::Default, realTime);
}

// --- LevelSelection1NotEnoughCoinTweening

void LevelSelection1NotEnoughCoinTweening::OnEnable() {
  if (!reset_) {
    reset_ = true;
    ResetPart(panel);
    ResetPart(getMoreCoin);
  }
  // The two growths overlap: the panel runs from 0.1 s to 0.9 s, the button from 0.3 s to 1.1 s.
  Invoke(
      "OpenPanel", 0.1f, [this] { OpenPanel(); }, Kind(realTime));
  Invoke(
      "OpenMoreCoinButton", 0.3f, [this] { OpenMoreCoinButton(); }, Kind(realTime));
}
void LevelSelection1NotEnoughCoinTweening::OpenPanel() {
  ScalePart(panel, 1.f, 0.8f, eng::Ease::Default, realTime);
}
void LevelSelection1NotEnoughCoinTweening::OpenMoreCoinButton() {
  ScalePart(getMoreCoin, 1.f, 0.8f, eng::Ease::Default, realTime);
}

}  // namespace fe
