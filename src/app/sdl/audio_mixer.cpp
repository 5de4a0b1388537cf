#include "app/sdl/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "app/sdl/synth.h"
#include "platform/application.h"

namespace app {

namespace {
constexpr int kChannels = 48;

// The last stage of the mix: when the voices playing together would pass 90 % of full
// scale, the whole mix is turned down at once and comes back up over about a second,
// so that loud moments duck instead of cracking. `channels` points at the mix's channel
// count (one or two).
void Limit(void* channels, Uint8* stream, int len) {
  static float gain = 1.f;
  constexpr float kCeiling = 0.9f * 32767.f;
  const int n = *static_cast<const int*>(channels);
  auto* s = reinterpret_cast<Sint16*>(stream);
  const int samples = len / static_cast<int>(sizeof(Sint16));
  for (int i = 0; i + n <= samples; i += n) {
    float peak = 0;
    for (int c = 0; c < n; ++c) peak = std::max(peak, std::fabs(static_cast<float>(s[i + c])));
    if (peak * gain > kCeiling) gain = kCeiling / peak;
    for (int c = 0; c < n; ++c)
      s[i + c] = static_cast<Sint16>(std::clamp(s[i + c] * gain, -32768.f, 32767.f));
    gain = std::min(1.f, gain + (1.f - gain) * 2e-5f + 1e-6f);
  }
}

Mix_Chunk* ChunkOf(const std::vector<std::uint8_t>& wav) {
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;  // converted and copied by the mixer
}
}  // namespace

namespace {
// Sound libraries print their own complaints while probing for a device; the one line
// the game logs says enough.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(2)) {
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, 2);
    close(saved_);
  }

 private:
  int saved_;
};
}  // namespace

MixerBackend::MixerBackend() {
  // The mix is asked for in the clips' own form, one channel at their rate: a clip is kept
  // as the mixer plays it, and in stereo at twice the rate every clip (the music most of
  // all) would be held four times as large for no sound it has (nothing is panned). A
  // device that wants another form gets it converted. 512 frames keep the delay of a
  // sound as short as before.
  bool opened;
  {
    QuietStderr quiet;
    opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
             Mix_OpenAudio(kSynthRate, MIX_DEFAULT_FORMAT, 1, 512) == 0;
  }
  if (!opened) {
    eng::Log::Warning(std::string("No audio device, the game is silent: ") + SDL_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  // Signed 16-bit mono or stereo is what the limiter reads; another format goes without it.
  int rate = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &mixChannels_) && format == AUDIO_S16SYS &&
      (mixChannels_ == 1 || mixChannels_ == 2))
    Mix_SetPostMix(Limit, &mixChannels_);
  channelVoice_.assign(kChannels, 0);
  const std::vector<std::string> names = SynthClipNames();
  synthesised_.insert(names.begin(), names.end());
  // The effects are made from the start; a kitchen's music (tens of seconds) only once it
  // is first asked for, so the other kitchen's tune is not held all the while.
  for (const std::string& name : names)
    (name.rfind("music", 0) == 0 ? tracks_ : effects_).push_back(name);
  worker_ = std::thread([this] { MakeClips(); });
}

void MixerBackend::MakeClips() {
  std::unique_lock<std::mutex> hold(madeLock_);
  for (;;) {
    wake_.wait(hold,
               [&] { return stopWorker_ || !asked_.empty() || nextEffect_ < effects_.size(); });
    if (stopWorker_) return;
    std::string name;
    if (!asked_.empty()) {  // music asked for goes first
      name = asked_.front();
      asked_.pop_front();
    } else {
      name = effects_[nextEffect_++];
    }
    making_ = true;
    hold.unlock();
    std::vector<std::uint8_t> wav = WavBytes(SynthClip(name));
    hold.lock();
    made_[name] = std::move(wav);
    making_ = false;
    madeCv_.notify_all();
  }
}

