// The small touch widgets: press feedback, pixel sizing, the drop-down, the item
// carousel, the policy gate, the once-only unlock effect, the kites and the draw-order
// trigger.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frontend/sound/sound_controller.h"
#include "frontend/widgets/TouchWidgets.h"
#include "platform/android.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

using eng::GameObject;

// Loads a scene with a sound player and an empty "Screen" object, under which the tests build
// their widgets. Sounds are checked through the log of the player's one-shot source.
class Widgets : public ::testing::Test {
 protected:
  eng::Engine engine;
  GameObject* root = nullptr;
  eng::AudioSource* oneShot = nullptr;

  void SetUp() override {
    // The time scale is static, so it is set here and not taken as another test left it.
    eng::Time::SetTimeScale(1);
    eng::SceneManager::Register("Widgets", [] {
      GameObject& sound = eng::CreateObject("Sound");
      sound.AddComponent<fe::SoundController>().OneShotaudio =
          sound.AddChild("OneShot").AddComponent<eng::AudioSource>().handle<eng::AudioSource>();
      eng::CreateObject("Screen");
    });
    // The scene the carousel's Select button leads to; it has to be registered for that load to
    // work.
    eng::SceneManager::Register("UILevelSelection", [] { eng::CreateObject("Map"); });
    eng::SceneManager::LoadScene("Widgets");
    engine.Frame(1.f / 60);
    // These pointers belong to the scene just loaded. A test that loads it again must look them up
    // again.
    root = eng::FindByPath("Screen");
    oneShot = eng::FindByPath("Sound/OneShot")->GetComponent<eng::AudioSource>();
  }
  // Counts whole log entries of the form "OneShot " plus the clip name, so a clip whose name
  // merely begins the same is not counted.
  int Plays(const std::string& clip) const {
    return static_cast<int>(
        std::count(oneShot->log.begin(), oneShot->log.end(), "OneShot " + clip));
  }
};

TEST_F(Widgets, TheAcceptButtonWorksOnlyWhileThePolicyIsTicked) {
  auto& gate = root->AddComponent<fe::toggleTesting>();
  auto& toggle = root->AddChild("Accept").AddComponent<eng::Toggle>();
  GameObject& btn = root->AddChild("Continue");
  auto& img = btn.AddComponent<eng::Image>();
  auto& button = btn.AddComponent<eng::Button>();
  gate.acceptPolicyToggle = toggle.handle<eng::Toggle>();
  gate.acceptButton = button.handle<eng::Button>();
  gate.enableBtn = "btn_on";
  gate.disableBtn = "btn_off";
  // The button follows the toggle once a frame has run, so a frame comes before each check.
  engine.Frame(1.f / 60);
  EXPECT_FALSE(button.interactable);
  EXPECT_EQ(img.sprite, "btn_off");
  toggle.SetIsOn(true);
  engine.Frame(1.f / 60);
  EXPECT_TRUE(button.interactable);
  EXPECT_EQ(img.sprite, "btn_on");
  toggle.SetIsOn(false);
  engine.Frame(1.f / 60);
  EXPECT_FALSE(button.interactable);
}

