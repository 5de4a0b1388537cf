// The coin burst, the flight of each coin and the read-out that counts up as they land.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/effects/CoinEffects.h"
#include "frontend/sound/sound_controller.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace {

using eng::GameObject;

// A screen with a wallet read-out at the top left and a burst at the bottom right.
class CoinBurst : public ::testing::Test {
 protected:
  eng::Engine engine;
  fe::CoinParticlesAddition* burst = nullptr;
  fe::CoinCounter* readout = nullptr;
  GameObject* layer = nullptr;
  GameObject* pill = nullptr;
  eng::AudioSource* oneShot = nullptr;

  void SetUp() override {
    eng::Time::SetTimeScale(1);
    // The scene is only described here. It is built by the load below, and after one frame the
    // tests look up its parts by path, so the names must match those used in the lookups.
    eng::SceneManager::Register("Coins", [] {
      GameObject& sound = eng::CreateObject("Sound");
      auto& sc = sound.AddComponent<fe::SoundController>();
      sc.OneShotaudio =
          sound.AddChild("OneShot").AddComponent<eng::AudioSource>().handle<eng::AudioSource>();
      GameObject& hud = eng::CreateObject("HUD");
      GameObject& pill = hud.AddChild("Wallet");
      // The distance between the read-out and the customer gives the coins a flight long enough to
      // observe before they land.
      pill.transform.localPosition = {-400, 300};
      GameObject& amount = pill.AddChild("Amount");
      amount.AddComponent<eng::Text>();
      auto& counter = amount.AddComponent<fe::CoinCounter>();
      GameObject& coin = fe::MakeCoinTemplate(hud, "Flight", pill, &pill, &counter);
      GameObject& source = hud.AddChild("Customer");
      source.transform.localPosition = {300, -200};
      // The burst hides this child while its coins fly, and one of the tests watches it come back.
      GameObject& pile = source.AddChild("Pile");
      (void)pile;
      auto& b = source.AddComponent<fe::CoinParticlesAddition>();
      b.CoinsParticles = coin.handle();
    });
    eng::SceneManager::LoadScene("Coins");
    engine.Frame(1.f / 60);
    burst = eng::FindByPath("HUD/Customer")->GetComponent<fe::CoinParticlesAddition>();
    readout = eng::FindByPath("HUD/Wallet/Amount")->GetComponent<fe::CoinCounter>();
    layer = eng::FindByPath("HUD/Flight");
    pill = eng::FindByPath("HUD/Wallet");
    oneShot = eng::FindByPath("Sound/OneShot")->GetComponent<eng::AudioSource>();
  }

  int Flying() const { return static_cast<int>(layer->childCount()) - 1; }  // less the template
  std::string Shown() const {
    return eng::FindByPath("HUD/Wallet/Amount")->GetComponent<eng::Text>()->text;
  }
  // Counts log entries of the one-shot source, so a clip counts even though no audio backend is
  // installed.
  int CoinClips() const {
    return static_cast<int>(std::count(oneShot->log.begin(), oneShot->log.end(), "OneShot Coins"));
  }
  // Changes the stored wallet directly and leaves the read-out to find out by itself. A negative
  // amount spends.
  void Earn(int coins) {
    eng::PlayerPrefs::SetInt("PlayerTotalCash",
                             eng::PlayerPrefs::GetInt("PlayerTotalCash", 0) + coins);
  }
};

