// The guided first order of each new dish, the booster introductions, the player's
// experience bar, loading tips and the new-recipe popup.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/widgets.h"

namespace r1 {

class TutorialManage : public eng::Behaviour<TutorialManage> {
 public:
  enum Type { RecipeUnlock = 0, RecipeOrderd = 1, Normal = 2 };

  // Highlights in Buttons after the twelve recipe cards.
  static constexpr int kFryKarahi = 12, kPan = 13, kCooker = 14, kCounter = 15, kChopping = 16,
                       kMerenating = 17, kButtonCount = 18;
  // One more highlight after them: the box of the tutorial's dish, the first step.
  static constexpr int kPickBox = 18;
  static constexpr size_t kRecipeCards = 12;

  static inline eng::Handle<TutorialManage> instance;
  // The tutorial state every kitchen component consults; Normal at scene load.
  static inline Type type = Normal;
  // The cooking-booster introduction is open: stoves wait.
  static inline bool isCookingBoosterShown = false;

  eng::Handle<eng::GameObject> TutorialPanel;
  eng::Handle<eng::GameObject> BlackBg;
  std::vector<eng::Handle<eng::GameObject>> Buttons;  // 0-11 recipe cards, 12-17 highlights
  eng::Handle<eng::Text> ChoppingText, MerenatingText, CookerText, FryingText, PanText;
  int selectedReciepe = 0;
  eng::Handle<eng::GameObject> BoosterTutorialPanel, BoosterBgBlack, CookingBooster, TimeBooster;
  bool once = false;
  // Where the box of each recipe stands, and its caption, for the first step.
  std::vector<eng::Vec2> boxPositions;
  std::vector<std::string> boxCaptions;
  // Where every step's caption stands on the screen, whichever station it points at.
  eng::Vec2 captionAt;
  eng::Handle<eng::Text> BoxText;
  // Per station highlight: the caption of its first step (put the item on) and of its
  // second (the work is done, pick it up).
  std::array<std::array<std::string, 2>, kButtonCount> stepCaptions;

  void Awake() override;
  void OnDestroy() override;

  void SetTutorial(int index);
  int getCurrentReciepe() const { return selectedReciepe; }
  void StartTutorial();
  void ShowChoppingBoard(int step);
  void ShowMerenatingBoard(int step);
  void ShowCooker(int step);
  void ShowPan(int step);
  void ShowFryKarahi(int step);
  void CheckOutMachine();
  void ShowDustbin() {}
  void ChekeckTutorial() {}
  void OffTuttorial();
  void OffAllItems();
  void ShowCookingBooster();
  void ShowTimeBooster();
  // The booster introduction's close control; also runs when a booster is used.
  void CloseBoosterTutorial();

  // Null-safe forms for callers that may run without a tutorial in the scene.
  static TutorialManage* Get() { return instance.get(); }

 private:
  void Highlight(int index, const eng::Handle<eng::Text>& caption, int step);
};

class XpManage : public eng::Behaviour<XpManage> {
 public:
  static inline eng::Handle<XpManage> instance;
  eng::Handle<eng::Text> XpLevelText, StatusText;
  eng::Handle<eng::Image> InnerBar;
  int currentLevel = 1;
  int currentAmount = 0;
  int currentlimit = 0;
  int perLevel = 0;  // the bar of level L holds perLevel × L points (the kitchen's content)
  float barvalue = 0.f;
  int LevelStartXp = 1;

  void Awake() override;
  void AddXp(int value);
  void SubmitScore() {}

 private:
  void Refresh();
};

// A random loading tip.
class hints : public eng::Behaviour<hints> {
 public:
  std::vector<eng::Handle<eng::GameObject>> hintsToShow;
  int randomNumber = 0;
  void Awake() override { HintsToShow(); }
  void HintsToShow();
};

class newReciepe : public eng::Behaviour<newReciepe> {
 public:
  eng::Handle<eng::GameObject> newReciepePanel;
  void OnClickReciepe();
  void close();
};

}  // namespace r1
