// Pop-in order and timing of the panels, on the engine's deterministic clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/panels/ExitTweening.h"
#include "frontend/panels/PopIn.h"
#include "frontend/panels/SettingsTweening.h"
#include "menu_fixture.h"
#include "platform/time.h"

namespace {

using menutest::MenuFixture;

// One millisecond in seconds, the frame step for the timing checks. A tolerance of 0.0025 s is
// therefore two and a half frames.
constexpr float kMs = 0.001f;

float Scale(const fe::Part& p) { return p->transform.localScale.x; }

// Runs in 1 ms frames until `seconds` after the start have passed and returns the
// first time each part left scale 0.
std::vector<float> StartTimes(eng::Engine& engine, const std::vector<fe::Part>& parts,
                              float seconds) {
  // -1 marks a part not yet seen above scale 0. A part that never grows keeps it and so misses its
  // expected time.
  std::vector<float> started(parts.size(), -1.f);
  float t = 0;
  while (t < seconds) {
    // The frame runs before the scales are read, so a start time is the end of the first frame in
    // which the part shows, up to one frame late. Times count from this call, not from the
    // engine's start.
    engine.Frame(kMs);
    t += kMs;
    for (size_t i = 0; i < parts.size(); ++i)
      if (started[i] < 0 && Scale(parts[i]) > 0) started[i] = t;
  }
  return started;
}

TEST(PanelPopIn, SettingsOpensPartByPartAndClosesWithinItsPanelTime) {
  eng::Engine engine;
  auto& root = eng::CreateObject("Settings");
  root.SetActive(false);  // wired before its first activation, as a scene builder does
  auto& s = root.AddComponent<fe::SettingsTweening>();
  auto& panel = root.AddChild("Panel");
  // The order here pairs with the expected array below: index 0 is the panel itself, 1 the dialog
  // box, and so on. A field moved here must be moved there too.
  std::vector<fe::Part*> fields = {&s.panel,
                                   &s.dialogBox,
                                   &s.header,
                                   &s.inner,
                                   &s.soundText,
                                   &s.musicText,
                                   &s.soundToggle,
                                   &s.musicToggle,
                                   &s.exitButton,
                                   &s.connectButton,
                                   &s.rateUsButton,
                                   &s.privacyButton,
                                   &s.notificationText,
                                   &s.notificationToggle};
  s.panel = panel.handle();
  for (size_t i = 1; i < fields.size(); ++i)
    *fields[i] = panel.AddChild("Part" + std::to_string(i)).handle();
  // The panel is switched off before the root comes on, so the later check that it is active shows
  // that OpenSettings turned it on.
  panel.SetActive(false);
  root.SetActive(true);
  engine.Frame(kMs);
  for (auto* f : fields) EXPECT_EQ(Scale(*f), 0.f);

  // A paused game: the panel still animates on real time.
  eng::Time::SetTimeScale(0.f);
  s.OpenSettings();
  EXPECT_TRUE(panel.activeSelf());
  std::vector<fe::Part> parts;
  for (auto* f : fields) parts.push_back(*f);
  // The last part starts at 0.65 s, so a window of 0.9 s leaves it 0.25 s to reach full size for
  // the check below.
  const auto started = StartTimes(engine, parts, 0.9f);
  // From the header on, each part starts 0.05 s after the one before: index 2 at 0.1 s, index 13
  // at 0.1 + 11 * 0.05 = 0.65 s.
  const float expected[] = {0.01f, 0.005f, 0.1f,  0.15f, 0.2f,  0.25f, 0.3f,
                            0.35f, 0.4f,   0.45f, 0.5f,  0.55f, 0.6f,  0.65f};
  for (size_t i = 0; i < parts.size(); ++i)
    EXPECT_NEAR(started[i], expected[i], 0.0025f) << "part " << i;
  // The tolerances for 0.005 and 0.01 s meet at 0.0075 s, so the loop above does not quite prove
  // the order of these two.
  EXPECT_LT(started[1], started[0]);  // the dialog box before the panel
  for (auto& p : parts) EXPECT_FLOAT_EQ(Scale(p), 1.f);

  s.close();
  // 0.18 s and then 0.01 s more put one check on either side of the 0.185 s closing time.
  engine.Advance(0.18f, kMs);
  EXPECT_GT(Scale(s.panel), 0.f);
  EXPECT_TRUE(panel.activeSelf());
  engine.Advance(0.01f, kMs);
  EXPECT_FALSE(panel.activeSelf());  // gone after 0.185 s
  EXPECT_EQ(Scale(s.panel), 0.f);
  eng::Time::SetTimeScale(1.f);
}

// The second opening comes 0.1 s into a close that takes 0.185 s. The close still under way must
// not switch off the panel once it is open again, and the 0.5 s wait runs well past the time it
// would have done so.
TEST(PanelPopIn, ReopeningSettingsRightAfterClosingKeepsItOpen) {
  eng::Engine engine;
  auto& root = eng::CreateObject("Settings");
  root.SetActive(false);
  auto& s = root.AddComponent<fe::SettingsTweening>();
  // The panel is the one part wired here, so opening and closing also run with the other fields
  // unset.
  s.panel = root.AddChild("Panel").handle();
  root.SetActive(true);
  engine.Frame(kMs);
  s.OpenSettings();
  engine.Advance(0.5f);
  s.close();
  engine.Advance(0.1f);
  s.OpenSettings();
  engine.Advance(0.5f);
  EXPECT_TRUE(s.panel->activeSelf());
  EXPECT_FLOAT_EQ(Scale(s.panel), 1.f);
}

TEST(PanelPopIn, CardPopStartsEachCardFiftyMillisecondsAfterThePrevious) {
  eng::Engine engine;
  auto& root = eng::CreateObject("Levels");
  std::vector<fe::Part> cards;
  for (int i = 0; i < 15; ++i) cards.push_back(root.AddChild("Level" + std::to_string(i)).handle());
  engine.Frame(kMs);
  fe::CardPop(cards, 0.8f, eng::Ease::OutBounce);
  // No frame has run since CardPop, so the call itself must have put the cards at scale 0.
  for (auto& c : cards) EXPECT_EQ(Scale(c), 0.f);
  const auto started = StartTimes(engine, cards, 1.45f);
  for (size_t i = 1; i < cards.size(); ++i)
    EXPECT_NEAR(started[i] - started[i - 1], 0.05f, 0.0015f) << i;
  // Fourteen gaps that are each 1.5 ms off could add up to 21 ms; this holds the whole spread to 2
  // ms. The last card starts 14 * 0.05 = 0.7 s after the first and, growing for 0.8 s, is full at
  // 1.5 s.
  EXPECT_NEAR(started.back() - started.front(), 0.7f, 0.002f);
  EXPECT_LT(Scale(cards.back()), 1.f);  // 1.45 s: the last one is still growing
  engine.Advance(0.06f, kMs);
  for (auto& c : cards) EXPECT_FLOAT_EQ(Scale(c), 1.f);  // all full at 1.5 s
}

TEST(PanelPopIn, ExitDialogShownAgainAfterNoIsFullSizeAfterPointNineSeconds) {
  eng::Engine engine;
  auto& dialog = eng::CreateObject("ExitPanel");
  dialog.SetActive(false);
  auto& e = dialog.AddComponent<fe::ExitTweening>();
  auto& panel = dialog.AddChild("Panel");
  e.panel = panel.handle();
  for (auto* f : {&e.popUp, &e.header, &e.textBG, &e.no, &e.yes})
    *f = panel.AddChild("Part").handle();
  // Activating the dialog is what starts its pop-in; there is no separate call to open it.
  dialog.SetActive(true);
  engine.Frame(kMs);
  EXPECT_EQ(Scale(e.yes), 0.f);
  engine.Advance(1.f);
  EXPECT_FLOAT_EQ(Scale(e.panel), 1.f);
  e.OnClickNo();
  engine.Advance(0.8f);
  EXPECT_EQ(Scale(e.panel), 0.f);
  dialog.SetActive(false);
  engine.Frame(kMs);
  dialog.SetActive(true);
  // The panel starts at 0.1 s and takes 0.8 s. Looking at 0.89 s and again at 0.91 s brackets the
  // full size at 0.9 s, on the second showing as on a first.
  const auto started = StartTimes(engine, {e.panel}, 0.89f);
  EXPECT_NEAR(started[0], 0.1f, 0.0025f);
  EXPECT_LT(Scale(e.panel), 1.f);
  engine.Advance(0.02f, kMs);
  EXPECT_FLOAT_EQ(Scale(e.panel), 1.f);
}

TEST_F(MenuFixture, DailyTabBoardHeaderAndCountdownPopInOrder) {
  Launch();
  engine.Advance(1.5f);
  // The tabs are left first and entered again through the daily button, so the times below count
  // from that tap.
  Tap("Canvas/TabPanel/BackButton");
  Tap("Canvas/MainMenu/DailyRewardButton");
  const std::vector<fe::Part> parts = {Obj("Canvas/TabPanel/RewardPanel/DailyRewardPanel").handle(),
                                       Obj("Canvas/TabPanel/Header").handle(),
                                       Obj("Canvas/TabPanel/HeaderTimer").handle()};
  const auto started = StartTimes(engine, parts, 1.f);
  EXPECT_NEAR(started[0], 0.1f, 0.0025f);
  EXPECT_NEAR(started[1], 0.3f, 0.0025f);
  EXPECT_NEAR(started[2], 0.9f, 0.0025f);
  EXPECT_EQ(TextOf("Canvas/TabPanel/HeaderTimer"), "Your reward is ready!");
}

}  // namespace
