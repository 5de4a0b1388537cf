// Audio sources. Each source keeps a log of what it was asked and plays through the
// backend the front end installed; without one (headless runs, tests) it is silent
// but keeps its play state.
#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/internal.h"

namespace eng {

namespace {

AudioBackend* Backend() {
  if (!Engine::hasCurrent()) return nullptr;
  return detail::ServicesOf().audio.get();
}

std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

float Volume01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

}  // namespace

void SetAudioBackend(std::shared_ptr<AudioBackend> backend) {
  detail::ServicesOf().audio = std::move(backend);
}

// A copy is a fresh source with the same settings: it plays nothing and was asked nothing.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      volume(o.volume),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      music(o.music) {}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  if (AudioBackend* b = Backend(); b && voice_) b->Stop(voice_);
  voice_ = 0;
  playing_ = false;
}

void AudioSource::Play() {
  log.push_back("Play " + clip);
  AudioBackend* b = Backend();
  if (b && voice_) b->Stop(voice_);
  voice_ = b && !clip.empty() ? b->Play(clip, mute ? 0.f : Volume01(volume), loop, music) : 0;
  playing_ = true;
  paused_ = false;
}

// One-shots overlap each other and the source's own clip; they are not tracked.
void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  log.push_back("OneShot " + oneShotClip);
  AudioBackend* b = Backend();
  if (!b || oneShotClip.empty() || mute) return;
  b->Play(oneShotClip, Volume01(Volume01(volume) * Volume01(volumeScale)), false, music);
}

void AudioSource::Pause() {
  log.push_back("Pause");
  if (!playing_) return;
  paused_ = true;
  if (AudioBackend* b = Backend(); b && voice_) b->Pause(voice_, true);
}

void AudioSource::UnPause() {
  log.push_back("UnPause");
  if (!playing_ || !paused_) return;
  paused_ = false;
  if (AudioBackend* b = Backend(); b && voice_) b->Pause(voice_, false);
}

void AudioSource::Stop() {
  log.push_back("Stop");
  if (AudioBackend* b = Backend(); b && voice_) b->Stop(voice_);
  voice_ = 0;
  playing_ = false;
  paused_ = false;
}

// Without a backend a started clip counts as playing until it is stopped.
bool AudioSource::isPlaying() const {
  if (!playing_ || paused_) return false;
  AudioBackend* b = Backend();
  if (b && voice_) return b->IsPlaying(voice_);
  return !b;
}

void AudioSource::SetMute(bool m) {
  mute = m;
  log.push_back(m ? "Mute true" : "Mute false");
  if (AudioBackend* b = Backend(); b && voice_) b->SetVolume(voice_, m ? 0.f : Volume01(volume));
}

void AudioSource::SetVolume(float v) {
  volume = Volume01(v);
  log.push_back("Volume " + Num(volume));
  if (AudioBackend* b = Backend(); b && voice_) b->SetVolume(voice_, mute ? 0.f : volume);
}

}  // namespace eng
