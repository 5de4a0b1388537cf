/*
 * Runs a customer's visit on its card, from the slide-in to the moment the card is free again.
 * ShowUI fills the slots and starts the slide, ShowOrder then opens the order and starts the
 * patience clock, and Update drains it each frame. The visit ends either in CustomerTimeEnd, when
 * patience runs out, or in showTick, when the last dish arrives and CardManager::DoneCard takes
 * over. Both ways lead to ResetCard, which frees the card and reports the customer as done.
 */
#include "restaurant2/Customers.h"

#include <algorithm>

#include "frontend/look/Feedback.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "restaurant2/CardManager.h"
#include "restaurant2/GameConstants.h"
#include "restaurant2/GameplayManager.h"
#include "restaurant2/Services.h"
#include "restaurant2/Tuning.h"
#include "restaurant2/Tutorial.h"

namespace r2 {

namespace {

using Type = Objective::objectType;

GameplayManager* Session() { return GameplayManager::instance.get(); }

bool SecondIsHappy() {
  auto* gm = Session();
  return gm && gm->objective().ObjectTypeTwo == Type::HappyCustomer;
}

void Show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (auto* p = o.get()) p->SetActive(on);
}

eng::GameObject* HappyIndicator(const eng::Handle<eng::Image>& bar) {
  auto* b = bar.get();
  return b ? b->gameObject().GetChild(0) : nullptr;
}

}  // namespace

// --- Customer -------------------------------------------------------------

void Customer::StartTimer() {
  _canReduceTime = true;
  TimeSpend = 0;
  if (auto* c = _card.get()) c->ApplyPatience(1.f);
}

// Restores the time and the bar but leaves currentState alone, so a customer who was already
// annoyed keeps that mood.
void Customer::RefillTime() {
  TimeSpend = 0;
  if (auto* c = _card.get()) c->ApplyPatience(1.f);
}

void Customer::CustomerTimeEnd() {
  _canReduceTime = false;
  // ResetCard can release the last owner of this Customer, so no member may be used after this
  // call.
  if (auto* c = _card.get()) c->ResetCard();
}

float Customer::CalcluatingFillBar() {
  // Avoids a division by zero. Otherwise, 5 seconds spent out of 20 give a fill of 0.75.
  if (RemainingTime <= 0) return 0.f;
  return std::clamp(1.f - TimeSpend / RemainingTime, 0.f, 1.f);
}

// --- Card -----------------------------------------------------------------

float Card::BarFill() const { return Customer ? Customer->CalcluatingFillBar() : 0.f; }

eng::Animator* Card::CharacterAnimator() const {
  auto* ch = _character.get();
  return ch ? ch->GetComponent<eng::Animator>() : nullptr;
}

// Picks one of three bands by fill and moves currentState upwards only, so each step's sound plays
// once per customer even if the bar is refilled and drains again. Without a customer only the bar
// itself changes.
void Card::ApplyPatience(float f) {
  auto* bar = TimeBar.get();
  if (bar) bar->SetFillAmount(f);
  r2::Customer* c = Customer.get();
  const Tuning& t = TuningData();
  if (f >= t.yellowBelow) {
    if (bar) bar->sprite = GreenBar;
  } else if (f >= t.redBelow) {
    if (c && c->currentState == 0) c->currentState = 1;
    if (bar) bar->sprite = YellowBar;
    if (auto* h = HappyIndicator(TimeBar); h && h->activeSelf()) h->SetActive(false);
  } else {
    if (c) {
      // The steps are checked in sequence, so one call can climb several: a calm customer whose
      // fill is suddenly below angryBelow goes 0, 1, 2, 3 at once.
      if (c->currentState == 0) c->currentState = 1;
      if (c->currentState == 1) {
        c->currentState = 2;
        out::PlaySound(c->isMale ? "angry" : "angrywomen");
      }
      if (c->currentState == 2 && f < t.angryBelow) {
        c->currentState = 3;
        if (auto* a = CharacterAnimator()) a->SetBool("angry", true);
        out::PlaySound(c->isMale ? "angry" : "angrywomen");
      }
    }
    if (bar) bar->sprite = RedBar;
  }
  if (auto* m = MoodIcon.get(); m && c)
    m->sprite =
        MoodSprites[std::clamp(c->currentState, 0, static_cast<int>(MoodSprites.size()) - 1)];
}

void Card::Update() {
  r2::Customer* c = Customer.get();
  // Patience stands still while a tutorial is on.
  if (!c || !c->_canReduceTime || tutorialsRes2::isTutorial) return;
  c->TimeSpend += eng::Time::deltaTime();
  if (c->TimeSpend > c->RemainingTime) {
    c->CustomerTimeEnd();
    // The customer may already be freed here, so c must not be touched again.
    return;
  }
  ApplyPatience(c->CalcluatingFillBar());
}

