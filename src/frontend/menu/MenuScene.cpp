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

namespace fe {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

const Color kDim{0.f, 0.f, 0.f, 0.6f};
const Color kInk = Color::FromHex("#3b2414");
const Color kCream = Color::FromHex("#fff4dc");

Part H(GameObject& o) { return o.handle(); }

GameObject& Node(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
  GameObject& o = parent.AddChild(name);
  o.transform.localPosition = pos;
  o.transform.size = size;
  return o;
}

GameObject& Box(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                const std::string& sprite, Color color = Color::White(), bool blocks = true) {
  GameObject& o = Node(parent, name, pos, size);
  auto& img = o.AddComponent<eng::Image>();
  img.sprite = sprite;
  img.color = color;
  img.raycastTarget = blocks;
  return o;
}

eng::Text& Label(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                 const std::string& text, int fontSize = 28, Color color = kInk,
                 bool bold = false) {
  GameObject& o = Node(parent, name, pos, size);
  auto& t = o.AddComponent<eng::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.bold = bold;
  return t;
}

// A button: an image that takes taps, with its caption as the child "Label".
eng::Button& Btn(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                 const std::string& sprite, const std::string& caption,
                 std::function<void()> onClick, int fontSize = 28) {
  GameObject& o = Box(parent, name, pos, size, sprite);
  auto& b = o.AddComponent<eng::Button>();
  if (onClick) b.onClick.AddListener(std::move(onClick));
  if (!caption.empty()) Label(o, "Label", {0, 0}, size, caption, fontSize, Color::White(), true);
  return b;
}

// A menu button with an icon above its caption.
eng::Button& IconBtn(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                     const std::string& sprite, const std::string& icon, const std::string& caption,
                     std::function<void()> onClick, int fontSize) {
  eng::Button& b = Btn(parent, name, pos, size, sprite, caption, std::move(onClick), fontSize);
  GameObject& o = b.gameObject();
  if (GameObject* label = o.Find("Label")) {
    label->transform.localPosition = {0, -size.y / 2 + 20};
    label->transform.size = {size.x, 32};
  }
  Box(o, "Icon", {0, 14}, {size.y * 0.55f, size.y * 0.55f}, icon, Color::White(), false);
  return b;
}

GameObject& DimLayer(GameObject& parent) {
  return Box(parent, "Dim", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight}, "", kDim);
}

// A shop card: an image button with its icon, caption and reward line.
GameObject& Card(GameObject& parent, const ShopCard& c, Vec2 pos, Vec2 size, UIMainMenu& menu) {
  auto m = menu.handle<UIMainMenu>();  // the card dies with the menu's scene
  std::function<void()> act;
  if (c.action == "FreeCoinVideo") act = [m] { m->FreeCoinVideo(); };
  if (c.action == "FreeGemVideo") act = [m] { m->FreeGemVideo(); };
  if (c.action == "RewardWatchCoin") act = [m] { m->RewardWatchCoin(); };
  if (c.action == "RewardWatchGem") act = [m] { m->RewardWatchGem(); };
  eng::Button& b = Btn(parent, c.name, pos, size, "card", "", std::move(act));
  GameObject& o = b.gameObject();
  const bool wide = size.x > size.y * 2;
  Box(o, "Icon", wide ? Vec2{-size.x / 2 + 45, 0} : Vec2{0, size.y / 2 - 70}, {70, 70}, c.sprite,
      Color::White(), false);
  Label(o, "Caption", wide ? Vec2{20, 14} : Vec2{0, -10}, {size.x - 20, 36}, c.caption, 24);
  Label(o, "Reward", wide ? Vec2{20, -18} : Vec2{0, -size.y / 2 + 40}, {size.x - 20, 36}, c.reward,
        26, kInk, true);
  return o;
}

std::vector<Part> CardRow(GameObject& parent, const std::vector<ShopCard>& cards, float y,
                          Vec2 size, float gap, UIMainMenu& menu) {
  std::vector<Part> out;
  const float step = size.x + gap;
  float x = -step * (static_cast<float>(cards.size()) - 1) / 2;
  for (const auto& c : cards) {
    out.push_back(H(Card(parent, c, {x, y}, size, menu)));
    x += step;
  }
  return out;
}

