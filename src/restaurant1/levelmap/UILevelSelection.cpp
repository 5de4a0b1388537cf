/*
 * Runs the level map: it paints the level buttons, tracks the selected level, starts play, and
 * handles boosters, upgrades, the store and rewarded videos. Progress and coins live in stored
 * keys, and SetUp rebuilds the screen from them, once from Start and again after each video
 * reward. A click on an open level goes to OnLevelClick, which stores the selection; Play shows
 * the loading screen, and OnNextClick loads the game scene after a delay. Video callbacks hold a
 * handle to this object, since it may be gone when the video ends. Small components for the stars,
 * the pulse and the loading bar follow at the end.
 */
#include "restaurant1/levelmap/UILevelSelection.h"

#include <algorithm>
#include <charconv>

#include "ads/AdsPlugin.h"
#include "ads/MediationSettings.h"
#include "core/Keys.h"
#include "core/PrefManager.h"
#include "frontend/menu/UIMainMenu.h"
#include "frontend/panels/LevelPanels.h"
#include "frontend/sound/sound_controller.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "restaurant1/GameManager.h"
#include "restaurant1/levelmap/MapContent.h"
#include "services/RemoteValues.h"

namespace r1 {

using fe::AddToStoredInt;
using fe::ButtonScript;
using fe::LevelSelection1Tweeing;
using fe::UIMainMenu;

namespace {

ads::AdsPlugin* Ads() { return ads::AdsPlugin::Existing(); }

void Click() { ButtonScript::ClickCurrent(); }

void SetShown(const eng::Handle<eng::GameObject>& h, bool on) {
  // An unset or dead handle is skipped, so callers need no test of their own.
  if (auto* o = h.get()) o->SetActive(on);
}

// Level mark k (1-based) of an equipment card: pip k - 1, lit by its child 0.
void LightMarks(eng::GameObject& card, int lit) {
  eng::GameObject* pips = card.GetChild(1);
  if (!pips) return;
  // Marks are only switched on, never off. With `lit` at 2, pips 0 and 1 light up and the others
  // stay as they are.
  for (size_t i = 0; i < pips->childCount(); ++i)
    if (eng::GameObject* on = pips->GetChild(i)->GetChild(0))
      if (static_cast<int>(i) < lit) on->SetActive(true);
}

}  // namespace

int ObjectiveCustomers(int n) { return TargetsForLevel(n).objective; }

void UILevelSelection::Awake() {
  // The scene before may have left time slowed or stopped.
  eng::Time::SetTimeScale(1.f);
  instance = handle<UILevelSelection>();
}

void UILevelSelection::OnDestroy() {
  // Cleared only while it still points here, so a newer map that has already set `instance` in its
  // Awake keeps it.
  if (instance.get() == this) instance.reset();
}

void UILevelSelection::Start() {
  SetUp();
  // The first-time unlock effect of newly opened levels, once the buttons have popped in.
  Invoke("CheckLevelUnlock", 1.6f, [this] { CheckLevelUnlock(); });
}

eng::GameObject* UILevelSelection::LevelButton(int index) const {
  eng::GameObject* parent = levelsSelection.get();
  // A negative index would turn into a huge size_t in the cast. SetUp does ask for -1 when no
  // level is stored as open, and gets null.
  return parent && index >= 0 ? parent->GetChild(static_cast<size_t>(index)) : nullptr;
}

int UILevelSelection::LevelCount() const {
  return levelsSelection ? static_cast<int>(levelsSelection->childCount()) : 0;
}

void UILevelSelection::ShowWallet() {
  if (auto* t = AccountCoinsText.get()) t->text = std::to_string(core::Keys::PlayerTotalCash.Get());
}

// Read again each frame, so coins spent or earned elsewhere show up without a call to this class.
void UILevelSelection::Update() { ShowWallet(); }

// Must be able to run more than once, as CompleteReward calls it again. The order matters: buttons
// are painted, listeners bound, the stored count corrected and read back, and only then is the
// highest open level clicked.
void UILevelSelection::SetUp() {
  settingUp_ = true;
  reportedInSetUp_ = 0;
  const int count = LevelCount();
  const int stored = core::Keys::unlockedLevels.Get();
  // The next-level marker points at the level played next: the highest open one, unless
  // that one is won too (every level done).
  const int next = std::max(stored, 1);
  // With 3 levels open and level 3 not yet won, the marker sits on index 2. Once level 3 has a
  // star, or the stored count exceeds the board, no marker is shown.
  const bool allWon = next > count || core::Keys::ReadStar(next) > 0;
  for (int k = 0; k < count; ++k)
    if (eng::GameObject* marker = LevelButton(k)->Find("NextMarker"))
      marker->SetActive(!allWon && k == next - 1);

  // Shown first and hidden again further down if every level turns out to be open.
  SetShown(VideoButton, true);
  if (auto* pop = eng::FindObjectOfType<LevelSelection1Tweeing>(true))
    totalLevels = static_cast<int>(pop->levelButtons.size());
  else
    totalLevels = levelsSelection ? static_cast<int>(levelsSelection->childCount()) : 0;
  if (ads::AdsPlugin* ads = Ads()) {
    ads->LoadAdaptiveBannereAd();
    ads->LoadRewardedVideoAd(ads::MediationSettings::rewardedVideoId);
  }
  ShowWallet();

  unlockedLevels = unLockedLevels = stored;
  if (eng::GameObject* b = LevelButton(stored - 1))
    if (auto* pulse = b->GetComponent<LevelButtonPulse>()) pulse->SetEnabled(true);

  // With 3 levels open, indexes 0 and 1 get the played look, index 2 the current look, and the
  // rest only a grey outline on the number.
  for (int k = 0; k < totalLevels; ++k) {
    eng::GameObject* b = LevelButton(k);
    if (!b) continue;
    eng::Image* bg = b->GetComponent<eng::Image>();
    eng::GameObject* numberObj = b->Find("Number");
    eng::Text* number = numberObj ? numberObj->GetComponent<eng::Text>() : nullptr;
    if (k < unLockedLevels - 1) {
      if (bg) bg->sprite = levelPlayed;
      if (number) {
        number->color = eng::Color::White();
        number->outlineColor = levelPlayedStrokeColor;
      }
    } else if (k == unLockedLevels - 1) {
      if (bg) bg->sprite = levelUnplayed;
      if (number) {
        number->color = levelUnplayedFillColor;
        number->outlineColor = levelUnplayedStrokeColor;
      }
    } else if (number) {
      number->outlineColor = eng::Color::Gray();
    }
  }

  // A video reward adds 1 without an upper limit, so the stored count can pass the board's size.
  // On a board of 30, a stored 31 is put back to 30 and read again below.
  if (unLockedLevels > count) core::Keys::unlockedLevels.Set(count);

  // While some levels are still locked, this selects the same level that the loop below clicks
  // again; reportedInSetUp_ keeps it from being reported twice.
  if (UIMainMenu::IsNextClick)
    OnLevelClick(unLockedLevels >= count ? core::Keys::levelNumber.Get() : unLockedLevels);

  // The listeners stay on the buttons between runs, so binding them again would make one click run
  // OnLevelClick twice.
  if (!bound_) {
    bound_ = true;
    for (int k = 0; k < count; ++k)
      if (eng::GameObject* b = LevelButton(k))
        if (auto* btn = b->GetComponent<eng::Button>())
          btn->onClick.AddListener([this, k] { OnLevelClick(k + 1); });
  }

  // A new player has 0 stored; level 1 is opened here, before the count is read back.
  if (unLockedLevels == 0) core::Keys::unlockedLevels.Set(1);
  unLockedLevels = core::Keys::unlockedLevels.Get();
  if (unLockedLevels >= count) SetShown(VideoButton, false);

  for (int k = 0; k < unLockedLevels; ++k) {
    eng::GameObject* b = LevelButton(k);
    if (!b) continue;
    if (auto* btn = b->GetComponent<eng::Button>()) btn->interactable = true;
    if (auto* bg = b->GetComponent<eng::Image>()) bg->color = eng::Color::White();
    // The click goes through the listener bound above, so the level is selected just as if the
    // player had tapped it.
    if (k + 1 == unLockedLevels)
      if (auto* btn = b->GetComponent<eng::Button>()) btn->Click();
  }

  // The index is worked out when the timer fires, not now, and the range test covers a board with
  // fewer scroll values than open levels.
  Invoke("SetScroll", 0.65f, [this] {
    const int i = unLockedLevels - 1;
    if (auto* s = scroller.get(); s && i >= 0 && i < static_cast<int>(values.size()))
      s->SetValue(values[static_cast<size_t>(i)]);
  });

  svc::RemoteValues::DesignEvent("UI_Navigation:Level_SelectionSceen_Opened");
  svc::RemoteValues::LogEvent("UI_Navigation:Level_SelectionOne_Screen:Sceen_Opened");
  settingUp_ = false;
}

void UILevelSelection::OnLevelClick(int level) {
  // Cleared first and set again only past the test for a locked level, because OnNextClick loads
  // the game only when it is true.
  isLevelClicked = false;
  // With timeBoosterFromLevel at 3, levels 1 and 2 show the "unavailable" twin of the button and
  // level 3 the usable one. Exactly one of each pair is shown.
  const bool timeUsable = level >= timeBoosterFromLevel;
  const bool cookUsable = level >= cookBoosterFromLevel;
  SetShown(TimeBoosterBtn, timeUsable);
  SetShown(TimeBoosterUnavailableBtn, !timeUsable);
  SetShown(CookingBoosterBtn, cookUsable);
  SetShown(CookingBoosterUnavailableBtn, !cookUsable);
  if (level > unLockedLevels) return;

  Click();
  isLevelClicked = true;
  core::Keys::levelNumber.Set(level);
  levelNumber = level;
  // The ring shows which level the objective belongs to.
  for (int k = 0; k < LevelCount(); ++k)
    if (eng::GameObject* ring = LevelButton(k)->Find("Selected")) ring->SetActive(k + 1 == level);
  ShowObjective();
  // A set-up may select the level it opens with twice (after "Next" from a level's end);
  // the player selected it once.
  if (settingUp_ && reportedInSetUp_ == level) return;
  // Remembers the level for the rest of this set-up. SetUp resets it to 0, which no level uses, so
  // clicks made by the player afterwards are always reported.
  if (settingUp_) reportedInSetUp_ = level;
  svc::RemoteValues::DesignEvent("UI_Navigation:Level_Selection_Screen:Level_" +
                                 std::to_string(level) + "_Selected");
}

void UILevelSelection::ShowObjective() {
  const int n = levelNumber;
  const int c = ObjectiveCustomers(n);
  if (auto* t = LevelNumberText.get()) t->text = WithNumber(levelText, n);
  if (auto* t = CustomerObjective.get()) t->text = " " + std::to_string(c);
  // 12 customers at 5 coins each give a target of 60.
  if (auto* t = CoinsObjective.get()) t->text = std::to_string(c * coinsPerCustomer);
  if (n >= upgradesFromLevel)
    if (auto* b = upgraderBtn.get())
      if (auto* btn = b->GetComponent<eng::Button>()) btn->interactable = true;
}

void UILevelSelection::Play() {
  // Taken from the stored key that OnLevelClick wrote, the same number the objective shows.
  levelNo = core::Keys::levelNumber.Get();
  svc::RemoteValues::LogEvent("UI_Navigation:Level_SelectionOne_Screen:Level_" +
                              std::to_string(levelNo) + "_Selected");
  if (ads::AdsPlugin* ads = Ads())
    ads->showInterstitialAd(ads::MediationSettings::interstitialId_VideoInterId, false);
  SetShown(loadingScreen, true);
  Invoke("OnNextClick", loadingSeconds, [this] { OnNextClick(); });
}

void UILevelSelection::OnNextClick() {
  if (!isLevelClicked) return;
  // Pressing Play twice starts two timers; clearing the flag lets only the first one load the
  // scene.
  isLevelClicked = false;
  eng::SceneManager::LoadScene("GamePlay_New");
}

void UILevelSelection::OnBackClick() {
  svc::RemoteValues::LogEvent("UI_Navigation:Level_SelectionOne_Screen:Back_BtnClick");
  Click();
  if (ads::AdsPlugin* ads = Ads())
    ads->showInterstitialAd(ads::MediationSettings::interstitialId_VideoInterId, false);
  eng::SceneManager::LoadScene("UIMainMenu");
}

void UILevelSelection::OpenUpgrade() {
  SetShown(upgradePanel, true);
  core::PrefManager* pm = core::PrefManager::instance.get();
  // Reads a level through PrefManager when there is one and straight from the stored key
  // otherwise. An unknown card name gives -1, which the range test below skips.
  auto level = [pm](const std::string& name) -> int {
    if (name == "Cooker") return pm ? pm->GetRes1Cooker() : core::Keys::cooker.Get();
    if (name == "Pan") return pm ? pm->GetRes1Pan() : core::Keys::pan.Get();
    if (name == "Karahi") return pm ? pm->GetRes1Karahi() : core::Keys::karahi.Get();
    if (name == "Chopping") return pm ? pm->GetRes1Chopping() : core::Keys::chopping.Get();
    if (name == "Marinate") return pm ? pm->GetRes1Marinate() : core::Keys::marinate.Get();
    if (name == "FryStove") return pm ? pm->GetRes1FryStove() : core::Keys::fryStove.Get();
    if (name == "Plates") return pm ? pm->GetRes1Plates() : core::Keys::plates.Get();
    return -1;
  };
  for (auto& h : Res1Equipment) {
    eng::GameObject* card = h.get();
    if (!card) continue;
    const int l = level(card->name);
    const int maxLevel = card->name == "FryStove" ? 1 : card->name == "Plates" ? 3 : 2;
    // Levels start at 0, so one more mark than the level is lit: Plates at 3 lights four, a Pan at
    // 0 lights one. A stored level out of range lights none.
    if (l >= 0 && l <= maxLevel) LightMarks(*card, l + 1);
  }
}

void UILevelSelection::OnClickBoosterUnavailable(int _level) {
  Click();
  if (auto* t = BoosterNotAvailableText.get()) t->text = WithNumber(boosterLaterText, _level);
  SetShown(BoosterNotAvailablePanel, true);
}

// Plays the sound only; the button's listener in the scene hides the panel.
void UILevelSelection::CloseBoosterUnavail() { Click(); }
void UILevelSelection::BoosterInfo() { Click(); }

void UILevelSelection::FreeCoinVideo() {
  ads::AdsPlugin* ads = Ads();
  if (!ads) return;
  const std::string unit = ads::MediationSettings::rewardedVideoId;
  if (ads->IsRewardedVideoAdAvailable(unit)) {
    eng::Handle<UILevelSelection> self = handle<UILevelSelection>();
    // The callback leads to watchVideoCoin, which pays videoCoins and shows no congratulation,
    // unlike the path through WatchVideo.
    ads->ShowRewardedVideo(unit, [self](const std::string& id, bool watched) {
      if (self) self->watchVideoCoin(id, watched);
    });
  } else {
    ads->ShowNoVideoMessage();
    ads->LoadRewardedVideoAd(unit);
  }
}

void UILevelSelection::watchVideoCoin(const std::string& id, bool isVideoWatched) {
  // Only a video watched to its end earns the coins.
  if (isVideoWatched) AddCoins(videoCoins);
  // The next video is loaded whether or not this one was watched to the end.
  if (ads::AdsPlugin* ads = Ads()) ads->LoadRewardedVideoAd(id);
}

void UILevelSelection::WatchVideo(eng::GameObject& Btn) {
  // Has to be stored before the video is asked for, because CompleteReward reads it when the
  // callback comes.
  VideoBtnClick = Btn.name;
  Click();
  if (ads::AdsPlugin* ads = Ads()) {
    eng::Handle<UILevelSelection> self = handle<UILevelSelection>();
    ads->ShowRewardedVideo(ads::MediationSettings::rewardedVideoId,
                           [self](const std::string& id, bool watched) {
                             if (self) self->onRewardedAdCloseAction(id, watched);
                           });
  }
}

void UILevelSelection::ShowVieoPanel() {
  Click();
  ads::AdsPlugin* ads = Ads();
  if (!ads) return;
  if (!ads->IsRewardedVideoAdAvailable(ads::MediationSettings::rewardedVideoId)) {
    ads->ShowNoVideoMessage();
    ads->LoadRewardedVideoAd(ads::MediationSettings::rewardedVideoId);
    return;
  }
  eng::Handle<UILevelSelection> self = handle<UILevelSelection>();
  ads->ShowRewardedVideo(ads::MediationSettings::rewardedVideoId,
                         [self](const std::string& id, bool watched) {
                           if (self) self->onRewardedAdCloseAction(id, watched);
                         });
}

void UILevelSelection::onRewardedAdCloseAction(const std::string&, bool watched) {
  // A video closed early gives nothing, but the next one is still loaded.
  if (watched) CompleteReward();
  if (ads::AdsPlugin* ads = Ads())
    ads->LoadRewardedVideoAd(ads::MediationSettings::rewardedVideoId);
}

void UILevelSelection::CompleteReward() {
  // Only the name "FreeCoins" pays coins; any other name opens one more level.
  if (VideoBtnClick == "FreeCoins") {
    AddToStoredInt(core::Keys::PlayerTotalCash.str(), storeVideoCoins);
    if (auto* t = CongratulationSText.get())
      t->text = WithNumber(gotFreeCoinsText, storeVideoCoins);
    SetShown(CongratulationPanel, true);
  } else {
    AddToStoredInt(core::Keys::unlockedLevels.str(), 1);
    SetShown(watchVideoPanel, false);
    SetShown(levelUnlockedOverlay, true);
    if (eng::GameObject* p = levelUnlockedPanel.get()) {
      p->SetActive(true);
      // Starts from nothing each time so that the panel pops in again, even if an earlier reward
      // left it at full size.
      p->transform.localScale = {0, 0};
      eng::Tween::Scale(*p, {1, 1}, 0.2f);
    }
  }
  // Closes only the coin message. The level-unlocked panel stays until its OK button is pressed.
  Invoke("OffCongratulation", 2.5f, [this] { OffCongratulation(); });
  // Comes after the stored values have changed, so a newly opened level is painted, made clickable
  // and selected at once.
  SetUp();
}

void UILevelSelection::AddCoins(int amount) {
  AddToStoredInt(core::Keys::PlayerTotalCash.str(), amount);
  ShowWallet();
}

void UILevelSelection::OnClikStoreBtn() {
  Click();
  SetShown(StorePanel, true);
}

void UILevelSelection::StorPanelBackBtn() {
  Click();
  SetShown(StorePanel, false);
}

void UILevelSelection::CrossStorePanel() {
  Click();
  ads::AdsPlugin* ads = Ads();
  // With a video ready, the store stays open under the offer, whose "No" button closes both.
  // Without one, the store simply closes.
  if (ads && ads->IsRewardedVideoAdAvailable(ads::MediationSettings::rewardedVideoId))
    SetShown(FreeCoinsPanel, true);
  else
    SetShown(StorePanel, false);
}

void UILevelSelection::OffCongratulation() { SetShown(CongratulationPanel, false); }

void UILevelSelection::CheckLevelUnlock() {
  for (int k = 0; k < unLockedLevels; ++k) {
    const std::string key = core::Keys::LevelUnlocked(k);
    if (eng::PlayerPrefs::GetInt(key, 0) != 0) continue;
    // Marked as seen before the test for IsNextClick, so a level opened on the way from "Next"
    // skips the effect now and on later visits. The key uses the 0-based index.
    eng::PlayerPrefs::SetInt(key, 1);
    if (UIMainMenu::IsNextClick) continue;
    eng::GameObject* b = LevelButton(k);
    if (!b) continue;
    if (auto* pulse = b->GetComponent<LevelButtonPulse>()) {
      // Off and on again, so that OnDisable puts the scale back and OnEnable starts a new pulse.
      pulse->SetEnabled(false);
      pulse->SetEnabled(true);
    }
    // The effect is expected to be the button's last child, so a node added after it in the layout
    // would be shown in its place.
    if (b->childCount() > 0) b->GetChild(b->childCount() - 1)->SetActive(true);
  }
}

void UILevelSelection::appOpenAddOff() { ads::MediationSettings::shouldShowOpenAd = false; }

void UILevelSelection::close() {
  eng::SceneManager::LoadScene(eng::SceneManager::activeScene().name);
}

// ---- LevelStarManage

void LevelStarManage::Start() { Refresh(); }

void LevelStarManage::Refresh() {
  const std::string& name = gameObject().name;
  int level = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), level);
  // The whole name has to be a number: "12" is level 12, while "12a" stops early and is refused.
  if (ec != std::errc() || end != name.data() + name.size()) return;  // not a level button
  const int count = core::Keys::ReadStar(level);
  // Stars beyond the count are switched off too, so Refresh can be called again at any time.
  for (size_t i = 0; i < stars.size(); ++i)
    if (auto* s = stars[i].get()) s->SetActive(static_cast<int>(i) < count);
}

