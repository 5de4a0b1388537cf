#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/sdl/audio_mixer.h"
#include "app/sdl/synth.h"
#include "platform/application.h"
#include "platform/engine.h"

namespace {

TEST(Synth, EveryNamedClipHasSound) {
  for (const std::string& name : app::SynthClipNames()) {
    auto samples = app::SynthClip(name);
    int loudest = 0;
    for (auto v : samples) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
    EXPECT_GT(loudest, 2000) << name;
    EXPECT_LE(loudest, 16384) << name;  // headroom: several clips at once do not clip
  }
  for (const char* clip : {"Achievement", "FailedClip", "CompleteClip", "angrywomen",
                           "ExcitedFemale", "footStep", "BoosterEnd", "orderServe", "click",
                           "music", "music_res2", "claim", "purchase", "star", "wrong"}) {
    auto names = app::SynthClipNames();
    EXPECT_NE(std::find(names.begin(), names.end(), clip), names.end()) << clip;
  }
  EXPECT_FALSE(app::SynthClip("someone's new clip").empty());
  // The second kitchen's music is a tune of its own, several seconds long.
  auto res2 = app::SynthClip("music_res2"), res1 = app::SynthClip("music");
  EXPECT_GT(res2.size(), static_cast<size_t>(app::kSynthRate * 5));
  EXPECT_NE(res2, res1);
  // Frying is a sizzle: its sample-to-sample changes are large (hiss), unlike a rumble.
  auto fry = app::SynthClip("fry");
  double diff = 0, level = 0;
  for (size_t i = 1; i < fry.size(); ++i) {
    diff += std::abs(fry[i] - fry[i - 1]);
    level += std::abs(fry[i]);
  }
  EXPECT_GT(diff, level * 0.8);
  auto wav = app::WavBytes({0, 1, 2});
  EXPECT_EQ(wav.size(), 44u + 6u);
}

// With SDL's dummy audio driver the mixer opens without sound hardware.
TEST(Mixer, SwitchesMuteEffectsAndMusicSeparately) {
  eng::Engine engine;
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  app::MixerBackend mixer;
  if (!mixer.open()) GTEST_SKIP() << "no dummy audio driver";
  mixer.FinishClips();
  int effect = mixer.Play("Coins", 1.f, true, false);
  int music = mixer.Play("music", 0.5f, true, true);
  ASSERT_GT(effect, 0);
  ASSERT_GT(music, 0);
  EXPECT_TRUE(mixer.IsPlaying(effect));
  auto volumeOf = [](int ch) { return Mix_Volume(ch, -1); };
  // Voices are numbered in order on free channels 0 and 1.
  EXPECT_EQ(volumeOf(0), MIX_MAX_VOLUME);
  EXPECT_EQ(volumeOf(1), MIX_MAX_VOLUME / 2);
  mixer.SetSwitches(false, true);
  EXPECT_EQ(volumeOf(0), 0);
  EXPECT_EQ(volumeOf(1), MIX_MAX_VOLUME / 2);
  mixer.SetSwitches(true, false);
  EXPECT_EQ(volumeOf(0), MIX_MAX_VOLUME);
  EXPECT_EQ(volumeOf(1), 0);

  // Losing focus pauses everything; coming back resumes only what the game had not paused.
  mixer.Pause(effect, true);
  mixer.SetAppPaused(true);
  EXPECT_TRUE(Mix_Paused(1));
  mixer.SetAppPaused(false);
  EXPECT_FALSE(Mix_Paused(1));
  EXPECT_TRUE(Mix_Paused(0));
  mixer.Stop(music);
  EXPECT_FALSE(mixer.IsPlaying(music));
}

// Clips are made in the background: a voice asked for at once plays as soon as its clip
// is made, keeps what the game did to it meanwhile, and a stopped one never starts.
TEST(Mixer, VoicesAskedForBeforeTheirClipIsMadeStartWhenItIs) {
  eng::Engine engine;
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  app::MixerBackend mixer;
  if (!mixer.open()) GTEST_SKIP() << "no dummy audio driver";
  int music = mixer.Play("music_res2", 0.5f, true, true);
  int stopped = mixer.Play("music", 1.f, true, true);
  ASSERT_GT(music, 0);
  ASSERT_GT(stopped, 0);
  EXPECT_TRUE(mixer.IsPlaying(music));
  mixer.Pause(music, true);
  mixer.Stop(stopped);
  mixer.FinishClips();
  EXPECT_TRUE(mixer.IsPlaying(music));
  EXPECT_FALSE(mixer.IsPlaying(stopped));
  EXPECT_EQ(Mix_Playing(-1), 1);  // only the paused music holds a channel
  EXPECT_EQ(Mix_Paused(-1), 1);
}

// A kitchen's music is made only once it is asked for, and then starts by itself.
TEST(Mixer, MusicIsMadeWhenFirstAskedForAndThenPlays) {
  eng::Engine engine;
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  app::MixerBackend mixer;
  if (!mixer.open()) GTEST_SKIP() << "no dummy audio driver";
  SDL_Delay(200);  // the effects are being made meanwhile
  int music = mixer.Play("music_res2", 1.f, true, true);
  ASSERT_GT(music, 0);
  for (int i = 0; i < 2000 && Mix_Playing(-1) == 0; ++i) {
    SDL_Delay(5);
    mixer.Update();
  }
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_TRUE(mixer.IsPlaying(music));
}

}  // namespace
