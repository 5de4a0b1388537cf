/*
 * Runs a level from set-up to payment. Awake resets the counters, works out the customer targets
 * and, after a short wait, Play opens the trays the level allows and has NewDishUnlocking
 * introduce a new dish or ask for customers. OrderCompare offers a cooked dish to the customers in
 * Queue, and the first one who wants it ends the search. CalculateTheTip then pays the wallet and
 * adds to the level's totals, which DoubleCoinsReward can pay out once more.
 */
#include "restaurant1/GameManager.h"

#include <algorithm>
#include <cmath>

#include "core/Keys.h"
#include "frontend/look/Feedback.h"
#include "frontend/look/PersonLook.h"
#include "platform/prefs.h"
#include "restaurant1/Content.h"
#include "restaurant1/Customers.h"
#include "restaurant1/SceneEvents.h"
#include "restaurant1/Services.h"
#include "restaurant1/Sound.h"
#include "restaurant1/Tutorial.h"
#include "restaurant1/UINController.h"
#include "restaurant1/boosters/BoosterManager.h"
#include "restaurant1/upgrades/UpgradeManager.h"

namespace r1 {

namespace {

void SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (auto* txt = t.get()) txt->text = s;
}
void SetTexts(const std::vector<eng::Handle<eng::Text>>& ts, const std::string& s) {
  for (auto& t : ts) SetText(t, s);
}
void SetActive(const eng::Handle<eng::GameObject>& h, bool on) {
  if (auto* o = h.get()) o->SetActive(on);
}

}  // namespace

// The first step that reaches L sets the objective, and a step with to == 0 fits any level, so
// steps must be sorted upwards with such a step last. Without a match the objective is L itself.
// With an objective of 10, an extraShare of 0.25 and an extraAtLeast of 1, floor(2.5) gives 2
// extra customers, so the result is {10, 12}.
CustomerTargets TargetsForLevel(int L) {
  const CustomersDef& c = Res1Data().customers;
  int b = L;
  for (const CustomersDef::TargetStep& s : c.targetSteps)
    if (s.to == 0 || L <= s.to) {
      b = L - s.minus;
      break;
    }
  if (L == 1) return {b, c.firstLevelSends};
  const int extra =
      std::max(static_cast<int>(std::floor(static_cast<float>(b) * c.extraShare)), c.extraAtLeast);
  return {b, b + extra};
}

void GameManager::Awake() {
  // A second manager removes itself before it touches the shared flags, and the first stays in
  // Instance.
  if (GameManager* other = Instance.get(); other && other != this) {
    eng::Destroy(gameObject());
    return;
  }
  Instance = handle<GameManager>();
  const DishPayDef& pay = Res1Data().kitchen.pay;
  DishCoins = pay.coins;
  DishXp = pay.xp;
  TipFactor = pay.tipShare;
  // A new level starts with no tutorial running and no booster carried over.
  TutorialManage::type = TutorialManage::Normal;
  BoosterManager::CookBooster = false;
  BoosterManager::TimerBooster = false;
  // A test level keeps the levelNumber already set on the object; the targets and texts below
  // depend on it, so it must be settled here.
  if (!isTestLevel)
    levelNumber = core::Keys::levelNumber.Get(core::Keys::kLevelNumberAbsentForSession);
  CoinsInThisLevel = 0;
  TipCal = 0;
  ActiveDishes();
  CustomerTargets t = TargetsForLevel(levelNumber);
  ObjectiveCustomer = t.objective;
  TotalCustomer = t.total;
  ServedCustomer = 0;
  DoneCustomer = 0;
  ShowServed();
  // The end screens show the count out of the level's customers even when none was served.
  SetTexts(ServedCustomerText, "0 / " + std::to_string(TotalCustomer));
  SetTexts(LevelNumberText, "Level " + std::to_string(levelNumber));
  SetCoinsText();
  StartCoroutine(PlayAfterLoad());
  Services::LevelStart(levelNumber);
}

void GameManager::OnDestroy() {
  // A duplicate that Awake destroyed must not clear the handle of the manager still in use.
  if (Instance.get() == this) Instance.reset();
}

eng::Routine GameManager::PlayAfterLoad() {
  co_await eng::WaitForSecondsRealtime(0.2f);
  Play();
}

void GameManager::ActiveDishes() {
  const int d = core::Keys::DrinkType.Get();
  // DrinkType 1 shows no drink, and 3 shows the first two.
  for (int i = 0; i < static_cast<int>(Drinks.size()); ++i)
    if (auto* o = Drinks[static_cast<size_t>(i)].get()) o->SetActive(i < d - 1);
}

