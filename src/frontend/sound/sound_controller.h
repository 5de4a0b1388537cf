// Sound of the kitchens and of the settings panel: the scene's music and effect
// player, the click sound of buttons and the animated on/off switch.
#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/types.h"
#include "platform/widgets.h"

namespace fe {

// The player of the background music and of every one-shot effect of a kitchen.
// Clip fields default to the clip of the same name that the front end provides.
class SoundController : public eng::Behaviour<SoundController> {
 public:
  static eng::Handle<SoundController> instance;

  eng::Handle<eng::AudioSource> backGroundSound;  // child 1 at set-up
  eng::Handle<eng::AudioSource> Button;           // child 0 at set-up
  eng::Handle<eng::AudioSource> faild, complete;
  eng::Handle<eng::AudioSource> OneShotaudio;
  eng::Handle<eng::AudioSource> Looper;
  std::vector<eng::Handle<eng::AudioSource>> temp;

  std::string FailedClip = "FailedClip", CompleteClip = "CompleteClip";
  std::string Achievement = "Achievement", happy = "happy", angry = "angry";
  std::string cutting = "cutting", marinate = "marinate", turn = "turn", burn = "burn";
  std::string Coins = "Coins", severd = "severd", ready = "ready", tick = "tick", fry = "fry";
  std::string platePick = "platePick", FoodReady = "FoodReady", footStep = "footStep";
  std::string trash = "trash", orderServe = "orderServe", itemtap = "itemtap";
  std::string BoosterStart = "BoosterStart", BoosterEnd = "BoosterEnd";
  std::string angrywomen = "angrywomen", happywomen = "happywomen";
  std::string ExcitedMale = "ExcitedMale", ExcitedFemale = "ExcitedFemale";

  void Awake() override;

  void PlayOneShot(const std::string& clip);
  void PlayLooper(const std::string& clip);
  void PauseLooper();
  // Silences the music and every other source but the button, jingle and one-shot ones.
  void StopSound();
  void ResumeSound();
  void Startplay();

 private:
  void CollectSources();
};

// The click sound nearly every button handler plays first.
class ButtonScript : public eng::Behaviour<ButtonScript> {
 public:
  static eng::Handle<ButtonScript> instance;

  std::string clip = "click";
  eng::Handle<eng::AudioSource> audio;

  void Awake() override;
  void Start() override;
  void Click();
  // Plays the click of the current scene, if it has one.
  static void ClickCurrent();
  // Plays another clip on the current scene's button source (a claim, a purchase).
  static void PlayCurrent(const std::string& clip);
};

// The animated on/off switch of the settings panel.
class SettingsToggle : public eng::Behaviour<SettingsToggle> {
 public:
  eng::Handle<eng::Toggle> toggle;                     // the switch (own object when not wired)
  eng::Handle<eng::GameObject> uiHandleRectTransform;  // the handle
  eng::Vec2 handlePosition;                 // the handle's position when off, read at set-up
  eng::Handle<eng::Image> backgroundImage;  // the image of the handle's parent
  eng::Color backgroundDefaultColor;
  eng::Color backgroundActiveColor = eng::Color::White();  // the track while on

  static constexpr float kHandleSeconds = 0.4f;
  static constexpr float kColorSeconds = 0.6f;

  void Awake() override;
  void OnDestroy() override;
  void OnSwitch(bool on);

 private:
  bool subscribed_ = false;
};

}  // namespace fe
