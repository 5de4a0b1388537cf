/*
 * Builds the main menu: loads the edited content, instantiates the "menu" layout, then adds the
 * controllers and connects them to objects found by path. Content and layout supply captions,
 * cards and looks, while behaviour lives in the components on the Managers object and on the
 * panels. Buttons reach those components through handles captured by value, because the listeners
 * outlive this function and its locals. Order matters in places: a component must exist before its
 * handle is passed on, and rows of cards are made before the pieces that follow them in a list or
 * must be drawn above them.
 */
#include "frontend/menu/MenuScene.h"

#include <functional>
#include <string>

#include "core/GamePlayValues.h"
#include "frontend/SaveNotice.h"
#include "frontend/menu/DailyRewardBoard.h"
#include "frontend/menu/MenuContent.h"
#include "frontend/menu/TabSystem.h"
#include "frontend/menu/UIMainMenu.h"
#include "frontend/panels/ExitTweening.h"
#include "frontend/panels/ModeSelectionTweening.h"
#include "frontend/panels/SettingsTweening.h"
#include "frontend/sound/sound_controller.h"
#include "frontend/sound/sound_settings.h"
#include "platform/audio.h"
#include "platform/daily_rewards.h"
#include "platform/scene.h"
#include "services/CrossPromotion.h"
#include "ui/Layout.h"

