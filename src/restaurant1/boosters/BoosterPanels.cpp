#include "restaurant1/boosters/BoosterPanels.h"

#include "frontend/panels/LevelPanels.h"
#include "frontend/sound/sound_controller.h"
#include "ui/Kit.h"

namespace r1 {

namespace kit = ui::kit;

namespace {

using eng::Color;
using eng::Vec2;

const Color kCaption{0.3f, 0.16f, 0.05f, 1};

// A use button: child 0 is the gauge, child 1 the badge holding the owned count
// (so the count's grandparent's first child is the gauge).
eng::GameObject& UseButton(eng::GameObject& parent, const std::string& name, Vec2 pos,
                           const std::string& sprite, eng::Handle<BoosterManager> mh,
                           eng::Handle<eng::Text>& caption) {
  eng::GameObject& btn =
      kit::MakeButton(parent, name, pos, {96, 96}, sprite, "", nullptr, {0.95f, 0.95f, 1, 1})
          .gameObject();
  eng::Image& gauge = kit::Picture(btn, "Gauge", {0, 0}, {92, 92}, "circle", {0.2f, 0.8f, 1, 0.5f});
  gauge.fillMethod = eng::FillMethod::Radial360;
  gauge.fillAmount = 0;
  eng::GameObject& badge =
      kit::Picture(btn, "Badge", {34, -34}, {40, 40}, "res1_badge", {0.85f, 0.15f, 0.1f, 1})
          .gameObject();
  caption = kit::Label(badge, "Count", "0", {0, 0}, {40, 40}, 22).handle<eng::Text>();
  eng::Handle<eng::GameObject> self = btn.handle();
  btn.GetComponent<eng::Button>()->onClick.AddListener([mh, self] {
    if (mh && self) mh->useCustomerBooster(*self);
  });
  return btn;
}

}  // namespace

LevelBoosterParts BuildLevelBoosters(eng::GameObject& hud, int level, int unlockedLevels) {
  LevelBoosterParts parts;
  eng::GameObject& holder = hud.AddChild("BoosterManager");
  BoosterManager& m = holder.AddComponent<BoosterManager>();
  eng::Handle<BoosterManager> mh = m.handle<BoosterManager>();
  parts.manager = mh;

  eng::GameObject& overlay =
      kit::Picture(hud, "TimeBoosterParticles", {0, 0}, {1280, 720}, "", {0.6f, 0.85f, 1, 0.18f})
          .gameObject();
  overlay.SetActive(false);
  m.TimeBoosterParticles = overlay.handle();

  eng::GameObject& group = kit::Node(hud, "Boosters", {-560, -120}, {120, 260});
  eng::GameObject& time =
      UseButton(group, "TimeBooster", {0, 60}, "res1_booster_time", mh, m.TimerBoosterText);
  eng::GameObject& cook =
      UseButton(group, "CookingBooster", {0, -60}, "res1_booster_cook", mh, m.CookingBoosterText);
  parts.timeBoosterBtn = time.handle();
  parts.cookingBoosterBtn = cook.handle();
  kit::MakeButton(time, "Buy", {38, 38}, {36, 36}, "res1_button_plus", "+",
                  [mh] {
                    fe::ButtonScript::ClickCurrent();
                    if (!mh) return;
                    mh->laststring = "Booster";
                    mh->ClickBoosterToPurchaseDuringGame();
                  },
                  {0.3f, 0.7f, 0.3f, 1});
  kit::MakeButton(cook, "Buy", {38, 38}, {36, 36}, "res1_button_plus", "+",
                  [mh] {
                    fe::ButtonScript::ClickCurrent();
                    if (mh) mh->DirectBuyPanel();
                  },
                  {0.3f, 0.7f, 0.3f, 1});
  time.SetActive(level > 2 || (level == 2 && unlockedLevels > 2));
  cook.SetActive(level > 3 || (level == 3 && unlockedLevels > 3));

  // Buy dialog: the price caption's parent holds the time look (0), the cooking
  // look (1) and two parts of the level-map dialog (2, 3).
  eng::GameObject& dialog = kit::Node(hud, "BoosterBuyPanel", {0, 0}, {1280, 720});
  kit::Backdrop(dialog, "Backdrop");
  eng::GameObject& box =
      kit::Picture(dialog, "Box", {0, 0}, {560, 360}, "res1_dialog", {1, 0.93f, 0.8f, 1})
          .gameObject();
  m.BuyTagText =
      kit::Label(box, "Title", "", {0, 130}, {500, 60}, 36, kCaption).handle<eng::Text>();
  eng::GameObject& price = kit::Node(box, "Price", {0, 20}, {500, 140});
  kit::Picture(price, "TimeLook", {-150, 0}, {100, 100}, "res1_booster_time");
  kit::Picture(price, "CookLook", {-150, 0}, {100, 100}, "res1_booster_cook");
  kit::Label(price, "MapPart", "Use it in any level", {0, -55}, {400, 30}, 20, kCaption)
      .gameObject()
      .SetActive(false);
  kit::Picture(price, "MapCoin", {60, 0}, {44, 44}, "coin").gameObject().SetActive(false);
  eng::Text& amount = kit::Label(price, "Amount", "", {120, 0}, {140, 60}, 34, kCaption);
  m.BoosterPrice = amount.handle<eng::Text>();
  // The in-level price carries its own coin; the map's coin is one of the parts above.
  kit::Picture(amount.gameObject(), "Coin", {-90, 0}, {44, 44}, "coin");
  eng::Handle<eng::GameObject> dialogH = dialog.handle();
  eng::Button& buy =
      kit::MakeButton(box, "BuyButton", {0, -120}, {200, 70}, "res1_button_green", "Buy",
                      [mh] {
                        fe::ButtonScript::ClickCurrent();
                        if (mh) mh->ClickBuyBooster();
                      },
                      {0.35f, 0.75f, 0.3f, 1});
  dialog.AddComponent<fe::LevelScreenBuyPanelTweening>().buy = buy.gameObject().handle();
  kit::MakeButton(box, "CloseButton", {255, 155}, {56, 56}, "res1_button_close", "X",
                  [dialogH] {
                    fe::ButtonScript::ClickCurrent();
                    if (dialogH) dialogH->SetActive(false);
                  },
                  {0.85f, 0.25f, 0.2f, 1});
  dialog.SetActive(false);
  m.BuyPanel = dialog.handle();
  parts.buyPanel = dialog.handle();

  eng::GameObject& poor = kit::Node(hud, "BoosterNotEnoughCoins", {0, 0}, {1280, 720});
  kit::Backdrop(poor, "Backdrop", 0.4f);
  eng::GameObject& pbox =
      kit::Picture(poor, "Box", {0, 0}, {520, 260}, "res1_notice", {1, 0.93f, 0.8f, 1})
          .gameObject();
  kit::Label(pbox, "Text", "Not enough coins!", {0, 40}, {480, 60}, 34, kCaption);
  eng::Handle<eng::GameObject> poorH = poor.handle();
  kit::MakeButton(pbox, "OkButton", {0, -70}, {180, 64}, "res1_button_green", "OK",
                  [poorH] {
                    fe::ButtonScript::ClickCurrent();
                    if (poorH) poorH->SetActive(false);
                  },
                  {0.35f, 0.75f, 0.3f, 1});
  poor.SetActive(false);
  m.notEnoughCoinsPanel = poor.handle();
  parts.notEnoughCoins = poor.handle();
  return parts;
}

}  // namespace r1
