/*
 * Runs the sound player, the button click, the settings switch and the saved sound settings in
 * small scenes built in code, and judges them by mute flags, clip names and logged plays rather
 * than by sound. Each test creates an engine, then loads its scene through LoadBuilt, whose single
 * frame lets the components set themselves up before they are used. The components are then
 * reached by object path or through their static instance. Time scale, saved preferences and the
 * audio backend are also set through static calls, so a test sets what it depends on before it
 * checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "frontend/sound/sound_controller.h"
#include "frontend/sound/sound_settings.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

// Counts the voices started, by clip.
class CountingBackend : public eng::AudioBackend {
 public:
  std::vector<std::string> started;
  int Play(const std::string& clip, float, bool, bool) override {
    started.push_back(clip);
    // The size after the push serves as the voice number, so voices count 1, 2, 3 and none is 0.
    return static_cast<int>(started.size());
  }
  void Stop(int) override {}
  void Pause(int, bool) override {}
  void SetVolume(int, float) override {}
  // A voice here never ends by itself, so a source that reports it is not playing was stopped by a
  // call and did not run out.
  bool IsPlaying(int) const override { return true; }
  int Count(const std::string& clip) const {
    return static_cast<int>(std::count(started.begin(), started.end(), clip));
  }
};

// The frame after the load matters: the static instances and the children found at set-up are read
// straight after this returns.
void LoadBuilt(eng::Engine& engine, const std::string& name, eng::SceneBuilder builder) {
  eng::SceneManager::Register(name, std::move(builder));
  eng::SceneManager::LoadScene(name);
  engine.Frame(1.f / 60);
}

// Null for an unknown path as well as for an object without a source. Most callers use the result
// unchecked, so they must pass paths their builder has made.
eng::AudioSource* Src(const char* path) {
  eng::GameObject* o = eng::FindByPath(path);
  return o ? o->GetComponent<eng::AudioSource>() : nullptr;
}

// A kitchen's sound player as the scenes lay it out: the button source is child 0,
// the music child 1, then the jingles, the one-shot and looper sources; "Fryer"
// stands for an ambient source elsewhere in the scene.
void BuildKitchenSound() {
  auto& root = eng::CreateObject("Sound");
  auto& sc = root.AddComponent<fe::SoundController>();
  // The order of this list is the order of the children. The button and music sources are not
  // wired below but found by position, so a new source belongs at the end.
  for (const char* n : {"Button", "Music", "Failed", "Complete", "OneShot", "Looper"})
    root.AddChild(n).AddComponent<eng::AudioSource>();
  root.Find("Music")->GetComponent<eng::AudioSource>()->music = true;
  auto src = [&](const char* n) {
    return root.Find(n)->GetComponent<eng::AudioSource>()->handle<eng::AudioSource>();
  };
  sc.faild = src("Failed");
  sc.complete = src("Complete");
  sc.OneShotaudio = src("OneShot");
  sc.Looper = src("Looper");
  // Nothing links this source to the controller, so muting it takes a search of the scene rather
  // than of the controller's own children.
  eng::CreateObject("Fryer").AddComponent<eng::AudioSource>().clip = "fry";
}

TEST(SoundController, SetUpFindsChildrenAndAssignsJingles) {
  eng::Engine engine;
  LoadBuilt(engine, "Kitchen", BuildKitchenSound);
  auto* sc = fe::SoundController::instance.get();
  ASSERT_NE(sc, nullptr);
  EXPECT_EQ(sc->Button.get(), Src("Sound/Button"));
  EXPECT_EQ(sc->backGroundSound.get(), Src("Sound/Music"));
  // The builder gives the jingles no clip; these names come from the controller's set-up.
  EXPECT_EQ(Src("Sound/Failed")->clip, "FailedClip");
  EXPECT_EQ(Src("Sound/Complete")->clip, "CompleteClip");
}

TEST(SoundController, StopSoundKeepsButtonJinglesAndOneShotsAudible) {
  eng::Engine engine;
  LoadBuilt(engine, "Kitchen", BuildKitchenSound);
  auto& sc = *fe::SoundController::instance;
  Src("Sound/Looper")->SetMute(true);  // muted before the pause: resumed all the same

  sc.StopSound();
  EXPECT_TRUE(Src("Sound/Music")->mute);
  EXPECT_TRUE(Src("Fryer")->mute);
  for (const char* kept : {"Sound/Button", "Sound/Failed", "Sound/Complete", "Sound/OneShot"})
    EXPECT_FALSE(Src(kept)->mute) << kept;

  // StopSound mutes the sources that exist when it is called. One created afterwards starts
  // audible, as there is no lasting mute for the scene.
  auto& late = eng::CreateObject("Late").AddComponent<eng::AudioSource>();
  EXPECT_FALSE(late.mute);

  sc.ResumeSound();
  for (const char* p : {"Sound/Music", "Sound/Looper", "Fryer", "Sound/Button"})
    EXPECT_FALSE(Src(p)->mute) << p;
}

TEST(SoundController, OneShotsOverlapAndLooperRestarts) {
  eng::Engine engine;
  auto backend = std::make_shared<CountingBackend>();
  // Installed before the scene is built, so the sources play into it from the start. The shared
  // pointer lets the test read the counts afterwards.
  eng::SetAudioBackend(backend);
  LoadBuilt(engine, "Kitchen", BuildKitchenSound);
  auto& sc = *fe::SoundController::instance;
  sc.PlayOneShot(sc.Coins);
  // No frame passes between the two plays, and both must start a voice: the second may not replace
  // or drop the first.
  sc.PlayOneShot(sc.Coins);
  EXPECT_EQ(backend->Count("Coins"), 2);

  sc.PlayLooper(sc.cutting);
  EXPECT_EQ(Src("Sound/Looper")->clip, "cutting");
  EXPECT_TRUE(Src("Sound/Looper")->isPlaying());
  sc.PauseLooper();
  EXPECT_FALSE(Src("Sound/Looper")->isPlaying());
}

TEST(SoundController, StartplayRestoresSpeedAndStartsMusic) {
  eng::Engine engine;
  LoadBuilt(engine, "Kitchen", BuildKitchenSound);
  auto& sc = *fe::SoundController::instance;
  // Sound stopped and time at 0, as in a paused game. Startplay has to undo both, or the music
  // would stay muted or the game frozen.
  sc.StopSound();
  eng::Time::SetTimeScale(0);
  sc.Startplay();
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_FALSE(Src("Sound/Music")->mute);
  EXPECT_TRUE(Src("Sound/Music")->isPlaying());
}

TEST(SoundController, MissingSourcesAreIgnored) {
  eng::Engine engine;
  // No children and no wired fields, so each call below meets unset sources. Getting to the end
  // without a crash is the whole check.
  LoadBuilt(engine, "Bare", [] { eng::CreateObject("Sound").AddComponent<fe::SoundController>(); });
  auto& sc = *fe::SoundController::instance;
  sc.PlayOneShot("tick");
  sc.PlayLooper("cutting");
  sc.PauseLooper();
  sc.StopSound();
  sc.ResumeSound();
  sc.Startplay();
  SUCCEED();
}

TEST(ButtonScript, ClickPlaysOnItsSourceAndFindsALateOne) {
  eng::Engine engine;
  LoadBuilt(engine, "Menu", [] { eng::CreateObject("Click").AddComponent<fe::ButtonScript>(); });
  auto& bs = *fe::ButtonScript::instance;
  bs.Click();  // no source yet: nothing to play, no crash
  // Added after the component's set-up has run, so the source has to be looked up when the click
  // comes and not only at the start.
  auto& src = bs.gameObject().AddComponent<eng::AudioSource>();
  fe::ButtonScript::ClickCurrent();
  ASSERT_FALSE(src.log.empty());
  EXPECT_EQ(src.log.back(), "OneShot click");
}

TEST(ButtonScript, ClickIsAudibleAfterStopSound) {
  eng::Engine engine;
  LoadBuilt(engine, "Kitchen", [] {
    BuildKitchenSound();
    // Puts the click on the controller's own button source, one of those StopSound leaves audible.
    eng::FindByPath("Sound/Button")->AddComponent<fe::ButtonScript>();
  });
  fe::SoundController::instance->StopSound();
  fe::ButtonScript::instance->Click();
  fe::SoundController::instance->PlayOneShot("Achievement");
  EXPECT_FALSE(Src("Sound/Button")->mute);
  EXPECT_EQ(Src("Sound/Button")->log.back(), "OneShot click");
  EXPECT_EQ(Src("Sound/OneShot")->log.back(), "OneShot Achievement");
}

// Track (image) with a handle child, the switch on the track.
void BuildSwitch(bool startOn) {
  auto& track = eng::CreateObject("Switch");
  track.AddComponent<eng::Image>().color = eng::Color::Gray();
  auto& toggle = track.AddComponent<eng::Toggle>();
  // Set without notifying and before SettingsToggle is added, so the switch gets no change event
  // and must read the starting state itself.
  toggle.SetIsOnWithoutNotify(startOn);
  auto& knob = track.AddChild("Handle");
  // The off position. The on position is its mirror image, so -20 becomes 20.
  knob.transform.localPosition = {-20, 0};
  auto& st = track.AddComponent<fe::SettingsToggle>();
  st.uiHandleRectTransform = knob.handle();
  st.backgroundActiveColor = eng::Color{0, 1, 0, 1};
}

bool Near(eng::Vec2 a, eng::Vec2 b) { return eng::Vec2::Distance(a, b) < 0.01f; }

TEST(SettingsToggle, SwitchMovesHandleAndColoursTrackWithTheirOwnTimings) {
  eng::Engine engine;
  LoadBuilt(engine, "Settings", [] { BuildSwitch(false); });
  auto* track = eng::FindByPath("Switch");
  auto* knob = eng::FindByPath("Switch/Handle");
  auto* image = track->GetComponent<eng::Image>();
  const eng::Color gray = eng::Color::Gray(), green{0, 1, 0, 1};

  track->GetComponent<eng::Toggle>()->SetIsOn(true);
  // The checks at 0.3, 0.45 and 0.65 s bracket two separate timings: the handle arrives between
  // the first two, the colour between the last two.
  engine.Advance(0.3f);
  EXPECT_FALSE(Near(knob->transform.localPosition, {20, 0}));
  engine.Advance(0.15f);
  EXPECT_TRUE(Near(knob->transform.localPosition, {20, 0}));
  EXPECT_NE(image->color, green);
  engine.Advance(0.2f);
  EXPECT_EQ(image->color, green);

  // Off restores both, also while the game is paused.
  eng::Time::SetTimeScale(0);
  track->GetComponent<eng::Toggle>()->SetIsOn(false);
  // Longer than both movements, with time scale 0, so they can finish only on real time.
  engine.Advance(0.7f);
  EXPECT_TRUE(Near(knob->transform.localPosition, {-20, 0}));
  EXPECT_EQ(image->color, gray);
}

TEST(SettingsToggle, StartingOnShowsTheOnState) {
  eng::Engine engine;
  LoadBuilt(engine, "Settings", [] { BuildSwitch(true); });
  engine.Advance(0.7f);
  EXPECT_TRUE(Near(eng::FindByPath("Switch/Handle")->transform.localPosition, {20, 0}));
}

TEST(SoundSettings, SwitchShowsAndWritesItsKey) {
  eng::Engine engine;
  eng::PlayerPrefs::SetInt(fe::SoundSettings::kMusicKey, 0);
  LoadBuilt(engine, "Settings", [] {
    auto& o = eng::CreateObject("Music");
    // The switch starts on while the saved value is 0. It has to read off after the load, which
    // shows that the binding copies the saved value to the switch and not the other way round.
    o.AddComponent<eng::Toggle>().SetIsOnWithoutNotify(true);
    o.AddComponent<fe::SoundSettingBinding>().key = fe::SoundSettings::kMusicKey;
  });
  auto* toggle = eng::FindByPath("Music")->GetComponent<eng::Toggle>();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_TRUE(fe::SoundSettings::SoundOn());  // absent reads as on
  toggle->SetIsOn(true);
  EXPECT_TRUE(fe::SoundSettings::MusicOn());
  EXPECT_EQ(eng::PlayerPrefs::GetInt(fe::SoundSettings::kMusicKey), 1);
}

}  // namespace
