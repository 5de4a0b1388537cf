/*
 * Exercises the widgets and audio sources of the platform layer inside a small Engine, without a
 * window or sound device. Some tests call a component directly and read its state or log, while
 * others send pointer events and run a frame so that hit testing takes part. Listeners that count
 * or collect values show when a change is announced and when it is silent. Sound goes to a fake
 * backend that records voices, and it has to be installed after the Engine is created and before
 * the source plays.
 */
#include "platform/widgets.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/time.h"

namespace {

using eng::Vec2;

constexpr float kFrame = 1.f / 60.f;

TEST(Button, ClickCountsAndNotifiesOnlyWhenInteractableAndShown) {
  struct Case {
    const char* name;
    bool interactable, enabled, parentActive;
    int expected;
  };
  // Each row after the first turns off a single condition, so a failure points at the one that was
  // not respected.
  const Case cases[] = {
      {"normal", true, true, true, 1},
      {"not interactable", false, true, true, 0},
      {"disabled", true, false, true, 0},
      {"hidden parent", true, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Engine engine;
    auto& panel = eng::CreateObject("Panel");
    auto& btn = panel.AddChild("Play").AddComponent<eng::Button>();
    int heard = 0;
    btn.onClick.AddListener([&] { heard++; });
    // Lets the button live through a frame while fully active before the case switches something
    // off.
    engine.Frame(kFrame);
    btn.interactable = c.interactable;
    btn.SetEnabled(c.enabled);
    panel.SetActive(c.parentActive);
    // Calls the button directly, so hit testing cannot hide a missing check in the button itself.
    btn.Click();
    EXPECT_EQ(btn.clickCount, c.expected);
    EXPECT_EQ(heard, c.expected);
  }
}

TEST(Button, TapReachesTheButtonUnderTheImage) {
  eng::Engine engine;
  auto& obj = eng::CreateObject("Play");
  obj.transform.localPosition = {200, -100};
  obj.AddComponent<eng::Image>();
  auto& btn = obj.AddComponent<eng::Button>();
  engine.Frame(kFrame);
  // Ten units off the centre in both directions, so the tap is matched against the image's area
  // and not its exact position.
  engine.PointerDown({210, -90});
  engine.PointerUp({210, -90});
  engine.Frame(kFrame);
  EXPECT_EQ(btn.clickCount, 1);
  engine.PointerDown({0, 0});  // misses it
  engine.PointerUp({0, 0});
  engine.Frame(kFrame);
  EXPECT_EQ(btn.clickCount, 1);
}

TEST(Button, PressesDownWhileHeldAndKeepsWhatTheGameChangedMeanwhile) {
  eng::Engine engine;
  auto& obj = eng::CreateObject("Play");
  // A scale other than 1 shows that the press multiplies the current scale, and that release
  // returns to 2 and not to 1.
  obj.transform.localScale = {2, 2};
  auto& img = obj.AddComponent<eng::Image>();
  img.color = {1, 0.5f, 1, 1};
  auto& btn = obj.AddComponent<eng::Button>();
  engine.Frame(kFrame);
  engine.PointerDown({0, 0});
  engine.Frame(kFrame);
  EXPECT_TRUE(btn.pressed());
  EXPECT_FLOAT_EQ(obj.transform.localScale.x, 2 * btn.pressScale);
  // Red started at its full value of 1, so anything lower means the press darkened the image.
  EXPECT_LT(img.color.r, 1.f);
  engine.PointerUp({0, 0});
  engine.Frame(kFrame);
  EXPECT_EQ(obj.transform.localScale, (eng::Vec2{2, 2}));
  EXPECT_EQ(img.color, (eng::Color{1, 0.5f, 1, 1}));
  EXPECT_EQ(btn.clickCount, 1);

  engine.PointerDown({0, 0});  // the tap greys the button out: grey it stays
  engine.Frame(kFrame);
  // Changes the colour while the press tint is applied. Release must notice this and leave it
  // alone, while the untouched scale still goes back to 2.
  img.color = eng::Color::FromHex("#808080");
  engine.PointerUp({0, 0});
  engine.Frame(kFrame);
  EXPECT_EQ(img.color, eng::Color::FromHex("#808080"));
  EXPECT_EQ(obj.transform.localScale, (eng::Vec2{2, 2}));

  btn.interactable = false;  // a disabled button does not move
  engine.PointerDown({0, 0});
  engine.Frame(kFrame);
  EXPECT_FALSE(btn.pressed());
  EXPECT_EQ(obj.transform.localScale, (eng::Vec2{2, 2}));
  engine.PointerUp({0, 0});
}

TEST(Toggle, NotifiesOnChangeOnly) {
  eng::Engine engine;
  auto& t = eng::CreateObject("Music").AddComponent<eng::Toggle>();
  std::vector<bool> heard;
  t.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  t.SetIsOn(true);
  t.SetIsOn(true);
  t.SetIsOnWithoutNotify(false);
  t.SetIsOn(true);
  t.OnPointerClick({});
  // The first set is heard and its repeat is not. The silent set turns the toggle off, so the next
  // set to true counts as a change, and the click then flips it to false.
  EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
}

TEST(Scrollbar, ValueIsClampedAndNotifiedOnChange) {
  eng::Engine engine;
  auto& bar = eng::CreateObject("Bar").AddComponent<eng::Scrollbar>();
  std::vector<float> heard;
  bar.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  bar.SetValue(0.4f);
  bar.SetValue(7);
  bar.SetValue(1);
  bar.SetValue(std::nanf(""));
  // 7 is clamped to 1, so the following 1 is no change and stays silent. Not-a-number is read as
  // 0, which is a change and is heard.
  EXPECT_EQ(heard, (std::vector<float>{0.4f, 1, 0}));

  auto& img = eng::CreateObject("Fill").AddComponent<eng::Image>();
  img.SetFillAmount(1.5f);
  EXPECT_EQ(img.fillAmount, 1);
  img.SetFillAmount(-1);
  EXPECT_EQ(img.fillAmount, 0);
}

TEST(ScrollRect, PositionMovesTheContentAcrossItsExtent) {
  eng::Engine engine;
  auto& view = eng::CreateObject("Levels");
  view.transform.size = {400, 300};
  auto& content = view.AddChild("Content");
  content.transform.localPosition = {0, -50};
  auto& scroll = view.AddComponent<eng::ScrollRect>();
  scroll.content = content.handle();
  scroll.contentLength = 1300;  // 1000 beyond the view

  // Half of the 1000 units beyond the view is 500, added to the content's own start at -50, which
  // gives 450.
  scroll.SetNormalizedPosition(0.5f);
  EXPECT_EQ(content.transform.localPosition, Vec2(0, 450));
  // A drag of 100 over the 1000 unit extent adds 0.1 to the position of 0.5.
  scroll.OnDrag({}, {0, 100});  // dragging up scrolls on
  EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 0.6f);
  // Positions below 0 are clamped, which puts the content back at its starting offset.
  scroll.SetNormalizedPosition(-2);
  EXPECT_EQ(content.transform.localPosition, Vec2(0, -50));

  scroll.vertical = false;
  scroll.horizontal = true;
  scroll.contentLength = 200;  // shorter than the view: nothing to scroll
  // The view is 400 wide and the content 200 long, so there is no extent to divide the drag by and
  // the position has to stay 0.
  scroll.OnDrag({}, {-300, 0});
  EXPECT_EQ(scroll.normalizedPosition(), 0);
}

TEST(Animator, RecordsParametersAndRebindsToTheInitialPose) {
  eng::Engine engine;
  auto& anim = eng::CreateObject("Chef").AddComponent<eng::Animator>();
  anim.initialState = "Stand";
  // The initial state is reported before anything has been played.
  EXPECT_EQ(anim.state(), "Stand");
  anim.SetBool("waiting", true);
  anim.SetInteger("mood", 3);
  anim.SetTrigger("testCondition");
  anim.Play("Cut");
  EXPECT_TRUE(anim.GetBool("waiting"));
  EXPECT_EQ(anim.GetInteger("mood"), 3);
  EXPECT_TRUE(anim.IsTriggerSet("testCondition"));
  EXPECT_EQ(anim.state(), "Cut");
  anim.ResetTrigger("testCondition");
  EXPECT_FALSE(anim.IsTriggerSet("testCondition"));

  anim.SetTrigger("angry");
  // Clears the bool, integer and trigger and returns to the initial state, but keeps the log: its
  // first entry is still there and the rebind is added at the end.
  anim.Rebind();
  EXPECT_FALSE(anim.GetBool("waiting"));
  EXPECT_EQ(anim.GetInteger("mood"), 0);
  EXPECT_FALSE(anim.IsTriggerSet("angry"));
  EXPECT_EQ(anim.state(), "Stand");
  EXPECT_EQ(anim.log.front(), "SetBool waiting true");
  EXPECT_EQ(anim.log.back(), "Rebind");
}

TEST(SpriteAnimation, StepsFramesOnGameTimeAndStopsAtTheEndUnlessLooping) {
  eng::Engine engine;
  auto& obj = eng::CreateObject("Fire");
  auto& img = obj.AddComponent<eng::Image>();
  // Adding the animation to a hidden object leaves time to set its frames before enabling starts
  // playback.
  obj.SetActive(false);
  auto& anim = obj.AddComponent<eng::SpriteAnimation>();
  anim.frames = {"f0", "f1", "f2"};
  anim.framesPerSecond = 10;
  anim.loop = false;
  obj.SetActive(true);  // plays on enable from the first frame
  EXPECT_EQ(img.sprite, "f0");

  // At 10 frames per second this is 1.5 frames, which shows index 1. Stopping half way through a
  // frame keeps rounding from deciding the result.
  engine.Advance(0.15f);
  EXPECT_EQ(anim.currentFrame(), 1);
  eng::Time::SetTimeScale(0);
  engine.Advance(1);
  EXPECT_EQ(anim.currentFrame(), 1);
  eng::Time::SetTimeScale(1);
  // Well past the 0.3 s the three frames take, so without looping it rests on the last one.
  engine.Advance(1);
  EXPECT_EQ(img.sprite, "f2");
  EXPECT_FALSE(anim.isPlaying());

  anim.loop = true;
  anim.Restart();
  // Restart has already gone back to frame 0, and the pause holds it there for the half second
  // that follows.
  anim.Pause();
  engine.Advance(0.5f);
  EXPECT_EQ(anim.currentFrame(), 0);
  anim.Play();
  engine.Advance(0.35f);  // 3.5 frames: wraps round to the first again
  EXPECT_EQ(img.sprite, "f0");
}

TEST(ParticleSystem, PlaysForItsDuration) {
  eng::Engine engine;
  auto& ps = eng::CreateObject("Sparkle").AddComponent<eng::ParticleSystem>();
  ps.duration = 0.5f;
  ps.Play();
  engine.Advance(0.3f);
  EXPECT_TRUE(ps.isPlaying());
  engine.Advance(0.3f);
  EXPECT_FALSE(ps.isPlaying());
  ps.Play();
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  // Counts the calls to Play, so stopping does not take one away.
  EXPECT_EQ(ps.playCount, 2);
}

TEST(Camera, MainPrefersTheTaggedCameraAndMapsByPositionAndSize) {
  eng::Engine engine;
  EXPECT_EQ(eng::Camera::main(), nullptr);
  // Created before the tagged camera, so being first is not enough to become the main one.
  eng::CreateObject("Other").AddComponent<eng::Camera>();
  auto& obj = eng::CreateObject("Main Camera");
  obj.tag = "MainCamera";
  obj.transform.localPosition = {100, 0};
  auto& cam = obj.AddComponent<eng::Camera>();
  cam.orthographicSize = 720;  // zoomed out twice
  EXPECT_EQ(eng::Camera::main(), &cam);
  // A size of 360 is one to one, so 720 doubles distances: (10, -20) becomes (20, -40), and the
  // camera's x of 100 makes it (120, -40).
  EXPECT_EQ(cam.ScreenToWorld({10, -20}), Vec2(120, -40));
  // With the tagged camera hidden, the lookup falls back to the untagged one instead of returning
  // null.
  obj.SetActive(false);
  ASSERT_NE(eng::Camera::main(), nullptr);
  EXPECT_EQ(eng::Camera::main()->gameObject().name, "Other");
}

TEST(Camera, AWorldCanvasIsDrawnAndTappedThroughTheMainCameraAndAScreenCanvasIsNot) {
  eng::Engine engine;
  auto& world = eng::CreateObject("Kitchen");
  world.AddComponent<eng::Canvas>().worldSpace = true;
  auto& box = world.AddChild("Box");
  box.transform.localPosition = {100, 50};
  box.transform.size = {40, 20};
  box.AddComponent<eng::Image>();
  auto& hud = eng::CreateObject("HUD");
  auto& pill = hud.AddChild("Pill");
  pill.transform.localPosition = {100, 50};
  // The pill sits at the same coordinates as the box, so it is taken out of hit testing and cannot
  // claim the tap meant for the box.
  pill.AddComponent<eng::Image>().raycastTarget = false;
  auto& camObj = eng::CreateObject("Main Camera");
  camObj.transform.localPosition = {100, 50};
  auto& cam = camObj.AddComponent<eng::Camera>();
  cam.orthographicSize = 180;  // zoomed in twice on the box
  // Finds an object's drawn rectangle by identity and gives a default one if the object is not in
  // the draw list.
  auto rectOf = [&](const eng::GameObject& o) {
    for (auto& d : engine.drawList())
      if (d.object == &o) return d.rect;
    return eng::Rect{};
  };
  // The camera stands on the box, so the box lands at the screen centre, and the zoom of two turns
  // 40 by 20 into 80 by 40. The pill keeps its own coordinates.
  EXPECT_EQ(rectOf(box).center, Vec2(0, 0));
  EXPECT_EQ(rectOf(box).size, Vec2(80, 40));
  EXPECT_EQ(rectOf(pill).center, Vec2(100, 50));
  // The drawn box reaches 40 units from the centre. Without the zoom it would reach 20 and this
  // tap would miss, so hit testing must use the same camera as drawing.
  EXPECT_EQ(engine.HitTest({35, 0}), &box);
  EXPECT_EQ(cam.WorldToScreen(cam.ScreenToWorld({35, -7})), Vec2(35, -7));
}

TEST(Light, GlowsWithItsIntensity) {
  eng::Engine engine;
  auto& lamp = eng::CreateObject("Lamp");
  auto& light = lamp.AddComponent<eng::Light>();
  light.intensity = 4;
  // The lamp is the one object in the scene, so the first draw entry is its glow. Using at()
  // throws if nothing was drawn.
  auto alpha = [&] { return engine.drawList().at(0).color.a; };
  EXPECT_FLOAT_EQ(alpha(), 0.5f);
  light.intensity = 20;
  // Higher intensities are capped at full opacity.
  EXPECT_FLOAT_EQ(alpha(), 1.f);
}

TEST(Color, FromHex) {
  // Six digits give an opaque colour and eight carry alpha, so 80 in hex is 128 of 255. A missing
  // hash, a wrong length, a non-hex digit and an empty text all fall back to white.
  const std::map<std::string, eng::Color> cases = {
      {"#ff0000", {1, 0, 0, 1}},      {"#00FF0080", {0, 1, 0, 128 / 255.f}},
      {"#0000ff", {0, 0, 1, 1}},      {"ff0000", eng::Color::White()},
      {"#ff00", eng::Color::White()}, {"#gg0000", eng::Color::White()},
      {"", eng::Color::White()},
  };
  for (const auto& [hex, expected] : cases) {
    SCOPED_TRACE(hex);
    EXPECT_EQ(eng::Color::FromHex(hex), expected);
  }
}

// --------------------------------------------------------------- audio

struct FakeBackend : eng::AudioBackend {
  struct Voice {
    std::string clip;
    float volume;
    // Play fills in three members only, so a new voice starts unpaused and playing through these
    // defaults.
    bool loop, paused = false, playing = true;
  };
  // Stopped voices stay in the map, so a test can still inspect them and the size tells how many
  // clips were ever started.
  std::map<int, Voice> voices;
  // Numbers rise by one and are not reused, so voices[1] is the first clip played and voices[3]
  // the third.
  int next = 1;
  int Play(const std::string& clip, float volume, bool loop, bool) override {
    voices[next] = {clip, volume, loop};
    return next++;
  }
  void Stop(int v) override { voices[v].playing = false; }
  void Pause(int v, bool p) override { voices[v].paused = p; }
  void SetVolume(int v, float volume) override { voices[v].volume = volume; }
  // A paused voice still counts as playing here, unlike in Playing(), which leaves paused voices
  // out.
  bool IsPlaying(int v) const override {
    auto it = voices.find(v);
    return it != voices.end() && it->second.playing;
  }
  int Playing() const {
    int n = 0;
    for (auto& [id, v] : voices) n += v.playing && !v.paused;
    return n;
  }
};

TEST(AudioSource, OneShotsOverlapAndMuteSilencesTheVoice) {
  eng::Engine engine;
  auto backend = std::make_shared<FakeBackend>();
  eng::SetAudioBackend(backend);
  auto& src = eng::CreateObject("Sound").AddComponent<eng::AudioSource>();
  src.clip = "music";
  src.loop = true;
  src.volume = 0.5f;
  src.Play();
  src.PlayOneShot("coin");
  src.PlayOneShot("coin", 0.5f);
  EXPECT_EQ(backend->Playing(), 3);
  // The one-shot's own volume of 0.5 is multiplied by the source's 0.5.
  EXPECT_FLOAT_EQ(backend->voices[3].volume, 0.25f);
  EXPECT_TRUE(backend->voices[1].loop);

  src.SetMute(true);
  // Muting turns the running voice down to 0 instead of stopping it, so the music can carry on
  // when unmuted.
  EXPECT_EQ(backend->voices[1].volume, 0);
  src.PlayOneShot("click");  // a muted source plays no one-shots
  // The muted click never reaches the backend, yet the source's log below still lists it.
  EXPECT_EQ(backend->voices.size(), 3u);
  src.SetMute(false);
  src.Pause();
  EXPECT_FALSE(src.isPlaying());
  src.UnPause();
  EXPECT_TRUE(src.isPlaying());
  src.Stop();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_FALSE(backend->voices[1].playing);
  EXPECT_EQ(src.log,
            (std::vector<std::string>{"Play music", "OneShot coin", "OneShot coin", "Mute true",
                                      "OneShot click", "Mute false", "Pause", "UnPause", "Stop"}));
}

TEST(AudioSource, SilentWithoutBackendAndStoppedWithItsObject) {
  {
    // The inner scope ends this Engine before the next one is made. No backend is installed here,
    // and the source still has to keep its own playing state.
    eng::Engine engine;
    auto& src = eng::CreateObject("Sound").AddComponent<eng::AudioSource>();
    src.clip = "tap";
    src.Play();
    // Volumes above 1 are clamped, and the log records the clamped value.
    src.SetVolume(3);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(src.volume, 1);
    EXPECT_EQ(src.log.back(), "Volume 1");
  }
  eng::Engine engine;
  auto backend = std::make_shared<FakeBackend>();
  eng::SetAudioBackend(backend);
  auto& obj = eng::CreateObject("Looper");
  auto& src = obj.AddComponent<eng::AudioSource>();
  src.clip = "sizzle";
  // A looping clip does not end by itself, so silence afterwards can only come from destroying the
  // object.
  src.loop = true;
  src.Play();
  eng::Destroy(obj);
  engine.Frame(kFrame);
  EXPECT_EQ(backend->Playing(), 0);
}

}  // namespace
