// Builds the Restaurant 1 level's HUD and level screens.
#include "restaurant1/KitchenHud.h"

#include "frontend/BackKey.h"
#include "frontend/effects/CoinEffects.h"
#include "platform/tween.h"
#include "restaurant1/Content.h"
#include "restaurant1/Customers.h"
#include "restaurant1/GameManager.h"
#include "restaurant1/KitchenKit.h"
#include "restaurant1/RewardedVideoManager.h"
#include "restaurant1/SceneEvents.h"
#include "restaurant1/Services.h"
#include "restaurant1/Sound.h"
#include "restaurant1/Tutorial.h"
#include "restaurant1/UINController.h"
#include "services/CrossPromotion.h"

namespace r1 {

using namespace kitchen;
namespace kit = ui::kit;

eng::Button& HudBtn(GameObject& p, const std::string& n, float x, const std::string& icon,
                    const std::string& caption, std::function<void()> fn, Color c) {
  const Vec2 size{92, 64};
  eng::Button& b = kit::MakeButton(p, n, {x, 326}, size, "r1/button", "", std::move(fn), c);
  Pic(b.gameObject(), "Icon", {0, 9}, {34, 34}, icon).raycastTarget = false;
  eng::Text& t =
      Label(b.gameObject(), "Label", caption, {0, -18}, {size.x - 6, 22}, 17, Color::White());
  t.bold = true;
  t.outline = true;
  return b;
}

namespace {

std::string Format(std::string text, int a, int b) {
  auto put = [&text](const std::string& key, int v) {
    auto at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), std::to_string(v));
  };
  put("{0}", a);
  put("{1}", b);
  return text;
}

// --- HUD and level screens

GameObject& Panel(GameObject& hud, const std::string& name, Vec2 boxSize, const std::string& title,
                  GameObject** boxOut) {
  GameObject& p = Obj(hud, name, {0, 0}, {1280, 720});
  OverTutorial(p);
  kit::Backdrop(p, "Backdrop", 0.55f);
  GameObject& box = Pic(p, "Box", {0, 0}, boxSize, "r1/panel", kPanel).gameObject();
  Label(box, "Title", title, {0, boxSize.y / 2 - 40}, {boxSize.x - 40, 50}, 36).bold = true;
  p.SetActive(false);
  *boxOut = &box;
  return p;
}

}  // namespace

