/*
 * Opens and closes the settings panel by scaling its fourteen parts, and serves its links and quit
 * button. OpenSettings stops and shows all parts, then schedules one growth per part from a table;
 * close() starts all shrinks at once and schedules the hiding of the panel. Both raise
 * closeSerial_, which tells a pending hide whether it is still wanted.
 */
#include "frontend/panels/SettingsTweening.h"

#include "platform/application.h"

namespace fe {

void SettingsTweening::OnEnable() {
  // Later activations keep the scales that the last opening or closing left.
  if (reset_) return;
  reset_ = true;
  for (Part* p : Parts()) ResetPart(*p);
}

// The pointers refer to this object's own fields, so they are valid only as long as it lives. A
// part added to the panel belongs in this list, or it is not zeroed, stopped or shown with the
// others.
std::array<Part*, 14> SettingsTweening::Parts() {
  return {&panel,
          &dialogBox,
          &header,
          &inner,
          &soundText,
          &musicText,
          &soundToggle,
          &musicToggle,
          &exitButton,
          &connectButton,
          &rateUsButton,
          &privacyButton,
          &notificationText,
          &notificationToggle};
}

void SettingsTweening::Grow(const Part& part) {
  ScalePart(part, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}

void SettingsTweening::OpenPanel() { Grow(panel); }
void SettingsTweening::OpenDialogBox() { Grow(dialogBox); }
void SettingsTweening::OpenHeader() { Grow(header); }
void SettingsTweening::OpenInner() { Grow(inner); }
void SettingsTweening::OpenSoundText() { Grow(soundText); }
void SettingsTweening::OpenMusicText() { Grow(musicText); }
void SettingsTweening::OpenSoundToggle() { Grow(soundToggle); }
void SettingsTweening::OpenMusicToggle() { Grow(musicToggle); }
void SettingsTweening::OpenExitButton() { Grow(exitButton); }
void SettingsTweening::OpenConnectButton() { Grow(connectButton); }
void SettingsTweening::OpenRateUsButton() { Grow(rateUsButton); }
void SettingsTweening::OpenPrivacyButton() { Grow(privacyButton); }
void SettingsTweening::OpenNotificationText() { Grow(notificationText); }
void SettingsTweening::OpenNotificationToggle() { Grow(notificationToggle); }

void SettingsTweening::OpenSettings() {
  ++closeSerial_;  // a close still shrinking must not hide the reopened panel
  // Every part stops before any is shown: showing the panel wakes its switches, which start
  // moving to their stored state, and a later stop would freeze a switch's track half-way.
  for (Part* p : Parts()) StopPart(*p);
  for (Part* p : Parts()) ShowPart(*p);
  const auto kind = realTime ? eng::TimeKind::Real : eng::TimeKind::Game;
  struct Entry {
    const char* name;
    float delay;
    void (SettingsTweening::*op)();
  };
  // The delays set the order, not the rows: the dialog box is listed second but starts first. The
  // exit button, seventh of the evenly spaced rows, starts at 0.1 + 6 × 0.05 = 0.4 s. The last
  // part starts at 0.65 s and is full size at 0.85 s.
  static constexpr Entry kEntries[] = {
      {"OpenPanel", 0.01f, &SettingsTweening::OpenPanel},
      {"OpenDialogBox", 0.005f, &SettingsTweening::OpenDialogBox},
      {"OpenHeader", 0.1f, &SettingsTweening::OpenHeader},
      {"OpenInner", 0.15f, &SettingsTweening::OpenInner},
      {"OpenSoundText", 0.2f, &SettingsTweening::OpenSoundText},
      {"OpenMusicText", 0.25f, &SettingsTweening::OpenMusicText},
      {"OpenSoundToggle", 0.3f, &SettingsTweening::OpenSoundToggle},
      {"OpenMusicToggle", 0.35f, &SettingsTweening::OpenMusicToggle},
      {"OpenExitButton", 0.4f, &SettingsTweening::OpenExitButton},
      {"OpenConnectButton", 0.45f, &SettingsTweening::OpenConnectButton},
      {"OpenRateUsButton", 0.5f, &SettingsTweening::OpenRateUsButton},
      {"OpenPrivacyButton", 0.55f, &SettingsTweening::OpenPrivacyButton},
      {"OpenNotificationText", 0.6f, &SettingsTweening::OpenNotificationText},
      {"OpenNotificationToggle", 0.65f, &SettingsTweening::OpenNotificationToggle},
  };
  // The member pointer is copied into each callback and called on this object; the table itself is
  // shared by all instances.
  for (const auto& e : kEntries)
    Invoke(
        e.name, e.delay, [this, op = e.op] { (this->*op)(); }, kind);
}

void SettingsTweening::close() {
  // Not static, unlike the table of delays, because it points at the parts of this instance.
  // Several shrinks are longer than the panel's: the sound toggle takes 0.95 s, so it can still be
  // shrinking when the panel is hidden at 0.185 s. A quick reopening therefore has to stop each
  // part first.
  const struct {
    Part* part;
    float duration;
  } kShrink[] = {
      {&notificationToggle, 0.5f}, {&notificationText, 0.2f}, {&privacyButton, 0.35f},
      {&rateUsButton, 0.35f},      {&connectButton, 0.5f},    {&exitButton, 0.65f},
      {&musicToggle, 0.8f},        {&soundToggle, 0.95f},     {&musicText, 0.11f},
      {&soundText, 0.125f},        {&inner, 0.14f},           {&header, 0.155f},
      {&dialogBox, 0.17f},         {&panel, 0.185f},
  };
  for (const auto& s : kShrink) ScalePart(*s.part, 0.f, s.duration, eng::Ease::Default, realTime);
  // Once the panel has shrunk away it is hidden, so it no longer takes taps.
  const int serial = ++closeSerial_;
  // The delay equals the panel's own shrink time and runs on the same clock, so the panel is at
  // scale 0 when it is hidden. If close() is called twice, the later call does the hiding.
  Invoke(
      "HidePanel", 0.185f,
      [this, serial] {
        if (serial == closeSerial_) HidePart(panel);
      },
      realTime ? eng::TimeKind::Real : eng::TimeKind::Game);
}

// The three links read their address at the moment of the call, so the fields must be filled in
// before the buttons are used.
void SettingsTweening::OpenConnectUrl() { eng::Application::OpenURL(connectUrl); }
void SettingsTweening::OpenRateUsUrl() { eng::Application::OpenURL(rateUsUrl); }
void SettingsTweening::OpenPrivacyUrl() { eng::Application::OpenURL(PrivacyUrl); }

void SettingsTweening::exit() {
  // Logged before quitting, while the application is still running.
  eng::Log::Info("Application closed");
  eng::Application::Quit();
}

}  // namespace fe
