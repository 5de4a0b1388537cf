/*
 * Runs the timers of the cutting, marinating and stove stations. Awake picks the speeds from the
 * stored upgrade level, StartTimer empties the bar, and ProgressBar re-invokes itself each tick
 * until the bar is full and FinishItem renames the item. On a stove StartForBurn then drains the
 * same bar until stopTime takes the dish off or the dish burns. Progress lives only in the bar's
 * fill, so a station without innerBar makes no progress. FryKarahi is a separate timer that counts
 * seconds frame by frame.
 */
#include "restaurant1/ItemManager.h"

#include <algorithm>

#include "core/Keys.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "restaurant1/Content.h"
#include "restaurant1/GameManager.h"
#include "restaurant1/Sound.h"
#include "restaurant1/Tutorial.h"
#include "restaurant1/boosters/BoosterManager.h"
#include "restaurant1/upgrades/UpgradeManager.h"

namespace r1 {

namespace {

// Without a game manager the level reads as 1, which also selects the quicker early-level pace in
// ProgressBar.
int LevelPlayed() {
  if (auto* gm = GameManager::Instance.get()) return gm->levelNumber;
  return 1;
}

void SetActive(eng::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

void HideChildren(eng::GameObject* obj) {
  if (!obj) return;
  for (auto& c : obj->children()) c->SetActive(false);
}

void RestartAnimation(eng::GameObject* obj) {
  if (!obj) return;
  if (auto* anim = obj->GetComponent<eng::SpriteAnimation>()) {
    anim->Restart();
    anim->Play();
  }
  obj->SetActive(true);
}

}  // namespace

// Only a Coocker stove has its own burn table; every other kind shares burn. The range test has to
// come before the cast, since -1 turned into size_t would index far past the arrays.
std::array<float, 2> ItemManager::Speeds(Type type, coockSubState sub, int level) {
  const StationSpeedsDef& s = Res1Data().kitchen.speeds;
  if (level < 0 || level > 2) return {s.otherWork, s.otherBurn};
  const size_t at = static_cast<size_t>(level);
  if (type == Coocking && sub == Coocker) return {s.work[at], s.cookerBurn[at]};
  return {s.work[at], s.burn[at]};
}

float ItemManager::Fill() const {
  auto* bar = innerBar.get();
  return bar ? bar->fillAmount : 0.f;
}

// The clamp lets the ticks land exactly on 1 or 0, which StartForBurn needs because it compares
// the fill with 0 exactly.
void ItemManager::SetFill(float f) {
  if (auto* bar = innerBar.get()) bar->SetFillAmount(std::clamp(f, 0.f, 1.f));
}

void ItemManager::Awake() {
  TutorialManage::isCookingBoosterShown = false;
  if (ItemType == Cutting || ItemType == Coocking || ItemType == Merenating)
    if (auto* t = Timer.get()) t->SetActive(false);

  // -1 stands for "no upgrade applies". Such a station, or one whose stored level is outside 0 to
  // 2, keeps the factors it was built with and gets no bonus.
  int level = -1;
  switch (ItemType) {
    case Cutting:
      level = core::Keys::Chopping.Get();
      break;
    case Merenating:
      level = core::Keys::Marinate.Get();
      break;
    case Coocking:
      if (_SubState == Coocker)
        level = core::Keys::Cooker.Get();
      else if (_SubState == Fry)
        level = core::Keys::Karahi.Get();
      else
        level = core::Keys::Pan.Get();
      break;
    default:
      break;
  }
  if (level >= 0 && level <= 2) {
    auto s = Speeds(ItemType, _SubState, level);
    DecreasingFactor = s[0];
    DecreasingBurnFactor = s[1];
    if (ItemType == Coocking) {
      const DishBonus bonus = StoveBonus(_SubState == Coocker ? UpgradeStation::Cooker
                                         : _SubState == Fry   ? UpgradeStation::Karahi
                                                              : UpgradeStation::Pan,
                                         level);
      // Added, not assigned, so a bonus already set on the station is kept; running Awake twice
      // would count the stove's bonus twice.
      CoinBonus += bonus.coins;
      XpBonus += bonus.xp;
    }
  }
  if (ItemType == Coocking) {
    // Children 2, 3 and 4 are the looks of the three stove kinds and one of them stays visible, so
    // the order of the stove's children matters.
    SetActive(Child(2), _SubState == Coocker);
    SetActive(Child(3), _SubState == Fry);
    SetActive(Child(4), _SubState == Pan);
  }
}

void ItemManager::StartTimer() {
  CurrentState = InProgress;
  // stopTime leaves the bar at 1, which ProgressBar would take for a finished item, so the fill
  // goes back to 0 before the first tick.
  if (auto* bar = innerBar.get()) {
    bar->sprite = Bars[0];
    bar->SetFillAmount(0.f);
  }
  SetActive(Timer.get(), true);
  if (ItemType == Cutting || ItemType == Merenating)
    RestartAnimation(gameObject().Find(pickableName));
  Invoke("ProgressBar", kTick, [this] { ProgressBar(); });
  if (ItemType == Cutting) {
    if (auto* a = audio.get()) a->Play();
  } else if (ItemType == Coocking) {
    if (auto* a = audio.get()) a->Play();
    SetActive(Child(0), true);
    if (_SubState == Pan) {
      if (auto* look = Child(4)) RestartAnimation(look->GetChild(0));
    } else if (_SubState == Fry) {
      if (auto* look = Child(3)) RestartAnimation(look->Find(pickableName));
    }
  }
}

// At the default factor of 0.005 one gain per tick fills the bar in about 200 ticks, or 20
// seconds; four gains per tick need about 5 seconds.
void ItemManager::AddGain(int times) {
  for (int i = 0; i < times; ++i) SetFill(Fill() + DecreasingFactor);
}

void ItemManager::ProgressBar() {
  // Dropping a tick that is still pending keeps a single chain of ticks, even when this is called
  // directly.
  CancelInvoke("ProgressBar");
  if (!innerBar) return;  // a processing station needs its bar: it is the timer state
  if (Fill() < 1.f) {
    const bool guided = TutorialManage::type == TutorialManage::RecipeOrderd;
    if (ItemType == Coocking) {
      if (eng::PlayerPrefs::GetInt("levelNumber") == 3 &&
          eng::PlayerPrefs::GetInt("unlockedLevels") == 3)
        if (auto* tut = TutorialManage::Get()) tut->ShowCookingBooster();
      // The booster fills the bar in one tick; the item itself finishes on the next tick, when the
      // fill is no longer below 1.
      if (BoosterManager::CookBooster) {
        SetFill(1.f);
      } else if (TutorialManage::isCookingBoosterShown) {
        // the stove waits while the cooking booster is being introduced
      } else {
        AddGain(LevelPlayed() < 2 || guided ? 3 : 1);
      }
    } else {
      // Tables run four times as fast up to level 2, stoves three times as fast only on level 1,
      // so level 2 pairs quick tables with normal stoves. A guided recipe speeds up both.
      AddGain(LevelPlayed() < 3 || guided ? 4 : 1);
    }
    Invoke("ProgressBar", kTick, [this] { ProgressBar(); });
    return;
  }
  FinishItem();
}

void ItemManager::FinishItem() {
  const bool guided = TutorialManage::type == TutorialManage::RecipeOrderd;
  auto* tut = TutorialManage::Get();
  if (ItemType == Coocking) {
    // During a guided recipe the burn countdown is not started, so the cooked dish waits for the
    // player without burning.
    if (guided) {
      if (tut) {
        if (_SubState == Coocker)
          tut->ShowCooker(0);
        else if (_SubState == Pan)
          tut->ShowPan(0);
        else
          tut->ShowFryKarahi(0);
      }
    } else {
      Invoke("StartForBurn", kTick, [this] { StartForBurn(); });
    }
    if (auto* bar = innerBar.get()) bar->sprite = Bars[1];
    pickableName += "cooked";
    CurrentState = Complete;
    Sound::PlayOneShot("FoodReady");
  } else if (ItemType == Cutting || ItemType == Merenating) {
    if (ItemType == Merenating) {
      if (guided && tut) tut->ShowMerenatingBoard(0);
    } else {
      if (auto* a = audio.get()) a->Stop();
      if (guided && tut) tut->ShowChoppingBoard(0);
    }
    SetActive(Timer.get(), false);
    // The suffix is appended only after these lookups: the working animation is found under the
    // old name, and the sprite path adds "raw" itself.
    SetActive(gameObject().Find(pickableName), false);
    if (auto* fin = gameObject().Find("Final")) {
      if (auto* img = fin->GetComponent<eng::Image>())
        img->sprite = "Sprites/" + pickableName + "raw";
      fin->SetActive(true);
    }
    pickableName += "raw";
    CurrentState = Complete;
    Sound::PlayOneShot("FoodReady");
  } else {
    Sound::PlayOneShot("FoodReady");
  }
}

void ItemManager::StartForBurn() {
  CancelInvoke("StartForBurn");
  if (!innerBar) return;
  // The full bar left by cooking drains to 0, and the dish burns one tick after that. The cooking
  // booster holds the fill still while the ticks go on.
  if (Fill() != 0.f) {
    if (!(ItemType == Coocking && BoosterManager::CookBooster))
      SetFill(Fill() - DecreasingBurnFactor);
    Invoke("StartForBurn", kTick, [this] { StartForBurn(); });
    return;
  }
  if (ItemType == Coocking) {
    CurrentState = Burned;
    pickableName = "burn";
    Sound::PlayOneShot("burn");
  }
}

// Only the timer, sound and visuals are reset here; pickableName and CurrentState stay as they
// were.
void ItemManager::stopTime() {
  if (auto* a = audio.get()) a->Pause();
  CancelInvoke("StartForBurn");
  SetFill(1.f);
  SetActive(Timer.get(), false);
  SetActive(Child(0), false);  // the cooking visual
  if (_SubState == Pan) {
    if (auto* look = Child(4)) SetActive(look->GetChild(0), false);
  } else if (_SubState == Fry) {
    HideChildren(Child(2));
  }
  Invoke("stop", kTick, [this] { stop(); });
}

void ItemManager::stop() { CancelInvoke("StartForBurn"); }

// --- FryKarahi

void FryKarahi::SetBar(float v) {
  if (auto* b = InnerBar.get()) b->SetFillAmount(std::clamp(v, 0.f, 1.f));
}

void FryKarahi::StartCooking() {
  cookingTime = 0.f;
  SetBar(0.f);
  CurrentState = Cooking;
  startCooking = true;
}

// cookingTime counts up to TotalCookingTime, then restarts from TotalBurnTime and counts down.
// With both at 10, the bar reads 0.6 four seconds after the dish is cooked. Once burned, neither
// branch runs until StartCooking is called again.
void FryKarahi::Update() {
  if (!startCooking) return;
  const float dt = eng::Time::deltaTime();
  if (CurrentState == Cooking) {
    cookingTime += dt;
    SetBar(TotalCookingTime > 0 ? cookingTime / TotalCookingTime : 1.f);
    if (cookingTime >= TotalCookingTime) {
      CurrentState = Cooked;
      cookingTime = TotalBurnTime;
    }
  } else if (CurrentState == Cooked) {
    cookingTime -= dt;
    SetBar(TotalBurnTime > 0 ? cookingTime / TotalBurnTime : 0.f);
    if (cookingTime <= 0.f) CurrentState = burn;
  }
}

}  // namespace r1
