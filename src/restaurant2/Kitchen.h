// The tap kitchen: storage boxes give ingredients, equipment cooks them until they
// burn, plates combine what is put on them into dishes, and the lassi pot fills
// glasses on its own. The tap handlers live on GameplayManager.
#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/widgets.h"
#include "restaurant2/Data.h"

namespace r2 {

class StorageBox : public eng::Behaviour<StorageBox> {
 public:
  std::string StorageBoxContain;
  int Price = 0;
  std::string UpgradeName;  // "" for the output places of auto-placing equipment

  void Start() override;
};

class Equipment : public eng::Behaviour<Equipment> {
 public:
  enum class CurrentState { idle = 0, cooking = 1, cooked = 2, burn = 3 };

  std::string RecipeCanTake;
  float timeToCook = 5.f;
  float TimetoBurn = 10.f;
  std::string currentlyHeldRecipe;
  bool isAutoPlace = false;
  std::vector<eng::Handle<eng::GameObject>> places;  // each with a StorageBox
  eng::Handle<eng::GameObject> CookingBar;
  eng::Handle<eng::Image> FillBar;
  std::string GreenBarSprite = "ui/bar_green", RedBarSprite = "ui/bar_red";
  eng::Handle<eng::Image> CookingImage;
  std::string UncookedSprite, CookedSprite, BurnSprite;
  bool hasCookAnimation = false;
  eng::Handle<eng::Animator> Animator;
  bool canCook = false;
  float cookingTime = 0;
  int currentUpgrade = 0;
  CurrentState State = CurrentState::idle;
  std::string upgradeName;
  int Coins = 0;
  bool IsMainEqupment = false;
  std::vector<eng::Handle<eng::GameObject>> Places, Locked;

  void Start() override;
  void Update() override;

  bool ItemForCook(const std::string& recipe);
  void startCooking();
  void ResetEquipment();
  void AutoPlaceItemAfterCooking();
  // Outputs an auto-placing equipment shows for its tier (one more per tier).
  int OutputCount() const;
};

class Plate : public eng::Behaviour<Plate> {
 public:
  std::string CurrentlyHeldRecipe;
  eng::Handle<eng::Image> RecipeImage;  // children: pictures named after ingredients
  int CoinsAmount = 0;
  bool isMainPlate = false;
  std::vector<eng::Handle<eng::GameObject>> Plates, locked;
  int TrashTaps = 0;
  eng::Handle<eng::Text> Label;  // the dish name under the plate

  void Start() override;

  void AddAmount(int amt);
  void GenerateUI(const std::string& name);
  void ResetPlate();
  void TapForTrash();
  void InvokeTrash();
  // Sets the content directly (a filled lassi glass) with its picture.
  void SetContent(const std::string& recipe, int coins);
};

class RecipeCombinations : public core::Singleton<RecipeCombinations> {
 public:
  std::vector<RecipeCombination> RecipeCombinationsList;

  void Awake() override;
  // The dish made of the two, in either order; "" when no entry matches.
  std::string GetRecipeCombinationResult(const std::string& tag1, const std::string& tag2) const;
};

class LassiHandler : public eng::Behaviour<LassiHandler> {
 public:
  float TimeToFill = 8.f;
  float timeCounter = 0;
  std::vector<eng::Handle<eng::GameObject>> places;  // glasses, each with a Plate
  eng::Handle<eng::GameObject> Bar;
  eng::Handle<eng::Image> fillBar;
  eng::Handle<eng::SpriteAnimation> Animation;
  bool canCook = false;
  std::string upgradeName = "Lassi Matkka";

  void Start() override;
  void Update() override;

  void GenerateGlasses();
  void CheckForAutoPreparation();
  void ProcessingFood();

 private:
  void ProcessingStep();
};

}  // namespace r2
