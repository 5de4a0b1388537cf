/*
 * Plays, loops and mutes a scene's audio sources and animates the settings switch. SoundController
 * and ButtonScript each publish themselves in a static handle during Awake, so callers reach the
 * latest one without holding a reference. Sources are kept as handles and resolved at each use, so
 * a missing one turns the call into a no-op. SettingsToggle is independent of both and follows its
 * own toggle's change event.
 */
#include "frontend/sound/sound_controller.h"

#include "platform/time.h"
#include "platform/tween.h"

namespace fe {

eng::Handle<SoundController> SoundController::instance;
eng::Handle<ButtonScript> ButtonScript::instance;

namespace {

eng::Handle<eng::AudioSource> SourceOfChild(eng::GameObject& obj, size_t index) {
  eng::GameObject* child = obj.GetChild(index);
  if (!child) return {};
  auto* src = child->GetComponent<eng::AudioSource>();
  return src ? src->handle<eng::AudioSource>() : eng::Handle<eng::AudioSource>();
}

void Mute(const eng::Handle<eng::AudioSource>& src, bool mute) {
  if (auto* s = src.get()) s->SetMute(mute);
}

}  // namespace

void SoundController::Awake() {
  instance = handle<SoundController>();
  if (auto* f = faild.get()) f->clip = FailedClip;
  if (auto* c = complete.get()) c->clip = CompleteClip;
  backGroundSound = SourceOfChild(gameObject(), 1);
  Button = SourceOfChild(gameObject(), 0);
}

void SoundController::PlayOneShot(const std::string& clip) {
  if (auto* s = OneShotaudio.get()) s->PlayOneShot(clip);
}

void SoundController::PlayLooper(const std::string& clip) {
  auto* s = Looper.get();
  if (!s) return;
  // Stopping before the clip changes makes the new loop start afresh, even when the same clip is
  // asked for again.
  s->Stop();
  s->clip = clip;
  s->Play();
}

void SoundController::PauseLooper() {
  if (auto* s = Looper.get()) s->Pause();
}

void SoundController::CollectSources() {
  // The list is rebuilt on each call, so sources created or destroyed since the last one are
  // accounted for.
  temp.clear();
  for (auto* s : eng::FindObjectsOfType<eng::AudioSource>(true))
    temp.push_back(s->handle<eng::AudioSource>());
}

void SoundController::StopSound() {
  Mute(backGroundSound, true);
  CollectSources();
  for (auto& s : temp) Mute(s, true);
  // These four are also in the list just muted, so they must be unmuted after the loop; the other
  // order would leave them silent.
  Mute(Button, false);
  Mute(faild, false);
  Mute(complete, false);
  Mute(OneShotaudio, false);
}

void SoundController::ResumeSound() {
  Mute(backGroundSound, false);
  CollectSources();
  // Unmutes whatever was found, including sources that were muted by something other than
  // StopSound.
  for (auto& s : temp) Mute(s, false);
}

void SoundController::Startplay() {
  eng::Time::SetTimeScale(1);
  ResumeSound();
  if (auto* s = backGroundSound.get()) s->Play();
}

void ButtonScript::Awake() { instance = handle<ButtonScript>(); }

void ButtonScript::Start() {
  instance = handle<ButtonScript>();
  if (auto* s = GetComponent<eng::AudioSource>()) audio = s->handle<eng::AudioSource>();
}

void ButtonScript::Click() {
  // Covers a click that comes before Start has filled the handle.
  if (!audio)
    if (auto* s = GetComponent<eng::AudioSource>()) audio = s->handle<eng::AudioSource>();
  if (auto* s = audio.get()) s->PlayOneShot(clip);
}

void ButtonScript::ClickCurrent() {
  if (auto* b = instance.get()) b->Click();
}

void ButtonScript::PlayCurrent(const std::string& clip) {
  ButtonScript* b = instance.get();
  if (!b) return;
  if (!b->audio)
    if (auto* s = b->GetComponent<eng::AudioSource>()) b->audio = s->handle<eng::AudioSource>();
  if (auto* s = b->audio.get()) s->PlayOneShot(clip);
}

void SettingsToggle::Awake() {
  if (!toggle)
    if (auto* t = GetComponent<eng::Toggle>()) toggle = t->handle<eng::Toggle>();
  if (auto* h = uiHandleRectTransform.get()) {
    // The authored position must be the off position, because OnSwitch mirrors it for on. It is
    // read before the first OnSwitch can move the handle.
    handlePosition = h->transform.localPosition;
    if (!backgroundImage && h->parent())
      if (auto* img = h->parent()->GetComponent<eng::Image>())
        backgroundImage = img->handle<eng::Image>();
  }
  if (auto* img = backgroundImage.get()) backgroundDefaultColor = img->color;
  auto* t = toggle.get();
  if (!t) return;
  // The switch's listeners outlive this component: the listener checks it is still here.
  eng::Handle<SettingsToggle> self = handle<SettingsToggle>();
  t->onValueChanged.AddListener([self](bool on) {
    if (auto* me = self.get(); me && me->subscribed_) me->OnSwitch(on);
  });
  subscribed_ = true;
  // The listener reports changes only, so a switch that is already on has to be moved here; an off
  // switch already rests in place.
  if (t->isOn()) OnSwitch(true);
}

// Clearing the flag silences the listener even if the handle still resolves.
void SettingsToggle::OnDestroy() { subscribed_ = false; }

void SettingsToggle::OnSwitch(bool on) {
  // The switch animates on real time so that it also moves in a paused game's panel.
  if (auto* h = uiHandleRectTransform.get()) {
    // Negating both axes mirrors the handle about its local origin: off at (-30, 0) gives on at
    // (30, 0).
    eng::Vec2 to = on ? eng::Vec2{-handlePosition.x, -handlePosition.y} : handlePosition;
    eng::Tween::Move(*h, to, kHandleSeconds).SetEase(eng::Ease::InOutBack).SetIgnoreTimeScale();
  }
  if (auto* img = backgroundImage.get()) {
    eng::Tween::ColorTo(img->gameObject(), on ? backgroundActiveColor : backgroundDefaultColor,
                        kColorSeconds)
        .SetIgnoreTimeScale();
  }
}

}  // namespace fe