class Carousel : public Widgets {
 protected:
  fe::ItemSelectionScript* cars = nullptr;
  GameObject *buy = nullptr, *select = nullptr, *fwd = nullptr, *prev = nullptr;
  // Saves the coins before the carousel exists and runs one frame at the end, so the first item
  // and the balance are on show when it returns. It adds a component and children to root, so it
  // is meant to run once per loaded scene.
  void Build(int coins) {
    eng::PlayerPrefs::SetInt("PlayerTotalCash", coins);
    auto& c = root->AddComponent<fe::ItemSelectionScript>();
    for (int i = 0; i < 3; ++i) {
      GameObject& m = root->AddChild("Car" + std::to_string(i));
      // Prices come out as 0, 500 and 1000. Item 1 gets the figures 10 and 20, which fits the
      // half-filled power bar the browsing test expects.
      c.items.push_back({m.handle(), "Car " + std::to_string(i), 10.f * i, 20, 50, i * 500});
    }
    auto text = [&](const char* n) {
      return root->AddChild(n).AddComponent<eng::Text>().handle<eng::Text>();
    };
    c.your_Balnce = text("Balance");
    c.titemName = text("Name");
    c.titemPrice = text("Price");
    c.titemPower = root->AddChild("Power").AddComponent<eng::Image>().handle<eng::Image>();
    buy = &root->AddChild("Buy");
    select = &root->AddChild("Select");
    fwd = &root->AddChild("Forward");
    prev = &root->AddChild("Previous");
    c.buy_button = buy->handle();
    c.select_button = select->handle();
    c.forwardButton = fwd->handle();
    c.previousButton = prev->handle();
    cars = &c;
    engine.Frame(1.f / 60);
  }
  std::string Text(const char* n) { return root->Find(n)->GetComponent<eng::Text>()->text; }
};

TEST_F(Carousel, BrowsingShowsOneItemWithItsFiguresAndTheRightButtons) {
  Build(10);
  EXPECT_TRUE(root->Find("Car0")->activeSelf());
  EXPECT_FALSE(root->Find("Car1")->activeSelf());
  // Item 0 costs nothing and offers Select at once, although this test has saved no ownership for
  // it.
  EXPECT_TRUE(select->activeSelf());
  EXPECT_FALSE(prev->activeSelf());
  EXPECT_TRUE(fwd->activeSelf());
  EXPECT_EQ(Text("Balance"), "$10");
  cars->OnForwardClick();
  engine.Frame(1.f / 60);
  EXPECT_FALSE(root->Find("Car0")->activeSelf());
  EXPECT_TRUE(root->Find("Car1")->activeSelf());
  EXPECT_EQ(Text("Name"), "Car 1");
  EXPECT_EQ(Text("Price"), "500 $");
  EXPECT_FLOAT_EQ(root->Find("Power")->GetComponent<eng::Image>()->fillAmount, 0.5f);
  EXPECT_TRUE(buy->activeSelf());
  EXPECT_FALSE(select->activeSelf());
  cars->OnForwardClick();
  // From item 1, two steps forward would give index 3. The index stops at 2, and the forward
  // button goes away there.
  cars->OnForwardClick();  // no fourth item: stays on the last
  engine.Frame(1.f / 60);
  EXPECT_EQ(cars->vehicleIndex_counter, 2);
  EXPECT_FALSE(fwd->activeSelf());
  EXPECT_TRUE(prev->activeSelf());
  // Ownership is saved under "car_" plus the item's index. Writing it directly makes item 1 owned
  // without a purchase, and stepping back to it has to read the key again.
  eng::PlayerPrefs::SetInt("car_1", 1);
  cars->OnPreviousClick();
  EXPECT_TRUE(select->activeSelf()) << "an owned item is selected, not bought";
  cars->OnSelectClick();
  // Select stores the index and asks for the map; the frame lets the scene change take place
  // before the active scene is read.
  engine.Frame(1.f / 60);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("VehicleId", -1), 1);
  EXPECT_EQ(eng::SceneManager::activeScene().name, "UILevelSelection");
}

TEST_F(Carousel, BuyingNeedsTheWholePrice) {
  struct Case {
    int coins;
    bool bought;
    std::string balance;
  };
  // One coin below the price of item 1 and exactly the price. 499 buys nothing and stays; 500 -
  // 500 leaves 0, which is shown as "$00".
  for (const Case& k : {Case{499, false, "$499"}, Case{500, true, "$00"}}) {
    SCOPED_TRACE(k.coins);
    // Each case gets a new scene, because Build would otherwise add a second carousel to the same
    // root.
    eng::SceneManager::LoadScene("Widgets");
    engine.Frame(1.f / 60);
    root = eng::FindByPath("Screen");
    // The key outlives a scene load, so an item 1 owned from before would hide whether this case
    // bought it.
    eng::PlayerPrefs::DeleteKey("car_1");
    Build(k.coins);
    cars->OnForwardClick();
    cars->OnBuyClick();
    engine.Frame(1.f / 60);
    EXPECT_EQ(eng::PlayerPrefs::HasKey("car_1"), k.bought);
    EXPECT_EQ(select->activeSelf(), k.bought);
    EXPECT_EQ(Text("Balance"), k.balance);
    if (!k.bought) {
      EXPECT_EQ(eng::Android::LastToast(), "Your Balance is Insufficient");
    }
  }
}

