/*
 * Runs the tap kitchen's stations frame by frame, from raw ingredient to servable food. An
 * ingredient enters through ItemForCook, Equipment::Update times its cooking and burning, and the
 * result either waits in the equipment or appears on its output places. Plates merge what they are
 * given by looking up pairs in RecipeCombinations, while LassiHandler fills its glasses, which are
 * plates too, without any ingredient. Each station's Start reads its prices, times or counts from
 * the upgrades or stored keys, and the active flag of a place or glass doubles as the record that
 * it is still occupied.
 */
#include "restaurant2/Kitchen.h"

#include <algorithm>

#include "core/Keys.h"
#include "core/PlayerRecord.h"
#include "platform/time.h"
#include "restaurant2/Boosters.h"
#include "restaurant2/GameplayManager.h"
#include "restaurant2/Services.h"
#include "restaurant2/Tuning.h"
#include "restaurant2/Tutorial.h"
#include "restaurant2/Upgrades.h"

namespace r2 {

namespace {

void Show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (auto* p = o.get()) p->SetActive(on);
}

// Either flag finishes cooking on the next update and holds off burning. The lassi pot tests only
// the booster, so the tutorial does not speed it up.
bool Fast() { return tutorialsRes2::isTutorial || ResturentTwoBoosters::isCookingBooster; }

// Without a manager this falls back to 1, so just what unlocks at level 1 is available.
int UnlockedLevels() {
  auto* gm = GameplayManager::instance.get();
  return gm ? gm->UnlockedLevels : 1;
}

}  // namespace

// --- StorageBox -----------------------------------------------------------

void StorageBox::Start() {
  // Output places of auto-placing equipment get their price from the equipment.
  if (UpgradeName.empty()) return;
  auto& up = UpgradeManagerRes::Instance();
  Price = up.GetCoinsToEarn(UpgradeName);
  // An unlock level equal to the player's counts as open: a box for level 3 is hidden at 2 and
  // stays at 3.
  if (UnlockedLevels() < up.GetUnlockLevel(UpgradeName)) gameObject().SetActive(false);
}

// --- Equipment ------------------------------------------------------------

void Equipment::Start() {
  auto& up = UpgradeManagerRes::Instance();
  currentUpgrade = up.GetCurrentUpgrade(upgradeName);
  if (IsMainEqupment) {
    if (up.GetUnlockLevel(upgradeName) > UnlockedLevels()) {
      for (auto& l : Locked) Show(l, true);
      for (auto& p : Places) Show(p, false);
    } else {
      // The count is capped by the list, so a places level of 5 with 3 Places opens 3. Places
      // beyond n are left as the scene set them.
      int n = std::min(up.GetPlacesLevel(upgradeName), static_cast<int>(Places.size()));
      for (int i = 0; i < n; ++i) {
        Show(Places[i], true);
        if (i < static_cast<int>(Locked.size())) Show(Locked[i], false);
      }
    }
  }
  timeToCook = up.GetCookingTime(upgradeName);
}

// The tier counts from zero: tier 0 gives one output, and tier 5 with 3 places clamps to 2 and
// gives three. The empty list must return first, as std::clamp needs an upper bound no lower than
// 0.
int Equipment::OutputCount() const {
  if (places.empty()) return 0;
  return std::clamp(currentUpgrade, 0, static_cast<int>(places.size()) - 1) + 1;
}

// Returns false and changes nothing when the item is refused. The held recipe stays set while food
// is cooked or burnt, so the equipment remains occupied until ResetEquipment clears it.
bool Equipment::ItemForCook(const std::string& recipe) {
  if (recipe != RecipeCanTake || !currentlyHeldRecipe.empty()) return false;
  // One output still active blocks a new batch, so every place must be emptied before cooking
  // again.
  if (isAutoPlace)
    for (auto& p : places)
      if (p && p->activeSelf()) return false;
  currentlyHeldRecipe = recipe;
  startCooking();
  return true;
}

void Equipment::startCooking() {
  if (auto* img = CookingImage.get()) {
    img->sprite = UncookedSprite;
    img->gameObject().SetActive(true);
  }
  cookingTime = 0;
  Show(CookingBar, true);
  if (auto* f = FillBar.get()) {
    f->sprite = GreenBarSprite;
    f->SetFillAmount(0);
  }
  State = CurrentState::cooking;
  canCook = true;
  // The speed is the inverse of the cooking time, 0.2 for 5 seconds; a zero time uses 1 rather
  // than dividing by zero.
  if (auto* a = Animator.get(); a && hasCookAnimation)
    a->speed = timeToCook > 0 ? 1.f / timeToCook : 1.f;
}