TEST_F(CoinBurst, TenCoinsLeaveFiftyMillisecondsApartAndOnlyTheFirstPulsesAndSounds) {
  burst->GenerateParticles();
  EXPECT_EQ(Flying(), 1);  // the first at once
  std::vector<int> counts;
  for (int i = 0; i < 9; ++i) {
    engine.Advance(0.05f, 0.05f);
    counts.push_back(Flying());
  }
  EXPECT_EQ(counts, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // One more interval after the tenth coin shows that no eleventh follows.
  engine.Advance(0.05f, 0.05f);
  EXPECT_EQ(Flying(), 10) << "exactly ten";
  int firsts = 0;
  for (auto& c : layer->children())
    if (auto* p = c->GetComponent<fe::CoinsParticlePath>(); p && p->isFirst) ++firsts;
  EXPECT_EQ(firsts, 1);
  auto* pulse = pill->GetComponent<eng::TweenScale>();
  EXPECT_FALSE(pulse->isPlaying());
  // Runs frame by frame until the first coin is gone, for at most 2 s, so the pulse is checked
  // right at the landing and a stuck coin cannot hang the test.
  for (int i = 0; i < 120 && Flying() == 10; ++i) engine.Frame(1.f / 60);
  EXPECT_TRUE(pulse->isPlaying()) << "the first coin to land pulses the read-out";
  EXPECT_EQ(CoinClips(), 1);
  engine.Advance(2.f);
  EXPECT_EQ(Flying(), 0) << "every coin removes itself at the read-out";
  // The nine later landings added no sound.
  EXPECT_EQ(CoinClips(), 1);
  EXPECT_EQ(burst->bursts(), 1);
}

TEST_F(CoinBurst, TheReadOutCountsUpAsTheCoinsLandAndEndsOnTheWallet) {
  Earn(100);
  // Lets the read-out settle on 100 before the burst, so the count has a known start.
  engine.Frame(1.f / 60);
  EXPECT_EQ(Shown(), "100");
  // The burst comes first, so coins are already on their way when the payment arrives and the
  // read-out climbs from 100 instead of jumping to 130.
  burst->GenerateParticles();
  Earn(30);  // the payment, in the same frame as the burst
  std::vector<int> seen;
  // Ends when the last coin is accounted for, with 200 frames as a limit.
  for (int i = 0; i < 200 && readout->inFlight() > 0; ++i) {
    engine.Frame(1.f / 60);
    const int v = std::stoi(Shown());
    // Records a value only when it changes, so the length of the list is the number of different
    // amounts shown.
    if (seen.empty() || seen.back() != v) seen.push_back(v);
  }
  EXPECT_EQ(readout->inFlight(), 0);
  EXPECT_EQ(Shown(), "130");
  ASSERT_GE(seen.size(), 5u) << "it counts up in steps, not in one jump";
  EXPECT_EQ(seen.front(), 100);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // Spending shows at once, even with coins on their way.
  burst->GenerateParticles();
  // Takes the wallet from 130 to 0 while ten new coins are in the air; a drop must not wait for
  // them.
  Earn(-130);
  engine.Frame(1.f / 60);
  EXPECT_EQ(Shown(), "0");
}

TEST_F(CoinBurst, TheResetShowsAgainTheChildTheBurstHid) {
  GameObject* pile = eng::FindByPath("HUD/Customer/Pile");
  burst->GenerateParticles();
  EXPECT_FALSE(pile->activeSelf());
  // The two checks, at 2.9 s and 3.1 s after the burst, place the reset between them.
  engine.Advance(2.9f);
  EXPECT_FALSE(pile->activeSelf());
  engine.Advance(0.2f);
  EXPECT_TRUE(pile->activeSelf());
}

TEST_F(CoinBurst, ACoinThatNeverArrivesStillReleasesTheReadOut) {
  burst->totalParticles = 2;
  burst->GenerateParticles();
  Earn(10);
  engine.Frame(1.f / 60);
  // Longer than the 0.05 s between coins, so the second has left too, and too short for either to
  // land.
  engine.Advance(0.06f);
  EXPECT_EQ(readout->inFlight(), 2);
  // The template in the same layer is inactive and is passed over, so only flying coins are
  // destroyed.
  for (auto& c : layer->children())
    if (c->activeSelf()) eng::Destroy(*c);  // the screen closes under them
  engine.Frame(1.f / 60);
  // Coins that are destroyed must give up their share of the count as landed ones do, or the
  // read-out would hold back the 10 for good.
  EXPECT_EQ(readout->inFlight(), 0);
  EXPECT_EQ(Shown(), "10");
}

TEST_F(CoinBurst, TheGameplayCoinObjectBurstsOnlyOnceShown) {
  auto& mgr = eng::FindByPath("HUD")->AddComponent<fe::CoinsParticleInGPManager>();
  mgr.Awake();
  GameObject* customer = eng::FindByPath("HUD/Customer");
  mgr.CoinsObject = customer->handle();
  customer->SetActive(false);
  mgr.CollectCoins(0);
  // Collecting while the customer object is hidden must not start a burst.
  EXPECT_EQ(burst->bursts(), 0);
  // Shows the coin object, after which the same collect call does burst.
  mgr.ActiveCoinObject(0, 20);
  mgr.CollectCoins(0);
  EXPECT_EQ(burst->bursts(), 1);
}

TEST(CoinFlightContent, ErrorsNameTheFileAndTheField) {
  // The speed of 0 is what the parser has to reject, and its message must name both the file and
  // that field.
  eng::Json j = eng::Json::parse(R"({"coinFlight": {"sprite": "coin", "size": 34, "speed": 0,
      "layer": 40, "pulseScale": 1.2, "pulseSeconds": 0.2}})");
  try {
    // Has to throw a ContentError: returning normally reaches the failure below, and another
    // exception type escapes the catch and fails the test.
    fe::ParseCoinFlight(j);
    FAIL() << "a zero speed was accepted";
  } catch (const eng::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("content/effects.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("speed"), std::string::npos) << e.what();
  }
  EXPECT_NO_THROW(fe::CoinFlightData());
}

}  // namespace
