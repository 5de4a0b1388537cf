#include "restaurant1/upgrades/UpgradePanel.h"

#include "frontend/sound/sound_controller.h"
#include "platform/audio.h"
#include "ui/Kit.h"

namespace r1 {

namespace kit = ui::kit;

namespace {

using eng::Color;
using eng::Vec2;

const Color kPipOff{0.25f, 0.22f, 0.2f, 1};
const Color kPipOn{1.f, 0.78f, 0.15f, 1};
const Color kCaption{0.3f, 0.16f, 0.05f, 1};
const Color kBetter{0.1f, 0.5f, 0.1f, 1};
const Color kWorse{0.75f, 0.12f, 0.08f, 1};

// A comparison bar: children 0-3 are its art, 4 the current and 5 the next figure, 6 the
// verdict on the next figure ("Better" or "Worse" shown).
eng::GameObject& Bar(eng::GameObject& parent, const std::string& name, Vec2 pos,
                     const std::string& caption, bool figures) {
  eng::GameObject& bar = kit::Node(parent, name, pos, {420, 44});
  kit::Picture(bar, "Back", {0, 0}, {420, 44}, "res1_upgrade_bar", {1, 0.95f, 0.85f, 1});
  kit::Picture(bar, "Icon", {-185, 0}, {36, 36}, "res1_upgrade_icon_" + name);
  // A bar without figures gives its whole width to the caption.
  kit::Label(bar, "Caption", caption, figures ? Vec2{-90, 0} : Vec2{0, 0},
             figures ? Vec2{150, 40} : Vec2{330, 40}, 22, kCaption)
      .alignment = eng::TextAlign::Left;
  kit::Picture(bar, "Arrow", {58, 0}, {30, 24}, "res1_upgrade_arrow", {0.2f, 0.6f, 0.2f, 1});
  kit::Label(bar, "Current", "", {10, 0}, {70, 40}, 24, kCaption);
  kit::Label(bar, "Next", "", {105, 0}, {70, 40}, 24, {0.1f, 0.5f, 0.1f, 1});
  eng::GameObject& verdict = kit::Node(bar, "Verdict", {178, 0}, {64, 40});
  kit::Label(verdict, "Better", "better", {0, 0}, {64, 40}, 18, kBetter)
      .gameObject()
      .SetActive(false);
  kit::Label(verdict, "Worse", "worse", {0, 0}, {64, 40}, 18, kWorse).gameObject().SetActive(false);
  if (!figures) {
    bar.GetChild(3)->SetActive(false);
  }
  bar.SetActive(false);
  return bar;
}

}  // namespace

UpgradePanelParts BuildUpgradePanel(eng::GameObject& parent) {
  UpgradePanelParts parts;
  eng::GameObject& holder = parent.AddChild("UpgradeManager");
  UpgradeManager& m = holder.AddComponent<UpgradeManager>();
  parts.manager = m.handle<UpgradeManager>();

  eng::GameObject& panel = kit::Node(parent, "UpgradePanel", {0, 0}, {1280, 720});
  parts.panel = panel.handle();
  kit::Backdrop(panel, "Backdrop");
  eng::GameObject& board = kit::Picture(panel, "Board", {0, 0}, {1080, 620}, "res1_upgrade_board",
                                        {0.98f, 0.9f, 0.75f, 1})
                               .gameObject();
  kit::Label(board, "Title", "Upgrades", {0, 270}, {400, 60}, 40, kCaption).bold = true;

  // Wallet.
  eng::GameObject& wallet = kit::Node(board, "Wallet", {330, 270}, {200, 50});
  kit::Picture(wallet, "Coin", {-60, 0}, {40, 40}, "coin");
  m.AccountCoinsText =
      kit::Label(wallet, "Amount", "0", {20, 0}, {120, 44}, 28, kCaption).handle<eng::Text>();
  m.UIText = m.AccountCoinsText;

  // Item list: two columns of five rows.
  eng::GameObject& content = kit::Node(board, "Content", {-270, -20}, {500, 480});
  m.Content = content.handle();
  const auto& items = UpgradeCatalogue();
  for (size_t i = 0; i < items.size(); ++i) {
    const UpgradeItem& it = items[i];
    const Vec2 pos{i % 2 == 0 ? -125.f : 125.f, 190.f - 95.f * static_cast<float>(i / 2)};
    eng::Button& row = kit::MakeButton(content, it.key, pos, {235, 85}, "res1_upgrade_item", "",
                                       nullptr, {1, 0.97f, 0.9f, 1});
    eng::Handle<eng::GameObject> rowHandle = row.gameObject().handle();
    eng::Handle<UpgradeManager> mh = m.handle<UpgradeManager>();
    row.onClick.AddListener([mh, rowHandle] {
      fe::ButtonScript::ClickCurrent();
      if (mh && rowHandle) mh->ClickBtn(*rowHandle);
    });
    kit::Label(row.gameObject(), "Name", it.title, {0, 15}, {225, 36}, 22, kCaption);
    eng::GameObject& pips = kit::Node(row.gameObject(), "Pips", {0, -22}, {200, 20});
    const int n = it.maxLevel + 1;
    for (int p = 0; p < n; ++p) {
      const float x = (static_cast<float>(p) - static_cast<float>(n - 1) * 0.5f) * 34.f;
      eng::Image& pip =
          kit::Picture(pips, "Pip" + std::to_string(p), {x, 0}, {26, 14}, "res1_pip", kPipOff);
      kit::Picture(pip.gameObject(), "On", {0, 0}, {26, 14}, "res1_pip_on", kPipOn)
          .gameObject()
          .SetActive(false);
    }
  }

  // Detail area.
  eng::GameObject& detail = kit::Node(board, "Detail", {260, -20}, {460, 480});
  eng::GameObject& pictures = kit::Node(detail, "Pictures", {0, 160}, {200, 150});
  m.UpgradeImage.resize(items.size());
  for (const UpgradeItem& it : items) {
    eng::Image& pic = kit::Picture(pictures, it.key, {0, 0}, {200, 150},
                                   it.sprites.empty() ? "" : it.sprites.front());
    pic.gameObject().SetActive(false);
    if (it.picture >= static_cast<int>(m.UpgradeImage.size()))
      m.UpgradeImage.resize(static_cast<size_t>(it.picture) + 1);
    m.UpgradeImage[static_cast<size_t>(it.picture)] = pic.gameObject().handle();
  }
  eng::GameObject& bars = kit::Node(detail, "Bars", {0, -10}, {420, 200});
  m.TimeBar = Bar(bars, "TimeBar", {0, 60}, "Cook time", true).handle();
  m.BurnTime = Bar(bars, "BurnTime", {0, 10}, "Burn time", true).handle();
  m.EneredMoney = Bar(bars, "EneredMoney", {0, -40}, "Coins", true).handle();
  m.EarnedXp = Bar(bars, "EarnedXp", {0, -90}, "XP", true).handle();
  m.PlaceChoping = Bar(bars, "PlaceChoping", {0, 60}, "+1 cutting table", false).handle();
  m.PlaceMarinate = Bar(bars, "PlaceMarinate", {0, 60}, "+1 marinating table", false).handle();
  m.SpeedBar = Bar(bars, "SpeedBar", {0, 60}, "Speed", true).handle();
  m.PlaceFryBar = Bar(bars, "PlaceFryBar", {0, 60}, "+1 frying stove", false).handle();
  m.PlaceCookerBar = Bar(bars, "PlaceCookerBar", {0, 60}, "+1 cooker place", false).handle();
  m.PlateBar = Bar(bars, "PlateBar", {0, 60}, "Plates", true).handle();

  eng::Handle<UpgradeManager> mh = m.handle<UpgradeManager>();
  eng::Button& buy =
      kit::MakeButton(detail, "UpgradeButton", {0, -180}, {220, 70}, "res1_button_green", "",
                      [mh] {
                        fe::ButtonScript::ClickCurrent();
                        if (mh) mh->OnUpgradeBtnClick();
                      },
                      {0.35f, 0.75f, 0.3f, 1});
  m.UpgradeButton = buy.gameObject().handle();
  m.CoinsImage = kit::Picture(buy.gameObject(), "CoinsImage", {-60, 0}, {40, 40}, "coin")
                     .gameObject()
                     .handle();
  m.PriceText =
      kit::Label(buy.gameObject(), "PriceText", "", {20, 0}, {120, 50}, 30).handle<eng::Text>();
  m.MaxedOut =
      kit::Label(detail, "MaxedOut", "MAX", {0, -180}, {220, 70}, 36, {0.8f, 0.2f, 0.1f, 1})
          .gameObject()
          .handle();
  m.MaxedOut->SetActive(false);

  eng::GameObject& particles = kit::Node(detail, "UpgradeParticles", {0, 160}, {200, 150});
  particles.AddComponent<eng::ParticleSystem>();
  m.UpgradeParticles = particles.handle();
  eng::GameObject& sound = kit::Node(detail, "UpgradeSound", {0, 0}, {1, 1});
  sound.AddComponent<eng::AudioSource>().clip = "purchase";
  m.UpgradeSound = sound.handle();

  eng::Handle<eng::GameObject> ph = panel.handle();
  kit::MakeButton(board, "CloseButton", {505, 275}, {64, 64}, "res1_button_close", "X",
                  [ph] {
                    fe::ButtonScript::ClickCurrent();
                    if (ph) ph->SetActive(false);
                  },
                  {0.85f, 0.25f, 0.2f, 1});

  // Not enough coins: a small notice over the panel.
  eng::GameObject& poor = kit::Node(panel, "NotEnoughCoins", {0, 0}, {1280, 720});
  kit::Backdrop(poor, "Backdrop", 0.4f);
  eng::GameObject& box =
      kit::Picture(poor, "Box", {0, 0}, {520, 260}, "res1_notice", {1, 0.93f, 0.8f, 1})
          .gameObject();
  kit::Label(box, "Text", "Not enough coins!", {0, 40}, {480, 60}, 34, kCaption);
  eng::Handle<eng::GameObject> poorH = poor.handle();
  kit::MakeButton(box, "OkButton", {0, -70}, {180, 64}, "res1_button_green", "OK",
                  [poorH] {
                    fe::ButtonScript::ClickCurrent();
                    if (poorH) poorH->SetActive(false);
                  },
                  {0.35f, 0.75f, 0.3f, 1});
  poor.SetActive(false);
  m.notEnoughCoins = poor.handle();
  parts.notEnoughCoins = poor.handle();

  m.DefaultButton = "res1_upgrade_item";
  m.PressedButton = "res1_upgrade_item_pressed";
  if (eng::GameObject* first = content.GetChild(0)) m.LastBtnClick = first->handle();
  panel.SetActive(false);
  return parts;
}

}  // namespace r1
