#include "restaurant2/LevelMap.h"

#include <algorithm>

#include "core/Keys.h"
#include "core/Readout.h"
#include "frontend/StarManager.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "restaurant2/CardManager.h"
#include "restaurant2/Customers.h"
#include "restaurant2/Services.h"

namespace r2 {

namespace {

using Type = Objective::objectType;

void Show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (auto* p = o.get()) p->SetActive(on);
}

void SetChildText(eng::GameObject* o, size_t child, const std::string& s) {
  if (!o) return;
  if (auto* c = o->GetChild(child))
    if (auto* t = c->GetComponent<eng::Text>()) t->text = s;
}

int Stars(int level) { return core::Keys::ReadRes2Star(level); }

}  // namespace

// --- Level map --------------------------------------------------------------

int LevelSelectionResTwo::LevelCount() const {
  return ObjectiveData.empty() ? 0 : static_cast<int>(ObjectiveData[0].Objectives.size());
}

int LevelSelectionResTwo::TotalStars() const {
  return core::Singleton<fe::StarManager>::Instance().GetStars();
}

int LevelSelectionResTwo::OpenLevels() const {
  int total = TotalStars();
  int n = LevelCount();
  for (int i = 0; i < n; i += 5)
    if (total < i * 3) return i;
  return n;
}

void LevelSelectionResTwo::SetPlayable(bool on) {
  if (auto* b = PlayButton.get()) {
    b->interactable = on;
    if (auto* img = b->GetComponent<eng::Image>())
      img->color = on ? eng::Color::White() : eng::Color{0.85f, 0.85f, 0.85f, 0.45f};
  }
}

void LevelSelectionResTwo::RefreshCoins() {
  core::ShowNumber(AccountCoinsText.get(), core::Keys::PlayerTotalCash.Get());
}

void LevelSelectionResTwo::Start() {
  if (ObjectiveData.empty()) ObjectiveData = Content().objectiveData;
  GenerateUI();
  RefreshCoins();
  // Past the last level every level is done: the last one stays selected. A level of a
  // group the star total keeps closed is not offered either: the last open one is.
  int unlock = core::Keys::unlockRes2Level.Get();
  int n = LevelCount();
  Show(AllLevelsDone, n > 0 && unlock > n);
  if (n > 0) OnClickLevelBtn(std::clamp(unlock, 1, std::max(1, OpenLevels())));
  CheckForBooster();
  out::DesignEvent("UI_Navigation:Level_SelectionRes2:Sceen_Opened");
  out::LogEvent("LevelSelectionTwo_ScreenOpen");
  out::LoadAdaptiveBannereAd();
}

void LevelSelectionResTwo::GenerateUI() {
  for (auto& l : levels)
    if (auto* o = l.get()) eng::Destroy(*o);
  levels.clear();
  eng::GameObject* parent = LevelBtnParent.get();
  eng::GameObject* buttonTemplate = LevelUIButton.get();
  if (!parent || !buttonTemplate) return;
  int total = TotalStars();
  int unlock = core::Keys::unlockRes2Level.Get();
  int n = LevelCount();
  eng::Handle<LevelSelectionResTwo> self = handle<LevelSelectionResTwo>();
  for (int i = 0; i < n; ++i) {
    float x = -260.f + static_cast<float>(i % 5) * 130.f;
    float y = 130.f - static_cast<float>(i / 5) * 130.f;
    if (i % 5 == 0 && total < i * 3) {
      if (auto* tmpl = LockedCard.get()) {
        eng::GameObject& card = eng::Instantiate(*tmpl, parent);
        card.name = "LockedCard";
        card.transform.localPosition = {0, y};
        SetChildText(&card, 0, std::to_string(total) + " / " + std::to_string(i * 3));
        SetChildText(&card, 1, "Level " + std::to_string(i + 1) + " - " + std::to_string(i + 5));
        card.SetActive(true);
        levels.push_back(card.handle());
      }
      break;
    }
    eng::GameObject& b = eng::Instantiate(*buttonTemplate, parent);
    b.name = "Level_" + std::to_string(i + 1);
    b.transform.localPosition = {x, y};
    b.SetActive(true);
    levels.push_back(b.handle());
    int level = i + 1;
    auto* button = b.GetComponent<eng::Button>();
    if (button)
      button->onClick.AddListener([self, level] {
        if (auto* me = self.get()) me->OnClickLevelBtn(level);
      });
    auto* image = b.GetComponent<eng::Image>();
    if (i >= unlock) {
      if (button) button->interactable = false;
      if (image) image->sprite = levelLocked;
    }
    if (level == unlock) {
      OnClickLevelBtn(level);
      if (image) image->sprite = levelUnplayed;
    }
    SetChildText(&b, 0, std::to_string(level));
    if (eng::GameObject* row = b.GetChild(1)) {
      int s = Stars(level);
      for (size_t k = 0; k < row->childCount(); ++k)
        if (auto* mark = row->GetChild(k)->GetChild(0)) mark->SetActive(static_cast<int>(k) < s);
    }
  }
}

