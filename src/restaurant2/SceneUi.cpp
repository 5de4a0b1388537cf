#include "restaurant2/SceneUi.h"

#include <algorithm>
#include <cmath>

#include "frontend/sound/sound_controller.h"
#include "platform/audio.h"
#include "restaurant2/Data.h"
#include "restaurant2/Upgrades.h"

namespace r2::ui {

eng::GameObject& Obj(eng::GameObject& parent, const std::string& name, eng::Vec2 pos,
                     eng::Vec2 size) {
  eng::GameObject& o = parent.AddChild(name);
  o.transform.localPosition = pos;
  o.transform.size = size;
  return o;
}

eng::Image& Img(eng::GameObject& parent, const std::string& name, const std::string& sprite,
                eng::Vec2 pos, eng::Vec2 size, bool raycast) {
  eng::GameObject& o = Obj(parent, name, pos, size);
  auto& img = o.AddComponent<eng::Image>();
  img.sprite = sprite;
  img.raycastTarget = raycast;
  return img;
}

eng::Text& Txt(eng::GameObject& parent, const std::string& name, const std::string& text,
               eng::Vec2 pos, eng::Vec2 size, int fontSize) {
  eng::GameObject& o = Obj(parent, name, pos, size);
  auto& t = o.AddComponent<eng::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = kInk;
  return t;
}

eng::Button& Btn(eng::GameObject& parent, const std::string& name, const std::string& sprite,
                 eng::Vec2 pos, eng::Vec2 size, std::function<void()> onClick) {
  eng::Image& img = Img(parent, name, sprite, pos, size, true);
  auto& b = img.gameObject().AddComponent<eng::Button>();
  if (onClick) b.onClick.AddListener(std::move(onClick));
  return b;
}

eng::Button& LabelBtn(eng::GameObject& parent, const std::string& name, const std::string& caption,
                      eng::Vec2 pos, eng::Vec2 size, std::function<void()> onClick,
                      const std::string& sprite) {
  eng::Button& b = Btn(parent, name, sprite, pos, size, std::move(onClick));
  auto& t = Txt(b.gameObject(), "Caption", caption, {0, 0}, size, 24);
  t.bold = true;
  t.color = eng::Color::White();
  return b;
}

eng::Image& Bar(eng::GameObject& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                const std::string& fillSprite) {
  eng::Image& bg = Img(parent, name, "ui/bar_bg", pos, size);
  eng::Image& fill = Img(bg.gameObject(), "Fill", fillSprite, {0, 0}, size);
  fill.fillMethod = eng::FillMethod::Horizontal;
  fill.fillAmount = 0;
  return fill;
}

eng::GameObject& Panel(eng::GameObject& canvas, const std::string& name, eng::Vec2 dialogSize,
                       const std::string& title) {
  eng::Image& dim = Img(canvas, name, "", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight}, true);
  dim.color = {0, 0, 0, 0.6f};
  eng::Image& box = Img(dim.gameObject(), "Dialog", "ui/panel", {0, 0}, dialogSize);
  auto& t =
      Txt(box.gameObject(), "Title", title, {0, dialogSize.y * 0.5f - 40}, {dialogSize.x, 50}, 36);
  t.bold = true;
  dim.gameObject().SetActive(false);
  return dim.gameObject();
}

void SoundObjects() {
  eng::GameObject& root = eng::CreateObject("SoundController");
  eng::GameObject& click = root.AddChild("Button");
  click.AddComponent<eng::AudioSource>();
  eng::GameObject& music = root.AddChild("Music");
  auto& m = music.AddComponent<eng::AudioSource>();
  m.clip = "music_res2";
  m.loop = true;
  m.music = true;
  m.playOnAwake = true;
  eng::GameObject& shot = root.AddChild("OneShot");
  auto& s = shot.AddComponent<eng::AudioSource>();
  auto& sc = root.AddComponent<fe::SoundController>();
  sc.OneShotaudio = s.handle<eng::AudioSource>();
  eng::GameObject& bs = eng::CreateObject("ButtonScript");
  bs.AddComponent<eng::AudioSource>();
  bs.AddComponent<fe::ButtonScript>();
}

