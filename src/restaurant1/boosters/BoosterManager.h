// Restaurant 1 boosters: the time booster (no customer loses patience) and the
// cooking booster (stoves finish at once, cooked dishes do not burn). Each runs
// 30 s of game time. Owned counts live in "TimeBoost" and "CookBoost"; boosters are
// bought with coins on the level map and in the level, and used from the in-level
// buttons.
#pragma once

#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/json.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/widgets.h"

namespace r1 {

enum class BoosterKind { Time, Cooking };

// Edited in content/res1_upgrades/boosters.json.
struct BoosterSettings {
  int basePrice = 50;          // price of the first booster of a kind
  int pricePerOwned = 50;      // added per booster of that kind already owned
  float stepSeconds = 0.5f;    // the gauge steps down once per this much game time
  float gaugeStep = 0.01667f;  // fill lost per step: 60 steps = 30 s
};
// Reads and validates a settings document; errors throw eng::ContentError naming
// `where` and the field.
BoosterSettings ParseBoosterSettings(const eng::Json& doc, const std::string& where);
// The settings, loaded once from content.
const BoosterSettings& BoosterConfig();

class BoosterManager : public eng::Behaviour<BoosterManager> {
 public:
  static eng::Handle<BoosterManager> instance;
  // Read by the kitchen: customers keep their patience while TimerBooster is set
  // (and show the booster look); stoves finish on their next tick and cooked
  // dishes lose no burn time while CookBooster is set.
  static bool TimerBooster;
  static bool CookBooster;

  // Owned counts shown in these captions; the first child of each caption's
  // grandparent is that booster's gauge image (fill 1 = a full 30 s).
  eng::Handle<eng::Text> TimerBoosterText;
  eng::Handle<eng::Text> CookingBoosterText;
  // Price and title of the buy dialog; the price caption's parent has four parts:
  // 0 time look, 1 cooking look, 2 and 3 shown by the level-map dialog.
  eng::Handle<eng::Text> BoosterPrice;
  eng::Handle<eng::Text> BuyTagText;
  eng::Handle<eng::GameObject> BuyPanel;
  eng::Handle<eng::GameObject> notEnoughCoinsPanel;
  // Level-map booster panel and its bought confirmation.
  eng::Handle<eng::GameObject> boosterbuyPanel;
  eng::Handle<eng::GameObject> boosterRewardPanel;
  eng::Handle<eng::GameObject> boosterRewardOverlay;
  // The booster button that opened the level-map dialog; empty in the in-level flow.
  eng::Handle<eng::GameObject> buyBooster;
  // Which booster the in-level dialog sells: "Booster" = time, anything else = cooking.
  std::string laststring;
  std::vector<eng::Handle<eng::GameObject>> BoosterFlame;
  eng::Handle<eng::GameObject> TimeBoosterParticles;
  bool _OnceTimeBoosterSound = false;
  bool _OnceCookingBoosterSound = false;

  // Raised after a booster starts (true = time booster): the tutorial closes its
  // booster overlay on it.
  eng::Event<bool> onBoosterUsed;

  // Level-map dialog for the booster button `btn` ("Booster" = the time booster).
  void ClickBoosterToPurchase(eng::GameObject& btn);
  // In-level dialog for the kind named by `laststring`.
  void ClickBoosterToPurchaseDuringGame();
  // In-level dialog for the cooking booster.
  void DirectBuyPanel();
  // Buys one booster of the open dialog's kind.
  void ClickBuyBooster();
  // Uses a booster: `btn` named "TimeBooster" uses the time booster, any other the cooking one.
  void useCustomerBooster(eng::GameObject& btn);
  void UseBooster(BoosterKind kind);

  // Store queries.
  static const char* Key(BoosterKind kind);  // "TimeBoost" / "CookBoost"
  static int Owned(BoosterKind kind);
  static int Price(BoosterKind kind);  // pricePerOwned x owned + basePrice
  // Re-reads the wallet; refuses (false, nothing changed) when it falls short.
  static bool Buy(BoosterKind kind);

  // The gauge fill of a kind (0 when no gauge is wired).
  float GaugeFill(BoosterKind kind) const;
  bool Running(BoosterKind kind) const;
  // Shows the owned counts (after something else changed them, e.g. a level-end gift).
  void RefreshCaptions();

  void Awake() override;
  void OnDestroy() override;

 private:
  // One routine per running booster: its gauge empties over 30 s of play.
  eng::Routine GaugeRoutine(BoosterKind kind);
  bool& RunningFlag(BoosterKind kind);  // TimerBooster or CookBooster
  // The time booster's particles, or the cooking booster's flames.
  void ShowRunning(BoosterKind kind, bool on);
  eng::Image* Gauge(BoosterKind kind) const;
  void RefreshSessionWallet();
  void ShowPricePart(int index, bool on);
  void PlaySound(const std::string& clip);
};

}  // namespace r1