void LevelSelectionResTwo::OnClickLevelBtn(int level) {
  int stars = Stars(level);
  out::Click();
  // The level whose details are shown stands out a little larger.
  for (auto& l : levels)
    if (auto* b = l.get(); b && b->name != "LockedCard") {
      float s = b->name == "Level_" + std::to_string(level) ? 1.12f : 1.f;
      b->transform.localScale = {s, s};
    }
  if (stars > 2) {
    currentLevelName = "Level " + std::to_string(level);
    if (auto* t = levelNumberText.get()) t->text = currentLevelName;
    Show(ObjectivePanel, false);
    Show(ClaimedAllStarPanel, true);
    SetPlayable(false);
    return;
  }
  currentLevelName = "Level " + std::to_string(level) + " - " + std::to_string(stars + 1);
  if (auto* t = levelNumberText.get()) t->text = currentLevelName;
  for (auto* b : {&ObjectiveCoinsIcon, &ObjectiveTrashIcon, &ObjectiveCustomerIcon,
                  &ObjectiveHappyCustomerIcon, &ObjectiveTimeIcon})
    Show(*b, false);
  Show(ObjectivePanel, true);
  Show(ClaimedAllStarPanel, false);
  SetPlayable(true);
  const Objective& o = ObjectiveAt(ObjectiveData, level, stars);
  ActiveObjective(o.FirstObjectType, level, stars);
  ActiveObjective(o.ObjectTypeTwo, level, stars);
  // One goal sits in the middle, two side by side.
  std::vector<eng::GameObject*> shown;
  for (auto* b : {&ObjectiveTimeIcon, &ObjectiveCustomerIcon, &ObjectiveTrashIcon,
                  &ObjectiveCoinsIcon, &ObjectiveHappyCustomerIcon})
    if (auto* g = b->get(); g && g->activeSelf()) shown.push_back(g);
  for (size_t i = 0; i < shown.size(); ++i)
    shown[i]->transform.localPosition.x =
        shown.size() == 1 ? 0.f : -70.f + 140.f * static_cast<float>(i) / (shown.size() - 1);
  core::Keys::CurrentLevel.Set(level);
  out::LogEvent("LevelSelectionTwo_" + currentLevelName + "_Clicked");
  out::DesignEvent("UI_Navigation:Level_SelectionRes2:Level_" + std::to_string(level) +
                   "_Selected");
}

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
  int total = TotalStars();
  int level = core::Keys::CurrentLevel.Get();
  if (total <= 14 && level > 5)
    core::Keys::CurrentLevel.Set(5);
  else if (total < 30 && level > 10)
    core::Keys::CurrentLevel.Set(10);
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

void LevelSelectionResTwo::CheckForBooster() {
  PlayerCash = core::Keys::PlayerTotalCash.Get();
  // An armed booster shows armed whatever the wallet holds now.
  bool armed = core::Keys::CookingBoosterActive.Get() == 1;
  Show(CookingBooster, armed);
  Show(CookingBoosterDisable, !armed);
  Show(checkMark, armed);
  int candies = std::max(0, core::Keys::CandyBooster.Get());
  bool candy = PlayerCash >= kCandyBoosterPrice || candies > 0;
  Show(CandyBooster, candy);
  Show(CandyBoosterDisable, !candy);
  if (auto* p = CandyBoosterParent.get())
    if (auto* c = p->GetChild(0)) SetChildText(c, 0, std::to_string(candies));
}

void LevelSelectionResTwo::OnClickCookingBooster() {
  eng::Log::Info("# OnClickCookingBooster");
  // The wallet is read afresh: a purchase never writes back a stale copy.
  PlayerCash = core::Keys::PlayerTotalCash.Get();
  if (core::Keys::CookingBoosterActive.Get() == 1 || PlayerCash < kCookingBoosterPrice) return;
  out::Click();
  PlayerCash -= kCookingBoosterPrice;
  {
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
  if (PlayerCash < kCandyBoosterPrice) return;
  out::Click();
  PlayerCash -= kCandyBoosterPrice;
  {
    eng::PrefTransaction purchase;
    core::Keys::PlayerTotalCash.Set(PlayerCash);
    core::Keys::CandyBooster.Set(std::max(0, core::Keys::CandyBooster.Get()) + 1);
  }
  CheckForBooster();
  RefreshCoins();
}

void LevelSelectionResTwo::FreeCoinVideo() {
  if (out::IsRewardedVideoAdAvailable()) {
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
    core::Keys::PlayerTotalCash.Set(core::Keys::PlayerTotalCash.Get() + kFreeCoins);
    RefreshCoins();
    CheckForBooster();
  }
  out::LoadRewardedVideoAd(id);
}

void LevelSelectionResTwo::AddCoins(int amount) {
  core::Keys::PlayerTotalCash.Set(core::Keys::PlayerTotalCash.Get() + amount);
  RefreshCoins();
}

// --- Boosters in the level --------------------------------------------------

void ResturentTwoBoosters::ShowCount() {
  if (auto* b = CandyBoosterBtn.get()) {
    b->SetActive(CandyBooster > 0);
    if (auto* c = b->GetChild(0)) SetChildText(c, 0, std::to_string(CandyBooster));
  }
}

void ResturentTwoBoosters::Start() {
  CandyBooster = std::max(0, core::Keys::CandyBooster.Get());
  ShowCount();
  if (core::Keys::CookingBoosterActive.Get() == 1) {
    isCookingBooster = true;
    core::Keys::CookingBoosterActive.Set(0);  // one level per purchase
  } else {
    isCookingBooster = false;
  }
}

void ResturentTwoBoosters::OnClickTimeBooster() {
  if (CandyBooster <= 0) {
    ShowCount();
    return;
  }
  out::PlaySound("BoosterEnd");
  CandyBooster -= 1;
  core::Keys::CandyBooster.Set(CandyBooster);
  ShowCount();
  if (auto* cm = CardManager::instance.get())
    for (auto& c : cm->Customers) c->RefillTime();
}

}  // namespace r2