namespace {

// Scale labels a comparison bar needs: the largest whole range in the table plus the
// first and last, and at least one per tier.
int LabelCount(const UpgradeData& data) {
  int n = 2;
  for (const auto& d : data.upgradesData) {
    if (d.Upgrads.empty()) continue;
    const auto& a = d.Upgrads.front();
    const auto& b = d.Upgrads.back();
    int tiers = static_cast<int>(d.Upgrads.size());
    int time = static_cast<int>(std::ceil(std::fabs(a.TimeChange - b.TimeChange))) + 1;
    int coins = std::abs(b.EarningChange - a.EarningChange) + 1;
    n = std::max({n, tiers, time, coins});
  }
  return std::min(n, 12);
}

eng::GameObject& CompareBar(eng::GameObject& parent, const std::string& name,
                            const std::string& caption, eng::Vec2 pos, int labels) {
  eng::GameObject& bar = Obj(parent, name, pos, {560, 90});
  eng::GameObject& frame = Obj(bar, "Frame", {0, 0}, {560, 90});
  eng::Text& cap = Txt(frame, "Caption", caption, {-200, 25}, {160, 30}, 22);
  // The track under both fills (a child of the caption keeps the frame's child order).
  Img(cap.gameObject(), "Track", "ui/bar_bg", {260, -5}, {380, 20});
  eng::Image& next = Img(frame, "Next", "ui/bar_yellow", {60, 20}, {380, 20});
  next.fillMethod = eng::FillMethod::Horizontal;
  eng::Image& cur = Img(frame, "Current", "ui/bar_green", {60, 20}, {380, 20});
  cur.fillMethod = eng::FillMethod::Horizontal;
  eng::GameObject& row = Obj(frame, "Labels", {60, -10}, {380, 26});
  for (int k = 0; k < labels; ++k) {
    float x =
        labels > 1 ? -190.f + 380.f * static_cast<float>(k) / static_cast<float>(labels - 1) : 0.f;
    Txt(row, "Label_" + std::to_string(k), "", {x, 0}, {40, 26}, 18).gameObject().SetActive(false);
  }
  return bar;
}

}  // namespace