namespace fe {
namespace {

using eng::GameObject;

Part H(GameObject& o) { return o.handle(); }

// A shop card: an image button with its icon, caption and reward line.
GameObject& Card(const ui::Layout& layout, GameObject& parent, const ShopCard& c, bool wide,
                 UIMainMenu& menu) {
  auto m = menu.handle<UIMainMenu>();  // the card dies with the menu's scene
  std::function<void()> act;
  // Each name in kCardActions has its line here. The parser refuses other names, so a name added
  // there without a line here would give a card whose button does nothing.
  if (c.action == "FreeCoinVideo") act = [m] { m->FreeCoinVideo(); };
  if (c.action == "FreeGemVideo") act = [m] { m->FreeGemVideo(); };
  if (c.action == "RewardWatchCoin") act = [m] { m->RewardWatchCoin(); };
  if (c.action == "RewardWatchGem") act = [m] { m->RewardWatchGem(); };
  // The overrides rename the new object and, under "set", change fields of its children by child
  // name. Both prefabs therefore need children called Icon, Label and Reward, and a Button on the
  // root.
  GameObject& o = layout.Instantiate(wide ? "WideCard" : "Card", parent,
                                     {{"name", c.name},
                                      {"set",
                                       {{"Icon", {{"sprite", c.sprite}}},
                                        {"Label", {{"text", c.caption}}},
                                        {"Reward", {{"text", c.reward}}}}}});
  if (act) o.GetComponent<eng::Button>()->onClick.AddListener(std::move(act));
  return o;
}

// Cards side by side, `gap` apart, on the height of the card prefab's pos raised by `dy`.
std::vector<Part> CardRow(const ui::Layout& layout, GameObject& parent,
                          const std::vector<ShopCard>& cards, float dy, bool wide, float gap,
                          UIMainMenu& menu) {
  std::vector<Part> out;
  float x = 0, y = 0, step = 0;
  for (size_t i = 0; i < cards.size(); ++i) {
    GameObject& o = Card(layout, parent, cards[i], wide, menu);
    // The prefab's size and height are known only once a card exists, so the first card supplies
    // the layout for the whole row. An empty list never gets here and returns an empty row.
    if (i == 0) {
      step = o.transform.size.x + gap;
      // Centres the row on x = 0. Three cards 200 wide with a gap of 40 have a step of 240 and
      // stand at -240, 0 and 240; two stand at -120 and 120.
      x = -step * (static_cast<float>(cards.size()) - 1) / 2;
      y = o.transform.localPosition.y + dy;
    }
    o.transform.localPosition = {x + step * static_cast<float>(i), y};
    out.push_back(H(o));
  }
  return out;
}

// A settings switch: bound to its animation and (for sound and music) its stored setting;
// its track takes the colour `on` while on.
void Switch(GameObject& o, const std::string* key, eng::Color on) {
  // The object must carry a Toggle and an Image and have a child named Handle; these are
  // dereferenced without a check.
  auto& toggle = *o.GetComponent<eng::Toggle>();
  auto& st = o.AddComponent<SettingsToggle>();
  st.backgroundActiveColor = on;
  st.toggle = toggle.handle<eng::Toggle>();
  st.uiHandleRectTransform = H(*o.Find("Handle"));
  st.backgroundImage = o.GetComponent<eng::Image>()->handle<eng::Image>();
  // Without a key the switch still animates, but no stored setting is bound to it. The key is
  // copied, so the pointer is needed only during this call.
  if (key) {
    auto& bind = o.AddComponent<SoundSettingBinding>();
    bind.toggle = toggle.handle<eng::Toggle>();
    bind.key = *key;
  }
}

void OnClick(const ui::Tree& tree, std::string_view path, std::function<void()> f) {
  tree.Get<eng::Button>(path).onClick.AddListener(std::move(f));
}

}  // namespace

void BuildMainMenu() {
  // Loaded before anything is built, so a bad content file throws while the scene is still
  // untouched. It is a local, so whatever must last beyond this function has to be copied out of
  // it.
  const MenuContent content = LoadMenuContent();
  EnsureSaveNotice();
  // The lambda returns a string by value. Caption may return a reference to the key itself, and
  // here the key is often a temporary that is gone after the statement.
  auto cap = [&content](const std::string& k) { return content.Caption(k); };
  const ui::Layout layout = ui::Layout::Load("menu");
  const ui::Tree tree = layout.Build();

  // --- Controllers
  GameObject& managers = tree["Managers"];
  managers.AddComponent<eng::AudioSource>();  // the click's source
  managers.AddComponent<ButtonScript>();
  auto& menu = managers.AddComponent<UIMainMenu>();
  menu.policyLink = content.policyLink;
  auto& daily = managers.AddComponent<eng::DailyRewards>();
  // The reward list drives both the component's days and the day cards built further down, so the
  // two agree in number and order.
  daily.rewards = content.days;
  auto& integration = managers.AddComponent<IntegrationDailyRewards>();
  integration.dailyRewards = daily.handle<eng::DailyRewards>();
  // Captured by the button listeners below in place of the local reference `menu`.
  auto m = menu.handle<UIMainMenu>();

  // --- The menu body
  GameObject& body = tree["Canvas/MainMenu"];
  menu.gamePanel = H(body);
  menu.AccountCoinsText =
      tree.Get<eng::Text>("Canvas/MainMenu/CoinsBar/CoinsText").handle<eng::Text>();
  // Sits on the same object as the coin text, so it uses that Text without being wired to it. The
  // coin burst below reports its landings to this counter.
  auto& coinCount = menu.AccountCoinsText->gameObject().AddComponent<CoinCounter>();
  menu.AccountGemsText =
      tree.Get<eng::Text>("Canvas/MainMenu/GemsBar/GemsText").handle<eng::Text>();
  tree.Get<eng::Text>("Canvas/MainMenu/Title").text = content.title;

  // --- Tab panel
  GameObject& tabRoot = tree["Canvas/TabPanel"];
  auto& tabs = tabRoot.AddComponent<TabSystem>();
  tabs.tabPanel = H(tabRoot);
  menu.tabPanel = H(tabRoot);
  menu.tabSystem = tabs.handle<TabSystem>();
  auto t = tabs.handle<TabSystem>();
  tabs.header = tree.Handle("Canvas/TabPanel/Header");
  tabs.headerTitle = tree.Get<eng::Text>("Canvas/TabPanel/Header/Title").handle<eng::Text>();
  // Titles go in by tab order, the same order as the buttons and operations below.
  for (const auto& tab : content.tabs) tabs.tabTitles.push_back(tab.title);
  eng::Text& timer = tree.Get<eng::Text>("Canvas/TabPanel/HeaderTimer");
  tabs.headerTimer = H(timer.gameObject());
  OnClick(tree, "Canvas/TabPanel/BackButton", [t] { t->Back(); });
  // Must stay in the order of content.tabs (daily, shop, coins, gems), since the loop below joins
  // button and operation by index alone.
  std::function<void()> tabOps[4] = {[t] { t->OnClickRewardtab(); }, [t] { t->OnClickCartTab(); },
                                     [t] { t->OnClickCoinTab(); }, [t] { t->OnClickGemTab(); }};
  GameObject& tabRow = tree["Canvas/TabPanel/Tabs"];
  for (int i = 0; i < 4; ++i) {
    const auto& tab = content.tabs[static_cast<size_t>(i)];
    GameObject& b = layout.Instantiate(
        "TabButton", tabRow, {{"name", tab.name}, {"set", {{"Label", {{"text", tab.caption}}}}}});
    // Centres four buttons with 20 between them. At a width of 180 the step is 200 and the buttons
    // stand at -300, -100, 100 and 300. The 1.5 is half of 4 - 1, so another number of tabs needs
    // another value.
    b.transform.localPosition.x = (static_cast<float>(i) - 1.5f) * (b.transform.size.x + 20.f);
    b.GetComponent<eng::Button>()->onClick.AddListener(tabOps[i]);
    tabs.tabs.push_back(H(b));
  }
  GameObject& rewardPanel = tree["Canvas/TabPanel/RewardPanel"];
  tabs.rewardBtnsPanel = H(rewardPanel);
  tabs.cartBtnPanel = tree.Handle("Canvas/TabPanel/CartPanel");
  tabs.coinBtnPanel = tree.Handle("Canvas/TabPanel/CoinPanel");
  tabs.gemBtnPanel = tree.Handle("Canvas/TabPanel/GemPanel");

  // Daily rewards: the board of days, the claim button, the video cards.
  GameObject& dailyBoard = tree["Canvas/TabPanel/RewardPanel/DailyRewardPanel"];
  tabs.dailyRewardPanel = H(dailyBoard);
  auto& board = dailyBoard.AddComponent<DailyRewardBoard>();
  board.rewards = daily.handle<eng::DailyRewards>();
  board.menu = menu.handle<UIMainMenu>();
  board.readyCaption = cap("rewardReady");
  board.waitCaption = cap("nextReward");
  board.claimCaption = cap("claim");
  board.claimedCaption = cap("claimed");
  board.grantedCaption = cap("granted");
  // Only these two tints are set; cards not yet due keep the board's default white.
  board.todayColor = layout.Color("gold");
  board.claimedColor = layout.Color("mint");
  // The countdown is the timer in the tab panel's header, outside the board. The tab system holds
  // its object as headerTimer, while the board writes its text.
  board.countdownText = timer.handle<eng::Text>();
  for (size_t i = 0; i < content.days.size(); ++i) {
    const auto& r = content.days[i];
    // Cards are named and captioned from 1 while the list counts from 0: entry 0 becomes "Day1".
    // Any unit other than gems gets the coin icon.
    GameObject& c =
        layout.Instantiate("DayCard", dailyBoard,
                           {{"name", "Day" + std::to_string(i + 1)},
                            {"set",
                             {{"DayText", {{"text", cap("day") + " " + std::to_string(i + 1)}}},
                              {"Icon", {{"sprite", r.unit == kGemsUnit ? "gem" : "coin"}}},
                              {"Amount", {{"text", std::to_string(r.amount)}}}}}});
    // Centred like the card rows: seven cards 90 wide have a step of 100 and run from -300 to 300.
    // The count is converted to float before 1 is subtracted, which keeps the arithmetic signed.
    c.transform.localPosition.x =
        (static_cast<float>(i) - (static_cast<float>(content.days.size()) - 1) / 2) *
        (c.transform.size.x + 10.f);
    tabs.rewardCards.push_back(H(c));
    // The board takes entry i as day i + 1 when it tints cards, so cards must be added in day
    // order. The same card is also in the tab system's rewardCards.
    board.days.push_back(
        {H(c), c.GetComponent<eng::Image>()->handle<eng::Image>(), H(*c.Find("Claimed"))});
  }
  auto bp = board.handle<DailyRewardBoard>();
  eng::Button& claim = tree.Get<eng::Button>("Canvas/TabPanel/RewardPanel/ClaimButton");
  claim.onClick.AddListener([bp] { bp->OnClickClaim(); });
  board.claimButton = claim.handle<eng::Button>();
  board.claimButtonText =
      claim.gameObject().Find("Label")->GetComponent<eng::Text>()->handle<eng::Text>();
  // The assignment replaces the whole list, so the claim button can be added only after it. It
  // ends up as the last piece, behind the video cards.
  tabs.dailyRewardPieces = CardRow(layout, rewardPanel, content.daily, 0, true, 40, menu);
  tabs.dailyRewardPieces.push_back(H(claim.gameObject()));

  // Shop, coin and gem tabs.
  GameObject& shopBoard = tree["Canvas/TabPanel/CartPanel/ShopPanel"];
  tabs.shopPanel = H(shopBoard);
  tabs.shopCards = CardRow(layout, shopBoard, content.shop, 0, false, 40, menu);
  tabs.coinStoreCards =
      CardRow(layout, tree["Canvas/TabPanel/CoinPanel"], content.coins, 0, false, 40, menu);
  tabs.gemStoreCards =
      CardRow(layout, tree["Canvas/TabPanel/GemPanel"], content.gems, 0, false, 40, menu);

  // The claim confirmation.
  GameObject& reward = tree["Canvas/TabPanel/PanelReward"];
  board.panelRewardText =
      tree.Get<eng::Text>("Canvas/TabPanel/PanelReward/Text").handle<eng::Text>();
  board.panelReward = H(reward);
  // Both hold the same panel: the board opens it when a claim arrives, and the menu has its own
  // handle to it.
  menu.panelReward = H(reward);

  // --- Menu buttons
  GameObject& playObj = tree["Canvas/MainMenu/PlayButton"];
  auto& playAnim = playObj.AddComponent<eng::Animator>();
  menu.playAnim = playAnim.handle<eng::Animator>();
  OnClick(tree, "Canvas/MainMenu/CoinsBar/AddCoinsButton", [t] { t->OnCLickCoin(); });
  OnClick(tree, "Canvas/MainMenu/GemsBar/AddGemsButton", [t] { t->OnCLickGem(); });
  // These two buttons reuse the captions of the first two tabs, so renaming a tab in shop.json
  // renames its button in the menu body too.
  tree.Get<eng::Text>("Canvas/MainMenu/DailyRewardButton/Label").text = content.tabs[0].caption;
  OnClick(tree, "Canvas/MainMenu/DailyRewardButton", [t] { t->OnCLickReward(); });
  tree.Get<eng::Text>("Canvas/MainMenu/ShopButton/Label").text = content.tabs[1].caption;
  // One listener makes both calls, which fixes their order: the menu shows the store first, then
  // the tab system selects the cart tab.
  OnClick(tree, "Canvas/MainMenu/ShopButton", [t, m] {
    m->ShowStore();
    t->OnCLickCart();
  });
  OnClick(tree, "Canvas/MainMenu/CoinStoreButton", [m] {
    m->OpenCoinStorePanel();
    m->OpenCoinStoreBackground();
    m->CoinStoreCardsPopUp();
  });
  OnClick(tree, "Canvas/MainMenu/MoreGamesButton", [m] { m->OnMoreGamesClick(); });
  // One of the studio's other games, or a free-coins video once every one is installed.
  {
    managers.AddComponent<svc::CpInstalledChecking>();
    OnClick(tree, "Canvas/MainMenu/CrossPromoVideo", [m] { m->FreeCoinVideo(); });
    auto& cp = tree["Canvas/MainMenu/CrossPromo"].AddComponent<svc::InGameCpHandling>();
    cp.ScreenName = "MainMenu";
    cp.cpType = svc::InGameCpHandling::Card;
    cp.RewardedVideoBtn = tree.Handle("Canvas/MainMenu/CrossPromoVideo");
  }

  // Granted coins leave from the middle of the screen, where the granting panels sit,
  // and fly to the coin read-out, above every panel; menus run at full speed, so on
  // real time.
  {
    GameObject& canvas = tree["Canvas"];
    GameObject& coins = tree["Canvas/MainMenu/CoinsBar"];
    GameObject& from = canvas.AddChild("CoinBurst");
    auto& burst = from.AddComponent<CoinParticlesAddition>();
    burst.realTime = true;
    // The coins aim at the icon inside the bar, while the whole bar is what the first coin pulses.
    // The template is hidden and is only copied by the burst, so it must be set before the menu
    // asks for one.
    burst.CoinsParticles =
        H(MakeCoinTemplate(canvas, "CoinFlight", *coins.Find("Icon"), &coins, &coinCount));
    menu.coinBurst = burst.handle<CoinParticlesAddition>();
  }

  // --- Restaurant choice
  GameObject& choice = tree["Canvas/ModeSelectionPanel"];
  // On the controllers' object, so that its texts are set at scene load while the
  // choice panel is still hidden.
  auto& modes = managers.AddComponent<ModeSelectionTweening>();
  // Taken by value into the card and notice listeners below, which run long after `modes` has gone
  // out of scope.
  auto ms = modes.handle<ModeSelectionTweening>();
  modes.panel = H(choice);
  menu.ModeSelectionPanel = H(choice);
  menu.modeSelection = modes.handle<ModeSelectionTweening>();
  // Wires one restaurant card. The progress text and the lock overlay are returned through the two
  // reference parameters, the button as the result. It captures locals by reference, so it can be
  // called only while the menu is being built; the listeners it adds capture just the handle.
  auto restaurantCard = [&](const std::string& name, std::function<void()> onClick,
                            eng::Handle<eng::Text>& progress, Part& lock, const char* scene) {
    const std::string path = "Canvas/ModeSelectionPanel/" + name;
    eng::Button& b = tree.Get<eng::Button>(path);
    b.onClick.AddListener(std::move(onClick));
    GameObject& c = b.gameObject();
    progress = tree.Get<eng::Text>(path + "/Progress").handle<eng::Text>();
    // A restaurant missing from this build carries its lock overlay; the overlay
    // opens the lock notice.
    OnClick(tree, path + "/LockPanel", [ms] { ms->OnClickDirovNashta(); });
    GameObject& l = tree[path + "/LockPanel"];
    lock = H(l);
    // Decided once, during the build: the overlay is on exactly when the scene manager does not
    // know the card's target scene.
    l.SetActive(!eng::SceneManager::Exists(scene));
    // The list follows the order of the calls below, restaurant one first.
    modes.modes.push_back(H(c));
    return &b;
  };
  menu.dirovLunch = restaurantCard(
                        "RestaurantOneCard", [m] { m->OnClickResturantOne(); },
                        modes.dirovLunchText, menu.dirovLunchLockPanel, "UILevelSelection")
                        ->handle<eng::Button>();
  menu.dirovNashta = restaurantCard(
                         "RestaurantTwoCard", [m] { m->OnClickResturantTwo(); }, modes.NashatText,
                         menu.dirovNashtaLockPanel, "LevelSectionRes2")
                         ->handle<eng::Button>();
  OnClick(tree, "Canvas/ModeSelectionPanel/CloseButton", [m] {
    m->CrossMideSelection();
    m->OnModeSelectionBack();
  });
  // There is one lock notice for both cards; its parts are handed to the mode selection, which
  // also handles its close button.
  modes.lockParentPopup = tree.Handle("Canvas/ModeSelectionPanel/LockNotice");
  modes.lockPanelPopup = tree.Handle("Canvas/ModeSelectionPanel/LockNotice/Popup");
  modes.lockPanelBackground = tree.Handle("Canvas/ModeSelectionPanel/LockNotice/Background");
  modes.lockPanelText = tree.Handle("Canvas/ModeSelectionPanel/LockNotice/Text");
  modes.lockPanelCloseButton = tree.Handle("Canvas/ModeSelectionPanel/LockNotice/CloseButton");
  OnClick(tree, "Canvas/ModeSelectionPanel/LockNotice/CloseButton", [ms] { ms->OnClickClose(); });
  // The menu handles the press first and the mode selection second; a single listener keeps that
  // order.
  playObj.GetComponent<eng::Button>()->onClick.AddListener([m, ms] {
    m->OnPlayClick();
    ms->OnPlay();
  });

  // --- Coin store panel
  menu.coinStorePanel = tree.Handle("Canvas/CoinStorePanel");
  GameObject& storeBg = tree["Canvas/CoinStorePanel/Background"];
  menu.coinStoreBackground = H(storeBg);
  // Shows the same coin cards as the coin tab, but as separate objects with their own listeners.
  // The -20 lowers the row: a prefab height of 0 becomes -20.
  menu.coinStoreCards = CardRow(layout, storeBg, content.coins, -20, false, 40, menu);
  // Has to follow CardRow, because the cards are added as later siblings and would otherwise cover
  // the button.
  storeBg.Find("CloseButton")->SetAsLastSibling();  // drawn over the cards
  OnClick(tree, "Canvas/CoinStorePanel/Background/CloseButton", [m] { m->OnCloseCoinStore(); });

  // --- Settings panel
  GameObject& settingsRoot = tree["Canvas/SettingsPanel"];
  // The component sits on the panel's root, while the part it is given as `panel` is the child
  // named Panel.
  auto& settings = settingsRoot.AddComponent<SettingsTweening>();
  settings.connectUrl = content.connectUrl;
  // The rating link comes from GamePlayValues; the other two come from menu.json, where they were
  // checked to be web addresses.
  settings.rateUsUrl = core::GamePlayValues::RATE_US_LINK();
  settings.PrivacyUrl = content.privacyUrl;
  auto st = settings.handle<SettingsTweening>();
  menu.settings = settings.handle<SettingsTweening>();
  const std::string sp = "Canvas/SettingsPanel/Panel/";
  menu.settingsPanel = tree.Handle("Canvas/SettingsPanel/Panel");
  // Copies the handle stored in the line above, so the menu and the settings component refer to
  // the same panel.
  settings.panel = menu.settingsPanel;
  settings.dialogBox = tree.Handle(sp + "DialogBox");
  settings.header = tree.Handle(sp + "Header");
  OnClick(tree, sp + "Header/CloseButton", [st] {
    ButtonScript::ClickCurrent();
    st->close();
  });
  settings.inner = tree.Handle(sp + "Inner");
  settings.soundText = tree.Handle(sp + "SoundText");
  settings.soundToggle = tree.Handle(sp + "SoundToggle");
  Switch(tree[sp + "SoundToggle"], &SoundSettings::kSoundKey, layout.Color("leaf"));
  settings.musicText = tree.Handle(sp + "MusicText");
  settings.musicToggle = tree.Handle(sp + "MusicToggle");
  Switch(tree[sp + "MusicToggle"], &SoundSettings::kMusicKey, layout.Color("leaf"));
  settings.notificationText = tree.Handle(sp + "NotificationText");
  settings.notificationToggle = tree.Handle(sp + "NotificationToggle");
  // Passes no key, so unlike sound and music this switch is not bound to a stored setting here.
  Switch(tree[sp + "NotificationToggle"], nullptr, layout.Color("leaf"));
  settings.connectButton = tree.Handle(sp + "ConnectButton");
  OnClick(tree, sp + "ConnectButton", [st] { st->OpenConnectUrl(); });
  settings.rateUsButton = tree.Handle(sp + "RateUsButton");
  OnClick(tree, sp + "RateUsButton", [st] { st->OpenRateUsUrl(); });
  settings.privacyButton = tree.Handle(sp + "PrivacyButton");
  OnClick(tree, sp + "PrivacyButton", [st] { st->OpenPrivacyUrl(); });
  settings.exitButton = tree.Handle(sp + "ExitButton");
  OnClick(tree, sp + "ExitButton", [st] { st->exit(); });
  OnClick(tree, "Canvas/MainMenu/SettingsButton", [st] {
    ButtonScript::ClickCurrent();
    st->OpenSettings();
  });

  // --- Privacy page
  Part privacyPart = tree.Handle("Canvas/PrivacyPanel");
  OnClick(tree, "Canvas/PrivacyPanel/OpenPolicyButton", [m] { m->OpenPolicy(); });
  // The menu is told first, then the page is hidden. The handle is captured by value, since
  // privacyPart is a local.
  OnClick(tree, "Canvas/PrivacyPanel/CloseButton", [m, privacyPart] {
    m->OnClickClosePrivacy();
    HidePart(privacyPart);
  });
  menu.privacyPanel = privacyPart;
  OnClick(tree, "Canvas/MainMenu/PrivacyButton", [m, privacyPart] {
    m->OnClickPrivacy();
    ShowPart(privacyPart);
  });

  // --- Special offer, its confirmation, and the exit dialog
  Part offerPart = tree.Handle("Canvas/SpecialOfferPanel");
  OnClick(tree, "Canvas/SpecialOfferPanel/WatchButton", [m] { m->OnClickSpecialOffer(); });
  OnClick(tree, "Canvas/SpecialOfferPanel/NoButton", [m] { m->OnSpecialOfferNo(); });
  menu.SpecialOfferPanel = offerPart;
  menu.CongratulationPanel = tree.Handle("Canvas/CongratulationPanel");

  GameObject& exitRoot = tree["Canvas/ExitPanel"];
  auto& exitTween = exitRoot.AddComponent<ExitTweening>();
  auto et = exitTween.handle<ExitTweening>();
  exitTween.panel = tree.Handle("Canvas/ExitPanel/Panel");
  exitTween.popUp = tree.Handle("Canvas/ExitPanel/Panel/Popup");
  exitTween.header = tree.Handle("Canvas/ExitPanel/Panel/Header");
  exitTween.textBG = tree.Handle("Canvas/ExitPanel/Panel/TextBG");
  exitTween.no = tree.Handle("Canvas/ExitPanel/Panel/NoButton");
  // The dialog's own animation component reacts first, then the menu.
  OnClick(tree, "Canvas/ExitPanel/Panel/NoButton", [et, m] {
    et->OnClickNo();
    m->OnNoClick();
  });
  exitTween.yes = tree.Handle("Canvas/ExitPanel/Panel/YesButton");
  OnClick(tree, "Canvas/ExitPanel/Panel/YesButton", [m] { m->OnYesClick(); });
  menu.exitPanel = H(exitRoot);
  // The exit button opens the special offer, not the exit dialog. The dialog is reachable through
  // the menu's exitPanel handle set above.
  OnClick(tree, "Canvas/MainMenu/ExitButton", [offerPart] {
    ButtonScript::ClickCurrent();
    ShowPart(offerPart);
  });
}

}  // namespace fe