TEST_F(Widgets, AnUnlockEffectPlaysOncePerKey) {
  GameObject& item = root->AddChild("Tandoor");
  // Kept off until its fields are set, so the wait begins at the activation below with the right
  // length and target.
  item.SetActive(false);
  auto& u = item.AddComponent<fe::unlockItemParticles>();
  u.wait = 0.5f;
  GameObject& sparkle = root->AddChild("Sparkle");
  sparkle.SetActive(false);
  u.UnlockParticles = sparkle.handle();
  item.SetActive(true);
  const std::string key = u.key();
  // With no name set on the component, the key is the object's own name plus "unlocked".
  EXPECT_EQ(key, "Tandoorunlocked");
  engine.Advance(0.6f);
  EXPECT_TRUE(sparkle.activeSelf());
  EXPECT_EQ(eng::PlayerPrefs::GetInt(key, 0), 1);
  EXPECT_EQ(Plays("Achievement"), 1);
  // Switched off by hand so that a second showing would be noticed.
  sparkle.SetActive(false);
  item.SetActive(false);
  // A key formed again from "Other" would find no stored mark, and the effect would play a second
  // time.
  u.name = "Other";  // the key was fixed when first formed
  item.SetActive(true);
  engine.Advance(0.6f);
  EXPECT_EQ(u.key(), key);
  EXPECT_FALSE(sparkle.activeSelf());
  EXPECT_EQ(Plays("Achievement"), 1);
}

TEST_F(Widgets, AnUnlockEffectHiddenBeforeItsWaitIsNotStored) {
  GameObject& item = root->AddChild("Lassi");
  item.SetActive(false);
  auto& u = item.AddComponent<fe::unlockItemParticles>();
  u.name = "LassiPot";
  u.wait = 0.5f;
  // This sparkle is left active from the start, so its state does not tell whether the effect ran.
  // The absent mark and the zero plays do.
  u.UnlockParticles = root->AddChild("Sparkle").handle();
  item.SetActive(true);
  engine.Frame(1.f / 60);
  // Hidden after one frame of a half-second wait. The mark is stored only once the wait has ended,
  // so the effect can still play at a later showing.
  item.SetActive(false);
  engine.Advance(0.6f);
  EXPECT_TRUE(eng::FindByPath("Screen/Sparkle")->activeSelf());
  EXPECT_EQ(eng::PlayerPrefs::GetInt("LassiPotunlocked", 0), 0);
  EXPECT_EQ(Plays("Achievement"), 0);
}

TEST_F(Widgets, CustomSpriteSizesBySpritePixelsAndLeavesAMissingSpriteAlone) {
  GameObject& o = root->AddChild("Sign");
  o.transform.size = {200, 100};
  auto& sr = o.AddComponent<eng::SpriteRenderer>();
  sr.sprite = "sign";
  auto& cs = o.AddComponent<fe::CustomSprite>();
  engine.Frame(1.f / 60);
  cs.PixelPerfect();
  EXPECT_EQ(cs.customPixelVector, (eng::Vec2{200, 100}));
  EXPECT_EQ(o.transform.localScale, (eng::Vec2{1, 1}));
  // The scale is the wanted size over the sprite's: 100 / 200 and 50 / 100 both give 0.5.
  cs.customPixelVector = {100, 50};
  cs.CustomPixel();
  EXPECT_EQ(o.transform.localScale, (eng::Vec2{0.5f, 0.5f}));
  // Without a sprite there is no size to divide by. Both calls must then leave the scale as it
  // was, not turn it into infinity or NaN.
  sr.sprite = "";
  engine.Frame(1.f / 60);
  cs.CustomPixel();
  cs.PixelPerfect();
  EXPECT_TRUE(std::isfinite(o.transform.localScale.x));
  EXPECT_EQ(o.transform.localScale, (eng::Vec2{0.5f, 0.5f}));
}

