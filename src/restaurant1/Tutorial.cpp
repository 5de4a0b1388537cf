/*
 * Drives the kitchen's tutorial marks, the experience bar, a random hint and the recipe panel.
 * SetTutorial stores the recipe and opens the panel, and StartTutorial needs that stored recipe to
 * place the first mark. Later steps go through Highlight, which clears the marks before lighting
 * one. XpManage reads the saved level and bar fraction in Awake; AddXp then changes them, saves
 * both and redraws.
 */
#include "restaurant1/Tutorial.h"

#include <algorithm>
#include <cmath>

#include "core/Keys.h"
#include "core/PlayerRecord.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "restaurant1/Content.h"
#include "restaurant1/UINController.h"

namespace r1 {

namespace {

void SetActive(const eng::Handle<eng::GameObject>& h, bool on) {
  if (auto* o = h.get()) o->SetActive(on);
}

}  // namespace

// --- TutorialManage

void TutorialManage::Awake() {
  instance = handle<TutorialManage>();
  type = Normal;
  isCookingBoosterShown = false;
  once = false;
}

void TutorialManage::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void TutorialManage::SetTutorial(int index) {
  selectedReciepe = index;
  SetActive(TutorialPanel, true);
  // An index outside the list still opens the panel and is still stored; only the mark is left
  // out.
  if (index >= 0 && index < static_cast<int>(Buttons.size()))
    SetActive(Buttons[static_cast<size_t>(index)], true);
}

void TutorialManage::StartTutorial() {
  SetActive(BlackBg, true);
  // The first step: the box of the ordered dish.
  const size_t r = static_cast<size_t>(selectedReciepe);
  // A negative recipe becomes a huge size_t and fails this test, so it never indexes the
  // positions.
  if (Buttons.size() > kPickBox && r < boxPositions.size())
    if (eng::GameObject* mark = Buttons[kPickBox].get()) {
      mark->transform.localPosition = boxPositions[r];
      // Subtracting the mark's own position keeps the caption in one place for every box: with the
      // mark at (100, 50) and captionAt (0, 200), the local offset is (-100, 150), which adds up
      // to (0, 200) again.
      if (eng::GameObject* caption = mark->Find("CaptionBg"))
        caption->transform.localPosition = captionAt - boxPositions[r];
      if (auto* t = BoxText.get()) t->text = r < boxCaptions.size() ? boxCaptions[r] : "";
      mark->SetActive(true);
    }
}

void TutorialManage::OffAllItems() {
  for (auto& b : Buttons) SetActive(b, false);
}

void TutorialManage::Highlight(int index, const eng::Handle<eng::Text>& caption, int step) {
  const size_t i = static_cast<size_t>(index);
  // Step 1 takes the first caption and any other step the second. A negative index fails the size
  // test after the cast, and the old text stays.
  if (auto* t = caption.get(); t && i < stepCaptions.size())
    t->text = stepCaptions[i][step == 1 ? 0 : 1];
  // All marks go off before one goes on, so two steps are never marked together.
  OffAllItems();
  SetActive(BlackBg, true);
  if (index >= 0 && index < static_cast<int>(Buttons.size())) SetActive(Buttons[i], true);
}

void TutorialManage::ShowChoppingBoard(int step) { Highlight(kChopping, ChoppingText, step); }

void TutorialManage::ShowMerenatingBoard(int step) { Highlight(kMerenating, MerenatingText, step); }

void TutorialManage::ShowCooker(int step) { Highlight(kCooker, CookerText, step); }

void TutorialManage::ShowPan(int step) { Highlight(kPan, PanText, step); }

void TutorialManage::ShowFryKarahi(int step) { Highlight(kFryKarahi, FryingText, step); }

void TutorialManage::CheckOutMachine() {
  // The same order as in Highlight, but this step has no caption to fill in.
  OffAllItems();
  SetActive(BlackBg, true);
  if (kCounter < static_cast<int>(Buttons.size())) SetActive(Buttons[kCounter], true);
}

void TutorialManage::OffTuttorial() { SetActive(TutorialPanel, false); }

void TutorialManage::ShowCookingBooster() {
  // Awake resets the flag, so the introduction appears once per manager; ShowTimeBooster has no
  // such limit and opens on each call.
  if (once) return;
  once = true;
  isCookingBoosterShown = true;
  if (auto* ui = UINController::instance.get()) SetActive(ui->CookingBoosterBtn, true);
  SetActive(BoosterTutorialPanel, true);
  SetActive(BoosterBgBlack, true);
  SetActive(CookingBooster, true);
}

void TutorialManage::ShowTimeBooster() {
  if (auto* ui = UINController::instance.get()) SetActive(ui->TimeBoosterBtn, true);
  SetActive(BoosterTutorialPanel, true);
  SetActive(BoosterBgBlack, true);
  SetActive(TimeBooster, true);
}

void TutorialManage::CloseBoosterTutorial() {
  // Stoves that waited for the cooking-booster introduction go on.
  isCookingBoosterShown = false;
  SetActive(BoosterTutorialPanel, false);
  SetActive(BoosterBgBlack, false);
  // One close serves both introductions, so both pictures are hidden whichever was open.
  SetActive(CookingBooster, false);
  SetActive(TimeBooster, false);
}

// --- XpManage

void XpManage::Awake() {
  instance = handle<XpManage>();
  currentLevel = core::PlayerXPLimit();
  LevelStartXp = currentLevel;
  barvalue = core::Keys::barValue.Get();
  perLevel = Res1Data().kitchen.xpPerLevel;
  // The limit grows with the level: at 100 points per level, level 3 needs 300.
  currentlimit = perLevel * currentLevel;
  // The points are rebuilt to the nearest whole one, so a stored fraction reads back as
  // the amount that was shown (0.53 of 100 is 53, not 52).
  currentAmount = static_cast<int>(std::lround(barvalue * static_cast<float>(currentlimit)));
  Refresh();
}

void XpManage::AddXp(int value) {
  currentAmount += value;
  // One award can pass several levels. With 100 per level, level 2 at 150/200 plus 300 makes 450;
  // taking off 200 leaves 250/300 at level 3. perLevel must be above 0, or the loop would not end.
  while (currentAmount >= currentlimit) {
    currentAmount -= currentlimit;
    ++currentLevel;
    currentlimit = perLevel * currentLevel;
  }
  // Worked out after the loop, because the fraction belongs to the new level's limit: 250 of 300
  // is stored as about 0.83.
  barvalue = static_cast<float>(currentAmount) / static_cast<float>(currentlimit);
  eng::PrefTransaction xp;  // the bar and the level it belongs to
  core::Keys::barValue.Set(barvalue);
  core::Keys::PlayerXP.Set(currentLevel);
  Refresh();
}

void XpManage::Refresh() {
  if (auto* bar = InnerBar.get()) bar->SetFillAmount(barvalue);
  if (auto* t = XpLevelText.get()) t->text = std::to_string(currentLevel);
  if (auto* t = StatusText.get())
    t->text = std::to_string(currentAmount) + "/" + std::to_string(currentlimit);
}

// --- hints, newReciepe

void hints::HintsToShow() {
  randomNumber = eng::Random::Range(0, static_cast<int>(hintsToShow.size()));
  // Guards against an empty hint list, where even index 0 would be out of range.
  if (randomNumber < static_cast<int>(hintsToShow.size()))
    if (auto* o = hintsToShow[static_cast<size_t>(randomNumber)].get()) o->SetActive(true);
}

void newReciepe::OnClickReciepe() { SetActive(newReciepePanel, true); }
void newReciepe::close() { SetActive(newReciepePanel, false); }

}  // namespace r1