void Card::ShowUI() {
  CanRecieveOrder = false;
  Coins = 0;
  CardCustomerReq = Customer ? static_cast<int>(Customer->CurrentOrder.size()) : 0;
  if (Customer) {
    for (auto& ord : Customer->CurrentOrder) {
      auto* slot = ord.UIRepresentation.get();
      if (!slot) continue;
      if (auto* tick = slot->GetChild(0)) tick->SetActive(false);
      if (auto* icon = slot->GetChild(1)) {
        if (auto* img = icon->GetComponent<eng::Image>()) img->sprite = ord.Recipe.UIObject;
        icon->transform.localPosition = {0, 0};
        icon->SetActive(true);
      }
      if (auto* name = slot->GetChild(2))
        if (auto* t = name->GetComponent<eng::Text>()) t->text = ord.Recipe.recipeName;
    }
  }
  if (auto* h = HappyIndicator(TimeBar)) h->SetActive(CardCustomerReq == 1 && SecondIsHappy());
  Show(OrderBar, false);
  if (auto* m = MoodIcon.get()) m->sprite = MoodSprites.front();
  if (auto* bar = TimeBar.get()) {
    bar->SetFillAmount(1.f);
    bar->sprite = GreenBar;
  }
  // Slides in from above on game time; the order opens when it arrives.
  eng::GameObject& me = gameObject();
  // The card is reused, and a slide left over from its previous customer would compete with the
  // new one.
  eng::Tween::Kill(me);
  me.transform.localPosition = HomePosition + eng::Vec2{0, 140};
  // The tween may outlive the card, so the callback holds a handle and checks it.
  eng::Handle<Card> self = handle<Card>();
  eng::Tween::Move(me, HomePosition, 0.4f).SetEase(eng::Ease::OutQuad).OnComplete([self] {
    if (auto* c = self.get()) c->ShowOrder();
  });
}

void Card::ShowOrder() {
  // The customer may have left while the card was still sliding.
  if (!Customer) return;
  out::PlaySound("turn");
  if (tutorialsRes2::isTutorial) {
    auto* gm = Session();
    auto& tut = tutorialsRes2::Instance();
    if (gm && gm->CurrentLevel == TuningData().tutorialLevel) {
      if (gm->TotalCustomerInThisLevel == 1) tut.ActivePanel(0);
      if (gm->TotalCustomerInThisLevel == 2) tut.ActivePanel(5);
    } else if (gm && gm->CurrentLevel == TuningData().newDishLevel) {
      tut.ActivePanel(6);
    }
  }
  if (auto* a = CharacterAnimator()) a->SetBool("waiting", true);
  Show(OrderBar, true);
  // The clock starts only now, so the slide costs the customer no patience.
  Customer->StartTimer();
  CanRecieveOrder = true;
}

void Card::ResetCard() {
  Show(waoo, false);
  Show(yay, false);
  Show(OrderBar, false);
  CardCustomerReq = 0;
  gameObject().SetActive(false);
  for (auto& h : OrderPosition) {
    auto* slot = h.get();
    if (!slot) continue;
    if (auto* tick = slot->GetChild(0)) tick->SetActive(false);
    if (auto* icon = slot->GetChild(1)) icon->SetActive(false);
    slot->SetActive(false);
  }
  Coins = 0;
  // Moved into a local so the card already counts as free while the customer object stays alive
  // for the removal below and the check at the end.
  std::shared_ptr<r2::Customer> leaving = std::move(Customer);
  Customer.reset();
  if (auto* cm = CardManager::instance.get()) cm->RemoveCustomer(leaving.get());
  if (auto* ch = _character.get()) eng::Destroy(*ch);
  _character.reset();
  CanRecieveOrder = false;
  // Resetting a card that has no customer reports nothing, so a repeated reset does not count a
  // customer twice.
  if (leaving)
    if (auto* gm = Session()) gm->AddDoneCustomer();
}

// Marks one dish as served. While dishes remain, the patience is refilled and the method stops
// there; after the last one it picks the reaction, stops the clock and starts the payment.
void Card::showTick(eng::GameObject& orderPosition, r2::Customer& customer) {
  out::PlaySound("tick");
  if (auto* icon = orderPosition.GetChild(1)) icon->SetActive(false);
  if (auto* tick = orderPosition.GetChild(0)) tick->SetActive(true);
  CardCustomerReq -= 1;
  if (CardCustomerReq > 0) {
    customer.RefillTime();
    if (CardCustomerReq == 1 && SecondIsHappy())
      if (auto* h = HappyIndicator(TimeBar)) h->SetActive(true);
    return;
  }
  Show(OrderBar, false);
  // Read without a refill, so the reaction depends on the wait since the previous dish: of 20
  // seconds, 5 used since then give 0.75.
  float f = customer.CalcluatingFillBar();
  if (f > TuningData().delightedAbove) {
    activeYay();
    out::PlaySound(customer.isMale ? "ExcitedMale" : "ExcitedFemale");
    if (auto* gm = Session()) gm->AddHappyCustomerServed();
  } else if (f > TuningData().pleasedAbove) {
    activeWaoo();
    out::PlaySound(customer.isMale ? "happy" : "happywomen");
  }
  CanRecieveOrder = false;
  // Stops Update from draining the patience during the pause before payment, which could otherwise
  // send the customer away unpaid.
  customer._canReduceTime = false;
  if (auto* a = CharacterAnimator()) a->SetBool("complete", true);
  if (eng::GameObject* ch = _character.get()) fe::PopIcon(*ch, TuningData().heartAt, "heart");
  // The routine runs on the manager, and the card is passed as a handle so that its loss during
  // the wait can be noticed.
  if (auto* cm = CardManager::instance.get()) cm->StartCoroutine(cm->DoneCard(handle<Card>()));
}

void Card::ActiveTableCoins() { Show(TableCoins, true); }
void Card::activeWaoo() { Show(waoo, true); }
void Card::activeYay() { Show(yay, true); }

}  // namespace r2