void BuildHud(GameObject& hud, const Res1Content& data, GameManager& gm, UINController& ui,
              int level) {
  Handle<UINController> uh = ui.handle<UINController>();
  Handle<RewardedVideoManager> rv =
      hud.AddComponent<RewardedVideoManager>().handle<RewardedVideoManager>();
  auto call = [uh](void (UINController::*fn)()) {
    return [uh, fn] {
      if (auto* u = uh.get()) (u->*fn)();
    };
  };
  // Play HUD.
  GameObject& play = Obj(hud, "Play", {0, 0}, {1280, 720});
  ui.gamePlay = H(play);
  GameObject& coins =
      Pic(play, "Coins", {-410, 335}, {150, 40}, "r1/hud_pill", {0, 0, 0, 0.45f}).gameObject();
  Pic(coins, "Icon", {-55, 0}, {34, 34}, "coin");
  eng::Text& wallet = Label(coins, "Amount", "0", {15, 0}, {110, 36}, 24, Color::White());
  ui.scoreText = wallet.handle<eng::Text>();
  gm.TotalScoreBars.push_back(wallet.handle<eng::Text>());
  wallet.gameObject().AddComponent<fe::CoinCounter>();
  GameObject& served =
      Pic(play, "Served", {-250, 335}, {150, 40}, "r1/hud_pill", {0, 0, 0, 0.45f}).gameObject();
  Pic(served, "Icon", {-55, 0}, {30, 30}, "r1/customer_icon");
  gm.TotalCustomersText =
      Label(served, "Count", "0/0", {15, 0}, {110, 36}, 24, Color::White()).handle<eng::Text>();
  GameObject& lvl =
      Pic(play, "Level", {-95, 335}, {140, 40}, "r1/hud_pill", {0, 0, 0, 0.45f}).gameObject();
  gm.LevelNumberText.push_back(
      Label(lvl, "Text", "", {0, 0}, {130, 36}, 24, Color::White()).handle<eng::Text>());
  Btn(play, "Pause", {605, 330}, {60, 60}, "II", call(&UINController::OnPauseClick),
      {0.3f, 0.5f, 0.9f, 1})
      .gameObject()
      .AddComponent<fe::BackKey>();

  // Experience bar.
  GameObject& xp = Obj(play, "XP", {-410, 292}, {150, 26});
  XpManage& xm = xp.AddComponent<XpManage>();
  Pic(xp, "Back", {10, 0}, {120, 16}, "r1/bar_back", {0.2f, 0.2f, 0.2f, 0.8f});
  eng::Image& xpFill = Pic(xp, "Fill", {10, 0}, {116, 12}, "r1/xp_fill", {0.6f, 0.4f, 1, 1});
  xpFill.fillMethod = eng::FillMethod::Horizontal;
  xm.InnerBar = xpFill.handle<eng::Image>();
  GameObject& star = Pic(xp, "Badge", {-62, 0}, {30, 30}, "r1/xp_star").gameObject();
  xm.XpLevelText = Label(star, "Level", "1", {0, 0}, {30, 30}, 16, kInk).handle<eng::Text>();
  xm.StatusText =
      Label(xp, "Status", "", {10, -18}, {120, 18}, 13, Color::White()).handle<eng::Text>();

  // Recipe book (the dishes of this level).
  GameObject& book = Obj(hud, "RecipeBook", {0, 0}, {1280, 720});
  OverTutorial(book);
  kit::Backdrop(book, "Backdrop", 0.5f);
  GameObject& bbox = Pic(book, "Box", {0, 0}, {900, 560}, "r1/panel", kPanel).gameObject();
  Label(bbox, "Title", data.Caption("recipeHelp"), {0, 240}, {600, 50}, 34).bold = true;
  for (size_t i = 0; i < data.dishes.size(); ++i) {
    const float x = (i % 2 == 0) ? -220.f : 220.f, y = 170.f - static_cast<float>(i / 2) * 72.f;
    GameObject& row = Obj(bbox, data.dishes[i].name, {x, y}, {420, 66});
    Pic(row, "Dish", {-180, 0}, {50, 50}, "Sprites/" + data.dishes[i].served());
    Label(row, "Name", data.dishes[i].caption, {30, 18}, {360, 26}, 18).bold = true;
    std::string steps = data.dishes[i].prep == "cut" ? "chop" : "marinate";
    steps += " -> " + data.dishes[i].stove + " -> serve";
    Label(row, "Steps", steps, {30, -12}, {360, 24}, 15);
    row.SetActive(static_cast<int>(i) < level);
  }
  book.SetActive(false);
  newReciepe& nr = play.AddComponent<newReciepe>();
  nr.newReciepePanel = H(book);
  Handle<newReciepe> nrh = nr.handle<newReciepe>();
  Btn(
      bbox, "Close", {420, 250}, {50, 50}, "X",
      [nrh] {
        Sound::Click();
        if (auto* n = nrh.get()) n->close();
      },
      kRed);
  HudBtn(play, "Recipes", 504, "r1/icon_book", data.Caption("recipes"),
         [nrh] {
           Sound::Click();
           if (auto* n = nrh.get()) n->OnClickReciepe();
         },
         {0.95f, 0.7f, 0.2f, 1});

  // Level intro (hidden when play begins) and the in-play message panel.
  GameObject& objective =
      Pic(hud, "Objective", {0, 0}, {520, 120}, "r1/panel", kPanel).gameObject();
  CustomerTargets targets = TargetsForLevel(level);
  Label(objective, "Text", Format(data.Caption("objective"), targets.objective, targets.total),
        {0, 0}, {500, 60}, 30);
  objective.GetComponent<eng::Image>()->raycastTarget = false;  // play goes on under it
  gm.ObjectivePanel = H(objective);
  GameObject& statement = Obj(hud, "Statement", {0, 0}, {10, 10});
  ui.statmentPanel = H(statement);

  GameObject* box = nullptr;
  // Pause.
  GameObject& paused = Panel(hud, "Paused", {460, 420}, data.Caption("paused"), &box);
  auto& slide = box->AddComponent<eng::TweenPosition>();
  slide.from = {0, 420};
  slide.to = {0, 0};
  slide.duration = 0.3f;
  slide.ease = eng::Ease::OutBack;
  // The box must be the panel's first child for the slide-in: move it in front.
  box->SetAsFirstSibling();
  box->AddComponent<eng::Canvas>().sortingOrder =
      kDialogOrder + 1;  // above the backdrop that follows it
  Btn(*box, "Resume", {0, 60}, {260, 64}, data.Caption("resume"),
      call(&UINController::OnResumeClick))
      .gameObject()
      .AddComponent<fe::BackKey>();
  Btn(*box, "Restart", {0, -20}, {260, 64}, data.Caption("restart"),
      call(&UINController::OnRestartClick), {0.95f, 0.65f, 0.2f, 1});
  Btn(*box, "Menu", {0, -100}, {260, 64}, data.Caption("menu"), call(&UINController::OnMenuClick),
      {0.3f, 0.5f, 0.9f, 1});
  ui.gamePaused = H(paused);

  // Completion.
  GameObject& done = Panel(hud, "Completed", {640, 560}, data.Caption("completed"), &box);
  for (int i = 0; i < 3; ++i) {
    GameObject& s = Pic(*box, "Star" + std::to_string(i + 1),
                        {static_cast<float>(i - 1) * 110.f, i == 1 ? 170.f : 150.f}, {90, 90},
                        "r1/star", {1, 0.85f, 0.1f, 1})
                        .gameObject();
    Pic(s, "Sparkle", {0, 0}, {120, 120}, "r1/sparkle");
    s.SetActive(false);
    ui.Stars[static_cast<size_t>(i)] = H(s);
  }
  auto figure = [&](const std::string& name, const std::string& caption, float y) {
    GameObject& row = Obj(*box, name, {0, y}, {500, 40});
    Label(row, "Caption", caption, {-110, 0}, {240, 36}, 24);
    return Label(row, "Value", "0", {120, 0}, {200, 36}, 26).handle<eng::Text>();
  };
  gm.ScoreinThisLevel.push_back(figure("Coins", data.Caption("coinsLabel"), 70));
  gm.BonusCoins.push_back(figure("Tips", data.Caption("tipLabel"), 25));
  gm.ServedCustomerText.push_back(figure("ServedCount", data.Caption("served"), -20));
  GameObject& wallet2 = Obj(*box, "Wallet", {0, -65}, {300, 40});
  Pic(wallet2, "Icon", {-60, 0}, {34, 34}, "coin");
  ui.completedScoreText = Label(wallet2, "Amount", "0", {30, 0}, {160, 36}, 26).handle<eng::Text>();
  GameObject& next = Btn(*box, "Next", {170, -200}, {180, 64}, data.Caption("next"),
                         call(&UINController::OnNextClick))
                         .gameObject();
  ui.NextButton = H(next);
  Btn(*box, "Restart", {-10, -200}, {160, 64}, data.Caption("restart"),
      call(&UINController::OnRestartClick), {0.95f, 0.65f, 0.2f, 1});
  Btn(*box, "Menu", {-190, -200}, {160, 64}, data.Caption("menu"),
      call(&UINController::OnMenuClick), {0.3f, 0.5f, 0.9f, 1});
  GameObject& doubleBox = Obj(*box, "DoubleBox", {0, -120}, {300, 30});
  Label(doubleBox, "Caption", data.Caption("doubleLabel"), {-50, 0}, {200, 30}, 20);
  gm.TwoXScore = Label(doubleBox, "TwoX", "0", {90, 0}, {80, 30}, 22).handle<eng::Text>();
  gm.TwoXScore->bold = true;
  gm.DoubleBox = H(doubleBox);
  GameObject& dparticles =
      Pic(*box, "DoubleParticles", {0, 70}, {300, 60}, "r1/sparkle").gameObject();
  dparticles.SetActive(false);
  gm.DoubleParticles = H(dparticles);
  ui.levelCompleted = H(done);

  // Failure.
  GameObject& failed = Panel(hud, "Failed", {560, 420}, data.Caption("failed"), &box);
  gm.ServedCustomerText.push_back(figure("ServedCount", data.Caption("served"), 60));
  Btn(*box, "Restart", {-130, -40}, {220, 64}, data.Caption("restart"),
      call(&UINController::OnRestartClick), {0.95f, 0.65f, 0.2f, 1});
  Btn(*box, "Menu", {130, -40}, {220, 64}, data.Caption("menu"), call(&UINController::OnMenuClick),
      {0.3f, 0.5f, 0.9f, 1});
  GameObject& nextFail = Btn(*box, "Next", {0, -130}, {220, 64}, data.Caption("next"),
                             call(&UINController::OnNextClick))
                             .gameObject();
  nextFail.SetActive(false);
  ui.NextButtonFail = H(nextFail);
  // Its name selects the reward of the video it asks for.
  GameObject& skip = Btn(*box, "SkipLevel", {0, -130}, {220, 64}, data.Caption("skip"), nullptr,
                         {0.6f, 0.4f, 0.9f, 1})
                         .gameObject();
  skip.GetComponent<eng::Button>()->onClick.AddListener([rv, sh = H(skip)] {
    Sound::Click();
    if (auto* m = rv.get())
      if (GameObject* b = sh.get()) m->ShowVideo(*b);
  });
  skip.SetActive(false);
  ui.SkipButton = H(skip);
  ui.levelFailed = H(failed);

  // First-completion booster gift.
  GameObject& gift = Panel(hud, "Gift", {600, 420}, data.Caption("giftTitle"), &box);
  GameObject& giftParticles =
      Pic(*box, "Particles", {0, 70}, {240, 140}, "r1/sparkle").gameObject();
  giftParticles.SetActive(false);
  ui.RewardParticles = H(giftParticles);
  ui.TimeBooster =
      H(Pic(*box, "TimeBooster", {0, 70}, {110, 110}, "res1_booster_time").gameObject());
  ui.CookingBooster =
      H(Pic(*box, "CookingBooster", {0, 70}, {110, 110}, "res1_booster_cook").gameObject());
  ui.timeBoosterIcon = H(Pic(*box, "TimeIcon", {-250, -60}, {40, 40}, "r1/clock").gameObject());
  ui.cookBoosterIcon = H(Pic(*box, "CookIcon", {-250, -60}, {40, 40}, "r1/flame").gameObject());
  ui.timeBoosterText =
      H(Label(*box, "TimeText", data.Caption("giftTime"), {20, -60}, {480, 60}, 20).gameObject());
  ui.cookBoosterText =
      H(Label(*box, "CookText", data.Caption("giftCook"), {20, -60}, {480, 60}, 20).gameObject());
  for (auto* h : {&ui.TimeBooster, &ui.CookingBooster, &ui.timeBoosterIcon, &ui.cookBoosterIcon,
                  &ui.timeBoosterText, &ui.cookBoosterText})
    (*h)->SetActive(false);
  Btn(*box, "Ok", {0, -150}, {200, 64}, data.Caption("ok"), call(&UINController::CloseRewardPanel));
  ui.RewardPanel = H(gift);

  // Double reward with its countdown.
  GameObject& dbl = Obj(hud, "DoubleReward", {0, 0}, {1280, 720});
  OverTutorial(dbl);
  kit::Backdrop(dbl, "Backdrop", 0.5f);
  GameObject& dbox = Pic(dbl, "Box", {0, 0}, {520, 340}, "r1/panel", kPanel).gameObject();
  Label(dbox, "Title", data.Caption("doubleTitle"), {0, 120}, {480, 50}, 30).bold = true;
  GameObject& countdown = Obj(dbox, "Countdown", {0, 0}, {500, 300});
  TimeManager& tm = countdown.AddComponent<TimeManager>();
  tm.timeText = Label(countdown, "Time", "10", {0, 30}, {120, 70}, 60).handle<eng::Text>();
  tm.coinsGot = Label(countdown, "CoinsGot", "", {0, -40}, {480, 40}, 24).handle<eng::Text>();
  tm.doubleRewardPanel = H(dbl);
  tm.nextButton = H(next);
  Handle<TimeManager> tmh = tm.handle<TimeManager>();
  // Accepting stops the countdown: the video it would have shown is this one.
  GameObject& accept =
      Btn(dbox, "DoubleCoins", {-120, -120}, {220, 60}, data.Caption("doubleWatch"), nullptr)
          .gameObject();
  accept.GetComponent<eng::Button>()->onClick.AddListener([rv, tmh, ah = H(accept), dh = H(dbl)] {
    Sound::Click();
    auto* m = rv.get();
    GameObject* b = ah.get();
    if (!m || !b) return;
    const bool ready = Services::RewardedVideoAvailable();
    m->ShowVideo(*b);
    if (!ready) return;
    if (auto* t = tmh.get()) {
      t->timerIsRunning = false;
      t->close();
    }
    if (GameObject* d = dh.get()) d->SetActive(false);
  });
  Btn(
      dbox, "Close", {120, -120}, {220, 60}, data.Caption("close"),
      [tmh, dh = H(dbl)] {
        Sound::Click();
        if (auto* t = tmh.get()) t->close();
        if (GameObject* d = dh.get()) d->SetActive(false);
      },
      kRed);
  dbl.SetActive(false);
  ui.doubleRewardPanel = H(dbl);

  // Rate prompt, store and free coins.
  GameObject& rate = Panel(hud, "RateUs", {520, 300}, data.Caption("rateTitle"), &box);
  Btn(*box, "Rate", {-110, -60}, {180, 64}, data.Caption("rateYes"),
      call(&UINController::OnRateUsClick));
  Btn(*box, "Later", {110, -60}, {180, 64}, data.Caption("rateNo"),
      call(&UINController::OnRateUsNo), kRed);
  ui.RateUsPanel = H(rate);
  // A watch button: its name ("FreeCoins") selects the reward.
  auto watch = [&](GameObject& parent, Vec2 pos) {
    GameObject& b =
        Btn(parent, "FreeCoins", pos, {240, 64}, data.Caption("freeCoinsWatch"), nullptr)
            .gameObject();
    b.GetComponent<eng::Button>()->onClick.AddListener([rv, bh = H(b)] {
      Sound::Click();
      if (auto* m = rv.get())
        if (GameObject* o = bh.get()) m->ShowVideo(*o);
    });
  };
  GameObject& store = Panel(hud, "Store", {700, 460}, data.Caption("storeTitle"), &box);
  Btn(*box, "Close", {320, 200}, {50, 50}, "X", call(&UINController::CrossStorePanel), kRed);
  Pic(*box, "Coins", {0, 70}, {110, 110}, "coin");
  Label(*box, "Text", data.Caption("storeFreeCoins"), {0, -30}, {620, 70}, 26);
  watch(*box, {0, -140});
  ui.StorePanel = H(store);
  GameObject& free = Panel(hud, "FreeCoins", {500, 280}, data.Caption("freeCoins"), &box);
  Btn(
      *box, "Close", {220, 110}, {50, 50}, "X",
      [fh = H(free)] {
        if (GameObject* f = fh.get()) f->SetActive(false);
      },
      kRed);
  watch(*box, {0, -40});
  ui.FreeCoinsPanel = H(free);
  auto closeButton = [&](GameObject& parent, GameObject& panel, float y, const char* caption) {
    Btn(parent, "Ok", {0, y}, {200, 64}, data.Caption(caption), [ph = H(panel)] {
      Sound::Click();
      if (GameObject* p = ph.get()) p->SetActive(false);
    });
  };
  GameObject& sorry = Panel(hud, "Sorry", {520, 300}, data.Caption("sorryTitle"), &box);
  Label(*box, "Text", data.Caption("sorryText"), {0, 10}, {460, 90}, 24);
  closeButton(*box, sorry, -90, "sorryOk");
  GameObject& congrats =
      Panel(hud, "Congratulations", {560, 300}, data.Caption("congratsTitle"), &box);
  eng::Text& congratsText = Label(*box, "Text", "", {0, 10}, {500, 90}, 26);
  closeButton(*box, congrats, -90, "ok");
  if (auto* m = rv.get()) {
    m->RewardedVideoPanel = H(free);
    m->SorryPanel = H(sorry);
    m->CongratulationsPanel = H(congrats);
    m->CongratulatePanelText = congratsText.handle<eng::Text>();
    m->congratulationsText = data.Caption("freeCoinsGranted");
    m->StorePanel = H(store);
  }
  HudBtn(play, "Shop", 406, "r1/icon_shop", data.Caption("shop"),
         call(&UINController::OnClikStoreBtn), {0.9f, 0.45f, 0.6f, 1});

  // Loading cover with a random tip, gone after a second.
  GameObject& loading =
      Pic(hud, "Loading", {0, 0}, {1280, 720}, "r1/loading", {0.98f, 0.85f, 0.6f, 1}).gameObject();
  loading.GetComponent<eng::Image>()->raycastTarget = true;
  loading.AddComponent<eng::Button>();
  Label(loading, "Title", data.Caption("loading"), {0, 60}, {600, 60}, 40).bold = true;
  // One of the studio's other games while the kitchen loads (hidden when there is none).
  {
    GameObject& promo = Pic(loading, "CrossPromo", data.kitchen.decor.loadingPromo.center,
                            data.kitchen.decor.loadingPromo.size, "")
                            .gameObject();
    promo.AddComponent<eng::Button>();
    auto& cp = promo.AddComponent<svc::InGameCpHandling>();
    cp.ScreenName = "LunchModeLoading";
    cp.cpType = svc::InGameCpHandling::LoadingImage;
  }
  hints& h = loading.AddComponent<hints>();
  for (size_t i = 0; i < data.loadingTips.size(); ++i) {
    GameObject& tip =
        Label(loading, "Tip" + std::to_string(i), data.loadingTips[i], {0, -40}, {900, 40}, 24)
            .gameObject();
    tip.SetActive(false);
    h.hintsToShow.push_back(H(tip));
  }
  loading.AddComponent<HideAfter>().seconds = 1.f;
}

}  // namespace r1