// A settings switch: track image with a handle child, animated and (for sound and
// music) bound to its stored setting.
GameObject& Switch(GameObject& parent, const std::string& name, Vec2 pos, const std::string* key) {
  GameObject& o = Box(parent, name, pos, {120, 56}, "toggle_track", Color::FromHex("#b9a58a"));
  auto& toggle = o.AddComponent<eng::Toggle>();
  toggle.SetIsOnWithoutNotify(false);
  GameObject& knob = Box(o, "Handle", {-30, 0}, {48, 48}, "switch_knob", Color::White(), false);
  auto& st = o.AddComponent<SettingsToggle>();
  st.toggle = toggle.handle<eng::Toggle>();
  st.uiHandleRectTransform = H(knob);
  st.backgroundImage = o.GetComponent<eng::Image>()->handle<eng::Image>();
  if (key) {
    auto& bind = o.AddComponent<SoundSettingBinding>();
    bind.toggle = toggle.handle<eng::Toggle>();
    bind.key = *key;
  }
  return o;
}

}  // namespace

void BuildMainMenu() {
  const MenuContent content = LoadMenuContent();
  EnsureSaveNotice(content.Caption("saveNotice"));
  auto cap = [&content](const std::string& k) { return content.Caption(k); };

  // --- Controllers
  GameObject& managers = eng::CreateObject("Managers");
  managers.AddComponent<eng::AudioSource>();  // the click's source
  managers.AddComponent<ButtonScript>();
  auto& menu = managers.AddComponent<UIMainMenu>();
  menu.policyLink = content.policyLink;
  auto& daily = managers.AddComponent<eng::DailyRewards>();
  daily.rewards = content.days;
  auto& integration = managers.AddComponent<IntegrationDailyRewards>();
  integration.dailyRewards = daily.handle<eng::DailyRewards>();
  auto m = menu.handle<UIMainMenu>();

  GameObject& canvas = eng::CreateObject("Canvas");
  canvas.transform.size = {eng::kDesignWidth, eng::kDesignHeight};
  canvas.AddComponent<eng::Canvas>();
  Box(canvas, "Background", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight}, "menu_background",
      Color::White(), false);

  // --- The menu body
  GameObject& body = Node(canvas, "MainMenu", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight});
  menu.gamePanel = H(body);
  GameObject& coins =
      Box(body, "CoinsBar", {-480, 310}, {220, 60}, "balance_bar", Color::White(), false);
  Box(coins, "Icon", {-85, 0}, {48, 48}, "coin", Color::White(), false);
  menu.AccountCoinsText =
      Label(coins, "CoinsText", {0, 0}, {120, 50}, "0", 30, Color::White(), true)
          .handle<eng::Text>();
  GameObject& gems =
      Box(body, "GemsBar", {-230, 310}, {220, 60}, "balance_bar", Color::White(), false);
  Box(gems, "Icon", {-85, 0}, {48, 48}, "gem", Color::White(), false);
  menu.AccountGemsText =
      Label(gems, "GemsText", {0, 0}, {120, 50}, "0", 30, Color::White(), true).handle<eng::Text>();
  Label(body, "Title", {0, 190}, {900, 90}, content.title, 60, kInk, true);

  // --- Tab panel (built before the buttons that open it)
  GameObject& tabRoot = Node(canvas, "TabPanel", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight});
  auto& tabs = tabRoot.AddComponent<TabSystem>();
  tabs.tabPanel = H(tabRoot);
  menu.tabPanel = H(tabRoot);
  menu.tabSystem = tabs.handle<TabSystem>();
  auto t = tabs.handle<TabSystem>();
  DimLayer(tabRoot);
  Box(tabRoot, "Board", {0, -10}, {1040, 640}, "panel", kCream);
  GameObject& header =
      Box(tabRoot, "Header", {0, 290}, {560, 70}, "header_bar", Color::White(), false);
  tabs.header = H(header);
  tabs.headerTitle =
      Label(header, "Title", {0, 0}, {520, 60}, "", 34, Color::White(), true).handle<eng::Text>();
  for (const auto& tab : content.tabs) tabs.tabTitles.push_back(tab.title);
  eng::Text& timer = Label(tabRoot, "HeaderTimer", {0, 236}, {600, 36}, "", 24, kInk, true);
  tabs.headerTimer = H(timer.gameObject());
  Btn(tabRoot, "BackButton", {490, 290}, {64, 64}, "close_button", "X", [t] { t->Back(); });
  std::function<void()> tabOps[4] = {[t] { t->OnClickRewardtab(); }, [t] { t->OnClickCartTab(); },
                                     [t] { t->OnClickCoinTab(); }, [t] { t->OnClickGemTab(); }};
  GameObject& tabRow = Node(tabRoot, "Tabs", {0, 182}, {900, 60});
  for (int i = 0; i < 4; ++i) {
    eng::Button& b = Btn(tabRow, content.tabs[static_cast<size_t>(i)].name,
                         {-330.f + 220.f * static_cast<float>(i), 0}, {200, 58}, "tab_bar_inactive",
                         content.tabs[static_cast<size_t>(i)].caption, tabOps[i], 26);
    tabs.tabs.push_back(H(b.gameObject()));
  }
  const Vec2 contentSize{1000, 440};
  GameObject& rewardPanel = Node(tabRoot, "RewardPanel", {0, -70}, contentSize);
  GameObject& cartPanel = Node(tabRoot, "CartPanel", {0, -70}, contentSize);
  GameObject& coinPanel = Node(tabRoot, "CoinPanel", {0, -70}, contentSize);
  GameObject& gemPanel = Node(tabRoot, "GemPanel", {0, -70}, contentSize);
  tabs.rewardBtnsPanel = H(rewardPanel);
  tabs.cartBtnPanel = H(cartPanel);
  tabs.coinBtnPanel = H(coinPanel);
  tabs.gemBtnPanel = H(gemPanel);

  // Daily rewards: the board of days, the claim button, the video cards.
  GameObject& dailyBoard = Box(rewardPanel, "DailyRewardPanel", {0, 90}, {980, 210}, "board_panel",
                               Color::FromHex("#f7e2b8"), false);
  tabs.dailyRewardPanel = H(dailyBoard);
  auto& board = dailyBoard.AddComponent<DailyRewardBoard>();
  board.rewards = daily.handle<eng::DailyRewards>();
  board.menu = menu.handle<UIMainMenu>();
  board.readyCaption = cap("rewardReady");
  board.waitCaption = cap("nextReward");
  board.claimCaption = cap("claim");
  board.claimedCaption = cap("claimed");
  board.grantedCaption = cap("granted");
  board.countdownText = timer.handle<eng::Text>();
  for (size_t i = 0; i < content.days.size(); ++i) {
    const float x =
        (static_cast<float>(i) - (static_cast<float>(content.days.size()) - 1) / 2) * 134.f;
    const auto& r = content.days[i];
    GameObject& c = Box(dailyBoard, "Day" + std::to_string(i + 1), {x, 0}, {124, 180}, "day_card",
                        Color::White(), false);
    Label(c, "DayText", {0, 64}, {120, 34}, cap("day") + " " + std::to_string(i + 1), 22, kInk,
          true);
    Box(c, "Icon", {0, 10}, {64, 64}, r.unit == kGemsUnit ? "gem" : "coin", Color::White(), false);
    Label(c, "Amount", {0, -50}, {120, 34}, std::to_string(r.amount), 26, kInk, true);
    GameObject& mark = Box(c, "Claimed", {36, -14}, {44, 44}, "tick", Color::White(), false);
    mark.SetActive(false);
    tabs.rewardCards.push_back(H(c));
    board.days.push_back({H(c), c.GetComponent<eng::Image>()->handle<eng::Image>(), H(mark)});
  }
  auto bp = board.handle<DailyRewardBoard>();
  eng::Button& claim = Btn(rewardPanel, "ClaimButton", {0, -60}, {380, 72}, "button_green",
                           cap("claim"), [bp] { bp->OnClickClaim(); });
  board.claimButton = claim.handle<eng::Button>();
  board.claimButtonText =
      claim.gameObject().Find("Label")->GetComponent<eng::Text>()->handle<eng::Text>();
  CardRow(rewardPanel, content.daily, -165, {320, 90}, 40, menu);

  // Shop, coin and gem tabs.
  GameObject& shopBoard = Box(cartPanel, "ShopPanel", {0, 0}, {980, 420}, "board_panel",
                              Color::FromHex("#f7e2b8"), false);
  tabs.shopPanel = H(shopBoard);
  tabs.shopCards = CardRow(shopBoard, content.shop, 0, {260, 320}, 40, menu);
  tabs.coinStoreCards = CardRow(coinPanel, content.coins, 0, {260, 320}, 40, menu);
  tabs.gemStoreCards = CardRow(gemPanel, content.gems, 0, {260, 320}, 40, menu);

  // The claim confirmation.
  GameObject& reward = Box(tabRoot, "PanelReward", {0, 0}, {560, 260}, "panel", kCream);
  Box(reward, "Icon", {0, 50}, {90, 90}, "gift", Color::White(), false);
  board.panelRewardText =
      Label(reward, "Text", {0, -50}, {520, 60}, "", 32, kInk, true).handle<eng::Text>();
  board.panelReward = H(reward);
  menu.panelReward = H(reward);
  reward.SetActive(false);

  // --- Menu buttons
  GameObject& playObj =
      Btn(body, "PlayButton", {0, -10}, {320, 120}, "button_play", cap("play"), nullptr, 48)
          .gameObject();
  auto& playAnim = playObj.AddComponent<eng::Animator>();
  menu.playAnim = playAnim.handle<eng::Animator>();
  Btn(coins, "AddCoinsButton", {92, 0}, {46, 46}, "button_plus", "+", [t] { t->OnCLickCoin(); });
  Btn(gems, "AddGemsButton", {92, 0}, {46, 46}, "button_plus", "+", [t] { t->OnCLickGem(); });
  IconBtn(
      body, "DailyRewardButton", {-530, 110}, {170, 110}, "button_daily", "gift",
      content.tabs[0].caption, [t] { t->OnCLickReward(); }, 24);
  IconBtn(
      body, "ShopButton", {-530, -30}, {170, 110}, "button_shop", "cash", content.tabs[1].caption,
      [t, m] {
        m->ShowStore();
        t->OnCLickCart();
      },
      24);
  IconBtn(
      body, "CoinStoreButton", {-530, -170}, {170, 110}, "button_coins", "coin", cap("coinStore"),
      [m] {
        m->OpenCoinStorePanel();
        m->OpenCoinStoreBackground();
        m->CoinStoreCardsPopUp();
      },
      22);
  IconBtn(
      body, "MoreGamesButton", {530, -30}, {170, 110}, "button_more_games", "trophy",
      cap("moreGames"), [m] { m->OnMoreGamesClick(); }, 20);
  // One of the studio's other games, or a free-coins video once every one is installed.
  {
    managers.AddComponent<svc::CpInstalledChecking>();
    GameObject& video = IconBtn(
                            body, "CrossPromoVideo", {530, 110}, {170, 110}, "button_coins", "coin",
                            cap("freeCoins"), [m] { m->FreeCoinVideo(); }, 22)
                            .gameObject();
    video.SetActive(false);
    GameObject& slot =
        Btn(body, "CrossPromo", {530, 110}, {170, 110}, "", "", nullptr).gameObject();
    auto& cp = slot.AddComponent<svc::InGameCpHandling>();
    cp.ScreenName = "MainMenu";
    cp.cpType = svc::InGameCpHandling::Card;
    cp.RewardedVideoBtn = H(video);
    Label(slot, "Label", {0, -38}, {170, 30}, cap("crossPromo"), 18, Color::White(), true)
        .gameObject()
        .GetComponent<eng::Text>()
        ->outline = true;
  }

  // --- Restaurant choice
  GameObject& choice =
      Node(canvas, "ModeSelectionPanel", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight});
  // On the controllers' object, so that its texts are set at scene load while the
  // choice panel is still hidden.
  auto& modes = managers.AddComponent<ModeSelectionTweening>();
  auto ms = modes.handle<ModeSelectionTweening>();
  modes.panel = H(choice);
  menu.ModeSelectionPanel = H(choice);
  menu.modeSelection = modes.handle<ModeSelectionTweening>();
  DimLayer(choice);
  // A board behind the cards keeps the menu's own title from showing between them.
  Box(choice, "Board", {0, -10}, {940, 480}, "panel", kCream, false);
  GameObject& choiceHeader =
      Box(choice, "Header", {0, 230}, {520, 70}, "header_bar", Color::White(), false);
  Label(choiceHeader, "Title", {0, 0}, {500, 60}, cap("chooseRestaurant"), 34, Color::White(),
        true);
  auto restaurantCard = [&](const std::string& name, float x, const std::string& sprite,
                            const std::string& title, std::function<void()> onClick,
                            eng::Handle<eng::Text>& progress, Part& lock, const char* scene) {
    eng::Button& b =
        Btn(choice, name, {x, -10}, {380, 400}, "restaurant_card", "", std::move(onClick));
    GameObject& c = b.gameObject();
    Box(c, "Icon", {0, 60}, {200, 200}, sprite, Color::White(), false);
    Label(c, "Name", {0, -90}, {360, 50}, title, 34, kInk, true);
    progress =
        Label(c, "Progress", {0, -150}, {200, 44}, "0 / 15", 30, kInk, true).handle<eng::Text>();
    // A restaurant missing from this build carries its lock overlay; the overlay
    // opens the lock notice.
    eng::Button& l = Btn(c, "LockPanel", {0, 0}, {380, 400}, "card_lock_overlay", "",
                         [ms] { ms->OnClickDirovNashta(); });
    l.gameObject().GetComponent<eng::Image>()->color = kDim;
    Box(l.gameObject(), "LockIcon", {0, 40}, {120, 120}, "lock", Color::White(), false);
    lock = H(l.gameObject());
    l.gameObject().SetActive(!eng::SceneManager::Exists(scene));
    modes.modes.push_back(H(c));
    return &b;
  };
  menu.dirovLunch = restaurantCard(
                        "RestaurantOneCard", -220, "food_biryani", cap("restaurantOne"),
                        [m] { m->OnClickResturantOne(); }, modes.dirovLunchText,
                        menu.dirovLunchLockPanel, "UILevelSelection")
                        ->handle<eng::Button>();
  menu.dirovNashta = restaurantCard(
                         "RestaurantTwoCard", 220, "food_paratha", cap("restaurantTwo"),
                         [m] { m->OnClickResturantTwo(); }, modes.NashatText,
                         menu.dirovNashtaLockPanel, "LevelSectionRes2")
                         ->handle<eng::Button>();
  Btn(choice, "CloseButton", {450, 210}, {64, 64}, "close_button", "X", [m] {
    m->CrossMideSelection();
    m->OnModeSelectionBack();
  });
  GameObject& lock = Node(choice, "LockNotice", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight});
  DimLayer(lock);
  modes.lockParentPopup = H(lock);
  modes.lockPanelPopup = H(Box(lock, "Popup", {0, 0}, {560, 340}, "panel", kCream));
  modes.lockPanelBackground = H(Box(lock, "Background", {0, 20}, {500, 200}, "board_panel",
                                    Color::FromHex("#f7e2b8"), false));
  modes.lockPanelText =
      H(Label(lock, "Text", {0, 20}, {480, 120}, cap("lockNotice"), 32, kInk, true).gameObject());
  modes.lockPanelCloseButton =
      H(Btn(lock, "CloseButton", {0, -120}, {200, 64}, "button_orange", "OK", [ms] {
          ms->OnClickClose();
        }).gameObject());
  lock.SetActive(false);
  choice.SetActive(false);
  playObj.GetComponent<eng::Button>()->onClick.AddListener([m, ms] {
    m->OnPlayClick();
    ms->OnPlay();
  });

  // --- Coin store panel
  GameObject& store =
      Box(canvas, "CoinStorePanel", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight}, "", kDim);
  menu.coinStorePanel = H(store);
  GameObject& storeBg = Box(store, "Background", {0, 0}, {900, 500}, "panel", kCream);
  menu.coinStoreBackground = H(storeBg);
  Label(storeBg, "Title", {0, 210}, {600, 60}, cap("coinStore"), 36, kInk, true);
  menu.coinStoreCards = CardRow(storeBg, content.coins, -20, {260, 320}, 40, menu);
  Btn(storeBg, "CloseButton", {420, 220}, {64, 64}, "close_button", "X",
      [m] { m->OnCloseCoinStore(); });
  store.transform.localScale = {0, 0};
  storeBg.transform.localScale = {0, 0};
  store.SetActive(false);

  // --- Settings panel
  GameObject& settingsRoot = Node(canvas, "SettingsPanel", {0, 0}, {0, 0});
  auto& settings = settingsRoot.AddComponent<SettingsTweening>();
  settings.connectUrl = content.connectUrl;
  settings.rateUsUrl = core::GamePlayValues::RATE_US_LINK();
  settings.PrivacyUrl = content.privacyUrl;
  auto st = settings.handle<SettingsTweening>();
  menu.settings = settings.handle<SettingsTweening>();
  GameObject& sp =
      Box(settingsRoot, "Panel", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight}, "", kDim);
  menu.settingsPanel = H(sp);
  settings.panel = H(sp);
  settings.dialogBox = H(Box(sp, "DialogBox", {0, -10}, {640, 560}, "panel", kCream));
  GameObject& sh = Box(sp, "Header", {0, 240}, {420, 70}, "header_bar", Color::White(), false);
  Label(sh, "Title", {0, 0}, {400, 60}, cap("settings"), 34, Color::White(), true);
  settings.header = H(sh);
  Btn(sh, "CloseButton", {270, 0}, {60, 60}, "close_button", "X", [st] {
    ButtonScript::ClickCurrent();
    st->close();
  });
  settings.inner =
      H(Box(sp, "Inner", {0, -20}, {580, 420}, "board_panel", Color::FromHex("#f7e2b8"), false));
  settings.soundText =
      H(Label(sp, "SoundText", {-140, 150}, {240, 50}, cap("sound"), 30).gameObject());
  settings.soundToggle = H(Switch(sp, "SoundToggle", {150, 150}, &SoundSettings::kSoundKey));
  settings.musicText =
      H(Label(sp, "MusicText", {-140, 80}, {240, 50}, cap("music"), 30).gameObject());
  settings.musicToggle = H(Switch(sp, "MusicToggle", {150, 80}, &SoundSettings::kMusicKey));
  settings.notificationText = H(
      Label(sp, "NotificationText", {-140, 10}, {240, 50}, cap("notifications"), 30).gameObject());
  settings.notificationToggle = H(Switch(sp, "NotificationToggle", {150, 10}, nullptr));
  settings.connectButton = H(Btn(
                                 sp, "ConnectButton", {-190, -90}, {170, 64}, "button_orange",
                                 cap("connect"), [st] { st->OpenConnectUrl(); }, 24)
                                 .gameObject());
  settings.rateUsButton = H(Btn(
                                sp, "RateUsButton", {0, -90}, {170, 64}, "button_orange",
                                cap("rateUs"), [st] { st->OpenRateUsUrl(); }, 24)
                                .gameObject());
  settings.privacyButton = H(Btn(
                                 sp, "PrivacyButton", {190, -90}, {170, 64}, "button_orange",
                                 cap("privacy"), [st] { st->OpenPrivacyUrl(); }, 24)
                                 .gameObject());
  settings.exitButton =
      H(Btn(sp, "ExitButton", {0, -185}, {240, 64}, "button_red", cap("exit"), [st] {
          st->exit();
        }).gameObject());
  sp.SetActive(false);
  eng::Button& settingsButton =
      Btn(body, "SettingsButton", {560, 310}, {80, 80}, "button_round", "", [st] {
        ButtonScript::ClickCurrent();
        st->OpenSettings();
      });
  Box(settingsButton.gameObject(), "Icon", {0, 0}, {56, 56}, "settings", Color::White(), false);

  // --- Privacy page
  GameObject& privacy =
      Node(canvas, "PrivacyPanel", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight});
  DimLayer(privacy);
  Box(privacy, "Box", {0, 0}, {700, 440}, "panel", kCream);
  Label(privacy, "Title", {0, 170}, {600, 60}, cap("privacyTitle"), 38, kInk, true);
  Label(privacy, "Text", {0, 40}, {620, 160}, cap("privacyText"), 26);
  Btn(
      privacy, "OpenPolicyButton", {0, -90}, {360, 70}, "button_green", cap("privacyOpen"),
      [m] { m->OpenPolicy(); }, 26);
  Part privacyPart = H(privacy);
  Btn(privacy, "CloseButton", {320, 190}, {60, 60}, "close_button", "X", [m, privacyPart] {
    m->OnClickClosePrivacy();
    HidePart(privacyPart);
  });
  menu.privacyPanel = privacyPart;
  privacy.SetActive(false);
  IconBtn(
      body, "PrivacyButton", {530, -170}, {170, 110}, "button_privacy", "lock", cap("privacy"),
      [m, privacyPart] {
        m->OnClickPrivacy();
        ShowPart(privacyPart);
      },
      24);

  // --- Special offer, its confirmation, and the exit dialog
  GameObject& offer =
      Node(canvas, "SpecialOfferPanel", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight});
  DimLayer(offer);
  Box(offer, "Box", {0, 0}, {620, 340}, "panel", kCream);
  Box(offer, "Icon", {0, 90}, {100, 100}, "coin_pile", Color::White(), false);
  Label(offer, "Text", {0, -10}, {560, 80}, cap("specialOffer"), 30, kInk, true);
  Btn(offer, "WatchButton", {-130, -110}, {220, 70}, "button_green", cap("specialOfferWatch"),
      [m] { m->OnClickSpecialOffer(); });
  Btn(offer, "NoButton", {130, -110}, {220, 70}, "button_red", cap("specialOfferNo"),
      [m] { m->OnSpecialOfferNo(); });
  menu.SpecialOfferPanel = H(offer);
  offer.SetActive(false);

  GameObject& congrats =
      Node(canvas, "CongratulationPanel", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight});
  DimLayer(congrats);
  Box(congrats, "Box", {0, 0}, {560, 260}, "panel", kCream);
  Box(congrats, "Icon", {0, 50}, {100, 100}, "coin_pile", Color::White(), false);
  Label(congrats, "Text", {0, -60}, {520, 60}, cap("congratulation"), 32, kInk, true);
  menu.CongratulationPanel = H(congrats);
  congrats.SetActive(false);

  GameObject& exitRoot = Node(canvas, "ExitPanel", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight});
  auto& exitTween = exitRoot.AddComponent<ExitTweening>();
  auto et = exitTween.handle<ExitTweening>();
  GameObject& ep =
      Box(exitRoot, "Panel", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight}, "", kDim);
  exitTween.panel = H(ep);
  exitTween.popUp = H(Box(ep, "Popup", {0, 0}, {600, 360}, "panel", kCream));
  GameObject& eh = Box(ep, "Header", {0, 160}, {380, 70}, "header_bar", Color::White(), false);
  Label(eh, "Title", {0, 0}, {360, 60}, cap("exit"), 34, Color::White(), true);
  exitTween.header = H(eh);
  GameObject& tb =
      Box(ep, "TextBG", {0, 30}, {520, 130}, "board_panel", Color::FromHex("#f7e2b8"), false);
  Label(tb, "Text", {0, 0}, {500, 110}, cap("exitQuestion"), 30, kInk, true);
  exitTween.textBG = H(tb);
  exitTween.no = H(Btn(ep, "NoButton", {-120, -110}, {200, 70}, "button_green", cap("no"), [et, m] {
                     et->OnClickNo();
                     m->OnNoClick();
                   }).gameObject());
  exitTween.yes = H(Btn(ep, "YesButton", {120, -110}, {200, 70}, "button_red", cap("yes"), [m] {
                      m->OnYesClick();
                    }).gameObject());
  menu.exitPanel = H(exitRoot);
  exitRoot.SetActive(false);
  Btn(body, "ExitButton", {560, -300}, {130, 64}, "button_exit", cap("exit"),
      [m, offerPart = H(offer)] {
        ButtonScript::ClickCurrent();
        ShowPart(offerPart);
      });

  // The tab panel opens at arrival when the menu says so; it starts hidden.
  tabRoot.SetActive(false);
}

}  // namespace fe