void GameManager::Play() {
  if (played_) return;
  played_ = true;
  Sound::Startplay();
  const int L = levelNumber;
  if (L >= 1 && L <= kDishCount && L - 1 < static_cast<int>(Dishes.size()))
    if (auto* b = Dishes[static_cast<size_t>(L - 1)].get())
      if (auto* d = b->GetComponent<NewDishUnlocking>()) d->ChecKUnlockDish();
  for (size_t i = 0; i < Dishes.size(); ++i) {
    if (auto* b = Dishes[i].get()) b->interactable = false;
    if (i < disabledTrays.size())
      if (auto* img = disabledTrays[i].get()) img->gameObject().SetActive(true);
  }
  // All trays were closed above, and now the first ones open again: level 3 opens indices 0 to 2,
  // and a level beyond kDishCount opens kDishCount of them.
  const int enabled = std::min(L, kDishCount);
  for (int j = 0; j < enabled; ++j) {
    const size_t idx = static_cast<size_t>(j);
    if (idx < Dishes.size())
      if (auto* b = Dishes[idx].get()) {
        if (auto* d = b->GetComponent<NewDishUnlocking>()) d->ChecKUnlockDish();
        b->interactable = true;
      }
    if (idx < disabledTrays.size())
      if (auto* img = disabledTrays[idx].get()) img->gameObject().SetActive(false);
  }
  StartCoroutine(ShowGoal());
}

eng::Routine GameManager::ShowGoal() {
  SetActive(ObjectivePanel, false);
  // Without this wait the goal's seconds would run while the loading cover still hides the panel.
  co_await eng::WaitUntil([this] {
    const eng::GameObject* cover = LoadingCover.get();
    return !cover || !cover->activeInHierarchy();
  });
  SetActive(ObjectivePanel, true);
  co_await eng::WaitForSeconds(kGoalSeconds);
  SetActive(ObjectivePanel, false);
}

void GameManager::ShowServed() {
  std::string s = Res1Data().Caption("servedCount");
  const std::pair<const char*, int> fields[] = {
      {"{0}", ServedCustomer}, {"{1}", ObjectiveCustomer}, {"{2}", TotalCustomer}};
  // Replaces the first occurrence of each mark, whose length is the 3 below; a caption may leave
  // marks out. "{0} / {1}" with 4 served of 10 becomes "4 / 10".
  for (const auto& [mark, value] : fields)
    if (auto at = s.find(mark); at != std::string::npos) s.replace(at, 3, std::to_string(value));
  SetText(TotalCustomersText, s);
}

void GameManager::StartGame() {
  if (auto* gen = CustomerGereration::instance.get()) gen->GenerateCustomer();
}

void GameManager::RemoveFromQueue(const CustomerProperties* c) {
  std::erase_if(Queue,
                [c](const eng::Handle<CustomerProperties>& h) { return !h || h.get() == c; });
}

namespace {

// A served dish shows on the customer: "+N" rises from them; the whole order makes them
// cheer and a heart pop over their head.
void Cheer(CustomerProperties& c, int coins, bool wholeOrder) {
  eng::GameObject& who = c.gameObject();
  const CustomersDef& look = Res1Data().customers;
  if (coins > 0) fe::RiseText(who, look.coinsAt, "+" + std::to_string(coins));
  if (!wholeOrder) return;
  fe::PopIcon(who, look.heartAt, "heart");
  if (auto* look = who.GetComponentInChildren<fe::PersonLook>()) look->Cheer(1.2f);
}

}  // namespace

bool GameManager::OrderCompare(const std::string& Order, int getcoins) {
  const auto waiting = Queue;  // serving may remove the customer from the list
  for (auto& h : waiting) {
    CustomerProperties* c = h.get();
    if (!c) continue;
    const float patience = c->Patience();
    // 0 means the customer does not want the dish, 2 that it completed the order, and another
    // value that more dishes are still due.
    const int result = c->CompareOrder(Order);
    if (result == 0) continue;
    // The stove's bonus comes on top of the dish's coins and experience.
    const DishBonus bonus = ServedDishBonus(Order);
    // Counted before the payment below, because CalculateTheTip writes ServedCustomer into the end
    // screens.
    if (result == 2) {
      ServedCustomer += 1;
      ShowServed();
    }
    // The payment happens inside the argument: CalculateTheTip credits the wallet and returns the
    // sum that rises from the customer.
    Cheer(*c, CalculateTheTip(patience, getcoins, bonus.coins), result == 2);
    if (result == 2) RemoveFromQueue(c);
    if (auto* xp = XpManage::instance.get()) xp->AddXp(DishXp + bonus.xp);
    Sound::PlayOneShot(result == 2 ? "Coins" : "tick");
    return true;
  }
  return false;
}

