// Builds the Restaurant 1 level's HUD and level screens from content/layouts/res1_hud.json
// and wires them to the level's game manager and UI controller.
#include "restaurant1/KitchenHud.h"

#include <algorithm>

#include "core/Keys.h"
#include "frontend/BackKey.h"
#include "frontend/effects/CoinEffects.h"
#include "platform/tween.h"
#include "restaurant1/Content.h"
#include "restaurant1/Customers.h"
#include "restaurant1/GameManager.h"
#include "restaurant1/RewardedVideoManager.h"
#include "restaurant1/SceneEvents.h"
#include "restaurant1/Services.h"
#include "restaurant1/Sound.h"
#include "restaurant1/Tutorial.h"
#include "restaurant1/UINController.h"
#include "services/CrossPromotion.h"
#include "ui/Caption.h"
#include "ui/Grid.h"
#include "ui/Layout.h"

namespace r1 {

using eng::GameObject;
using eng::Handle;

namespace {

// A handle that reads as absent once the object is gone.
Handle<GameObject> H(GameObject& o) { return o.handle(); }

// The path must lead to an object with a Button. Listeners are added to those already there, so
// wiring a path twice would run both on one press.
void OnClick(const ui::Tree& tree, std::string_view path, std::function<void()> fn) {
  tree.Get<eng::Button>(path).onClick.AddListener(std::move(fn));
}

eng::Handle<eng::Text> TextAt(const ui::Tree& tree, std::string_view path) {
  return tree.Get<eng::Text>(path).handle<eng::Text>();
}

}  // namespace

// Builds the whole layout under hud, then hands its parts to gm, ui and the components added here.
// Click listeners outlive this call, so they capture handles and look the object up on each press
// instead of keeping references to locals. Several of gm's text lists are appended to, so a second
// call with the same gm would leave it writing to the texts of both HUDs.
void BuildHud(GameObject& hud, const Res1Content& data, GameManager& gm, UINController& ui,
              int level) {
  const ui::Layout layout = ui::Layout::Load("res1_hud");
  const ui::Tree tree = layout.BuildUnder(hud);
  Handle<UINController> uh = ui.handle<UINController>();
  Handle<RewardedVideoManager> rv =
      hud.AddComponent<RewardedVideoManager>().handle<RewardedVideoManager>();
  // Turns a UINController method into a click listener that does nothing once the controller is
  // gone. It plays no click sound itself, unlike the two helpers below.
  auto call = [uh](void (UINController::*fn)()) {
    return [uh, fn] {
      if (auto* u = uh.get()) (u->*fn)();
    };
  };
  // Plays the click, then shows the video the pressed button's name asks for.
  auto video = [rv](GameObject& button) {
    // The button passes itself to ShowVideo, so renaming one of these objects in the layout
    // changes what its video is for.
    button.GetComponent<eng::Button>()->onClick.AddListener([rv, bh = H(button)] {
      Sound::Click();
      if (auto* m = rv.get())
        if (GameObject* b = bh.get()) m->ShowVideo(*b);
    });
  };
  // The panel is hidden, not destroyed, so the same object can be shown again later.
  auto closes = [](GameObject& panel) {
    return [ph = H(panel)] {
      Sound::Click();
      if (GameObject* p = ph.get()) p->SetActive(false);
    };
  };

  // Play HUD.
  GameObject& play = tree["Play"];
  ui.gamePlay = H(play);
  // One text serves three users: the UI controller's score, the game manager's score bars and the
  // coin counter attached to it.
  eng::Text& wallet = tree.Get<eng::Text>("Play/Coins/Amount");
  ui.scoreText = wallet.handle<eng::Text>();
  gm.TotalScoreBars.push_back(wallet.handle<eng::Text>());
  wallet.gameObject().AddComponent<fe::CoinCounter>();
  gm.TotalCustomersText = TextAt(tree, "Play/Served/Count");
  gm.LevelNumberText.push_back(TextAt(tree, "Play/Level/Text"));
  OnClick(tree, "Play/Pause", call(&UINController::OnPauseClick));
  tree["Play/Pause"].AddComponent<fe::BackKey>();

  // Experience bar.
  XpManage& xm = tree["Play/XP"].AddComponent<XpManage>();
  xm.InnerBar = tree.Get<eng::Image>("Play/XP/Fill").handle<eng::Image>();
  xm.XpLevelText = TextAt(tree, "Play/XP/Badge/Level");
  xm.StatusText = TextAt(tree, "Play/XP/Status");

  // Recipe book (the dishes of this level).
  GameObject& book = tree["RecipeBook"];
  GameObject& bookRows = tree["RecipeBook/Box/Rows"];
  const eng::Vec2 rowStep = layout.Step("RecipeRow"), rowArea = bookRows.transform.size;
  // Whole rows that fit across the area: a width of 700 with a step of 300 gives 2 columns. The
  // lower bound of 1 keeps a narrow area from giving zero columns.
  const int rowColumns = std::max(1, static_cast<int>(rowArea.x / rowStep.x));
  for (size_t i = 0; i < data.dishes.size(); ++i) {
    const DishDef& d = data.dishes[i];
    const eng::Vec2 at = ui::GridCell(static_cast<int>(i), rowColumns, rowStep, rowArea);
    // Any prep other than "cut" gets the marinating caption, so a new kind of preparation needs
    // its own case here.
    const std::string prep = layout.Caption(d.prep == "cut" ? "prepChop" : "prepMarinate");
    // The row template is filled through overrides: its name and position at the top, and under
    // "set" the texts of its Name and Steps children. The steps caption takes the preparation
    // first and the stove second.
    GameObject& row = layout.Instantiate(
        "RecipeRow", bookRows,
        {{"name", d.name},
         {"pos", {at.x, at.y}},
         {"set",
          {{"Name", {{"text", d.caption}}},
           {"Steps", {{"text", ui::FillIn(layout.Caption("recipeSteps"), {prep, d.stove})}}}}}});
    row.Find("Dish")->GetComponent<eng::Image>()->sprite = "Sprites/" + d.served();
    // A row is made for every dish, but row i shows only when i is below the level: level 3 shows
    // rows 0, 1 and 2. This relies on the dishes being listed in the order they unlock.
    row.SetActive(static_cast<int>(i) < level);
  }
  // The component sits on the Play object while the panel it opens and closes is the book, so both
  // buttons go through the same newReciepe.
  newReciepe& nr = play.AddComponent<newReciepe>();
  nr.newReciepePanel = H(book);
  Handle<newReciepe> nrh = nr.handle<newReciepe>();
  OnClick(tree, "RecipeBook/Box/Close", [nrh] {
    Sound::Click();
    if (auto* n = nrh.get()) n->close();
  });
  OnClick(tree, "Play/Recipes", [nrh] {
    Sound::Click();
    if (auto* n = nrh.get()) n->OnClickReciepe();
  });

  // Level intro (hidden when play begins) and the in-play message panel.
  const CustomerTargets targets = TargetsForLevel(level);
  // The goal text is written once, from the level passed in and not from gm's counters, so the
  // caller has to pass the level that gm is going to play.
  tree.Get<eng::Text>("Objective/Text").text =
      ui::FillIn(layout.Caption("objective"),
                 {std::to_string(targets.objective), std::to_string(targets.total)});
  gm.ObjectivePanel = tree.Handle("Objective");
  ui.statmentPanel = tree.Handle("Statement");

  // Pause: the box slides in, so it is the panel's first child, drawn above the backdrop.
  GameObject& pauseBox = tree["Paused/Box"];
  auto& slide = pauseBox.AddComponent<eng::TweenPosition>();
  // The box starts one full box height away from its resting place, whatever size the layout gives
  // it. OutBack carries it slightly past the end before it settles.
  slide.from = {0, pauseBox.transform.size.y};
  slide.to = {0, 0};
  slide.duration = 0.3f;
  slide.ease = eng::Ease::OutBack;
  pauseBox.SetAsFirstSibling();
  OnClick(tree, "Paused/Box/Resume", call(&UINController::OnResumeClick));
  tree["Paused/Box/Resume"].AddComponent<fe::BackKey>();
  OnClick(tree, "Paused/Box/Restart", call(&UINController::OnRestartClick));
  OnClick(tree, "Paused/Box/Menu", call(&UINController::OnMenuClick));
  ui.gamePaused = tree.Handle("Paused");

  // Completion.
  for (size_t i = 0; i < ui.Stars.size(); ++i)
    ui.Stars[i] = tree.Handle("Completed/Box/Star" + std::to_string(i + 1));
  // These lists let the game manager write one figure to several screens; ServedCustomerText, for
  // example, also receives the failure screen's text further down.
  gm.ScoreinThisLevel.push_back(TextAt(tree, "Completed/Box/Coins/Value"));
  gm.BonusCoins.push_back(TextAt(tree, "Completed/Box/Tips/Value"));
  gm.ServedCustomerText.push_back(TextAt(tree, "Completed/Box/ServedCount/Value"));
  ui.completedScoreText = TextAt(tree, "Completed/Box/Wallet/Amount");
  // Next is kept in a local because the double reward's countdown below needs the same button as
  // the UI controller.
  GameObject& next = tree["Completed/Box/Next"];
  OnClick(tree, "Completed/Box/Next", call(&UINController::OnNextClick));
  ui.NextButton = H(next);
  OnClick(tree, "Completed/Box/Restart", call(&UINController::OnRestartClick));
  OnClick(tree, "Completed/Box/Menu", call(&UINController::OnMenuClick));
  gm.TwoXScore = TextAt(tree, "Completed/Box/DoubleBox/TwoX");
  gm.DoubleBox = tree.Handle("Completed/Box/DoubleBox");
  gm.DoubleParticles = tree.Handle("Completed/Box/DoubleParticles");
  ui.levelCompleted = tree.Handle("Completed");
  // The earnings fly from their figure into the result's wallet, which counts them up.
  {
    GameObject& walletRow = tree["Completed/Box/Wallet"];
    auto& counter = tree["Completed/Box/Wallet/Amount"].AddComponent<fe::CoinCounter>();
    // The flying coin is built under the Completed panel from the wallet's icon, with the wallet
    // row and its counter passed along, so the counter has to exist before this call.
    GameObject& flight = fe::MakeCoinTemplate(
        tree["Completed"], "CoinFlight", tree["Completed/Box/Wallet/Icon"], &walletRow, &counter);
    auto& burst = tree["Completed/Box/CoinsBurst"].AddComponent<fe::CoinParticlesAddition>();
    burst.CoinsParticles = H(flight);
    burst.realTime = true;
    auto& coins = tree["Completed"].AddComponent<LevelEndCoins>();
    coins.burst = burst.handle<fe::CoinParticlesAddition>();
    // The wallet shows the stored cash minus what LevelEndCoins still holds back: with 500 stored
    // and 120 held it reads 380, and it reaches 500 when nothing is held. If that component is
    // gone, the full stored cash is shown.
    counter.source = [h = coins.handle<LevelEndCoins>()] {
      const LevelEndCoins* c = h.get();
      return core::Keys::PlayerTotalCash.Get() - (c ? c->held() : 0);
    };
  }

  // Failure.
  gm.ServedCustomerText.push_back(TextAt(tree, "Failed/Box/ServedCount/Value"));
  OnClick(tree, "Failed/Box/Restart", call(&UINController::OnRestartClick));
  OnClick(tree, "Failed/Box/Menu", call(&UINController::OnMenuClick));
  OnClick(tree, "Failed/Box/Next", call(&UINController::OnNextClick));
  ui.NextButtonFail = tree.Handle("Failed/Box/Next");
  // Skipping a level goes through the rewarded video helper, while the other buttons of this panel
  // call the UI controller directly.
  video(tree["Failed/Box/SkipLevel"]);
  ui.SkipButton = tree.Handle("Failed/Box/SkipLevel");
  ui.levelFailed = tree.Handle("Failed");

  // First-completion booster gift.
  ui.RewardParticles = tree.Handle("Gift/Box/Particles");
  ui.TimeBooster = tree.Handle("Gift/Box/TimeBooster");
  ui.CookingBooster = tree.Handle("Gift/Box/CookingBooster");
  ui.timeBoosterIcon = tree.Handle("Gift/Box/TimeIcon");
  ui.cookBoosterIcon = tree.Handle("Gift/Box/CookIcon");
  ui.timeBoosterText = tree.Handle("Gift/Box/TimeText");
  ui.cookBoosterText = tree.Handle("Gift/Box/CookText");
  // This button calls CloseRewardPanel instead of using the plain closing helper, so the
  // controller takes part when the gift is dismissed.
  OnClick(tree, "Gift/Box/Ok", call(&UINController::CloseRewardPanel));
  ui.RewardPanel = tree.Handle("Gift");

  // Double reward with its countdown.
  GameObject& dbl = tree["DoubleReward"];
  TimeManager& tm = tree["DoubleReward/Box/Countdown"].AddComponent<TimeManager>();
  tm.timeText = TextAt(tree, "DoubleReward/Box/Countdown/Time");
  tm.coinsGot = TextAt(tree, "DoubleReward/Box/Countdown/CoinsGot");
  tm.coinsGotCaption = data.Caption("coinsGot");
  tm.doubleRewardPanel = H(dbl);
  // The countdown gets the completion screen's Next button, which ties this panel to the result
  // screen behind it.
  tm.nextButton = H(next);
  Handle<TimeManager> tmh = tm.handle<TimeManager>();
  // Accepting stops the countdown: the video it would have shown is this one.
  GameObject& accept = tree["DoubleReward/Box/DoubleCoins"];
  OnClick(tree, "DoubleReward/Box/DoubleCoins", [rv, tmh, ah = H(accept), dh = H(dbl)] {
    Sound::Click();
    auto* m = rv.get();
    GameObject* b = ah.get();
    if (!m || !b) return;
    // Availability is read before ShowVideo, because the call itself may change the answer. With
    // no video ready, ShowVideo still runs, but the countdown goes on and the offer stays open.
    const bool ready = Services::RewardedVideoAvailable();
    m->ShowVideo(*b);
    if (!ready) return;
    if (auto* t = tmh.get()) {
      // The running flag is cleared before close, so the countdown cannot run out and ask for a
      // second video after the player has accepted.
      t->timerIsRunning = false;
      t->close();
    }
    if (GameObject* d = dh.get()) d->SetActive(false);
  });
  // Declining also goes through the countdown's close before the panel is hidden; hiding the panel
  // alone would skip whatever close has to do.
  OnClick(tree, "DoubleReward/Box/Close", [tmh, dh = H(dbl)] {
    Sound::Click();
    if (auto* t = tmh.get()) t->close();
    if (GameObject* d = dh.get()) d->SetActive(false);
  });
  ui.doubleRewardPanel = H(dbl);

  // Rate prompt, store and free coins.
  OnClick(tree, "RateUs/Box/Rate", call(&UINController::OnRateUsClick));
  OnClick(tree, "RateUs/Box/Later", call(&UINController::OnRateUsNo));
  ui.RateUsPanel = tree.Handle("RateUs");
  ui.rateUs = RateUsRuleData();
  OnClick(tree, "Store/Box/Close", call(&UINController::CrossStorePanel));
  // This button and the one in the FreeCoins panel below share the name FreeCoins, so both ask for
  // the same video.
  video(tree["Store/Box/FreeCoins"]);
  ui.StorePanel = tree.Handle("Store");
  GameObject& free = tree["FreeCoins"];
  OnClick(tree, "FreeCoins/Box/Close", [fh = H(free)] {
    if (GameObject* f = fh.get()) f->SetActive(false);
  });
  video(tree["FreeCoins/Box/FreeCoins"]);
  ui.FreeCoinsPanel = H(free);
  OnClick(tree, "Sorry/Box/Ok", closes(tree["Sorry"]));
  OnClick(tree, "Congratulations/Box/Ok", closes(tree["Congratulations"]));
  // The granted amount, the congratulations text and the store's offer all come from videoCoins,
  // so the figure promised matches the figure handed to the video manager. Change it in the
  // content, not in one of these places.
  if (auto* m = rv.get()) {
    m->RewardedVideoPanel = H(free);
    m->SorryPanel = tree.Handle("Sorry");
    m->CongratulationsPanel = tree.Handle("Congratulations");
    m->CongratulatePanelText = TextAt(tree, "Congratulations/Box/Text");
    m->freeCoins = data.kitchen.videoCoins;
    m->congratulationsText =
        ui::FillIn(data.Caption("freeCoinsGranted"), {std::to_string(data.kitchen.videoCoins)});
    m->StorePanel = tree.Handle("Store");
    tree.Get<eng::Text>("Store/Box/Text").text =
        ui::FillIn(data.Caption("storeFreeCoins"), {std::to_string(data.kitchen.videoCoins)});
  }
  OnClick(tree, "Play/Shop", call(&UINController::OnClikStoreBtn));

  // Loading cover with a random tip, gone after a second.
  GameObject& loading = tree["Loading"];
  // One of the studio's other games while the kitchen loads (hidden when there is none).
  GameObject& promo = tree["Loading/CrossPromo"];
  // The promo's place and size come from the kitchen's decor data and override whatever the layout
  // gave this object.
  promo.transform.localPosition = data.kitchen.decor.loadingPromo.center;
  promo.transform.size = data.kitchen.decor.loadingPromo.size;
  auto& cp = promo.AddComponent<svc::InGameCpHandling>();
  cp.ScreenName = "LunchModeLoading";
  cp.cpType = svc::InGameCpHandling::LoadingImage;
  // Each tip becomes its own object under the cover, named Tip0, Tip1 and so on, and is handed to
  // hints in content order. An empty tip list leaves hintsToShow empty.
  hints& h = loading.AddComponent<hints>();
  for (size_t i = 0; i < data.loadingTips.size(); ++i)
    h.hintsToShow.push_back(H(layout.Instantiate(
        "Tip", loading, {{"name", "Tip" + std::to_string(i)}, {"text", data.loadingTips[i]}})));
  loading.AddComponent<HideAfter>().seconds = 1.f;
}

// Call this after BuildHud: Play/Upgrade comes from the layout, and when the path is not found
// nothing is wired and no error is raised. The panel handle is copied at this moment, so the
// upgrade panel must already exist; with an empty handle a press still reaches the UI controller
// but opens nothing.
void WireUpgradeButton(GameObject& hud, Handle<GameObject> panel, UINController& ui) {
  if (GameObject* b = hud.FindPath("Play/Upgrade"))
    b->GetComponent<eng::Button>()->onClick.AddListener([panel, uh = ui.handle<UINController>()] {
      Sound::Click();
      if (auto* u = uh.get()) u->OnClickUpgradeBTnAd();
      if (GameObject* p = panel.get()) p->SetActive(true);
    });
}

}  // namespace r1