UpgradePanels BuildUpgradePanels(eng::GameObject& canvas, eng::GameObject& systems) {
  auto& up = systems.AddComponent<UpgradeManagerRes>();
  up.UpgradeData = Content().upgradeData;
  const auto& items = up.UpgradeData.upgradesData;

  // The list of items.
  eng::GameObject& list = Panel(canvas, "UpgradePanel", {1120, 640}, "Upgrades");
  eng::GameObject& box = *list.GetChild(0);
  eng::Text& coins = Txt(box, "Coins", "0", {445, 280}, {130, 40}, 28);
  coins.bold = true;
  Img(box, "CoinsIcon", "ui/icon_coins", {375, 280}, {36, 36});
  up.CoinsBarText = coins.handle<eng::Text>();
  eng::GameObject& rows = Obj(box, "Rows", {0, -10}, {1080, 520});
  up.UpgradeParent = rows.handle();
  for (size_t i = 0; i < items.size(); ++i) {
    const Data& d = items[i];
    float x = i % 2 == 0 ? -275.f : 275.f;
    float y = 220.f - static_cast<float>(i / 2) * 82.f;
    eng::Image& rowImg = Img(rows, d.Name, "ui/row", {x, y}, {530, 74});
    eng::GameObject& row = rowImg.gameObject();
    eng::Handle<eng::GameObject> rowH = row.handle();
    // child 0: buy button with the price as its child 0
    eng::Button& buy = Btn(row, "Buy", "ui/button_buy", {195, 0}, {120, 56},
                           Call(up, [rowH](UpgradeManagerRes& u) {
                             if (auto* r = rowH.get()) u.OnClickUpgradeBtn(*r);
                           }));
    eng::Text& rowPrice = Txt(buy.gameObject(), "Price", "", {14, 0}, {80, 40}, 24);
    rowPrice.color = eng::Color::White();
    rowPrice.bold = true;
    Img(buy.gameObject(), "Coin", "ui/icon_coins", {-36, 0}, {28, 28});
    // child 1: progress with its fill as child 0
    eng::Image& prog = Img(row, "Progress", "ui/bar_bg", {10, -18}, {220, 14});
    Img(prog.gameObject(), "Fill", "ui/bar_green", {0, 0}, {220, 14}).fillMethod =
        eng::FillMethod::Horizontal;
    // child 2: availability note
    eng::GameObject& note = Obj(row, "Note", {60, -16}, {400, 30});
    Txt(note, "Text", "", {0, 0}, {400, 30}, 20);
    // Where the item's picture is while it is out of reach.
    Img(note, "Lock", "ui/lock", {-280, 16}, {44, 44});
    note.SetActive(false);
    // child 3: the item's picture
    Img(row, "Icon", d.Upgrads.empty() ? "" : d.Upgrads.front().upgradeSprite, {-220, 0}, {60, 60});
    Txt(row, "Name", d.Name, {10, 14}, {220, 30}, 22).bold = true;
    // Shown in place of the buy button once the last tier is bought.
    eng::Text& max = Txt(row, "Max", "MAX", {195, 0}, {120, 40}, 26);
    max.bold = true;
    max.color = {0.18f, 0.49f, 0.2f, 1.f};
    max.gameObject().SetActive(false);
  }
  LabelBtn(box, "CloseButton", "Close", {0, -285}, {180, 56}, [h = list.handle()] {
    if (auto* p = h.get()) p->SetActive(false);
  });

  // The detail panel of one item.
  int labels = LabelCount(up.UpgradeData);
  eng::GameObject& detail = Panel(canvas, "UpgradeDetail", {700, 520}, "");
  eng::GameObject& dbox = *detail.GetChild(0);
  eng::Text& heading = Txt(dbox, "Heading", "", {0, 210}, {600, 50}, 34);
  heading.bold = true;
  up.PanelHeading = heading.handle<eng::Text>();
  up.UpgradePanel = detail.handle();
  up.TimeBar = CompareBar(dbox, "TimeBar", "Time", {0, 120}, labels).handle();
  up.PlaceBar = CompareBar(dbox, "PlaceBar", "Places", {0, 20}, labels).handle();
  up.CoinsBar = CompareBar(dbox, "CoinsBar", "Earnings", {0, -80}, labels).handle();
  eng::Button& buy = Btn(dbox, "BuyButton", "ui/button_buy", {-120, -200}, {200, 64},
                         Call(up, [](UpgradeManagerRes& u) { u.OnClickUpgradeBtn(); }));
  Img(buy.gameObject(), "Coin", "ui/icon_coins", {-60, 0}, {34, 34});
  eng::Text& price = Txt(buy.gameObject(), "Price", "", {16, 0}, {130, 44}, 28);
  price.color = eng::Color::White();
  price.bold = true;
  up.UpgradePrice = price.handle<eng::Text>();
  up.BuyButton = buy.gameObject().handle();
  LabelBtn(dbox, "CloseButton", "Close", {140, -200}, {180, 64},
           Call(up, [](UpgradeManagerRes& u) { u.CloseUpgradePanel(); }));

  eng::GameObject& poor = Panel(canvas, "NotEnoughPanel", {520, 300}, "Not enough coins");
  Txt(*poor.GetChild(0), "Text", "Serve more customers to earn coins.", {0, 10}, {460, 60}, 24);
  LabelBtn(*poor.GetChild(0), "OkButton", "OK", {0, -95}, {160, 60},
           Call(up, [](UpgradeManagerRes& u) { u.CloseNotEnoughPanel(); }));
  up.NotEnoughPanel = poor.handle();
  return {&list};
}

}  // namespace r2::ui