void Equipment::Update() {
  if (!canCook) return;
  float dt = eng::Time::deltaTime();
  auto* fill = FillBar.get();
  if (State == CurrentState::cooking) {
    cookingTime += dt;
    if (Fast()) cookingTime = timeToCook;
    if (fill) fill->SetFillAmount(timeToCook > 0 ? std::min(1.f, cookingTime / timeToCook) : 1.f);
    if (cookingTime >= timeToCook) {
      out::PlaySound("FoodReady");
      // Auto-placed food skips the cooked state and so cannot burn. The call has already set the
      // station idle, hence the return before the cooked state is assigned.
      if (isAutoPlace) {
        AutoPlaceItemAfterCooking();
        return;
      }
      if (auto* img = CookingImage.get()) img->sprite = CookedSprite;
      State = CurrentState::cooked;
      if (fill) fill->sprite = RedBarSprite;
      // The same timer now counts towards burning, so it has to restart from zero.
      cookingTime = 0;
      if (auto* a = Animator.get(); a && hasCookAnimation) a->speed = 1.f / TimetoBurn;
    }
  } else if (State == CurrentState::cooked) {
    if (Fast()) {
      // Food never burns during the tutorial or with the cooking booster.
      if (fill) fill->sprite = GreenBarSprite;
      // Returning before the timer moves freezes the burn countdown without clearing it; it
      // resumes from the same point once both flags are off.
      return;
    }
    // The bar now drains instead of filling: 4 seconds into a 10-second burn time leaves 0.6.
    cookingTime += dt;
    if (fill)
      fill->SetFillAmount(TimetoBurn > 0 ? std::max(0.f, 1.f - cookingTime / TimetoBurn) : 0.f);
    if (cookingTime >= TimetoBurn) {
      out::PlaySound("burn");
      if (auto* img = CookingImage.get()) img->sprite = BurnSprite;
      State = CurrentState::burn;
      canCook = false;
      Show(CookingBar, false);  // nothing left to count down
    }
  }
}

// Clearing the held recipe leaves the active outputs as the only thing that blocks the next batch.
// Coins is kept, because it prices each output below.
void Equipment::AutoPlaceItemAfterCooking() {
  if (auto* img = CookingImage.get()) img->gameObject().SetActive(false);
  Show(CookingBar, false);
  State = CurrentState::idle;
  canCook = false;
  currentlyHeldRecipe.clear();
  int n = OutputCount();
  for (int i = 0; i < n; ++i) {
    auto* p = places[i].get();
    if (!p) continue;
    p->SetActive(true);
    // StorageBox::Start leaves Price alone when UpgradeName is empty, so the price given here
    // stands for such a box.
    if (auto* box = p->GetComponent<StorageBox>()) box->Price = Coins;
  }
}

void Equipment::ResetEquipment() {
  if (auto* img = CookingImage.get()) img->gameObject().SetActive(false);
  Show(CookingBar, false);
  State = CurrentState::idle;
  canCook = false;
  Coins = 0;
  currentlyHeldRecipe.clear();
  if (auto* a = Animator.get()) a->Rebind();
}

// --- Plate ----------------------------------------------------------------

void Plate::Start() {
  // The picture is hidden only on an empty plate, so content set before Start runs, as can happen
  // with a lassi glass just switched on, stays visible.
  if (CurrentlyHeldRecipe.empty())
    if (auto* img = RecipeImage.get()) img->gameObject().SetActive(false);
  if (!isMainPlate) return;
  int level = GameplayManager::instance ? GameplayManager::instance->CurrentLevel : 0;
  int v = core::Keys::UnlockPlates.Get();
  if (int after = TuningData().PlatesAfter(level, v); after != v) {
    v = after;
    core::Keys::UnlockPlates.Set(v);
  }
  // The stored value is a count, so it is turned into an index for clamping and back again: 2 with
  // four plates shows two.
  int n = Plates.empty() ? 0 : static_cast<int>(core::ClampIndex(v - 1, Plates.size())) + 1;
  for (int i = 0; i < n; ++i) {
    Show(Plates[i], true);
    if (i < static_cast<int>(locked.size())) Show(locked[i], false);
  }
}

void Plate::AddAmount(int amt) { CoinsAmount += amt; }

// A pair with no match leaves the plate untouched. An empty plate looks up its first ingredient
// against an empty partner, so that step needs a list entry as well.
void Plate::GenerateUI(const std::string& name) {
  std::string made =
      RecipeCombinations::Instance().GetRecipeCombinationResult(CurrentlyHeldRecipe, name);
  if (made.empty()) return;
  auto* img = RecipeImage.get();
  // Pictures switched on earlier stay on, so the dish builds up in layers until ResetPlate hides
  // them all.
  if (img)
    if (auto* pic = img->gameObject().Find(name)) pic->SetActive(true);
  CurrentlyHeldRecipe = made;
  if (img) img->gameObject().SetActive(true);
  if (auto* l = Label.get()) l->text = CurrentlyHeldRecipe;
}

void Plate::SetContent(const std::string& recipe, int coins) {
  // The reset comes first because it hides old pictures and zeroes the coins; run later, it would
  // wipe the new content.
  ResetPlate();
  CurrentlyHeldRecipe = recipe;
  CoinsAmount = coins;
  if (auto* img = RecipeImage.get()) {
    if (auto* pic = img->gameObject().Find(recipe)) pic->SetActive(true);
    img->gameObject().SetActive(true);
  }
  if (auto* l = Label.get()) l->text = recipe;
}

