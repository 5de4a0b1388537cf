// Restaurant 1 station upgrades: the upgrade panel (item list, detail area with
// price, comparison figures and upgrade button) and, in the gameplay scene, the
// bought levels applied to the kitchen at load. Every level is stored under the
// item's key ("Cooker", "Pan", ...); the shop entries come from
// content/res1_upgrades/upgrades.json.
#pragma once

#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/json.h"
#include "platform/object.h"
#include "platform/widgets.h"
#include "restaurant1/ItemManager.h"

namespace r1 {

// How the detail area presents an item.
enum class UpgradeView {
  Stove,        // time, burn, coins and XP bars ("Cooker", "Pan", "Karahi")
  Table,        // time bar only ("Chopping", "Marinate")
  ExtraTable,   // extra-place bar ("CuttingTable", "MerenateTable")
  FryStove,     // frying-place bar
  CookerStove,  // cooker-place bar
  Plates,       // plate bar
};

// Comparison figures shown for one level (current) and the next; "" = not shown.
// Cook and burn times are not edited: they are worked out from the speeds the
// stations themselves use, so the panel always promises what a station does.
struct UpgradeFigures {
  std::string time, burn, coins, xp, plates;
};

// The station an item speeds up.
enum class UpgradeStation { None, Cooker, Pan, Karahi, Cutting, Marinating };

// Seconds of normal play (one gain or loss per 0.1 s tick) a station at `level`
// takes to finish an item, and keeps a cooked dish before it burns (0 for tables).
float StationCookSeconds(UpgradeStation station, int level);
float StationBurnSeconds(UpgradeStation station, int level);

struct UpgradeItem {
  std::string key;    // the store key and the name of the item's row in the list
  std::string title;  // caption of the row
  UpgradeView view = UpgradeView::Stove;
  UpgradeStation station = UpgradeStation::None;
  int maxLevel = 0;
  std::vector<int> prices;              // prices[L] buys level L + 1; size maxLevel
  std::vector<UpgradeFigures> figures;  // one per level 0..maxLevel (may be empty)
  int picture = 0;                      // index into UpgradeManager::UpgradeImage
  std::vector<std::string> sprites;     // picture art by level (the last serves higher levels)
  std::string mirrorKey;                // lowercase key mirrored for the level map ("" = none)
};

// The figures of an item at `level`, with the times filled from the stations.
UpgradeFigures FiguresAt(const UpgradeItem& item, int level);

// What a stove adds to every dish it cooked when a customer takes it: the coin and XP
// figures its upgrade entry shows for the level bought.
struct DishBonus {
  int coins = 0, xp = 0;
};
DishBonus StoveBonus(UpgradeStation station, int level);
// The bonus of a served item ("Fishrawcooked"): that of the stove that cooks the dish,
// at the level stored for it; nothing for an unknown dish.
DishBonus ServedDishBonus(const std::string& served);

// Reads and validates the shop entries of a catalogue document; errors throw
// eng::ContentError naming `where`, the entry and the field.
std::vector<UpgradeItem> ParseUpgradeCatalogue(const eng::Json& doc, const std::string& where);
// The shop entries, loaded (and validated) once from content.
const std::vector<UpgradeItem>& UpgradeCatalogue();
// nullptr for a name that is not a shop entry.
const UpgradeItem* FindUpgradeItem(const std::string& key);

enum class PurchaseResult { Bought, NotEnoughCoins, Maxed, UnknownItem };

class UpgradeManager : public eng::Behaviour<UpgradeManager> {
 public:
  static eng::Handle<UpgradeManager> instance;

