/*
 * Links a button press to a rewarded video and the video's close to a payout. ShowVideo takes the
 * button's name as the reward and gives it to a close callback, which passes it to
 * onRewardedAdCloseAction; a watched video is paid there through CompleteReward, and the next
 * video is then requested whether or not this one was watched. Panels and texts are reached
 * through handles tested before use, so an absent one skips only its own step.
 */
#include "restaurant1/RewardedVideoManager.h"

#include <algorithm>

#include "core/Keys.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "restaurant1/GameManager.h"
#include "restaurant1/Services.h"
#include "restaurant1/Sound.h"
#include "restaurant1/UINController.h"

namespace r1 {

namespace {

void SetActive(const eng::Handle<eng::GameObject>& h, bool on) {
  if (auto* o = h.get()) o->SetActive(on);
}

}  // namespace

void RewardedVideoManager::Awake() { instance = handle<RewardedVideoManager>(); }

void RewardedVideoManager::OnEnable() { Services::LoadRewardedVideo(); }

void RewardedVideoManager::OnDestroy() {
  // Clears the shared handle only if it still points here, so a newer manager that has registered
  // itself in Awake stays reachable.
  if (instance.get() == this) instance.reset();
}

void RewardedVideoManager::ShowPanel() {
  Sound::Click();
  SetActive(RewardedVideoPanel, true);
}

void RewardedVideoManager::ShowVideo(eng::GameObject& btn) {
  // Set before the availability check, so it follows the last button pressed even when no video is
  // shown. A video's payout uses the name captured below instead.
  RewardedBtn = btn.handle();
  eng::Log::Info("#DoubleRewardShowVideo");
  if (!Services::RewardedVideoAvailable()) {
    SetActive(SorryPanel, true);
    return;
  }
  // The reward is the asking button's, fixed now; the close of this video grants it once.
  auto granted = std::make_shared<bool>(false);
  // The callback holds a handle, not a raw pointer, so a close that arrives after the manager is
  // gone pays nothing. The flag is shared because copies of a std::function must see the same
  // value.
  Services::ShowRewardedVideo([self = handle<RewardedVideoManager>(), reward = btn.name, granted](
                                  const std::string& unit, bool watched) {
    // The first close decides: after an unwatched close, a second report for the same video pays
    // nothing, even if it says watched.
    if (*granted) return;
    *granted = true;
    if (auto* m = self.get()) m->onRewardedAdCloseAction(reward, unit, watched);
  });
}

void RewardedVideoManager::onRewardedAdCloseAction(const std::string& reward,
                                                   const std::string& /*adUnitId*/, bool watched) {
  if (watched) {
    CompleteReward(reward);
    eng::Log::Info("#DoubleRewardAddClose");
  }
  // Always our own unit: a video served by the mediation side reports no unit id.
  Services::LoadRewardedVideo();
}

void RewardedVideoManager::CompleteReward() {
  if (auto* b = RewardedBtn.get()) CompleteReward(b->name);
}

void RewardedVideoManager::HidePanels(bool keepCongratulations) {
  if (!keepCongratulations) SetActive(CongratulationsPanel, false);
  SetActive(RewardedVideoPanel, false);
  SetActive(StorePanel, false);
}

void RewardedVideoManager::CompleteReward(const std::string& reward) {
  GameManager* gm = GameManager::Instance.get();
  if (reward == "FreeCoins") {
    UINController::AddCoins(freeCoins);
    if (auto* t = CongratulatePanelText.get()) t->text = congratulationsText;
    SetActive(CongratulationsPanel, true);
    HidePanels(true);
    Sound::PlayOneShot("Achievement");
    if (gm) gm->SetCoinsText();
  } else if (reward == "DoubleCoins") {
    eng::Log::Info("#DoubleReward");
    HidePanels(false);
    Sound::PlayOneShot("Achievement");
    if (!gm) return;
    // Asked before DoubleCoinsReward runs; asked afterwards, it could already count this payout,
    // and the coin flight and the spin would be skipped.
    const bool first = !gm->doubleRewardPaid();
    gm->DoubleCoinsReward();  // once per level
    if (first)
      if (auto* coins = LevelEndCoins::instance.get()) coins->Fly();
    if (first && !gm->ScoreinThisLevel.empty())
      if (auto* t = gm->ScoreinThisLevel.front().get())
        eng::Tween::Rotate(t->gameObject(), 360.f, 0.5f).From(0.f).SetIgnoreTimeScale();
  } else if (reward == "SkipLevel") {
    // The level after the one being played is opened, and selected on the map; a
    // repeated grant cannot open a second one.
    const int level = gm ? gm->levelNumber : core::Keys::levelNumber.Get();
    {
      eng::PrefTransaction skip;
      // The max keeps later progress: skipping level 3 with 7 unlocked leaves 7, while skipping
      // level 7 with 7 unlocked gives 8.
      core::Keys::unlockedLevels.Set(std::max(core::Keys::unlockedLevels.Get(), level + 1));
      core::Keys::levelNumber.Set(level + 1);
    }
    HidePanels(false);
    Sound::PlayOneShot("Achievement");
    if (auto* ui = UINController::instance.get()) ui->OnNextClick();
  }
}

}  // namespace r1
