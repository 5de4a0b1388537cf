// Equipment upgrades: the tier table answers the kitchen's questions about the current
// tier of an item, and the upgrade panel sells the next tier for coins.
#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/widgets.h"
#include "restaurant2/Data.h"

namespace r2 {

class UpgradeManagerRes : public core::Singleton<UpgradeManagerRes> {
 public:
  r2::UpgradeData UpgradeData;
  int unlockLevels = 1;
  eng::Handle<eng::GameObject> UpgradeParent;  // one row per item, named like the item
  eng::Handle<eng::Text> CoinsBarText;
  eng::Handle<eng::GameObject> UpgradePanel;
  eng::Handle<eng::Text> PanelHeading;
  eng::Handle<eng::Text> UpgradePrice;
  eng::Handle<eng::GameObject> TimeBar, PlaceBar, CoinsBar;
  eng::Handle<eng::GameObject> NotEnoughPanel;
  eng::Handle<eng::GameObject> BuyButton;  // the panel's buy button (hidden at the last tier)
  // Captions: the note of an item out of reach ("... level {0}") and the price at the last tier.
  std::string availableAtCaption = "{0}", maxCaption;

  void Awake() override;
  void Start() override;
  // The list's wallet follows the store.
  void LateUpdate() override;
  int ExecutionOrder() const override { return -120; }

  float GetCookingTime(const std::string& name) const;
  int GetPlacesLevel(const std::string& name) const;
  int GetCoinsToEarn(const std::string& name) const;
  int GetUnlockLevel(const std::string& name) const;
  int GetCurrentUpgrade(const std::string& name) const;

  void ResetPanel();
  void OnClickUpgradeBtn(eng::GameObject& Btn);
  void OnClickUpgradeBtn();
  void CloseUpgradePanel();
  void CloseNotEnoughPanel();

  // The item shown in the detail panel ("" when none).
  const std::string& selectedItem() const { return _selected; }
  const r2::Data* Find(const std::string& name) const;

 private:
  const upgrades* TierOf(const std::string& name) const;
  void ShowBar(eng::GameObject* bar, int kind, const r2::Data& d, int t);
  std::string _selected;
  std::vector<float> _barSlots;  // heights of the comparison bars, top first
};

// Shows the tandoor, karahi pans and trays the player record makes available.
class GamePlayUpgradeHandler : public eng::Behaviour<GamePlayUpgradeHandler> {
 public:
  eng::Handle<eng::GameObject> Tandoor, TandoorLock;
  std::vector<eng::Handle<eng::GameObject>> karahiPan, KarahiPanLocked;
  std::vector<eng::Handle<eng::GameObject>> TrayObjects, TrayLockedObjects;

  void Start() override;
};

}  // namespace r2
