/*
 * Runs one level of the tap kitchen, from the first customer to the paid result. Awake picks the
 * objective by level and stored stars and sets up the read-outs; Start arms the timer and the
 * arrivals, two chains of delayed calls that rearm themselves. Taps move food from boxes to
 * equipment or plates and on to customers' orders, while the Add methods count coins, tips,
 * customers and trash. The timer's end or the last departure leads to CheckFailWinCondition, which
 * raises GameEnd and hands over to levelComplete or levelFail; _resultPaid lets one of them pay,
 * once.
 */
#include "restaurant2/GameplayManager.h"

#include <algorithm>
#include <cmath>

#include "core/Keys.h"
#include "core/Readout.h"
#include "frontend/look/Feedback.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "restaurant2/Boosters.h"
#include "restaurant2/CardManager.h"
#include "restaurant2/Customers.h"
#include "restaurant2/GameConstants.h"
#include "restaurant2/Kitchen.h"
#include "restaurant2/Services.h"
#include "restaurant2/Tuning.h"
#include "restaurant2/Tutorial.h"

namespace r2 {

eng::Handle<GameplayManager> GameplayManager::instance;

namespace {

using Type = Objective::objectType;

std::string Readout(int count, int target) {
  return std::to_string(count) + " / " + std::to_string(target);
}

// Bar fill from 0 to 1. A target of zero or less counts as reached, which also avoids dividing by
// zero; 12 of 10 stays at a full bar.
float Ratio(int count, int target) {
  if (target <= 0) return 1.f;
  return std::clamp(static_cast<float>(count) / static_cast<float>(target), 0.f, 1.f);
}

// This setter and the three after it skip a handle that resolves to null, so callers need no check
// for a widget the scene lacks.
void SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (auto* p = t.get()) p->text = s;
}

void SetSprite(const eng::Handle<eng::Image>& i, const std::string& s) {
  if (auto* p = i.get()) p->sprite = s;
}

void SetFill(const eng::Handle<eng::Image>& i, float f) {
  if (auto* p = i.get()) p->SetFillAmount(f);
}

void Show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (auto* p = o.get()) p->SetActive(on);
}

constexpr float kPopIn = 0.25f;  // seconds a panel takes to grow in

// Shows a panel and grows its dialog from nothing. A panel without a child still appears, just
// without the animation.
void PopIn(const eng::Handle<eng::GameObject>& panel) {
  auto* p = panel.get();
  if (!p) return;
  p->SetActive(true);
  // The panel's first child is its dialog; it grows in real time so that it also
  // plays over a paused level.
  eng::GameObject* box = p->GetChild(0);
  if (!box) return;
  // A tween left from an earlier opening would fight the new one over the scale, so it is ended
  // before the scale is reset.
  eng::Tween::Kill(*box);
  box->transform.localScale = {0, 0};
  eng::Tween::Scale(*box, {1, 1}, kPopIn).SetEase(eng::Ease::OutBack).SetIgnoreTimeScale();
}

}  // namespace

