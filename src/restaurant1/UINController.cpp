/*
 * Turns the level's pause, win and failure flags into screens and writes the result to the
 * preferences. Update polls the flags in core::GamePlayValues and handles an event once, using
 * isMessageShown as a latch that the resume, restart and leave handlers release. A win is stored
 * first, then goes through the optional rate prompt to Complete, which opens the gift or result
 * panel and starts the star sequence; that sequence ends by offering to double the coins.
 * TimeManager counts the offer down and requests the video, while LevelEndCoins tracks the
 * earnings the wallet figure still holds back.
 */
#include "restaurant1/UINController.h"

#include <algorithm>
#include <cmath>

#include "core/GamePlayValues.h"
#include "core/Keys.h"
#include "frontend/menu/UIMainMenu.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "restaurant1/GameManager.h"
#include "restaurant1/Services.h"
#include "restaurant1/Sound.h"
#include "ui/Caption.h"

namespace r1 {

namespace {

using core::Keys::CompleteCount;

// An empty handle is skipped, so a scene may leave any of these panels unwired.
void SetActive(const eng::Handle<eng::GameObject>& h, bool on) {
  if (auto* o = h.get()) o->SetActive(on);
}

}  // namespace

// Changes only the stored balance; a text filled by ShowWallet keeps its old figure until
// ShowWallet runs on it again.
void UINController::AddCoins(int cc) {
  core::Keys::PlayerTotalCash.Set(core::Keys::PlayerTotalCash.Get() + cc);
}

void UINController::ShowWallet(const eng::Handle<eng::Text>& t) {
  scoreValue = core::Keys::PlayerTotalCash.Get();
  if (auto* txt = t.get()) txt->text = std::to_string(scoreValue);
}

void UINController::Awake() {
  instance = handle<UINController>();
  // TotalStars is static and keeps the value the previous level left, so it has to go back to full
  // before customers can lower it again.
  TotalStars = 3;
}

void UINController::Start() {
  Services::SetScreenName("LunchModeGamePlay");
  TotalStars = 3;
  pauseCount = 0;
  // A snapshot from before the level is played. StoreResult raises the stored value but not this
  // field, which is how Complete can still tell a first win from a replay.
  unLockedLevels = core::Keys::unlockedLevels.Get();
  levelNo = core::Keys::levelNumber.Get(core::Keys::kLevelNumberAbsentForSession);
  // The session's own number wins over the stored one when a GameManager exists.
  if (auto* gm = GameManager::Instance.get()) levelNo = gm->levelNumber;
  ShowWallet(scoreText);
  Services::LoadInterstitial();
  // The level start itself is sent once, by the session (GameManager) as it loads.
}

void UINController::OnDestroy() {
  // Only the current holder clears the handle; a controller destroyed after its successor's Awake
  // would otherwise wipe the new one.
  if (instance.get() == this) instance.reset();
}

// The order of the branches is the priority when several flags are set: pause, then win, then
// failure. Each branch sets isMessageShown, without which its work would repeat every frame.
void UINController::Update() {
  using core::GamePlayValues;
  if (GamePlayValues::isGamePaused && !isMessageShown) {
    SetActive(statmentPanel, false);
    isMessageShown = true;
    eng::Time::SetTimeScale(0);
    scoreValue = core::Keys::PlayerTotalCash.Get();
    SetActive(gamePlay, false);
    SetActive(gamePaused, true);
  } else if (GamePlayValues::islevelCompleted && !isMessageShown) {
    // The whole level result (counter, rewards, next level, unlock, star) is one commit.
    eng::PrefTransaction result;
    CompleteCount.Set(CompleteCount.Get() + 1);
    Services::LevelComplete(levelNo);
    Services::LogEvent("LunchModeCompleted");
    Sound::StopSound();
    StoreResult();
    if (core::Keys::isRateUsDone.Get() == 0) {
      CompleteCount.Set(CompleteCount.Get() + 1);
      // When the prompt is offered, Complete is not called here: the result waits until
      // OnRateUsClick or OnRateUsNo calls it. The count starts again from 0 for the next offer.
      if (rateUs.Offers(CompleteCount.Get(), levelNo)) {
        SetActive(RateUsPanel, true);
        CompleteCount.Set(0);
      } else {
        Complete();
      }
    } else {
      Complete();
    }
    SetActive(statmentPanel, false);
    isMessageShown = true;
    isCompleted = true;
  } else if (GamePlayValues::isLevelFailed && !isMessageShown) {
    eng::PrefTransaction result;
    CompleteCount.Set(CompleteCount.Get() + 1);
    Sound::StopSound();
    Services::LogEvent("LunchModeFailed");
    Services::LevelFail(levelNo);
    Services::HideBanner();
    Services::LoadRectangle();
    Services::ShowInterstitial();
    CompleteCount.Set(0);
    SetActive(statmentPanel, false);
    isMessageShown = true;
    eng::Time::SetTimeScale(0);
    scoreValue = core::Keys::PlayerTotalCash.Get();
    SetActive(levelFailed, true);
    // The buttons depend on how far the player has got. With level 7 the highest unlocked, failing
    // level 7 offers Skip and failing level 4 offers Next, since level 5 is already open; the last
    // level offers neither.
    if (levelNo == kLastLevel) {
      SetActive(SkipButton, false);
      SetActive(NextButtonFail, false);
    } else if (levelNo == unLockedLevels) {
      SetActive(SkipButton, true);
      SetActive(NextButtonFail, false);
    } else {
      SetActive(NextButtonFail, true);
      SetActive(SkipButton, false);
    }
  }
}

void UINController::Complete() {
  if (completeCalled_) return;  // the rate prompt's buttons may call it again
  completeCalled_ = true;
  eng::PrefTransaction result;  // joins the level result when called from it
  Services::HideBanner();
  Services::LoadRectangle();
  Services::ShowInterstitial();
  if (levelNo == kLastLevel) SetActive(NextButton, false);
  // Gifts go to first wins only, judged by the snapshot taken in Start. Winning level 1 with
  // unLockedLevels at 1 gives a time booster; on a replay Start has read at least 2, so the plain
  // result shows. Level 2 works the same way with 3 as the bound. The gift branches leave
  // levelCompleted closed until CloseRewardPanel.
  if (levelNo == 1 && unLockedLevels <= 1)
    GiftBooster(true);
  else if (levelNo == 2 && unLockedLevels < 3)
    GiftBooster(false);
  else
    SetActive(levelCompleted, true);
  ShowWallet(completedScoreText);
  StartCoroutine(OnStar());
}

// The gift of a first completion: one booster of the kind, shown on the gift panel in its
// own look while the other kind's look is hidden.
void UINController::GiftBooster(bool time) {
  Sound::PlayOneShot("Achievement");
  SetActive(time ? TimeBooster : CookingBooster, true);
  // Picked by reference so that one increment serves both kinds. Called from Complete, the write
  // belongs to the same transaction as the level result.
  const core::IntKey& owned = time ? core::Keys::TimeBoost : core::Keys::CookBoost;
  owned.Set(owned.Get() + 1);
  SetActive(RewardPanel, true);
  SetActive(RewardParticles, true);
  SetActive(time ? timeBoosterIcon : cookBoosterIcon, true);
  SetActive(time ? timeBoosterText : cookBoosterText, true);
  SetActive(time ? cookBoosterIcon : timeBoosterIcon, false);
  SetActive(time ? cookBoosterText : timeBoosterText, false);
}

void UINController::StoreResult() {
  // The star, the next level to play and its unlock are stored together as soon as
  // the level is won, before any prompt: closing the game then loses none of them.
  eng::PrefTransaction result;
  const std::string starKey = core::Keys::Star(levelNo);
  // A star count is only ever raised: winning with 2 stars after an earlier 3 keeps the 3.
  if (core::Keys::ReadStar(levelNo) < TotalStars) eng::PlayerPrefs::SetInt(starKey, TotalStars);
  core::Keys::levelNumber.Set(levelNo + 1);
  // The level to play next always moves on, but the unlock never goes back. Replaying level 4 with
  // 9 unlocked stores 5 as the next level and leaves 9.
  if (core::Keys::unlockedLevels.Get() < levelNo + 1) core::Keys::unlockedLevels.Set(levelNo + 1);
}

// Complete held the result panel back while the gift was showing, so this is the step that opens
// it.
void UINController::CloseRewardPanel() {
  Sound::Click();
  SetActive(RewardPanel, false);
  SetActive(RewardParticles, false);
  SetActive(levelCompleted, true);
}

// With three stars they appear 1.5, 2 and 2.5 seconds after the start, and the tidy-up follows at
// 3.5; with one star it follows at 2.5. The waits use real time, so a stopped time scale does not
// hold the sequence.
eng::Routine UINController::OnStar() {
  auto pop = [](eng::GameObject* star) {
    if (!star) return;
    star->SetActive(true);
    // Starts small so the tween has room to grow; OutBack carries the star slightly past full size
    // before it settles.
    star->transform.localScale = {0.2f, 0.2f};
    eng::Tween::Scale(*star, {1, 1}, 0.3f).SetEase(eng::Ease::OutBack).SetIgnoreTimeScale();
  };
  co_await eng::WaitForSecondsRealtime(1.5f);
  Sound::PlayOneShot("Achievement");
  Sound::PlayOneShot("star");
  pop(Stars[0].get());
  if (TotalStars >= 2) {
    co_await eng::WaitForSecondsRealtime(0.5f);
    pop(Stars[1].get());
    Sound::PlayOneShot("Achievement");
    Sound::PlayOneShot("star");
  }
  if (TotalStars == 3) {
    co_await eng::WaitForSecondsRealtime(0.5f);
    pop(Stars[2].get());
    Sound::PlayOneShot("Achievement");
    Sound::PlayOneShot("star");
  }
  co_await eng::WaitForSecondsRealtime(1.f);
  // Runs over all three entries, earned or not, and skips unwired ones.
  for (auto& s : Stars) {
    eng::GameObject* star = s.get();
    if (!star) continue;
    if (auto* img = star->GetComponent<eng::Image>()) img->SetEnabled(true);
    if (eng::GameObject* sparkle = star->GetChild(0)) sparkle->SetActive(false);
  }
  Invoke("ShowDoubleRewardpanel", 5.f, [this] { ShowDoubleRewardpanel(); });
}

void UINController::ShowDoubleRewardpanel() {
  // The check is made when the delayed call fires, not when it is scheduled, so a reward paid in
  // between suppresses the panel.
  if (auto* gm = GameManager::Instance.get())
    if (gm->doubleRewardPaid()) return;  // already doubled: nothing more to offer
  SetActive(doubleRewardPanel, true);
}

void UINController::HideScreens() {
  SetActive(gamePaused, false);
  SetActive(levelCompleted, false);
  SetActive(levelFailed, false);
}

// Does not freeze the game itself: it raises isGamePaused, and the next Update stops time and
// opens the panel.
void UINController::OnPauseClick() {
  Services::LogEvent("UI_Navigation:Gameplay_Res1_" + std::to_string(levelNo) + ":_Pause");
  Sound::Click();
  ++pauseCount;
  Sound::StopSound();
  if (eng::GameObject* panel = gamePaused.get())
    if (eng::GameObject* first = panel->GetChild(0))
      if (auto* tw = first->GetComponent<eng::TweenPosition>()) tw->Restart();
  core::GamePlayValues::isGamePaused = true;
  isPaused = true;
  isCompleted = false;
  Services::HideBanner();
  Services::LoadRectangle();
}

void UINController::OnResumeClick() {
  Services::LogEvent("UI_Navigation:Gameplay_Res1_" + std::to_string(levelNo) + ":_Resume");
  Services::HideRect();
  Services::LoadAdaptiveBanner();
  Services::LoadInterstitial();
  Sound::Click();
  Sound::ResumeSound();
  // Releasing the latch lets a later pause, win or failure show its screen. The level flags are
  // reset along with it, because a pause flag still set would make the next Update pause again.
  isMessageShown = false;
  isPaused = false;
  core::GamePlayValues::ResetLevelFlags();
  eng::Time::SetTimeScale(1);
  SetActive(gamePaused, false);
  SetActive(gamePlay, true);
}

void UINController::OnRestartClick() {
  Services::HideRect();
  Services::LoadAdaptiveBanner();
  Sound::Click();
  core::GamePlayValues::ResetLevelFlags();
  // The same level again, whether or not the completion already moved "levelNumber" on.
  core::Keys::levelNumber.Set(levelNo);
  isMessageShown = isPaused = isCompleted = false;
  eng::Time::SetTimeScale(1);
  HideScreens();
  SetActive(gamePlay, true);
  eng::SceneManager::LoadScene(eng::SceneManager::activeScene().name);
}

// The time scale is engine-wide and pause and failure set it to 0, so it must return to 1 here or
// the next scene would start frozen.
void UINController::LeaveLevel() {
  core::GamePlayValues::ResetLevelFlags();
  isMessageShown = isPaused = isCompleted = false;
  eng::Time::SetTimeScale(1);
  HideScreens();
}

void UINController::OnMenuClick() {
  Services::HideRect();
  Services::LoadAdaptiveBanner();
  Sound::Click();
  LeaveLevel();
  eng::SceneManager::LoadScene("UILevelSelection");
}

void UINController::OnNextClick() {
  Services::HideRect();
  Services::LoadAdaptiveBanner();
  // A static flag, so it survives the scene change; it is set before the load so the next scene
  // can read it.
  fe::UIMainMenu::IsNextClick = true;
  Sound::Click();
  LeaveLevel();
  // After a win StoreResult has already moved the stored number on: winning level 3 gives 4 here.
  levelNo = core::Keys::levelNumber.Get();
  eng::SceneManager::LoadScene("UILevelSelection");
}

void UINController::OnRateUsClick() {
  Sound::Click();
  // Later wins then skip the prompt and go straight to Complete. OnRateUsNo leaves this unset, so
  // the prompt can be offered again.
  core::Keys::isRateUsDone.Set(1);
  eng::Application::OpenURL(core::GamePlayValues::RATE_US_LINK());
  SetActive(RateUsPanel, false);
  Complete();
}

void UINController::OnRateUsNo() {
  Sound::Click();
  SetActive(RateUsPanel, false);
  Complete();
}

void UINController::OnMoreGamesClick() {
  Sound::Click();
  eng::Application::OpenURL(core::GamePlayValues::MORE_APPS_URL());
}

void UINController::OnClikStoreBtn() {
  Services::HideRect();
  Services::LoadAdaptiveBanner();
  SetActive(StorePanel, true);
}

// With a video ready, the free-coins panel opens and the store stays open behind it; only without
// one does this close the store.
void UINController::CrossStorePanel() {
  if (Services::RewardedVideoAvailable())
    SetActive(FreeCoinsPanel, true);
  else
    SetActive(StorePanel, false);
}

void UINController::OnClickUpgradeBTnAd() {
  Services::HideRect();
  Services::LoadAdaptiveBanner();
}

void UINController::appOpenAddOff() { Services::ClearOpenAd(); }

// --- TimeManager

void TimeManager::ShowTime() {
  if (auto* t = timeText.get()) {
    // The fraction is cut off, so 9.7 shows 9 and the last second shows 0. The clamp also keeps an
    // overshoot below zero from showing.
    int secs = static_cast<int>(std::clamp(timeRemaining, 0.f, 10.f));
    t->text = std::to_string(secs);
  }
}

void TimeManager::OnEnable() {
  int doubled = 0;
  // The figure is coins plus tips, for example 40 and 5 give 45, or 0 without a session.
  if (auto* gm = GameManager::Instance.get()) doubled = gm->CoinsInThisLevel + gm->TipCal;
  if (auto* c = coinsGot.get()) c->text = ui::FillIn(coinsGotCaption, {std::to_string(doubled)});
  timerIsRunning = true;
  ShowTime();
}

void TimeManager::Update() {
  if (timeRemaining > 0.f) timeRemaining -= eng::Time::deltaTime();
  ShowTime();
  // timerIsRunning makes this fire once; the remaining time stays at 0 afterwards and would
  // otherwise request a video every frame.
  if (timeRemaining <= 0.f && timerIsRunning) {
    timeRemaining = 0.f;
    timerIsRunning = false;
    // The callback may arrive after this component is gone, so it captures a handle and checks it
    // instead of holding a raw pointer.
    Services::ShowRewardedVideo([h = handle<TimeManager>()](const std::string& id, bool watched) {
      if (auto* t = h.get()) t->OnComplete(id, watched);
    });
  }
}

void TimeManager::OnComplete(const std::string&, bool watched) {
  // The earnings are doubled only for a video watched to its end; closing it early
  // just dismisses the panel, like the rewards on the map and the hub.
  auto* gm = watched ? GameManager::Instance.get() : nullptr;
  if (watched) Sound::PlayOneShot("Achievement");
  if (gm) {
    // Must be read before the doubling; afterwards the reward could already count as paid and the
    // coins would not fly.
    const bool first = !gm->doubleRewardPaid();
    gm->DoubleCoinsReward();
    if (first)
      if (auto* coins = LevelEndCoins::instance.get()) coins->Fly();
    if (!gm->ScoreinThisLevel.empty())
      if (auto* first = gm->ScoreinThisLevel.front().get())
        eng::Tween::Rotate(first->gameObject(), 360.f, 0.5f).From(0.f);
  }
  if (auto* p = doubleRewardPanel.get()) eng::Tween::Scale(*p, {0, 0}, 0.2f);
  if (auto* n = nextButton.get()) n->SetActive(true);
  Services::LoadRewardedVideo();
}

// Declines the offer: the next button appears and no video is requested.
void TimeManager::close() {
  if (auto* p = doubleRewardPanel.get()) eng::Tween::Scale(*p, {0, 0}, 0.2f);
  gameObject().SetActive(false);
  if (auto* n = nextButton.get()) n->SetActive(true);
}

// --- LevelEndCoins

void LevelEndCoins::Awake() { instance = handle<LevelEndCoins>(); }

void LevelEndCoins::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void LevelEndCoins::OnEnable() {
  const GameManager* gm = GameManager::Instance.get();
  const int earned = gm ? gm->CoinsInThisLevel + gm->TipCal : 0;
  // Never holds back more than the wallet contains: 60 earned with 45 stored gives 45. The inner
  // max keeps the upper bound from falling below 0, which std::clamp does not allow.
  held_ = std::clamp(earned, 0, std::max(0, core::Keys::PlayerTotalCash.Get()));
  // A negative wait means nothing is pending, so a level without earnings launches no coins.
  wait_ = held_ > 0 ? delay : -1.f;
}

void LevelEndCoins::Update() {
  if (wait_ < 0) return;
  // Unscaled time keeps the delay running even when the time scale is 0.
  wait_ -= eng::Time::unscaledDeltaTime();
  if (wait_ < 0) Fly();
}

void LevelEndCoins::Fly() {
  // Released before the burst starts, so the read-out may count these coins. Clearing the wait as
  // well cancels a pending automatic flight when the doubled reward calls this first.
  held_ = 0;
  wait_ = -1;
  if (auto* b = burst.get()) b->GenerateParticles();
}

}  // namespace r1