MixerBackend::~MixerBackend() {
  {
    std::lock_guard<std::mutex> hold(madeLock_);
    stopWorker_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (auto& [n, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerBackend::Chunk(const std::string& clip, bool& waiting) {
  waiting = false;
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  if (synthesised_.count(clip)) {
    std::vector<std::uint8_t> wav;
    {
      std::lock_guard<std::mutex> hold(madeLock_);
      auto it = made_.find(clip);
      if (it == made_.end()) {
        Ask(clip);
        waiting = true;
        return nullptr;
      }
      wav = std::move(it->second);
      made_.erase(it);
    }
    return chunks_[clip] = ChunkOf(wav);
  }
  if (unknownLogged_.insert(clip).second)
    eng::Log::Warning("No sound named \"" + clip + "\"; a stand-in blip plays");
  return chunks_[clip] = ChunkOf(WavBytes(SynthClip(clip)));
}

void MixerBackend::Start(int voice, Mix_Chunk* chunk) {
  Voice& v = voices_[voice];
  v.waitingFor.clear();
  int ch = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) {
    voices_.erase(voice);
    return;
  }
  channelVoice_[ch] = voice;
  v.channel = ch;
  Apply(voice);
  if (appPaused_ || v.paused) Mix_Pause(ch);
}

void MixerBackend::Update() {
  if (!open_) return;
  std::vector<int> waiting;
  for (auto& [id, v] : voices_)
    if (!v.waitingFor.empty()) waiting.push_back(id);
  std::sort(waiting.begin(), waiting.end());  // in the order they were asked for
  for (int id : waiting) {
    bool still = false;
    if (Mix_Chunk* chunk = Chunk(voices_[id].waitingFor, still))
      Start(id, chunk);
    else if (!still)
      voices_.erase(id);
  }
}

void MixerBackend::Ask(const std::string& clip) {
  auto it = std::find(tracks_.begin(), tracks_.end(), clip);
  if (it == tracks_.end()) return;  // an effect, or a track asked for already
  asked_.push_back(*it);            // before the erase: `clip` may be the element erased
  tracks_.erase(it);
  wake_.notify_one();
}

void MixerBackend::FinishClips() {
  {
    std::unique_lock<std::mutex> hold(madeLock_);
    while (!tracks_.empty()) Ask(tracks_.front());
    madeCv_.wait(hold, [&] {
      return stopWorker_ || (asked_.empty() && nextEffect_ >= effects_.size() && !making_);
    });
  }
  Update();
}

int MixerBackend::ChannelOf(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return -1;
  int ch = it->second.channel;
  return ch >= 0 && ch < kChannels && channelVoice_[ch] == voice ? ch : -1;
}

void MixerBackend::Apply(int voice) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  const Voice& v = voices_[voice];
  bool on = v.music ? musicOn_ : soundOn_;
  Mix_Volume(ch, on ? static_cast<int>(std::clamp(v.volume, 0.f, 1.f) * MIX_MAX_VOLUME) : 0);
}

int MixerBackend::Play(const std::string& clip, float volume, bool loop, bool music) {
  if (!open_) return 0;
  Update();
  bool waiting = false;
  Mix_Chunk* chunk = Chunk(clip, waiting);
  if (!chunk && !waiting) return 0;
  // Forget voices whose channel has finished or moved on.
  for (auto it = voices_.begin(); it != voices_.end();) {
    int ch = ChannelOf(it->first);
    if (it->second.waitingFor.empty() && (ch < 0 || (!Mix_Playing(ch) && !it->second.paused)))
      it = voices_.erase(it);
    else
      ++it;
  }
  int id = ++next_;
  voices_[id] = Voice{-1, volume, music, false, waiting ? clip : std::string(), loop};
  if (chunk) Start(id, chunk);
  return voices_.count(id) ? id : 0;
}

void MixerBackend::Stop(int voice) {
  if (int ch = ChannelOf(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    channelVoice_[ch] = 0;
  }
  voices_.erase(voice);
}

void MixerBackend::Pause(int voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.paused = paused;  // a voice still waiting for its clip starts paused
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  if (paused)
    Mix_Pause(ch);
  else if (!appPaused_)
    Mix_Resume(ch);
}

void MixerBackend::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  Apply(voice);
}

bool MixerBackend::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  if (it != voices_.end() && !it->second.waitingFor.empty()) return true;  // starts soon
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerBackend::SetSwitches(bool soundOn, bool musicOn) {
  if (soundOn == soundOn_ && musicOn == musicOn_) return;
  soundOn_ = soundOn;
  musicOn_ = musicOn;
  for (auto& [id, v] : voices_) Apply(id);
}

void MixerBackend::SetAppPaused(bool paused) {
  if (!open_ || paused == appPaused_) return;
  appPaused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    return;
  }
  for (auto& [id, v] : voices_)
    if (int ch = ChannelOf(id); ch >= 0 && !v.paused) Mix_Resume(ch);
}

}  // namespace app