void Plate::ResetPlate() {
  if (auto* img = RecipeImage.get()) {
    for (auto& ch : img->gameObject().children()) ch->SetActive(false);
    img->gameObject().SetActive(false);
  }
  TrashTaps = 0;
  CoinsAmount = 0;
  CurrentlyHeldRecipe.clear();
  if (auto* l = Label.get()) l->text.clear();
}

void Plate::TapForTrash() {
  if (CurrentlyHeldRecipe.empty()) return;
  // Each tap restarts the waiting time, so the count drops to zero only after a gap of
  // trashWithin, not at a fixed time after the first tap.
  CancelInvoke("InvokeTrash");
  Invoke("InvokeTrash", TuningData().trashWithin, [this] { InvokeTrash(); });
  TrashTaps += 1;
  if (TrashTaps >= TuningData().trashTaps) {
    CancelInvoke("InvokeTrash");
    ResetPlate();
    if (auto* gm = GameplayManager::instance.get()) {
      if (auto* a = gm->BinAnimator.get()) a->SetTrigger("Trash");
      gm->AddTrashItem();
    }
  }
}

void Plate::InvokeTrash() { TrashTaps = 0; }

// --- RecipeCombinations ---------------------------------------------------

void RecipeCombinations::Awake() {
  if (!InitialiseSingleton()) return;
  // A list that already has entries is kept; the shared content only fills an empty one.
  if (RecipeCombinationsList.empty()) RecipeCombinationsList = Content().combinations;
}

// The first matching entry wins, so list order matters if a pair occurs twice.
std::string RecipeCombinations::GetRecipeCombinationResult(const std::string& tag1,
                                                           const std::string& tag2) const {
  for (const auto& c : RecipeCombinationsList)
    if ((c.Ingredient1 == tag1 && c.Ingredient2 == tag2) ||
        (c.Ingredient1 == tag2 && c.Ingredient2 == tag1))
      return c.OutPutRecipe;
  return {};
}

// --- LassiHandler ---------------------------------------------------------

void LassiHandler::Start() {
  TimeToFill = UpgradeManagerRes::Instance().GetCookingTime(upgradeName);
  timeCounter = 0;
  Show(Bar, true);
  if (auto* f = fillBar.get()) f->SetFillAmount(0);
  canCook = true;
}

void LassiHandler::Update() {
  if (!canCook) return;
  timeCounter += eng::Time::deltaTime();
  if (ResturentTwoBoosters::isCookingBooster) timeCounter = TimeToFill;
  float f = TimeToFill > 0 ? std::min(1.f, timeCounter / TimeToFill) : 1.f;
  if (auto* fb = fillBar.get()) fb->SetFillAmount(f);
  if (f >= 1.f) {
    // Stopping here makes each fill produce glasses once; CheckForAutoPreparation starts the next
    // one.
    canCook = false;
    GenerateGlasses();
  }
}

void LassiHandler::GenerateGlasses() {
  Show(Bar, false);
  timeCounter = 0;
  if (!places.empty()) {
    // The stored value is the index of the last glass, not a count, and the loop includes it: 0
    // fills one glass and 2 fills three.
    int last = static_cast<int>(core::ClampIndex(core::Keys::LassiMatkka.Get(), places.size()));
    int coins = UpgradeManagerRes::Instance().GetCoinsToEarn(upgradeName);
    for (int i = 0; i <= last; ++i) {
      auto* g = places[i].get();
      if (!g) continue;
      g->SetActive(true);
      if (auto* p = g->GetComponent<Plate>()) p->SetContent("Lassi", coins);
    }
  }
  if (auto* a = Animation.get()) a->Pause();
}

// Does nothing while a glass is still active, so refilling starts only after the last one has
// gone.
void LassiHandler::CheckForAutoPreparation() {
  for (auto& g : places)
    if (g && g->activeSelf()) return;
  timeCounter = 0;
  if (auto* f = fillBar.get()) f->SetFillAmount(0);
  Show(Bar, true);
  if (auto* a = Animation.get()) a->Play();
  canCook = true;
}

// Fills by repeated delayed steps instead of the frame timer, so canCook is cleared to keep Update
// from advancing the same bar.
void LassiHandler::ProcessingFood() {
  canCook = false;
  Show(Bar, true);
  ProcessingStep();
}

void LassiHandler::ProcessingStep() {
  auto* f = fillBar.get();
  // From empty, 0.002 every 0.01 seconds takes about 500 steps, roughly 5 seconds. Without a bar
  // the value starts at 1 and the glasses fill at once.
  float v = (f ? f->fillAmount : 1.f) + 0.002f;
  if (f) f->SetFillAmount(v);
  if (v >= 1.f) {
    GenerateGlasses();
    return;
  }
  Invoke("ProcessingFood", 0.01f, [this] { ProcessingStep(); });
}

}  // namespace r2
