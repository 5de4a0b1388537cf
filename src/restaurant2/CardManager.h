// The counter's customer cards: seats each new customer at a free card with a
// character and its order, and pays out the card one second after its last dish.
#pragma once

#include <memory>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "restaurant2/Customers.h"

namespace r2 {

class CardManager : public eng::Behaviour<CardManager> {
 public:
  static eng::Handle<CardManager> instance;

  std::vector<eng::Handle<Card>> Cards;
  std::vector<std::shared_ptr<Customer>> Customers;
  std::vector<eng::Handle<eng::GameObject>> characterUIrepresntation;  // character templates
  int customerIndex = 0;

  void Awake() override;
  void Start() override;
  int ExecutionOrder() const override { return -90; }

  void GenerateCustomer();
  eng::Routine DoneCard(eng::Handle<Card> crd);
  void RemoveCustomer(const Customer* c);
};

}  // namespace r2