TEST_F(Widgets, TheDropDownOpensAndClosesAndASpriteButtonShowsItsPress) {
  auto& anim = root->AddComponent<eng::Animator>();
  auto& menu = root->AddComponent<fe::MenuItemMasking>();
  menu.menuAnim = anim.handle<eng::Animator>();
  menu.menuItem();
  EXPECT_TRUE(anim.GetBool("dropdown"));
  EXPECT_TRUE(anim.IsTriggerSet("testCondition"));
  // Each call flips the state, so the second one closes the menu and brings animReverse back to
  // false.
  menu.menuItem();
  EXPECT_FALSE(anim.GetBool("dropdown"));
  EXPECT_FALSE(menu.animReverse);

  GameObject& b = root->AddChild("Chest");
  auto& img = b.AddComponent<eng::Image>();
  img.sprite = "chest";
  auto& sb = b.AddComponent<fe::SpriteButton>();
  sb.onPress = eng::Color::Gray();
  sb.SpriteHovers = true;
  sb.onPressSprite = "chest_open";
  int clicks = 0;
  sb.onClick.AddListener([&] { ++clicks; });
  engine.Frame(1.f / 60);
  // Read after a frame has run. Press and release use the same point, so the pair counts as one
  // click on this button.
  const eng::Vec2 p = b.worldRect().center;
  engine.PointerDown(p);
  engine.Frame(1.f / 60);
  EXPECT_EQ(img.color, eng::Color::Gray());
  EXPECT_EQ(img.sprite, "chest_open");
  // The release has to bring back both the colour and the sprite the button had before the press.
  engine.PointerUp(p);
  engine.Frame(1.f / 60);
  EXPECT_EQ(img.color, eng::Color::White());
  EXPECT_EQ(img.sprite, "chest");
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, KitesFlyTheirSecondLegAndTheDrawOrderTriggerMovesOnlyTheChef) {
  GameObject& kite = root->AddChild("Kite");
  auto& leg1 = kite.AddComponent<eng::TweenPosition>();
  leg1.to = {100, 0};
  leg1.duration = 0.2f;
  auto& leg2 = kite.AddComponent<eng::TweenPosition>();
  leg2.from = {100, 0};
  leg2.to = {100, 100};
  leg2.duration = 0.2f;
  kite.AddComponent<fe::LSKites>();
  // Lets the kite component set itself up before the first leg runs, so that it is ready when that
  // leg ends.
  engine.Frame(1.f / 60);
  // The test starts the first leg alone. Two legs of 0.2 s fit in the 0.5 s below, and only the
  // second ends at (100, 100).
  leg1.PlayForward();
  engine.Advance(0.5f);
  EXPECT_EQ(kite.transform.localPosition, (eng::Vec2{100, 100}));

  GameObject& zone = root->AddChild("Zone");
  auto& order = zone.AddComponent<fe::myText>();
  order.siblingIndex = 0;
  GameObject& chef = root->AddChild("Chef");
  chef.tag = fe::kPlayerTag;
  auto& chefBox = chef.AddComponent<eng::Collider2D>();
  GameObject& pan = root->AddChild("Pan");
  auto& panBox = pan.AddComponent<eng::Collider2D>();
  // The trigger is called directly, without physics. The pan has no player tag and stays last
  // among the children; the tagged chef moves to index 0.
  order.OnTriggerEnter2D(panBox);
  EXPECT_NE(pan.siblingIndex(), 0);
  order.OnTriggerEnter2D(chefBox);
  EXPECT_EQ(chef.siblingIndex(), 0);
}

}  // namespace
