// Audio sources. Game code plays clips by name through AudioSource components; the
// front end supplies the backend that makes sound (none in headless runs and tests).
// Every source records what it was asked, for tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a voice and returns its id (0 when nothing could play).
  virtual int Play(const std::string& clip, float volume, bool loop, bool music) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice, bool paused) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
};

void SetAudioBackend(std::shared_ptr<AudioBackend> backend);

class AudioSource : public Behaviour<AudioSource> {
 public:
  std::string clip;
  float volume = 1.f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  bool music = false;  // routed to the music channel of the backend

  void Play();
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.f);
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  void SetMute(bool m);
  void SetVolume(float v);

  // What the source was asked, in order ("Play clip", "OneShot clip", "Stop", ...).
  std::vector<std::string> log;

  AudioSource() = default;
  AudioSource(const AudioSource& o);
  void Awake() override;
  void OnDestroy() override;

 private:
  int voice_ = 0;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace eng