// Minutes are not padded, seconds are: 125 gives "2:05". Negative input shows as "0:00".
std::string GameplayManager::FormatTime(int seconds) {
  seconds = std::max(0, seconds);
  int s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

// Stars already earned choose the tier: one star plays tier 1, and three stars replay tier 2, the
// last one, because Awake caps PerviosStars.
const Objective& GameplayManager::objective() const {
  return ObjectiveAt(objectiveData, CurrentLevel, PerviosStars);
}

// The steps depend on each other: the objective table must be filled before the level is clamped,
// and level and stars must be settled before objective() is read for the icons and texts.
void GameplayManager::Awake() {
  eng::Time::SetTimeScale(1);
  TrashInThisLevel = HappyCustomerServed = CustomerServedInThisLevel = CoinsInThisLevel = 0;
  instance = handle<GameplayManager>();
  if (objectiveData.empty()) objectiveData = Content().objectiveData;

  // In a dev test the level already set on this component is kept instead of the stored one.
  if (!isDevTest) CurrentLevel = core::Keys::CurrentLevel.Get();
  // A stored level or star count outside the table is clamped where it is used.
  int levels = objectiveData.empty() ? 1 : static_cast<int>(objectiveData[0].Objectives.size());
  CurrentLevel = std::clamp(CurrentLevel, 1, std::max(1, levels));
  // Read after the level is clamped, since the star count is stored per level and an out-of-range
  // level would look up the wrong entry.
  PerviosStars = std::clamp(core::Keys::ReadRes2Star(CurrentLevel), 0, kStarTiers - 1);

  const Objective& o = objective();
  switch (o.FirstObjectType) {
    case Type::Bin:
      SetText(FirstObjectiveText, Readout(TrashInThisLevel, o.ItemsNotToTrash));
      SetSprite(FirstObjectiveIcon, binIcon);
      break;
    case Type::CustomerBase:
      SetSprite(FirstObjectiveIcon, customerIcon);
      SetText(FirstObjectiveText, Readout(TotalCustomerInThisLevel, o.TotalCustomerInThisLevel));
      break;
    // Only the icon is set here; the text is the running clock, which ShowTime writes from Start
    // onwards.
    case Type::TimeBase:
      SetSprite(FirstObjectiveIcon, timeIcon);
      break;
    default:
      break;
  }
  switch (o.ObjectTypeTwo) {
    case Type::CustomerBase:
      SetSprite(SecondObjectiveIcon, servedIcon);
      SetText(SecondObjectiveText, Readout(CustomerServedInThisLevel, o.CustomersToServe));
      SetFill(SecondObjectiveBar, 0);
      break;
    case Type::HappyCustomer:
      SetSprite(SecondObjectiveIcon, happyIcon);
      SetText(SecondObjectiveText, Readout(HappyCustomerServed, o.CustomersToServeHappy));
      SetFill(SecondObjectiveBar, 0);
      break;
    case Type::Coins:
      SetSprite(SecondObjectiveIcon, coinsIcon);
      SetText(SecondObjectiveText, Readout(CoinsInThisLevel, o.CoinsToEarn));
      SetFill(SecondObjectiveBar, 0);
      break;
    default:
      break;
  }

  // Kept for levelComplete, which compares it with CurrentLevel to decide whether this win opens a
  // new level.
  UnlockedLevels = core::Keys::unlockRes2Level.Get();

  // The tutorial and booster flags belong to this level only.
  tutorialsRes2::isTutorial = false;
  ResturentTwoBoosters::isCookingBooster = false;
  // The tutorials run in turn: the kitchen's on its level, then the new dish's on its own.
  const Tuning& tuning = TuningData();
  // tutorial1 acts as a progress counter: 0 lets the tutorial on tutorialLevel run, and
  // newDishLevel waits for a stored 1.
  int done = core::Keys::tutorial1.Get();
  if ((CurrentLevel == tuning.tutorialLevel && done == 0) ||
      (CurrentLevel == tuning.newDishLevel && done == 1))
    tutorialsRes2::Instance().Activetutorial();
  SetCoinTexts();
}

// A TotalTime of zero means no clock: the timer chain is never started and the separate timer text
// is hidden. That text is also hidden on time-based levels, where the first objective's text shows
// the clock.
void GameplayManager::Start() {
  const Objective& o = objective();
  TimeInThisLevel = o.TotalTime;
  if (auto* t = TimerText.get())
    t->gameObject().SetActive(TimeInThisLevel > 0 && o.FirstObjectType != Type::TimeBase);
  if (TimeInThisLevel > 0) {
    ShowTime();
    Invoke("TimerTick", 1.f, [this] { TimerTick(); });
  }
  // Starts the arrival chain; from here GenerateCustomer schedules its own next call.
  Invoke("GenerateCustomer", TuningData().firstCustomerAfter, [this] { GenerateCustomer(); });
  out::ResumeSound();
  out::LevelProgress(svc::Progression::Start, CurrentLevel);
  out::SetScreenName("BreakFastGamePlay");
}

void GameplayManager::Update() {
  if (eng::Input::GetKeyDown(eng::Key::C) && (isDevTest || eng::Application::isDevelopment()))
    CompleteTester();
}

void GameplayManager::ShowTime() {
  std::string t = FormatTime(TimeInThisLevel);
  if (objective().FirstObjectType == Type::TimeBase)
    SetText(FirstObjectiveText, t);
  else
    SetText(TimerText, t);
}

// One second per call, each call booking the next. With a TotalTime of 90 the clock starts at 1:30
// and the ninetieth tick reaches 0 and decides the level. Once GameEnd is set the chain ends
// without touching the clock.
void GameplayManager::TimerTick() {
  if (GameEnd) return;
  TimeInThisLevel -= 1;
  ShowTime();
  if (TimeInThisLevel <= 0)
    CheckFailWinCondition();
  else
    Invoke("TimerTick", 1.f, [this] { TimerTick(); });
}

// Brings in a customer and books the next call, or clears the counter once the result is decided.
// It is reached from its own chain and from AddDoneCustomer, so it must cope with several pending
// calls.
void GameplayManager::GenerateCustomer() {
  const Objective& o = objective();
  CardManager* cm = _cardManager.get();
  int max = GameConstants::instance ? GameConstants::instance->GetMaxAtATimeCustomer()
                                    : o.MexPeralelCustomer;
  // During a tutorial a full counter postpones the arrival and tries again after tutorialRetry
  // seconds.
  if (tutorialsRes2::isTutorial && cm && static_cast<int>(cm->Customers.size()) >= max) {
    Invoke("GenerateCustomer", TuningData().tutorialRetry, [this] { GenerateCustomer(); });
    return;
  }
  // The count here is of arrivals, raised by CustomerGenerated. When the level's full number has
  // come, the chain stops and the level waits for the departures counted in AddDoneCustomer.
  if (o.FirstObjectType == Type::CustomerBase &&
      TotalCustomerInThisLevel >= o.TotalCustomerInThisLevel)
    return;
  if (!GameEnd) {
    // Drops other pending arrivals before booking a new one. Without this, each departure would
    // add a second chain and customers would come faster and faster.
    CancelInvoke("GenerateCustomer");
    if (cm) cm->GenerateCustomer();
    Invoke("GenerateCustomer", GameConstants::GetTimeIntervalBetweenCustomers(),
           [this] { GenerateCustomer(); });
    return;
  }
  // The result is decided: the counter empties.
  if (!cm) return;
  // Each card is detached from its customer and stops accepting orders before the customer list
  // itself is cleared, so no card is left pointing at someone who is gone.
  for (auto& h : cm->Cards) {
    Card* c = h.get();
    if (!c) continue;
    c->Customer.reset();
    c->CanRecieveOrder = false;
    if (auto* holder = c->CharacterHolder.get())
      for (auto& ch : holder->children()) eng::Destroy(*ch);
    c->gameObject().SetActive(false);
  }
  cm->Customers.clear();
}

// Counts an arrival, not a served customer; GenerateCustomer checks this number against the
// level's total.
void GameplayManager::CustomerGenerated() {
  TotalCustomerInThisLevel += 1;
  const Objective& o = objective();
  if (o.FirstObjectType == Type::CustomerBase)
    SetText(FirstObjectiveText, Readout(TotalCustomerInThisLevel, o.TotalCustomerInThisLevel));
}

void GameplayManager::AddCoinsInThisLevel(int coin) {
  CoinsInThisLevel += coin;
  const Objective& o = objective();
  if (o.ObjectTypeTwo == Type::Coins) ShowSecondObjective(CoinsInThisLevel, o.CoinsToEarn);
}

// The tip grows with the bill and BarValue and is rounded down: 30 coins at a bar of 0.5 and a
// tipShare of 0.25 give 3.75, so 3. Tips are kept apart from CoinsInThisLevel because a failed
// level pays only the coins.
void GameplayManager::AddTipInThisLevel(int coins, float BarValue) {
  int tip = static_cast<int>(std::floor(coins * BarValue * TuningData().tipShare));
  TipCollected += tip;
  const Objective& o = objective();
  if (o.ObjectTypeTwo == Type::Coins)
    ShowSecondObjective(CoinsInThisLevel + TipCollected, o.CoinsToEarn);
}

void GameplayManager::AddServedCustomer() {
  CustomerServedInThisLevel += 1;
  const Objective& o = objective();
  if (o.ObjectTypeTwo == Type::CustomerBase)
    ShowSecondObjective(CustomerServedInThisLevel, o.CustomersToServe);
}

void GameplayManager::AddHappyCustomerServed() {
  HappyCustomerServed += 1;
  const Objective& o = objective();
  if (o.ObjectTypeTwo == Type::HappyCustomer)
    ShowSecondObjective(HappyCustomerServed, o.CustomersToServeHappy);
}

// Passing the limit does not end the level here; the count is judged in CheckFailWinCondition.
void GameplayManager::AddTrashItem() {
  TrashInThisLevel += 1;
  out::PlaySound("trash");
  const Objective& o = objective();
  if (o.FirstObjectType == Type::Bin)
    SetText(FirstObjectiveText, Readout(TrashInThisLevel, o.ItemsNotToTrash));
}

// Counts departures. On a customer-based level the last one decides the result: with 10 customers,
// the tenth to leave. Otherwise the free place is refilled after customerAfterDeparture, and that
// call replaces the regular arrival still pending.
void GameplayManager::AddDoneCustomer() {
  TotalCustomerDoneInThisLevel += 1;
  const Objective& o = objective();
  if (o.FirstObjectType == Type::CustomerBase &&
      TotalCustomerDoneInThisLevel >= o.TotalCustomerInThisLevel)
    CheckFailWinCondition();
  else
    Invoke("GenerateCustomer", TuningData().customerAfterDeparture, [this] { GenerateCustomer(); });
}

void GameplayManager::ShowSecondObjective(int count, int target) {
  SetText(SecondObjectiveText, Readout(count, target));
  SetFill(SecondObjectiveBar, Ratio(count, target));
}

// Fills the marker's first child with the count and its second with the target, as "7" and "/ 10".
// The level fails even when the marker is null, so a missing widget cannot leave it without a
// result.
void GameplayManager::ShowFailMarker(eng::GameObject* marker, int count, int target) {
  if (marker) {
    if (auto* c = marker->GetChild(0))
      if (auto* t = c->GetComponent<eng::Text>()) t->text = std::to_string(count);
    if (auto* c = marker->GetChild(1))
      if (auto* t = c->GetComponent<eng::Text>()) t->text = "/ " + std::to_string(target);
    marker->SetActive(true);
  }
  levelFail();
}

void GameplayManager::CheckFailWinCondition() {
  // The result is decided once: a timer end and a last departure never both pay.
  if (GameEnd) return;
  GameEnd = true;
  const Objective& o = objective();
  // The bin limit is tested before the second objective, so too much trash loses even if that goal
  // was met. Reaching the limit is enough: with a limit of 3, two items pass and the third fails.
  if (o.FirstObjectType == Type::Bin && TrashInThisLevel >= o.ItemsNotToTrash) {
    ShowFailMarker(levelFailBinObjective.get(), TrashInThisLevel, o.ItemsNotToTrash);
    return;
  }
  if (o.FirstObjectType == Type::HappyCustomer || o.FirstObjectType == Type::Coins) {
    eng::Log::Info("..........");
    return;
  }
  switch (o.ObjectTypeTwo) {
    case Type::CustomerBase:
      if (CustomerServedInThisLevel >= o.CustomersToServe)
        levelComplete();
      else
        ShowFailMarker(levelFailCustomerObjective.get(), CustomerServedInThisLevel,
                       o.CustomersToServe);
      break;
    case Type::HappyCustomer:
      if (HappyCustomerServed >= o.CustomersToServeHappy)
        levelComplete();
      else
        ShowFailMarker(levelFailHappyObjective.get(), HappyCustomerServed, o.CustomersToServeHappy);
      break;
    case Type::Coins:
      // Tips count towards the coin goal: 80 coins and 25 tips meet a target of 100.
      if (CoinsInThisLevel + TipCollected >= o.CoinsToEarn)
        levelComplete();
      else
        ShowFailMarker(levelFailCoinsObjective.get(), CoinsInThisLevel, o.CoinsToEarn);
      break;
    default:
      break;
  }
}

// Before the result, the level's earnings are added to the stored cash; afterwards they are
// already in it and adding them again would count them twice. With 100 stored, 30 coins and 5 tips
// this shows 135 both before and after a win.
int GameplayManager::CoinsShown() const {
  return core::Keys::PlayerTotalCash.Get() + (_resultPaid ? 0 : CoinsInThisLevel + TipCollected);
}

// Holds back the pay whose coins have not left yet: a wallet of 135 with 35 to send reads 100,
// then 135 once coinsToSend_ returns to 0.
int GameplayManager::PanelCoinsShown() const {
  return core::Keys::PlayerTotalCash.Get() - coinsToSend_;
}

// The wallet must already hold the pay when this is called. With nothing to send or no burst,
// coinsToSend_ stays untouched and the panel shows the full wallet at once.
void GameplayManager::SendCoins(const eng::Handle<fe::CoinParticlesAddition>& burst, int coins) {
  if (coins <= 0 || !burst) return;
  coinsToSend_ = coins;
  // The panel's read-out shows the wallet before the level's pay until the coins leave;
  // then it counts up as they land (the counter sees the gain in the burst's frame).
  Invoke(
      "SendCoins", kPopIn,
      [this, burst] {
        coinsToSend_ = 0;
        if (auto* b = burst.get()) b->GenerateParticles();
      },
      eng::TimeKind::Real);
}

void GameplayManager::SetCoinTexts() {
  const int cash = core::Keys::PlayerTotalCash.Get();
  for (auto& t : coinsText) core::ShowNumber(t.get(), cash);
}

void GameplayManager::LevelEndAds() {
  out::HideBannerAd();
  out::LoadRectangleAd();
  out::ShowVideoInterstitial(true);
}

// Pays coins and tips, adds a star and may unlock the next level. _resultPaid is set before
// anything is paid, so a second call, or a later levelFail, returns at once.
void GameplayManager::levelComplete() {
  if (_resultPaid) return;
  _resultPaid = true;
  GameEnd = true;
  CancelInvoke("TimerTick");
  out::StopSound();
  eng::Log::Info("Complete Called");
  {
    // Coins, star and unlock are one result: a crash keeps all of it or none.
    eng::PrefTransaction result;
    core::Keys::PlayerTotalCash.Set(core::Keys::PlayerTotalCash.Get() + CoinsInThisLevel +
                                    TipCollected);
    std::string key = core::Keys::Res2Star(CurrentLevel);
    // Each win adds one star to the stored count, up to 3, so the next play of this level uses the
    // next tier.
    Stars = std::min(3, core::Keys::ReadRes2Star(CurrentLevel) + 1);
    eng::PlayerPrefs::SetInt(key, Stars);
    // Replaying an earlier level leaves the unlock count alone; winning level 5 while 5 is the
    // stored unlock makes it 6.
    if (CurrentLevel == UnlockedLevels) core::Keys::unlockRes2Level.Set(UnlockedLevels + 1);
  }
  SetCoinTexts();
  SendCoins(CompleteCoinBurst, CoinsInThisLevel + TipCollected);
  out::LevelProgress(svc::Progression::Complete, CurrentLevel);
  SetText(EarnedCoinsText, std::to_string(CoinsInThisLevel));
  SetText(BonusText, "+" + std::to_string(TipCollected));

  // The earned stars pop in one after another, starting 0.5, 0.95 and 1.4 seconds in. Each is
  // shrunk to zero first so that it stays unseen during its delay.
  for (size_t i = 0; i < CompleteStars.size(); ++i) {
    eng::GameObject* star = CompleteStars[i].get();
    if (!star) continue;
    star->SetActive(static_cast<int>(i) < Stars);
    if (static_cast<int>(i) >= Stars) continue;
    star->transform.localScale = {0, 0};
    eng::Tween::Scale(*star, {1, 1}, 0.3f)
        .SetEase(eng::Ease::OutBack)
        .SetDelay(0.5f + 0.45f * static_cast<float>(i))
        .SetIgnoreTimeScale()
        .OnComplete([] {
          out::PlaySound("Achievement");
          out::PlaySound("star");
        });
  }
  PopIn(CompletePanel);
  // Stars is 1 just after the first win of a level, so later replays do not bring the prompt back.
  if (CurrentLevel == RateUsAtLevel && Stars == 1 && !core::Keys::isRateUsDone.Get())
    Show(RateUsPanel, true);
  LevelEndAds();
}

// Shares the once-only guard with levelComplete but leaves stars and unlocks as they were.
void GameplayManager::levelFail() {
  if (_resultPaid) return;
  _resultPaid = true;
  GameEnd = true;
  CancelInvoke("TimerTick");
  out::StopSound();
  // Tips are forfeited on failure.
  core::Keys::PlayerTotalCash.Set(core::Keys::PlayerTotalCash.Get() + CoinsInThisLevel);
  SetCoinTexts();
  SendCoins(FailCoinBurst, CoinsInThisLevel);
  PopIn(FailPanel);
  LevelEndAds();
  out::LevelProgress(svc::Progression::Fail, CurrentLevel);
}

void GameplayManager::CompleteTester() {
  // A development shortcut: the same once-only result as a real completion.
  if (!isDevTest && !eng::Application::isDevelopment()) return;
  if (GameEnd) return;
  // Set before levelComplete so that a timer tick or departure cannot reach
  // CheckFailWinCondition's verdict as well.
  GameEnd = true;
  levelComplete();
}

// --- Taps -----------------------------------------------------------------

void GameplayManager::PickUpFromStorageBox(StorageBox& box) {
  out::PlaySound("itemtap");
  for (auto& h : Equipments) {
    Equipment* e = h.get();
    // Locked equipment (hidden) takes nothing.
    if (!e || !e->gameObject().activeInHierarchy()) continue;
    if (e->ItemForCook(box.StorageBoxContain)) {
      // The box's price travels with the food: from here to the plate, then to the customer's card
      // when the dish is served.
      e->Coins = box.Price;
      return;
    }
  }
}

// Uses the first visible plate whose contents combine with the item; an empty combination result
// means the two do not go together. Returns false, with no plate changed, when none fits.
bool GameplayManager::PutOnPlate(const std::string& item, int coins) {
  auto& combos = RecipeCombinations::Instance();
  for (auto& h : Plates) {
    Plate* p = h.get();
    if (!p || !p->gameObject().activeInHierarchy()) continue;
    if (combos.GetRecipeCombinationResult(p->CurrentlyHeldRecipe, item).empty()) continue;
    p->AddAmount(coins);
    p->GenerateUI(item);
    return true;
  }
  return false;
}

void GameplayManager::PickUpFromStorageBoxForPlate(StorageBox& box) {
  out::PlaySound("itemtap");
  PutOnPlate(box.StorageBoxContain, box.Price);
}

void GameplayManager::PickUpSideOrder(StorageBox& box) {
  out::PlaySound("itemtap");
  // The box disappears only if a plate took its item; otherwise it stays and can be tapped again.
  if (PutOnPlate(box.StorageBoxContain, box.Price)) box.gameObject().SetActive(false);
}

// Burnt food goes to the bin, cooked food to the first plate that can combine it, and food in
// another state is left alone. When no plate fits, the cooked food stays where it is.
void GameplayManager::PickUpFromEquipment(Equipment& eq) {
  out::PlaySound("itemtap");
  if (eq.State == Equipment::CurrentState::burn) {
    if (auto* a = BinAnimator.get()) a->SetTrigger("Trash");
    eq.ResetEquipment();
    return;
  }
  if (eq.State != Equipment::CurrentState::cooked) return;
  auto& combos = RecipeCombinations::Instance();
  for (auto& h : Plates) {
    Plate* p = h.get();
    if (!p || !p->gameObject().activeInHierarchy()) continue;
    if (combos.GetRecipeCombinationResult(p->CurrentlyHeldRecipe, eq.currentlyHeldRecipe).empty())
      continue;
    p->GenerateUI(eq.currentlyHeldRecipe);
    p->AddAmount(eq.Coins);
    // Reset comes last, after the recipe and coins have been handed to the plate.
    eq.ResetEquipment();
    return;
  }
}

// Gives the dish to the first customer with a matching unserved entry, comparing recipe names. One
// plate fills one entry: if two customers want the same dish, the earlier arrival gets it and the
// other keeps waiting.
void GameplayManager::PickUpFromPlate(Plate& plate) {
  out::PlaySound("platePick");
  if (CardManager* cm = _cardManager.get()) {
    // Customers in arrival order, each one's dishes in order.
    auto customers = cm->Customers;  // serving may free a card
    for (auto& c : customers) {
      Card* card = c->_card.get();
      if (!card || !card->CanRecieveOrder || plate.CurrentlyHeldRecipe.empty()) continue;
      for (auto& ord : c->CurrentOrder) {
        if (ord.isServed || ord.Recipe.recipeName != plate.CurrentlyHeldRecipe) continue;
        // The coins must be copied to the card before ResetPlate runs below.
        card->Coins += plate.CoinsAmount;
        ord.isServed = true;
        if (auto* slot = ord.UIRepresentation.get()) card->showTick(*slot, *c);
        plate.ResetPlate();
        return;
      }
    }
  }
  if (!plate.CurrentlyHeldRecipe.empty()) {  // nobody ordered this: a soft no
    out::PlaySound("wrong");
    fe::Shake(plate.gameObject());
  }
  // Reached when the tap served nobody, including a tap on an empty plate, which skips the sound
  // and the shake.
  plate.TapForTrash();
}

// --- Buttons --------------------------------------------------------------

void GameplayManager::OnPauseClick() {
  isPaused = true;
  pauseCount += 1;
  out::LogEvent("Res2_" + std::to_string(CurrentLevel) + "-" + std::to_string(PerviosStars) +
                "_Paused");
  out::Click();
  out::StopSound();
  PopIn(PausePanel);
  eng::Time::SetTimeScale(0);
  LevelEndAds();
}

// Undoes OnPauseClick: the rectangle ad gives way to the banner, sound returns and the time scale
// goes back to 1.
void GameplayManager::OnTapResume() {
  out::HideRectAd();
  out::LoadAdaptiveBannereAd();
  isPaused = false;
  out::LogEvent("Res2_" + std::to_string(CurrentLevel) + "-" + std::to_string(PerviosStars) +
                "_Resume");
  out::ResumeSound();
  out::Click();
  Show(PausePanel, false);
  eng::Time::SetTimeScale(1);
}

void GameplayManager::OnClickHome() {
  out::HideRectAd();
  out::LoadAdaptiveBannereAd();
  out::Click();
  // Leaving a paused level: the map runs at normal speed.
  eng::Time::SetTimeScale(1);
  eng::SceneManager::LoadScene("LevelSectionRes2");
}

void GameplayManager::RateUs() {
  out::Click();
  Show(RateUsPanel, false);
}

void GameplayManager::MaybeLater() {
  out::Click();
  Show(RateUsPanel, false);
}

void GameplayManager::OnClickUpgrade() {
  out::Click();
  Show(UpgradePanel, true);
}

void GameplayManager::appOpenAddOff() { out::ClearShouldShowOpenAd(); }

}  // namespace r2
