/*
 * Keeps the candy stock, its stored count and its button in step, and turns a stored cooking
 * purchase into a flag for the current level. A tap spends one candy and restarts the waiting time
 * of each customer in CardManager's list.
 */
#include "restaurant2/Boosters.h"

#include <algorithm>
#include <string>

#include "core/Keys.h"
#include "platform/widgets.h"
#include "restaurant2/CardManager.h"
#include "restaurant2/Customers.h"
#include "restaurant2/Services.h"

namespace r2 {

void ResturentTwoBoosters::ShowCount() {
  if (auto* b = CandyBoosterBtn.get()) {
    b->SetActive(CandyBooster > 0);
    if (auto* c = b->GetChild(0))
      if (auto* n = c->GetChild(0))
        if (auto* t = n->GetComponent<eng::Text>()) t->text = std::to_string(CandyBooster);
  }
}

void ResturentTwoBoosters::Start() {
  // A negative stored count is taken as 0.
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
  // With no stock, the tap only refreshes the button, which ShowCount hides.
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
