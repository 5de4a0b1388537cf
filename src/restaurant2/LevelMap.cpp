/*
 * Builds the level map, shows the goals of the selected level and sells boosters from the same
 * wallet. Start loads the objectives, draws the buttons group by group until the star total no
 * longer suffices, then selects a level. Selecting stores the level in the CurrentLevel key, which
 * the play button reads back and checks again before loading the kitchen scene. A level's star
 * count doubles as the index of the objective tier to play next. Wallet, boosters and progress
 * live in stored keys, so the panels are refreshed from those after each change.
 */
#include "restaurant2/LevelMap.h"

#include <algorithm>

#include "core/Keys.h"
#include "core/Readout.h"
#include "frontend/StarManager.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "restaurant2/Services.h"
#include "ui/Caption.h"
#include "ui/Grid.h"

namespace r2 {

namespace {

using Type = Objective::objectType;

void Show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (auto* p = o.get()) p->SetActive(on);
}

// A missing object, child or text component is skipped silently, so a layout may leave a caption
// out.
void SetChildText(eng::GameObject* o, size_t child, const std::string& s) {
  if (!o) return;
  if (auto* c = o->GetChild(child))
    if (auto* t = c->GetComponent<eng::Text>()) t->text = s;
}

int Stars(int level) { return core::Keys::ReadRes2Star(level); }

std::string Str(int v) { return std::to_string(v); }

}  // namespace

// --- Tuning -----------------------------------------------------------------

