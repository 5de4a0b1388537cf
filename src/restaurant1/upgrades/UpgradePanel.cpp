// Builds the station upgrade panel from content/layouts/res1_upgrades.json: one row per
// shop entry with a pip per level, one picture per entry, and the comparison bars.
#include "restaurant1/upgrades/UpgradePanel.h"

#include <algorithm>

#include "frontend/sound/sound_controller.h"
#include "platform/audio.h"
#include "ui/Grid.h"
#include "ui/Layout.h"

namespace r1 {

// Loads the layout, builds its nodes under parent, then fills the manager's handles one by one
// while adding rows, pictures and listeners. The returned parts hold handles, so a caller can see
// when the nodes are gone. Nothing here selects an item or fills the detail area; LastBtnClick
// only records which row comes first.
UpgradePanelParts BuildUpgradePanel(eng::GameObject& parent) {
  const ui::Layout layout = ui::Layout::Load("res1_upgrades");
  const ui::Tree tree = layout.BuildUnder(parent);
  UpgradePanelParts parts;
  UpgradeManager& m = tree["UpgradeManager"].AddComponent<UpgradeManager>();
  // Every listener below that needs the manager captures this handle by value, since the local
  // references end with this function.
  eng::Handle<UpgradeManager> mh = m.handle<UpgradeManager>();
  parts.manager = mh;
  eng::GameObject& panel = tree["UpgradePanel"];
  parts.panel = panel.handle();

  m.AccountCoinsText = tree.Get<eng::Text>("UpgradePanel/Board/Wallet/Amount").handle<eng::Text>();
  // Both names point to one text node, so a write through either changes the same read-out.
  m.UIText = m.AccountCoinsText;

  // Item list: a row per entry, as many to a row as the list's width holds, each row with
  // a pip per level.
  const eng::Vec2 rowStep = layout.Step("UpgradeRow"), pipStep = layout.Step("Pip");
  eng::GameObject& content = tree["UpgradePanel/Board/Content"];
  m.Content = content.handle();
  const eng::Vec2 area = content.transform.size;
  // The division is cut to a whole number: an area 500 wide with a step of 160 gives 3 columns.
  // The lower bound of 1 covers an area narrower than one step, which would give 0 columns.
  const int columns = std::max(1, static_cast<int>(area.x / rowStep.x));
  const auto& items = UpgradeCatalogue();
  for (size_t i = 0; i < items.size(); ++i) {
    const UpgradeItem& it = items[i];
    const eng::Vec2 at = ui::GridCell(static_cast<int>(i), columns, rowStep, area);
    eng::GameObject& row = layout.Instantiate(
        "UpgradeRow", content,
        {{"name", it.key}, {"pos", {at.x, at.y}}, {"set", {{"Name", {{"text", it.title}}}}}});
    // Both handles are tested at click time, because the row or the manager may have been
    // destroyed since; then only the click feedback happens.
    row.GetComponent<eng::Button>()->onClick.AddListener([mh, rowHandle = row.handle()] {
      fe::ButtonScript::ClickCurrent();
      if (mh && rowHandle) mh->ClickBtn(*rowHandle);
    });
    eng::GameObject& pips = *row.Find("Pips");
    // Levels run from 0 to maxLevel, so there is one pip more than there are purchases: maxLevel 3
    // gives Pip0 to Pip3.
    const int n = it.maxLevel + 1;
    // Passing n as the column count keeps all pips in a single grid row, whatever the item's top
    // level.
    for (int p = 0; p < n; ++p) {
      // One row on the pips' centre line.
      const eng::Vec2 pip = ui::GridCell(p, n, pipStep, {0, 0});
      layout.Instantiate("Pip", pips,
                         {{"name", "Pip" + std::to_string(p)}, {"pos", {pip.x, pip.y}}});
    }
  }

  // Detail area: the picture of the chosen item, its bars and the buy button.
  eng::GameObject& pictures = tree["UpgradePanel/Board/Detail/Pictures"];
  // One slot per entry is the starting size; the loop enlarges it when an entry's picture index
  // lies beyond that. With 8 entries, a picture index of 9 grows the list to 10, and a slot that
  // no entry names stays an empty handle.
  m.UpgradeImage.resize(items.size());
  for (const UpgradeItem& it : items) {
    eng::GameObject& pic = layout.Instantiate("UpgradePicture", pictures, {{"name", it.key}});
    // Starts with the art of the lowest level; an entry without sprites gets an empty name instead
    // of a read from an empty list.
    pic.GetComponent<eng::Image>()->sprite = it.sprites.empty() ? "" : it.sprites.front();
    if (it.picture >= static_cast<int>(m.UpgradeImage.size()))
      m.UpgradeImage.resize(static_cast<size_t>(it.picture) + 1);
    m.UpgradeImage[static_cast<size_t>(it.picture)] = pic.handle();
  }
  const std::string bars = "UpgradePanel/Board/Detail/Bars/";
  m.TimeBar = tree.Handle(bars + "TimeBar");
  m.BurnTime = tree.Handle(bars + "BurnTime");
  m.EneredMoney = tree.Handle(bars + "EneredMoney");
  m.EarnedXp = tree.Handle(bars + "EarnedXp");
  m.PlaceChoping = tree.Handle(bars + "PlaceChoping");
  m.PlaceMarinate = tree.Handle(bars + "PlaceMarinate");
  m.SpeedBar = tree.Handle(bars + "SpeedBar");
  m.PlaceFryBar = tree.Handle(bars + "PlaceFryBar");
  m.PlaceCookerBar = tree.Handle(bars + "PlaceCookerBar");
  m.PlateBar = tree.Handle(bars + "PlateBar");

  const std::string detail = "UpgradePanel/Board/Detail/";
  tree.Get<eng::Button>(detail + "UpgradeButton").onClick.AddListener([mh] {
    fe::ButtonScript::ClickCurrent();
    if (mh) mh->OnUpgradeBtnClick();
  });
  m.UpgradeButton = tree.Handle(detail + "UpgradeButton");
  m.CoinsImage = tree.Handle(detail + "UpgradeButton/CoinsImage");
  m.PriceText = tree.Get<eng::Text>(detail + "UpgradeButton/PriceText").handle<eng::Text>();
  m.MaxedOut = tree.Handle(detail + "MaxedOut");
  // The particle system and the audio source are added in code, so the layout only has to supply
  // the two nodes.
  tree[detail + "UpgradeParticles"].AddComponent<eng::ParticleSystem>();
  m.UpgradeParticles = tree.Handle(detail + "UpgradeParticles");
  tree[detail + "UpgradeSound"].AddComponent<eng::AudioSource>().clip = "purchase";
  m.UpgradeSound = tree.Handle(detail + "UpgradeSound");

  tree.Get<eng::Button>("UpgradePanel/Board/CloseButton")
      .onClick.AddListener([ph = panel.handle()] {
        fe::ButtonScript::ClickCurrent();
        // Closing only hides the panel. The manager sits on a separate node, and its handles into
        // the panel stay valid for the next opening.
        if (ph) ph->SetActive(false);
      });

  // Not enough coins: a small notice over the panel.
  eng::GameObject& poor = tree["UpgradePanel/NotEnoughCoins"];
  tree.Get<eng::Button>("UpgradePanel/NotEnoughCoins/Box/OkButton")
      .onClick.AddListener([poorH = poor.handle()] {
        fe::ButtonScript::ClickCurrent();
        if (poorH) poorH->SetActive(false);
      });
  m.notEnoughCoins = poor.handle();
  parts.notEnoughCoins = poor.handle();

  m.DefaultButton = "res1_upgrade_item";
  m.PressedButton = "res1_upgrade_item_pressed";
  // With an empty catalogue there may be no child, and LastBtnClick then stays unset.
  if (eng::GameObject* first = content.GetChild(0)) m.LastBtnClick = first->handle();
  return parts;
}

}  // namespace r1
