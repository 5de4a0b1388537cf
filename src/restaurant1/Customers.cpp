/*
 * Sends a level's customers to three places at the counter and runs each one from walking in to
 * leaving. GenerateCustomer re-arms itself, copies a template into the first free place, and
 * AssignCustomer gives the copy its order and starts its walk. When the walk ends, StartTimer
 * opens the order bubble and ProgressBar drains the patience bar tick by tick, while CompareOrder
 * strikes off delivered dishes. A full order and an empty bar both end in DoneCustomer; a second
 * later OffCustomer frees the place and calls the generator again. TutorialManage::type is shared
 * by both classes and decides who may come and what they order.
 */
#include "restaurant1/Customers.h"

#include <algorithm>

#include "core/GamePlayValues.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "restaurant1/Content.h"
#include "restaurant1/GameManager.h"
#include "restaurant1/Sound.h"
#include "restaurant1/Tutorial.h"
#include "restaurant1/UINController.h"
#include "restaurant1/boosters/BoosterManager.h"

namespace r1 {

namespace {

// Accepts null, so results of GetChild can be passed straight in.
void SetActive(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void SetActive(const eng::Handle<eng::GameObject>& h, bool on) { SetActive(h.get(), on); }

// Level 2 or 3 being played before it has been won.
bool FirstPlayOf(int level) {
  return eng::PlayerPrefs::GetInt("levelNumber") == level &&
         eng::PlayerPrefs::GetInt("unlockedLevels") == level;
}

}  // namespace

// --- Generator

int CustomerGereration::MostDishesForLevel(int level) {
  return Res1Data().customers.MostDishes(level);
}

void CustomerGereration::Awake() { instance = handle<CustomerGereration>(); }

void CustomerGereration::Start() {
  if (loaded_) return;
  loaded_ = true;
  for (auto& t : Customers)
    if (eng::GameObject* obj = t.get())
      if (auto* c = obj->GetComponent<CustomerProperties>())
        c->customerGenerator = handle<CustomerGereration>();
  if (auto* gm = GameManager::Instance.get()) LevelNumber = gm->levelNumber;
  mostDishes = MostDishesForLevel(LevelNumber);
  // The level's patience, read before a win can change what counts as a replay.
  patience_ = Res1Data().customers.Patience(
      LevelNumber, eng::PlayerPrefs::GetInt("unlockedLevels") > LevelNumber);
  customerGenerated = 0;
  // Templates are used in rotation from a random start: with 5 templates and a start of 3, the
  // order is 3, 4, 0, 1 and so on.
  customerIndex = Customers.empty() ? 0 : eng::Random::Range(0, static_cast<int>(Customers.size()));
}

void CustomerGereration::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

// Every index other than 0 and 1 means the third place, so callers must keep to 0..2; ClearPlace
// checks the range itself.
eng::Handle<eng::GameObject>& CustomerGereration::Place(int place) {
  return place == 0 ? CustomerOne : place == 1 ? CustomerTwo : CustomerThree;
}

eng::GameObject* CustomerGereration::Occupant(int place) const {
  return (place == 0 ? CustomerOne : place == 1 ? CustomerTwo : CustomerThree).get();
}

void CustomerGereration::ClearPlace(int place) {
  if (place >= 0 && place < kPlaces) Place(place).reset();
}

// Copies the current template into a place and returns it, or null if there is no usable template.
// It indexes Customers without a range check, so customerIndex must already be wrapped, as
// GenerateCustomer does before calling.
CustomerProperties* CustomerGereration::CreateCustomer(int place) {
  if (Customers.empty()) return nullptr;
  eng::GameObject* tmpl = Customers[static_cast<size_t>(customerIndex)].get();
  if (!tmpl) return nullptr;
  eng::GameObject& copy = eng::Instantiate(*tmpl, CustomersParent.get());
  auto* cust = copy.GetComponent<CustomerProperties>();
  if (!cust) {
    eng::Destroy(copy);
    return nullptr;
  }
  cust->customerGenerator = handle<CustomerGereration>();
  // The factor is what the bar loses per tick, so dividing makes customers wait longer: with
  // patience 2, 0.001 becomes 0.0005 and a full bar lasts about 2000 ticks instead of 1000.
  cust->DecreasingFactor /= patience_;
  // Must come before AssignCustomer, whose OffItems needs totalRecipes, and before the status is
  // set to walking, because the first initialisation sets it to Free.
  cust->InitAtLoad();
  Place(place) = copy.handle();
  cust->currentStatus = CustomerProperties::walking;
  if (place > 0) {
    // Later places stand in front: their body parts draw above the earlier ones.
    const int raise = place == 1 ? 4 : 9;
    // Child 1 holds the body parts. The raise is added to each part's own order, so the parts keep
    // their layering among themselves.
    if (eng::GameObject* body = copy.GetChild(1))
      for (auto& part : body->children())
        if (auto* sr = part->GetComponent<eng::SpriteRenderer>()) sr->sortingOrder += raise;
  }
  AssignCustomer(*cust, place);
  ++customerGenerated;
  ++customerIndex;
  copy.SetActive(true);
  return cust;
}

// One arrival step: fills at most one place, or declares the result once all customers have left.
// While all are sent but some are still at the counter, neither branch applies and it just looks
// again later.
void CustomerGereration::GenerateCustomer() {
  // OffCustomer also calls this directly, so the pending call is dropped first; otherwise each
  // departure would add another repeating chain of arrivals.
  CancelInvoke("GenerateCustomer");
  if (resultDeclared_) return;
  auto* gm = GameManager::Instance.get();
  if (!gm) return;
  if (customerGenerated < gm->TotalCustomer) {
    if (!Customers.empty()) customerIndex %= static_cast<int>(Customers.size());
    if (TutorialManage::type == TutorialManage::RecipeOrderd) {
      // a tutorial customer is being served: nobody else comes
    } else if (TutorialManage::type == TutorialManage::RecipeUnlock) {
      // Set before the customer is created, because AssignCustomer and GenerateRendomRecipe read
      // it to give a single-dish tutorial order.
      TutorialManage::type = TutorialManage::RecipeOrderd;
      CreateCustomer(0);
    } else if (!CustomerOne) {
      CustomerProperties* c = CreateCustomer(0);
      if (c && !_boosterShown && FirstPlayOf(2)) {
        _boosterShown = true;
        c->isSpecialCustomer = true;
      }
    } else if (!CustomerTwo) {
      // On a first play of level 2 or 3, the second place stays empty until three customers have
      // been created, so they come one at a time. The third place waits too, since this branch is
      // taken before it is looked at.
      if (!(customerGenerated <= 2 && (FirstPlayOf(2) || FirstPlayOf(3)))) CreateCustomer(1);
    } else if (!CustomerThree) {
      CreateCustomer(2);
    }
  } else if (gm->DoneCustomer >= gm->TotalCustomer) {
    // The last customer has left: the result is declared once and nothing re-arms.
    resultDeclared_ = true;
    if (gm->ServedCustomer >= gm->ObjectiveCustomer)
      core::GamePlayValues::islevelCompleted = true;
    else
      core::GamePlayValues::isLevelFailed = true;
    return;
  }
  Invoke("GenerateCustomer", Res1Data().customers.arrivalSeconds, [this] { GenerateCustomer(); });
}

void CustomerGereration::AssignCustomer(CustomerProperties& cust, int Index) {
  cust.NextTweenPosition(Index);
  cust.CustomerPosition = Index;
  if (TutorialManage::type == TutorialManage::RecipeOrderd) mostDishes = 1;
  // Relies on the upper bound being exclusive: mostDishes 3 gives Range(1, 4), so 1, 2 or 3
  // dishes. The cap must not exceed 3, since CompareOrder accepts nothing for a larger type.
  MenuType = mostDishes <= 1 ? 1 : eng::Random::Range(1, mostDishes + 1);
  cust.CustomerType = MenuType;
  if (MenuType == 1) {
    cust.SetCurtomer(GenerateRendomRecipe());
  } else if (MenuType == 2) {
    // The draws are independent, so an order can hold the same dish twice; ServeFromRows then
    // serves one row per delivery.
    int r1 = GenerateRendomRecipe();
    int r2 = GenerateRendomRecipe();
    cust.SetCurtomer(r1, r2);
  } else {
    int r1 = GenerateRendomRecipe();
    int r2 = GenerateRendomRecipe();
    int r3 = GenerateRendomRecipe();
    cust.SetCurtomer(r1, r2, r3);
  }
}

// Returns a dish as its child index in the order rows. In level 4, a tutorial customer orders
// index 3, the last one available, and also sets the tutorial to it; other customers draw from 0
// to 3.
int CustomerGereration::GenerateRendomRecipe() {
  if (TutorialManage::type == TutorialManage::RecipeOrderd) {
    int index = LevelNumber <= 11 ? LevelNumber - 1 : 11;
    index = std::max(index, 0);
    if (auto* tut = TutorialManage::Get()) tut->SetTutorial(index);
    return index;
  }
  if (LevelNumber >= 1 && LevelNumber <= 11) return eng::Random::Range(0, LevelNumber);
  return eng::Random::Range(0, 11);
}

// --- Customer

void CustomerProperties::Awake() { InitAtLoad(); }

// Runs from CreateCustomer and again from Awake; the guard keeps the later call from wiping the
// status and order already assigned.
void CustomerProperties::InitAtLoad() {
  if (initialised_) return;
  initialised_ = true;
  currentStatus = Free;
  counter = 0;
  SetActive(ReqBar, false);
  SetActive(Timer, false);
  // Counted on the one-dish row but used for the rows of larger orders too, so all rows need the
  // same children in the same order.
  if (eng::GameObject* t1 = Type1.get()) totalRecipes = static_cast<int>(t1->childCount());
  if (auto* a = animator.get()) a->SetInteger("CustomerType", CustomerIndex);
  // A customer is a copy of its template, and copies carry no button listeners: the
  // recipe help is wired to this customer here.
  if (eng::GameObject* bubble = ReqBar.get())
    if (eng::GameObject* help = bubble->Find("Help"))
      if (auto* b = help->GetComponent<eng::Button>()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([h = handle<CustomerProperties>()] {
          if (auto* c = h.get()) c->OnClickRecipe();
        });
      }
}

// Type1 is itself the single row, while Type2 and Type3 hold their rows as children: Row(3, 2) is
// the third child of Type3.
eng::GameObject* CustomerProperties::Row(int dishes, int row) const {
  if (dishes == 1) return row == 0 ? Type1.get() : nullptr;
  eng::GameObject* rows = (dishes == 2 ? Type2 : Type3).get();
  return rows ? rows->GetChild(static_cast<size_t>(row)) : nullptr;
}

// Clears all six rows (1 + 2 + 3), served marks included, so that no icon left on in the template
// shows up in the new order.
void CustomerProperties::OffItems() {
  for (int dishes = 1; dishes <= 3; ++dishes)
    for (int row = 0; row < dishes; ++row)
      if (eng::GameObject* r = Row(dishes, row))
        for (int i = 0; i < totalRecipes; ++i)
          SetActive(r->GetChild(static_cast<size_t>(i)), false);
}

void CustomerProperties::SetCurtomer(int req) {
  OffItems();
  currentStatus = walking;
  counter = 0;
  if (eng::GameObject* r = Row(1, 0)) SetActive(r->GetChild(static_cast<size_t>(req)), true);
  // Kept for the recipe help, which uses the same index to pick the card.
  hintreq1 = req;
}

void CustomerProperties::SetCurtomer(int req1, int req2) {
  OffItems();
  currentStatus = walking;
  counter = 0;
  if (eng::GameObject* r = Row(2, 0)) SetActive(r->GetChild(static_cast<size_t>(req1)), true);
  if (eng::GameObject* r = Row(2, 1)) SetActive(r->GetChild(static_cast<size_t>(req2)), true);
  hintreq1 = req1;
  hintreq2 = req2;
}

void CustomerProperties::SetCurtomer(int req1, int req2, int req3) {
  OffItems();
  currentStatus = walking;
  counter = 0;
  const int reqs[3] = {req1, req2, req3};
  for (int row = 0; row < 3; ++row)
    if (eng::GameObject* r = Row(3, row))
      SetActive(r->GetChild(static_cast<size_t>(reqs[row])), true);
  hintreq1 = req1;
  hintreq2 = req2;
  hintreq3 = req3;
}

// Thresholds are tested from the top and include their own value, so greenFrom must be above
// yellowFrom or yellow never shows.
void CustomerProperties::ShowMood(eng::Image& bar) {
  const float f = bar.fillAmount;
  const CustomersDef& c = Res1Data().customers;
  bar.sprite = f >= c.greenFrom    ? "ui/bar_green"
               : f >= c.yellowFrom ? "ui/bar_yellow"
                                   : "ui/bar_red";
}

// The bar's fill is the patience itself, so anything that sets the bar also changes how long the
// customer waits.
float CustomerProperties::Patience() const {
  auto* bar = innerBar.get();
  return bar ? bar->fillAmount : 0.f;
}

void CustomerProperties::FullyServed() {
  Sound::PlayOneShot(HappySound);
  DoneCustomer();
  if (auto* burst = CoinsParticles.get()) {
    burst->gameObject().SetActive(true);
    burst->GenerateParticles();
  }
}

// Takes the dish off the first row still showing it; the icon's object name must equal Order. For
// two equal dishes, the first delivery strikes row 0 and returns 1; the second finds that icon
// off, strikes row 1, brings counter to 2 and returns 2.
int CustomerProperties::ServeFromRows(const std::string& Order, int rows) {
  for (int row = 0; row < rows; ++row) {
    eng::GameObject* r = Row(rows, row);
    if (!r) continue;
    eng::GameObject* icon = r->Find(Order);
    if (!icon || !icon->activeInHierarchy()) continue;
    icon->SetActive(false);
    // The mark is the row's last child: child 5 of 6. The max stops a count of 0 from turning into
    // a huge unsigned index.
    SetActive(r->GetChild(static_cast<size_t>(std::max(totalRecipes - 1, 0))),
              true);  // served mark
    ++counter;
    if (counter < rows) return 1;
    FullyServed();
    return 2;
  }
  return 0;
}

// Returns 0 if the dish is not wanted, 1 if it is taken and more are owed, 2 if it completes the
// order. Once done_ is set, dishes are refused during the second before the customer disappears.
int CustomerProperties::CompareOrder(const std::string& Order) {
  if (done_ || Order.empty()) return 0;
  if (CustomerType == 1) {
    eng::GameObject* r = Row(1, 0);
    eng::GameObject* icon = r ? r->Find(Order) : nullptr;
    if (!icon || !icon->activeInHierarchy()) return 0;
    icon->SetActive(false);
    ++counter;
    FullyServed();
    return 2;
  }
  if (CustomerType == 2 || CustomerType == 3) return ServeFromRows(Order, CustomerType);
  return 0;
}

void CustomerProperties::NextTweenPosition(int index) {
  if (index < 0 || index >= static_cast<int>(positionTweens.size())) return;
  auto* tw = positionTweens[static_cast<size_t>(index)].get();
  if (!tw) return;
  // Cleared first so that one walk cannot start the timer twice. The listener holds a handle, not
  // a raw pointer, so it does nothing if the customer is gone when the tween ends.
  tw->onFinished.RemoveAllListeners();
  tw->onFinished.AddListener([h = handle<CustomerProperties>()] {
    if (auto* c = h.get())
      if (c->currentStatus == walking) c->StartTimer();
  });
  tw->Restart();
}

void CustomerProperties::StartTimer() {
  if (auto* a = animator.get()) a->SetBool("walk", false);
  if (auto* gm = GameManager::Instance.get()) gm->Queue.push_back(handle<CustomerProperties>());
  currentStatus = Queue;
  if (auto* bar = innerBar.get()) {
    bar->SetFillAmount(1.f);
    ShowMood(*bar);
  }
  SetActive(Timer, true);
  SetActive(ReqBar, true);
  Invoke("ProgressBar", kTick, [this] { ProgressBar(); });
  // The bubble shows the frame of the order's size; its recipe help stays reachable.
  if (eng::GameObject* bubble = ReqBar.get()) {
    for (size_t k = 0; k < kOrderFrames && k < bubble->childCount(); ++k)
      SetActive(bubble->GetChild(k), static_cast<int>(k) == CustomerType - 1);
  }
  Sound::PlayOneShot("turn");
  AngryOnce = false;
  auto* tut = TutorialManage::Get();
  if (TutorialManage::type == TutorialManage::RecipeOrderd && tut) tut->StartTutorial();
  if (isSpecialCustomer) {
    // Comes after the bar was filled to 1 above, which would otherwise overwrite the hurried
    // value.
    if (auto* bar = innerBar.get()) bar->SetFillAmount(Res1Data().customers.hurriedPatience);
    if (tut) tut->ShowTimeBooster();
  }
}

// One patience tick, re-armed at its end. The empty check comes first, so a bar that reaches 0 is
// shown empty for one tick before the customer leaves.
void CustomerProperties::ProgressBar() {
  CancelInvoke("ProgressBar");
  auto* bar = innerBar.get();
  if (!bar) return;
  if (bar->fillAmount <= 0.f) {
    DoneCustomer();
    return;
  }
  const bool boosted = BoosterManager::TimerBooster;
  if (eng::GameObject* first = bar->gameObject().GetChild(0)) {
    if (boosted && !_IsBooster) {
      _IsBooster = true;
      first->SetActive(true);
      if (auto* a = first->GetComponent<eng::Animator>()) a->SetBool("Booster", true);
    } else if (!boosted && _IsBooster) {
      _IsBooster = false;
      if (auto* a = first->GetComponent<eng::Animator>()) a->SetBool("Booster", false);
      first->SetActive(false);
    }
  }
  // Resetting the bar each tick stops a special customer from running out: with 0.3 and a factor
  // of 0.001 it stays at 0.299.
  if (isSpecialCustomer) bar->SetFillAmount(Res1Data().customers.hurriedPatience);
  if (!boosted && TutorialManage::type != TutorialManage::RecipeOrderd)
    bar->SetFillAmount(std::max(0.f, bar->fillAmount - DecreasingFactor));
  ShowMood(*bar);
  // AngryOnce limits each customer to one lost star, and the check below never takes the last
  // star.
  if (bar->fillAmount < Res1Data().customers.angryBelow && !AngryOnce) {
    AngryOnce = true;
    Sound::PlayOneShot(AngrySound);
    if (UINController::TotalStars > 1) --UINController::TotalStars;
  }
  Invoke("ProgressBar", kTick, [this] { ProgressBar(); });
}

// Shared end of served and impatient customers. It counts the departure at once but leaves the
// place occupied until OffCustomer runs; ServedCustomer, which decides the result, is not raised
// here.
void CustomerProperties::DoneCustomer() {
  if (done_) return;  // a customer leaves once
  done_ = true;
  currentStatus = Complete;
  if (auto* gm = GameManager::Instance.get()) {
    gm->DoneCustomer += 1;
    gm->RemoveFromQueue(this);
  }
  CancelInvoke("ProgressBar");
  SetActive(ReqBar, false);
  SetActive(Timer, false);
  if (TutorialManage::type == TutorialManage::RecipeOrderd) {
    if (auto* tut = TutorialManage::Get()) tut->OffTuttorial();
    NewDishUnlocking::FinishIntroduction();
  }
  // Must happen before OffCustomer calls the generator, which sends nobody while the type is
  // RecipeOrderd.
  TutorialManage::type = TutorialManage::Normal;
  Invoke("OffCustomer", 1.f, [this] { OffCustomer(); });
}

void CustomerProperties::OffCustomer() {
  if (!positionTweens.empty())
    if (auto* tw = positionTweens[0].get()) tw->ResetToBeginning();
  currentStatus = Free;
  auto* gen = customerGenerator.get();
  if (gen) {
    // The place is freed before GenerateCustomer so the next customer can take it in the same
    // call. The occupant check keeps a customer from clearing a place that now belongs to another.
    if (gen->Occupant(CustomerPosition) == &gameObject()) gen->ClearPlace(CustomerPosition);
    gen->GenerateCustomer();
  }
  gameObject().SetActive(false);
}

// Shows one recipe card per ordered dish, for orders of one or two dishes; three-dish orders open
// nothing.
void CustomerProperties::OnClickRecipe() {
  if (CustomerType != 1 && CustomerType != 2) return;
  eng::GameObject* panel = hintPanel.get();
  if (!panel) return;
  eng::GameObject* cards = panel->GetChild(0);
  if (cards)
    if (auto* tw = cards->GetComponent<eng::TweenScale>()) tw->Restart();
  panel->SetActive(true);
  if (!cards) return;
  if (eng::GameObject* row0 = cards->GetChild(0))
    SetActive(row0->GetChild(static_cast<size_t>(hintreq1)), true);
  if (CustomerType == 2)
    if (eng::GameObject* row1 = cards->GetChild(1))
      SetActive(row1->GetChild(static_cast<size_t>(hintreq2)), true);
}

// Turns off the cards by the same indices that OnClickRecipe turned on, so they do not linger
// beside others at the next opening.
void CustomerProperties::OnCrossHint() {
  eng::GameObject* panel = hintPanel.get();
  if (!panel) return;
  if (eng::GameObject* cards = panel->GetChild(0)) {
    if (eng::GameObject* row0 = cards->GetChild(0))
      SetActive(row0->GetChild(static_cast<size_t>(hintreq1)), false);
    if (eng::GameObject* row1 = cards->GetChild(1))
      SetActive(row1->GetChild(static_cast<size_t>(hintreq2)), false);
  }
  panel->SetActive(false);
}

}  // namespace r1
