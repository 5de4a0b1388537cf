/*
 * Builds in code the objects both scenes need and ties them to their components. SoundObjects
 * stands alone, while BuildUpgradePanels creates the UpgradeManagerRes, gives it the tier table,
 * builds the layout and hands it handles to the texts, bars and panels it later fills. Taps run
 * the other way, from a button through OnTap and Call into the manager. Row names and the number
 * of scale labels both come from that one table, and the manager relies on them when it looks rows
 * up and writes the scales.
 */
#include "restaurant2/SceneUi.h"

#include <algorithm>
#include <cmath>

#include "frontend/sound/sound_controller.h"
#include "platform/audio.h"
#include "restaurant2/Data.h"
#include "restaurant2/Upgrades.h"
#include "ui/Grid.h"
#include "ui/Layout.h"

namespace r2::ui {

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
  // The controller plays through the source on the OneShot child, apart from the looping music
  // source.
  sc.OneShotaudio = s.handle<eng::AudioSource>();
  eng::GameObject& bs = eng::CreateObject("ButtonScript");
  bs.AddComponent<eng::AudioSource>();
  bs.AddComponent<fe::ButtonScript>();
}

namespace {

// Scale labels a comparison bar needs: the largest whole range in the table plus the
// first and last, and at least one per tier.
int LabelCount(const UpgradeData& data) {
  // Two is the least, because ShowBar writes the first value into the first label and the last
  // value into the last one.
  int n = 2;
  for (const auto& d : data.upgradesData) {
    if (d.Upgrads.empty()) continue;
    const auto& a = d.Upgrads.front();
    const auto& b = d.Upgrads.back();
    int tiers = static_cast<int>(d.Upgrads.size());
    // Rounding up leaves room for a part step: a range of 2.5 seconds gives 3 + 1 = 4 labels,
    // which are both ends and the steps at 1 and 2.
    int time = static_cast<int>(std::ceil(std::fabs(a.TimeChange - b.TimeChange))) + 1;
    int coins = std::abs(b.EarningChange - a.EarningChange) + 1;
    n = std::max({n, tiers, time, coins});
  }
  // With more than 12 steps ShowBar skips the labels that do not exist and still writes the end
  // value into the last one.
  return std::min(n, 12);
}

}  // namespace

void OnTap(const ::ui::Tree& tree, std::string_view path, std::function<void()> f) {
  tree.Get<eng::Button>(path).onClick.AddListener(std::move(f));
}

UpgradePanels BuildUpgradePanels(eng::GameObject& canvas, eng::GameObject& systems) {
  auto& up = systems.AddComponent<UpgradeManagerRes>();
  // Set here from the content; the manager's Awake loads the table itself only when it is empty.
  up.UpgradeData = Content().upgradeData;
  const auto& items = up.UpgradeData.upgradesData;
  const ::ui::Layout layout = ::ui::Layout::Load("res2_upgrades");
  const ::ui::Tree tree = layout.BuildUnder(canvas);
  up.availableAtCaption = layout.Caption("availableAt");
  up.maxCaption = layout.Caption("max");

  // The list of items: a row each, in columns of the row's step from the top.
  eng::GameObject& list = tree["UpgradePanel"];
  up.CoinsBarText = tree.Get<eng::Text>("UpgradePanel/Dialog/Coins").handle<eng::Text>();
  eng::GameObject& rows = tree["UpgradePanel/Dialog/Rows"];
  up.UpgradeParent = rows.handle();
  const eng::Vec2 step = layout.Step("UpgradeRow");
  // A row area 900 wide with a step of 400 gives 2 columns; an area narrower than one step still
  // gets 1.
  const int columns = std::max(1, static_cast<int>(rows.transform.size.x / step.x));
  for (size_t i = 0; i < items.size(); ++i) {
    const Data& d = items[i];
    // The row must carry the item's name: ResetPanel finds it by that name, and OnClickUpgradeBtn
    // reads the name back to learn which item was tapped.
    eng::GameObject& row = layout.Instantiate(
        "UpgradeRow", rows,
        {{"name", d.Name},
         {"set",
          {{"Icon", {{"sprite", d.Upgrads.empty() ? "" : d.Upgrads.front().upgradeSprite}}},
           {"Name", {{"text", d.Name}}}}}});
    row.transform.localPosition =
        ::ui::GridCell(static_cast<int>(i), columns, step, rows.transform.size);
    // The listener keeps a handle, not a reference, so a tap after the row is gone does nothing.
    eng::Handle<eng::GameObject> rowH = row.handle();
    row.Find("Buy")->GetComponent<eng::Button>()->onClick.AddListener(
        Call(up, [rowH](UpgradeManagerRes& u) {
          if (auto* r = rowH.get()) u.OnClickUpgradeBtn(*r);
        }));
  }
  OnTap(tree, "UpgradePanel/Dialog/CloseButton", [h = list.handle()] {
    if (auto* p = h.get()) p->SetActive(false);
  });

  // The detail panel of one item, with as many scale labels as the table needs.
  up.UpgradePanel = tree.Handle("UpgradeDetail");
  up.PanelHeading = tree.Get<eng::Text>("UpgradeDetail/Dialog/Heading").handle<eng::Text>();
  const int labels = LabelCount(up.UpgradeData);
  for (const char* bar : {"TimeBar", "PlaceBar", "CoinsBar"}) {
    eng::GameObject& row = tree[std::string("UpgradeDetail/Dialog/") + bar + "/Frame/Labels"];
    // ShowBar addresses these labels by their position among the children, so the row should hold
    // nothing else.
    for (int k = 0; k < labels; ++k)
      layout.Instantiate("CompareLabel", row, {{"name", "Label_" + std::to_string(k)}});
  }
  up.TimeBar = tree.Handle("UpgradeDetail/Dialog/TimeBar");
  up.PlaceBar = tree.Handle("UpgradeDetail/Dialog/PlaceBar");
  up.CoinsBar = tree.Handle("UpgradeDetail/Dialog/CoinsBar");
  up.UpgradePrice = tree.Get<eng::Text>("UpgradeDetail/Dialog/BuyButton/Price").handle<eng::Text>();
  up.BuyButton = tree.Handle("UpgradeDetail/Dialog/BuyButton");
  // This overload buys the item last opened from the list; the one bound to the rows only opens
  // the panel.
  OnTap(tree, "UpgradeDetail/Dialog/BuyButton",
        Call(up, [](UpgradeManagerRes& u) { u.OnClickUpgradeBtn(); }));
  OnTap(tree, "UpgradeDetail/Dialog/CloseButton",
        Call(up, [](UpgradeManagerRes& u) { u.CloseUpgradePanel(); }));

  up.NotEnoughPanel = tree.Handle("NotEnoughPanel");
  OnTap(tree, "NotEnoughPanel/Dialog/OkButton",
        Call(up, [](UpgradeManagerRes& u) { u.CloseNotEnoughPanel(); }));
  return {&list};
}

}  // namespace r2::ui
