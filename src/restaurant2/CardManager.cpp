/*
 * Seats arriving customers at free cards and pays a card out once its order is complete.
 * GenerateCustomer creates a Customer that the card and the Customers list share, so both must let
 * go of it before it is freed. Card::showTick starts DoneCard after the last dish; DoneCard books
 * the payment and calls ResetCard, which comes back to RemoveCustomer to drop the list's share.
 */
#include "restaurant2/CardManager.h"

#include <algorithm>

#include "frontend/look/Feedback.h"
#include "frontend/look/PersonLook.h"
#include "restaurant2/GameConstants.h"
#include "restaurant2/GameplayManager.h"
#include "restaurant2/Tuning.h"

namespace r2 {

eng::Handle<CardManager> CardManager::instance;

namespace {

GameplayManager* Session() { return GameplayManager::instance.get(); }

void Show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (auto* p = o.get()) p->SetActive(on);
}

}  // namespace

void CardManager::Awake() { instance = handle<CardManager>(); }

void CardManager::Start() {
  customerIndex = 0;
  for (auto& h : Cards)
    if (auto* c = h.get()) c->Customer.reset();
}

// Seats nobody, without any error, when the constants are absent, the limit of customers at one
// time is reached or every card is taken.
void CardManager::GenerateCustomer() {
  GameConstants* gc = GameConstants::instance.get();
  if (!gc) return;
  if (static_cast<int>(Customers.size()) >= gc->GetMaxAtATimeCustomer()) return;
  Card* card = nullptr;
  for (auto& h : Cards)
    if (auto* c = h.get(); c && !c->Customer) {
      card = c;
      break;
    }
  if (!card) return;

  auto customer = std::make_shared<Customer>();
  // How long the customer waits is the level's, or the kitchen's where the level says nothing.
  const GameplayManager* gm = GameplayManager::instance.get();
  customer->RemainingTime = gm ? gm->objective().CustomerTime : GameConstants::GetCustomerTime();
  customer->orderLimit = GameConstants::GetTotalNumberOfRecipes();
  customer->CurrentOrder = gc->GetOrder();
  for (auto& h : card->OrderPosition) Show(h, false);
  size_t slots = card->OrderPosition.size();
  // Each dish needs its own slot, so an order of 4 on a card with 3 slots keeps its first 3
  // dishes.
  if (customer->CurrentOrder.size() > slots) customer->CurrentOrder.resize(slots);
  for (size_t i = 0; i < customer->CurrentOrder.size(); ++i) {
    customer->CurrentOrder[i].UIRepresentation = card->OrderPosition[i];
    Show(card->OrderPosition[i], true);
  }
  customer->currentState = 0;
  customer->_card = card->handle<Card>();
  // Must be set before ShowUI, which reads the order through the card.
  card->Customer = customer;
  Customers.push_back(customer);

  card->gameObject().SetActive(true);
  card->ShowUI();
  if (!characterUIrepresntation.empty()) {
    // Templates are used in turn: with four of them the index runs 0, 1, 2, 3, 0.
    int idx = customerIndex % static_cast<int>(characterUIrepresntation.size());
    eng::GameObject* tmpl = characterUIrepresntation[idx].get();
    eng::GameObject* holder = card->CharacterHolder.get();
    if (tmpl && holder) {
      eng::GameObject& ch = eng::Instantiate(*tmpl, holder);
      ch.transform.localPosition = {0, 0};
      ch.SetActive(true);
      card->_character = ch.handle();
      if (auto* look = ch.GetComponent<fe::PersonLook>()) look->patienceBar = card->TimeBar;
    }
    // Indexes 2 and 3 get the female sounds in Customers.cpp, so reordering the templates needs a
    // matching change here.
    customer->isMale = !(idx == 2 || idx == 3);
    customerIndex = (idx + 1) % static_cast<int>(characterUIrepresntation.size());
  }
  if (auto* gm = Session()) gm->CustomerGenerated();
}

eng::Routine CardManager::DoneCard(eng::Handle<Card> crd) {
  if (auto* c = crd.get()) c->ActiveTableCoins();
  co_await eng::WaitForSeconds(TuningData().payAfter);
  // The card is looked up again because it may have been destroyed during the wait.
  Card* c = crd.get();
  // A customer cleared by the level end has nothing left to pay.
  if (!c || !c->Customer) co_return;
  if (auto* gm = Session()) {
    // Remembered before the tip is booked, so this card's share can be told apart: with 40 coins
    // and TipCollected going from 10 to 16, the text shows +46.
    const int tips = gm->TipCollected;
    gm->AddCoinsInThisLevel(c->Coins);
    gm->AddTipInThisLevel(c->Coins, c->BarFill());
    gm->AddServedCustomer();
    // The read-out counts the payment up as its coins land.
    if (auto* burst = c->CoinBurst.get()) burst->GenerateParticles();
    const int paid = c->Coins + gm->TipCollected - tips;
    if (eng::GameObject* parent = c->gameObject().parent(); parent && paid > 0)
      fe::RiseText(*parent, c->gameObject().transform.localPosition + TuningData().coinsAt,
                   "+" + std::to_string(paid));
  }
  // Comes last because it zeroes Coins and releases the customer.
  c->ResetCard();
}

// Matches by address; a pointer that is not in the list changes nothing.
void CardManager::RemoveCustomer(const Customer* c) {
  Customers.erase(std::remove_if(Customers.begin(), Customers.end(),
                                 [c](const auto& p) { return p.get() == c; }),
                  Customers.end());
}

}  // namespace r2
