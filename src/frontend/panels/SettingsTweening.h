// The settings panel: fourteen parts that pop in one after another, shrink away all
// at once when closed, and the panel's links and quit button.
#pragma once

#include <array>
#include <string>

#include "frontend/panels/PopIn.h"

namespace fe {

class SettingsTweening : public eng::Behaviour<SettingsTweening> {
 public:
  // Link addresses (configuration values).
  std::string connectUrl;
  std::string rateUsUrl;
  std::string PrivacyUrl;

  Part panel, dialogBox, header, inner, soundText, musicText, soundToggle, musicToggle, exitButton,
      connectButton, rateUsButton, privacyButton, notificationText, notificationToggle;

  bool realTime = true;

  // The first activation resets every part to scale 0.
  void OnEnable() override;

  // Shows all parts and pops each one in over 0.2 s: the dialog box first (0.005 s),
  // then the panel (0.01 s), then 0.1 s to 0.65 s in steps of 0.05 s.
  void OpenSettings();
  // Every part shrinks to 0 at once, each with its own duration; the panel (the
  // parent, 0.185 s) is hidden when it is gone.
  void close();

  void OpenPanel();
  void OpenDialogBox();
  void OpenHeader();
  void OpenInner();
  void OpenSoundText();
  void OpenMusicText();
  void OpenSoundToggle();
  void OpenMusicToggle();
  void OpenExitButton();
  void OpenConnectButton();
  void OpenRateUsButton();
  void OpenPrivacyButton();
  void OpenNotificationText();
  void OpenNotificationToggle();

  void OpenConnectUrl();
  void OpenRateUsUrl();
  void OpenPrivacyUrl();
  // Logs "Application closed" and quits.
  void exit();

 private:
  // Every part of the panel, in the order of its fields.
  std::array<Part*, 14> Parts();
  void Grow(const Part& part);
  bool reset_ = false;
  int closeSerial_ = 0;
};

}  // namespace fe