// time is the customer's patience, and the bonus does not raise the tip. With TipFactor 0.5, time
// 0.5, actual 10 and bonus 3, the tip is 2.5, rounded down to 2: the wallet gets 15,
// CoinsInThisLevel grows by 13 and TipCal by 2.
int GameManager::CalculateTheTip(float time, int actual, int bonus) {
  const float tip = TipFactor * time * static_cast<float>(actual);
  const int dishTip = static_cast<int>(std::floor(tip));
  TipCal += dishTip;
  CoinsInThisLevel += actual + bonus;
  // The wallet gets this dish's coins, its stove's bonus and this dish's tip.
  UINController::AddCoins(actual + bonus + dishTip);
  SetTexts(ScoreinThisLevel, std::to_string(CoinsInThisLevel));
  SetTexts(BonusCoins, std::to_string(TipCal));
  SetTexts(ServedCustomerText,
           std::to_string(ServedCustomer) + " / " + std::to_string(TotalCustomer));
  SetText(TwoXScore, std::to_string(2 * (TipCal + CoinsInThisLevel)));
  doubleScore = CoinsInThisLevel;
  SetCoinsText();
  return actual + bonus + dishTip;
}

void GameManager::DoubleCoinsReward() {
  if (doubleRewardPaid_) return;  // the level's earnings are doubled once
  doubleRewardPaid_ = true;
  // The dishes were paid as they were served, so adding the sum once more doubles it: 40 coins and
  // 6 in tips pay 46 again, and TwoXScore shows 92.
  UINController::AddCoins(TipCal + CoinsInThisLevel);
  Sound::PlayOneShot("Achievement");
  SetActive(DoubleBox, false);
  SetActive(DoubleParticles, true);
  SetTexts(ScoreinThisLevel,
           std::to_string(CoinsInThisLevel) + " + " + std::to_string(CoinsInThisLevel));
  SetCoinsText();
}

void GameManager::SetCoinsText() {
  SetTexts(TotalScoreBars, std::to_string(core::Keys::PlayerTotalCash.Get()));
}

void GameManager::OffHints(eng::GameObject& parent) {
  for (auto& c : parent.children()) c->SetActive(false);
}

// --- NewDishUnlocking

void NewDishUnlocking::Awake() {
  if (eng::GameObject* first = gameObject().GetChild(0)) UnlockParticles = first->handle();
}

void NewDishUnlocking::ChecKUnlockDish() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  const int L = gm->levelNumber;
  if (L != unlockAt) {
    if (Once) return;
    Once = true;
  } else if (eng::PlayerPrefs::GetInt(DishName, 0) == 0 && !started_) {
    // Play checks the level's own dish twice, and DishName is not stored until FinishIntroduction,
    // so this flag keeps the introduction from starting again.
    started_ = true;
    Introducing = handle<NewDishUnlocking>();
    TutorialManage::type = TutorialManage::RecipeUnlock;
    if (auto* tut = TutorialManage::Get()) SetActive(tut->TutorialPanel, true);
    SetActive(UnlockParticles, true);
    ZoomIn();
    Invoke("ShowRecipe", 2.f, [this] { ShowRecipe(); });
    return;
  }
  gm->StartGame();
}

void NewDishUnlocking::FinishIntroduction() {
  // Stored at the end and not at the start, so an introduction that was broken off is shown again.
  // A further call finds Introducing empty and stores nothing.
  if (NewDishUnlocking* dish = Introducing.get()) eng::PlayerPrefs::SetInt(dish->DishName, 1);
  Introducing.reset();
}

void NewDishUnlocking::ShowRecipe() {
  SetActive(Recipe, true);
  SetActive(RecipePanel, true);
  // Behind the card the camera goes back to the whole kitchen.
  if (auto* z = zoom_.get()) z->ZoomOut();
}

void NewDishUnlocking::ZoomIn() {
  eng::Camera* cam = eng::Camera::main();
  // A CameraZoom already on the camera holds the normal view; another one added during a zoom
  // would remember the zoomed view instead.
  if (zoomSize <= 0 || !cam || cam->GetComponent<CameraZoom>()) return;
  CameraZoom& z = cam->gameObject().AddComponent<CameraZoom>();  // remembers the view at once
  // Toward the box, as far as the zoomed view stays on the kitchen floor.
  const eng::Vec2 to = eng::Vec2::Lerp(z.initialPos, gameObject().position(), zoomToward);
  // keep is the share of the half screen the camera may move without showing what lies beyond the
  // floor. A zoomSize of a quarter of kDesignHeight gives 0.5, so the camera may shift by a
  // quarter of the width and height either way. A zoomSize of half the height or more gives 0, and
  // the camera stays centred.
  const float keep = std::max(0.f, 1.f - zoomSize / (eng::kDesignHeight * 0.5f));
  const eng::Vec2 room{eng::kDesignWidth * 0.5f * keep, eng::kDesignHeight * 0.5f * keep};
  z.toPosition = {std::clamp(to.x, z.initialPos.x - room.x, z.initialPos.x + room.x),
                  std::clamp(to.y, z.initialPos.y - room.y, z.initialPos.y + room.y)};
  z.value = zoomSize;
  z.ZoomIn();
  zoom_ = z.handle<CameraZoom>();
}

}  // namespace r1
