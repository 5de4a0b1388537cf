// The sound output of the window: SDL_mixer channels playing the synthesised clips.
// Without an audio device it stays silent (one log line) and every call is a no-op.
// The clips are synthesised on a worker thread (the effects from the start, so the first
// frame does not wait for them; a kitchen's music once it is first asked for); a clip
// asked for before it is made starts as soon as it is.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

namespace app {

class MixerBackend : public eng::AudioBackend {
 public:
  MixerBackend();
  ~MixerBackend() override;
  bool open() const { return open_; }

  int Play(const std::string& clip, float volume, bool loop, bool music) override;
  void Stop(int voice) override;
  void Pause(int voice, bool paused) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;

  // The settings panel's switches: effects and music on or off.
  void SetSwitches(bool soundOn, bool musicOn);
  // The window lost focus or was minimised: everything pauses; restoring resumes
  // what the game had not paused itself.
  void SetAppPaused(bool paused);
  // Starts the voices whose clip has been made since they were asked for (every frame).
  void Update();
  // Waits until every clip is made, then starts the voices that waited for one.
  void FinishClips();

 private:
  struct Voice {
    int channel = -1;
    float volume = 1;
    bool music = false;
    bool paused = false;
    std::string waitingFor;  // the clip is still being made
    bool loop = false;
  };
  // The clip's sound, or nullptr; `waiting` tells that it is still being made.
  Mix_Chunk* Chunk(const std::string& clip, bool& waiting);
  void Start(int voice, Mix_Chunk* chunk);
  int ChannelOf(int voice) const;
  void Apply(int voice);
  void MakeClips();  // the worker
  // Puts a track not made yet on the worker's list (called under madeLock_).
  void Ask(const std::string& clip);

  bool open_ = false;
  bool soundOn_ = true, musicOn_ = true, appPaused_ = false;
  int next_ = 0;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> unknownLogged_;
  std::unordered_map<int, Voice> voices_;
  std::vector<int> channelVoice_;  // channel -> voice id playing there (0 = none)
  int mixChannels_ = 0;            // the mix's channel count, read by the limiter
  // Made by the worker: WAV images of the clips, handed over under the lock.
  std::set<std::string> synthesised_;  // the names the worker makes
  std::mutex madeLock_;
  std::condition_variable wake_, madeCv_;
  std::vector<std::string> effects_;  // made in this order from the start
  size_t nextEffect_ = 0;
  std::vector<std::string> tracks_;  // the music, not asked for yet
  std::deque<std::string> asked_;    // music asked for, made next
  bool making_ = false;
  std::map<std::string, std::vector<std::uint8_t>> made_;
  bool stopWorker_ = false;
  std::thread worker_;
};

}  // namespace app