// ---- LevelButtonPulse

void LevelButtonPulse::OnEnable() {
  // An earlier tween is stopped first, or two would drive the same scale.
  tween_.Kill();
  tween_ = eng::Tween::Scale(gameObject(), {scale, scale}, halfPeriod)
               .SetDelay(delay)
               .SetLoops(-1, true)
               .SetEase(eng::Ease::InOutSine);
}

void LevelButtonPulse::OnDisable() {
  // The scale is reset only if a pulse was running; otherwise it is left alone, as another
  // animation may be using it.
  if (tween_.isActive()) {
    tween_.Kill();
    transform().localScale = {1, 1};
  }
}

void LoadingBar::OnEnable() {
  // Starting from zero on each enable makes the bar fill afresh whenever the loading screen is
  // shown.
  elapsed_ = 0.f;
  if (auto* f = fill.get()) f->fillAmount = 0.f;
}

void LoadingBar::Update() {
  elapsed_ += eng::Time::deltaTime();
  // With a duration of 4, one second gives 0.25, and the fill stops at 1 after that. A duration of
  // zero shows a full bar instead of dividing by it.
  if (auto* f = fill.get())
    f->fillAmount = duration > 0.f ? std::min(1.f, elapsed_ / duration) : 1.f;
}

}  // namespace r1