  // ---- panel ----
  eng::Handle<eng::GameObject> Content;                    // the item list; rows named by key
  std::vector<eng::Handle<eng::GameObject>> UpgradeImage;  // one picture per item
  eng::Handle<eng::Text> PriceText;
  eng::Handle<eng::GameObject> UpgradeButton;
  eng::Handle<eng::GameObject> CoinsImage;
  eng::Handle<eng::GameObject> MaxedOut;
  eng::Handle<eng::Text> AccountCoinsText;
  eng::Handle<eng::Text> UIText;
  eng::Handle<eng::GameObject> notEnoughCoins;
  eng::Handle<eng::GameObject> LastBtnClick;  // the selected item button
  std::string DefaultButton, PressedButton;   // button sprites
  // Comparison bars: current figure in child 4, next figure in child 5.
  eng::Handle<eng::GameObject> TimeBar, BurnTime, EneredMoney, EarnedXp;
  eng::Handle<eng::GameObject> PlaceChoping, PlaceMarinate, SpeedBar, PlaceFryBar, PlaceCookerBar,
      PlateBar;
  eng::Handle<eng::GameObject> UpgradeParticles;
  eng::Handle<eng::GameObject> UpgradeSound;  // carries an AudioSource

  // ---- kitchen (gameplay scene only) ----
  std::vector<eng::Handle<eng::Image>> CookertoUpgrade;  // 2 images
  std::vector<std::string> CookerUpgraded;               // sprite per level
  std::vector<eng::Handle<eng::Image>> PantoUpgrade;     // 1 image
  std::vector<std::string> PanUpgraded;
  std::vector<eng::Handle<eng::Image>> KarahitoUpgrade;  // 2 images
  std::vector<std::string> KarahiFrontImages;
  std::vector<eng::Handle<eng::Image>> ChoppingtoUpgrade;  // 2 images
  std::vector<std::string> ChoppingUpgraded;
  std::vector<eng::Handle<eng::Image>> MarinatetoUpgrade;  // 2 images
  std::vector<std::string> MarinateUpgraded;
  // Entry 1 of each is the extra table, shown at "CuttingTable" / "MerenateTable" = 1.
  std::vector<eng::Handle<eng::GameObject>> ChoppingTabletoUpgrade;
  std::vector<eng::Handle<eng::GameObject>> MarinatingTabletoUpgrade;
  // Entry 1 of each is the extra stove, shown at "FryStove" / "CookerStove" = 1.
  std::vector<eng::Handle<eng::GameObject>> FryStovetoUpgrade;
  std::vector<eng::Handle<eng::GameObject>> CookerStovetoUpgrade;
  // Plate places (at least 4); level n of "Plates" shows places 0..n.
  std::vector<eng::Handle<eng::GameObject>> Plates;

  // Select the item button `btn` and fill the detail area.
  void ClickBtn(eng::GameObject& btn);
  // Buy the next level of the selected item.
  void OnUpgradeBtnClick();
  // Apply the stored levels to the kitchen.
  void SetThings();
  // Light the level markers of every row of Content.
  void ResetThings();
  // Send the named event `log` (panel opened).
  void OnClickShowPanel(const std::string& log);

  // Store queries the kitchen may use.
  static int Level(const std::string& key);  // stored level, 0 when absent
  static int FryingStoves();                 // 1, or 2 once "FryStove" is bought
  static int CookerPlaces();                 // 1, or 2 once "CookerStove" is bought
  static int PlateCount();                   // 1 + "Plates"
  // Whether the extra place of a station kind has been bought: the second cutting
  // table ("CuttingTable"), marinating table ("MerenateTable"), frying stove
  // ("FryStove") or cooker place ("CookerStove"). Other kinds have no extra place.
  static bool ExtraPlaceBought(ItemManager::Type type, ItemManager::coockSubState sub);
  // Buys the next level of `key` at the catalogue price; re-reads the wallet.
  static PurchaseResult Buy(const std::string& key);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowWallet();
  // Which way a figure improves: a shorter cook time is better, a shorter hold before
  // a dish burns is worse. The bar says which the next figure is.
  enum class Better { Unsaid, Lower, Higher };
  void SetBar(const eng::Handle<eng::GameObject>& bar, bool shown, const std::string& current,
              const std::string& next, Better better = Better::Unsaid);
  void LightPips(eng::GameObject& row, int lit);
  void HideAllBars();
};

}  // namespace r1