MapTuning ParseMapTuning(const eng::Json& j, const std::string& file) {
  eng::JsonReader r(j, file);
  if (!j.is_object()) r.Fail("", "must be an object");
  // Keys starting with an underscore are let through, which leaves room for notes in the file;
  // another unlisted key is reported, so a misspelt field does not go unnoticed.
  for (auto& [k, v] : j.items())
    if (k.rfind('_', 0) != 0 &&
        !(k == "levelsPerGroup" || k == "starsPerLevel" || k == "cookingBoosterPrice" ||
          k == "candyBoosterPrice" || k == "freeCoins" || k == "selectedScale"))
      r.Fail(k, "unknown field");
  MapTuning t;
  // Both bounds are inclusive. The reader is captured by reference, so the lambda must not outlive
  // this function.
  auto count = [&r](const char* field, int lo, int hi) {
    int v = r.Int(field);
    if (v < lo || v > hi)
      r.Fail(field, "must be " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
  };
  // At least 1, because the map advances and divides by this number.
  t.levelsPerGroup = count("levelsPerGroup", 1, 100);
  t.starsPerLevel = count("starsPerLevel", 0, kStarTiers);
  t.cookingBoosterPrice = count("cookingBoosterPrice", 0, 1000000);
  t.candyBoosterPrice = count("candyBoosterPrice", 0, 1000000);
  t.freeCoins = count("freeCoins", 0, 1000000);
  t.selectedScale = r.Float("selectedScale");
  // Written as a negated range so that a NaN, which fails both comparisons, is rejected too.
  if (!(t.selectedScale >= 0.5f && t.selectedScale <= 2.f))
    r.Fail("selectedScale", "must be 0.5 to 2");
  return t;
}

const MapTuning& MapTuningContent() {
  // Parsed on the first call and kept for the rest of the run, so later edits to the file have no
  // effect until a restart.
  static const MapTuning t =
      ParseMapTuning(eng::LoadContentJson("res2/map.json"), "content/res2/map.json");
  return t;
}

// --- Level map --------------------------------------------------------------

int LevelSelectionResTwo::LevelCount() const {
  // The first tier's list sets the number of levels, so the other tiers are expected to be as
  // long.
  return ObjectiveData.empty() ? 0 : static_cast<int>(ObjectiveData[0].Objectives.size());
}

int LevelSelectionResTwo::TotalStars() const {
  return core::Singleton<fe::StarManager>::Instance().GetStars();
}

// A group starting at index i opens at i times starsPerLevel stars in total. With 10 levels per
// group and 2 stars per level, the second group needs 20, so 19 stars returns 10. The step is kept
// at 1 or more, or the loop would never end.
int LevelSelectionResTwo::OpenLevels() const {
  int total = TotalStars();
  int n = LevelCount();
  for (int i = 0; i < n; i += std::max(1, Tuning.levelsPerGroup))
    if (total < i * Tuning.starsPerLevel) return i;
  return n;
}

void LevelSelectionResTwo::SetPlayable(bool on) {
  if (auto* b = PlayButton.get()) {
    b->interactable = on;
    if (auto* img = b->GetComponent<eng::Image>())
      img->color = on ? eng::Color::White() : unplayableTint;
  }
}

void LevelSelectionResTwo::RefreshCoins() {
  core::ShowNumber(AccountCoinsText.get(), core::Keys::PlayerTotalCash.Get());
}

void LevelSelectionResTwo::Start() {
  // Has to come before GenerateUI, since LevelCount and the star rows are read from this list.
  if (ObjectiveData.empty()) ObjectiveData = Content().objectiveData;
  GenerateUI();
  RefreshCoins();
  // Past the last level every level is done: the last one stays selected. A level of a
  // group the star total keeps closed is not offered either: the last open one is.
  int unlock = core::Keys::unlockRes2Level.Get();
  int n = LevelCount();
  Show(AllLevelsDone, n > 0 && unlock > n);
  // With 25 unlocked but 20 open, level 20 is selected. The inner maximum keeps the clamp's upper
  // bound from falling below 1. This runs after GenerateUI, so it overrides the selection made
  // while the buttons were built.
  if (n > 0) OnClickLevelBtn(std::clamp(unlock, 1, std::max(1, OpenLevels())));
  CheckForBooster();
  out::DesignEvent("UI_Navigation:Level_SelectionRes2:Sceen_Opened");
  out::LogEvent("LevelSelectionTwo_ScreenOpen");
  out::LoadAdaptiveBannereAd();
}

void LevelSelectionResTwo::GenerateUI() {
  // Old buttons and cards are destroyed first, so the map can be rebuilt without duplicates.
  for (auto& l : levels)
    if (auto* o = l.get()) eng::Destroy(*o);
  levels.clear();
  eng::GameObject* parent = LevelBtnParent.get();
  if (!parent || !Layout) return;
  int total = TotalStars();
  int unlock = core::Keys::unlockRes2Level.Get();
  int n = LevelCount();
  const int group = std::max(1, Tuning.levelsPerGroup);
  const eng::Vec2 step = Layout->Step(LevelUIButton);
  const eng::Vec2 area = parent->transform.size;
  const int tiers = static_cast<int>(ObjectiveData.size());
  // The click listeners hold a handle instead of a raw pointer, so a click that arrives after this
  // object has gone does nothing.
  eng::Handle<LevelSelectionResTwo> self = handle<LevelSelectionResTwo>();
  for (int i = 0; i < n; ++i) {
    const eng::Vec2 cell = ::ui::GridCell(i, group, step, area);
    // The first group the star total keeps closed shows as one card across its row.
    const int needed = i * Tuning.starsPerLevel;
    // Only the first cell of a group is tested, matching OpenLevels, and the break below leaves
    // out everything after the card. For 25 levels in groups of 10, a card at index 20 names
    // levels 21 to 25.
    if (i % group == 0 && total < needed) {
      eng::GameObject& card = Layout->Instantiate(LockedCard, *parent, {{"name", "LockedCard"}});
      card.transform.localPosition = {0, cell.y};
      SetChildText(&card, 0, ::ui::FillIn(Captions.lockedStars, {Str(total), Str(needed)}));
      SetChildText(&card, 1,
                   ::ui::FillIn(Captions.lockedLevels, {Str(i + 1), Str(std::min(n, i + group))}));
      levels.push_back(card.handle());
      break;
    }
    int level = i + 1;
    eng::GameObject& b =
        Layout->Instantiate(LevelUIButton, *parent, {{"name", "Level_" + Str(level)}});
    b.transform.localPosition = cell;
    // Stored before the selection below, because OnClickLevelBtn enlarges the button it finds in
    // this list.
    levels.push_back(b.handle());
    auto* button = b.GetComponent<eng::Button>();
    if (button)
      button->onClick.AddListener([self, level] {
        if (auto* me = self.get()) me->OnClickLevelBtn(level);
      });
    auto* image = b.GetComponent<eng::Image>();
    // The index is one less than the level, so with 3 unlocked, index 3, which is level 4, is the
    // first locked one.
    if (i >= unlock) {
      if (button) button->interactable = false;
      if (image) image->sprite = levelLocked;
    }
    if (level == unlock) {
      OnClickLevelBtn(level);
      if (image) image->sprite = levelUnplayed;
    }
    SetChildText(&b, 0, Str(level));
    if (eng::GameObject* row = b.GetChild(1)) {
      const eng::Vec2 starStep = Layout->Step(Star);
      int s = Stars(level);
      // One star is drawn per objective tier, and the first s of them have their mark lit.
      for (int k = 0; k < tiers; ++k) {
        eng::GameObject& star = Layout->Instantiate(Star, *row, {{"name", "Star_" + Str(k + 1)}});
        star.transform.localPosition = ::ui::GridCell(k, tiers, starStep, row->transform.size);
        if (auto* mark = star.GetChild(0)) mark->SetActive(k < s);
      }
    }
  }
}

// Runs both for taps and for the automatic selection, so those also play the click and store the
// level.
void LevelSelectionResTwo::OnClickLevelBtn(int level) {
  int stars = Stars(level);
  out::Click();
  // The level whose details are shown stands out a little larger.
  for (auto& l : levels)
    if (auto* b = l.get(); b && b->name != "LockedCard") {
      // Buttons are matched by object name, so this format must stay the same as the one
      // GenerateUI gives them.
      float s = b->name == "Level_" + std::to_string(level) ? Tuning.selectedScale : 1.f;
      b->transform.localScale = {s, s};
    }
  // A fully claimed level returns before CurrentLevel is written, so the key keeps the earlier
  // choice while the play button is disabled.
  if (stars > 2) {
    currentLevelName = "Level " + std::to_string(level);
    if (auto* t = levelNumberText.get())
      t->text = ::ui::FillIn(Captions.levelClaimed, {Str(level)});
    Show(ObjectivePanel, false);
    Show(ClaimedAllStarPanel, true);
    SetPlayable(false);
    return;
  }
  // The name in the analytics events stays the same whatever the caption says.
  currentLevelName = "Level " + std::to_string(level) + " - " + std::to_string(stars + 1);
  if (auto* t = levelNumberText.get())
    t->text = ::ui::FillIn(Captions.levelTier, {Str(level), Str(stars + 1)});
  // ActiveObjective only switches badges on, so those of the previously selected level must be
  // hidden first.
  for (auto* b : {&ObjectiveCoinsIcon, &ObjectiveTrashIcon, &ObjectiveCustomerIcon,
                  &ObjectiveHappyCustomerIcon, &ObjectiveTimeIcon})
    Show(*b, false);
  Show(ObjectivePanel, true);
  Show(ClaimedAllStarPanel, false);
  SetPlayable(true);
  // Stars earned are used as a zero-based tier: one star picks index 1, which the caption above
  // shows as 2.
  const Objective& o = ObjectiveAt(ObjectiveData, level, stars);
  ActiveObjective(o.FirstObjectType, level, stars);
  ActiveObjective(o.ObjectTypeTwo, level, stars);
  // Must follow both ActiveObjective calls, as it spaces out whichever badges are active by then.
  PlaceGoals();
  core::Keys::CurrentLevel.Set(level);
  out::LogEvent("LevelSelectionTwo_" + currentLevelName + "_Clicked");
  out::DesignEvent("UI_Navigation:Level_SelectionRes2:Level_" + std::to_string(level) +
                   "_Selected");
}

void LevelSelectionResTwo::PlaceGoals() {
  // This order decides the badges' left-to-right order, whatever their order in the layout.
  const eng::Handle<eng::GameObject>* goals[] = {&ObjectiveTimeIcon, &ObjectiveCustomerIcon,
                                                 &ObjectiveTrashIcon, &ObjectiveCoinsIcon,
                                                 &ObjectiveHappyCustomerIcon};
  // The slots: the leftmost and the rightmost goal as the layout placed them, read once.
  if (_goalSlots.empty())
    for (auto* b : goals)
      if (eng::GameObject* g = b->get()) {
        // Positions are read on the first call only; later calls would measure badges this method
        // has already moved.
        float x = g->transform.localPosition.x;
        if (_goalSlots.empty())
          _goalSlots = {x, x};
        else
          _goalSlots = {std::min(_goalSlots[0], x), std::max(_goalSlots[1], x)};
      }
  if (_goalSlots.empty()) return;
  std::vector<eng::GameObject*> shown;
  for (auto* b : goals)
    if (eng::GameObject* g = b->get(); g && g->activeSelf()) shown.push_back(g);
  const float left = _goalSlots[0], right = _goalSlots[1];
  // With slots at -100 and 100, two badges take the ends, three take -100, 0 and 100, and a single
  // one is centred at 0. The single case is separate because the spacing formula would divide by
  // zero.
  for (size_t i = 0; i < shown.size(); ++i)
    shown[i]->transform.localPosition.x =
        shown.size() == 1
            ? (left + right) / 2.f
            : left + (right - left) * static_cast<float>(i) / static_cast<float>(shown.size() - 1);
}

// Called once per objective of a tier; if both have the same type, they share one badge.
void LevelSelectionResTwo::ActiveObjective(Objective::objectType type, int level, int star) {
  const Objective& o = ObjectiveAt(ObjectiveData, level, star);
  eng::Handle<eng::GameObject>* badge = nullptr;
  int value = 0;
  switch (type) {
    case Type::TimeBase:
      badge = &ObjectiveTimeIcon;
      value = o.TotalTime;
      break;
    case Type::CustomerBase:
      badge = &ObjectiveCustomerIcon;
      // A target of zero means none is set, so the level's total number of customers is shown
      // instead.
      value = o.CustomersToServe != 0 ? o.CustomersToServe : o.TotalCustomerInThisLevel;
      break;
    case Type::HappyCustomer:
      badge = &ObjectiveHappyCustomerIcon;
      value = o.CustomersToServeHappy;
      break;
    case Type::Bin:
      badge = &ObjectiveTrashIcon;
      value = o.ItemsNotToTrash;
      break;
    case Type::Coins:
      badge = &ObjectiveCoinsIcon;
      value = o.CoinsToEarn;
      break;
  }
  if (!badge || !badge->get()) return;
  SetChildText(badge->get(), 0, std::to_string(value));
  badge->get()->SetActive(true);
}

void LevelSelectionResTwo::OnClickPlayBtn() {
  out::Click();
  out::LogEvent("LevelSelectionTwo_" + currentLevelName + "PlayBtnClick");
  out::DesignEvent("LevelSelectionRes2_" + currentLevelName + "_PlayBtnClick");
  out::ShowVideoInterstitial(false);
  // A stored level behind a closed group is lowered to the last open level.
  int open = OpenLevels();
  // With 10 levels open, a stored level 14 becomes 10. When all levels are open the key is left
  // alone, and the clamp below limits only the star lookup.
  if (open < LevelCount() && core::Keys::CurrentLevel.Get() > open)
    core::Keys::CurrentLevel.Set(open);
  // A level whose three stars are all claimed cannot be played again.
  int n = std::max(1, LevelCount());
  if (Stars(std::clamp(core::Keys::CurrentLevel.Get(), 1, n)) >= 3) return;
  Show(LoadingScreen, true);
  eng::SceneManager::LoadScene("GamePlay_Res2");
}

void LevelSelectionResTwo::OnClickBackBtn() {
  out::LogEvent("LevelSelectionTwo_BackBtnClick");
  out::Click();
  out::ShowVideoInterstitial(false);
  eng::SceneManager::LoadScene("UIMainMenu");
}

void LevelSelectionResTwo::OnClickStoreBtn() {
  out::Click();
  Show(StorePanel, true);
}

// Re-reads the wallet into PlayerCash and resets both booster displays, so call it after a change
// to coins or boosters.
void LevelSelectionResTwo::CheckForBooster() {
  PlayerCash = core::Keys::PlayerTotalCash.Get();
  // An armed booster shows armed whatever the wallet holds now.
  bool armed = core::Keys::CookingBoosterActive.Get() == 1;
  Show(CookingBooster, armed);
  Show(CookingBoosterDisable, !armed);
  Show(checkMark, armed);
  int candies = std::max(0, core::Keys::CandyBooster.Get());
  // Owned candies keep the booster shown as available even when the wallet cannot pay for another.
  bool candy = PlayerCash >= Tuning.candyBoosterPrice || candies > 0;
  Show(CandyBooster, candy);
  Show(CandyBoosterDisable, !candy);
  if (auto* p = CandyBoosterParent.get())
    if (auto* c = p->GetChild(0)) SetChildText(c, 0, std::to_string(candies));
}

void LevelSelectionResTwo::OnClickCookingBooster() {
  eng::Log::Info("# OnClickCookingBooster");
  // The wallet is read afresh: a purchase never writes back a stale copy.
  PlayerCash = core::Keys::PlayerTotalCash.Get();
  // The booster is a single flag, not a count, so a second purchase while it is armed is refused
  // before any coins are taken.
  if (core::Keys::CookingBoosterActive.Get() == 1 || PlayerCash < Tuning.cookingBoosterPrice)
    return;
  out::Click();
  PlayerCash -= Tuning.cookingBoosterPrice;
  {
    // Payment and booster are written within one transaction, and the inner block ends it before
    // the displays read the keys again.
    eng::PrefTransaction purchase;
    core::Keys::PlayerTotalCash.Set(PlayerCash);
    core::Keys::CookingBoosterActive.Set(1);
  }
  Show(checkMark, true);
  CheckForBooster();
  RefreshCoins();
}

void LevelSelectionResTwo::OnClickCandyBooster() {
  eng::Log::Info("# OnClickCandyBooster");
  PlayerCash = core::Keys::PlayerTotalCash.Get();
  if (PlayerCash < Tuning.candyBoosterPrice) return;
  out::Click();
  PlayerCash -= Tuning.candyBoosterPrice;
  {
    eng::PrefTransaction purchase;
    core::Keys::PlayerTotalCash.Set(PlayerCash);
    // Candies add up, unlike the cooking booster. A negative stored count is treated as zero, so
    // the purchase always leaves at least one.
    core::Keys::CandyBooster.Set(std::max(0, core::Keys::CandyBooster.Get()) + 1);
  }
  CheckForBooster();
  RefreshCoins();
}

void LevelSelectionResTwo::FreeCoinVideo() {
  if (out::IsRewardedVideoAdAvailable()) {
    // The video can finish after the map has been left, so the callback goes through a handle and
    // does nothing if the object is gone.
    eng::Handle<LevelSelectionResTwo> self = handle<LevelSelectionResTwo>();
    out::ShowRewardedVideo([self](const std::string& id, bool watched) {
      if (auto* me = self.get()) me->watchVideoCoin(id, watched);
    });
  } else {
    out::ShowNoVideoMessage();
    out::LoadRewardedVideoAd(out::RewardedVideoId());
  }
}

void LevelSelectionResTwo::watchVideoCoin(const std::string& id, bool isVideoWatched) {
  // Coins only for a video watched to its end.
  if (isVideoWatched) {
    // The wallet is read again at this point, since it may have changed while the video played.
    core::Keys::PlayerTotalCash.Set(core::Keys::PlayerTotalCash.Get() + Tuning.freeCoins);
    RefreshCoins();
    CheckForBooster();
  }
  // The next video is requested whether or not this one was watched to the end.
  out::LoadRewardedVideoAd(id);
}

// Adds to the stored wallet rather than to PlayerCash, which may hold an older amount.
void LevelSelectionResTwo::AddCoins(int amount) {
  core::Keys::PlayerTotalCash.Set(core::Keys::PlayerTotalCash.Get() + amount);
  RefreshCoins();
}

}  // namespace r2
