// The road from launch to the game proper: the first scene shows the terms once and
// refreshes the player's consent on every launch (showing the consent form when the
// consent SDK needs one), then the scene "UserConsent" writes the first-run defaults
// and starts analytics and the ads facade, which moves on to the main menu.
//
//   first scene:  ShowCMP -> terms panel (ConsentTweening, HrefManager, toggleTesting)
//                 -> onAgreeClick -> consent panel (ConsentManagementSystem) -> "UserConsent"
//   later runs:   ShowCMP -> consent panel at once (the information update still runs)
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/widgets.h"

namespace fe {

inline constexpr const char* kConsentScene = "UserConsent";

// Shows the terms on a fresh install; otherwise goes straight to the consent request.
class ShowCMP : public eng::Behaviour<ShowCMP> {
 public:
  eng::Handle<eng::GameObject> TermsPanel, CmpPanel;
  void OnEnable() override;
  // The terms' accept button: the acceptance is stored at once; the panel leaves after
  // its pop-out and the consent request starts.
  void onAgreeClick();

 private:
  void ShowConsentPanel();
  bool agreed_ = false;
};

// Refreshes the consent information, shows the form when it is required, records the
// answer and moves on to "UserConsent" whatever the outcome (errors are logged).
class ConsentManagementSystem : public eng::Behaviour<ConsentManagementSystem> {
 public:
  void Start() override;
  bool movedOn() const { return movedOn_; }

 private:
  void OnInfoUpdated(const std::string& error);
  void OnFormDone(const std::string& error);
  void MoveOn();
  bool movedOn_ = false;
};

// Pop-in of the terms pop-up's parts, and its pop-out on accept.
class ConsentTweening : public eng::Behaviour<ConsentTweening> {
 public:
  eng::Handle<eng::GameObject> popUp, background, header, text, privacyText, accept;
  void Start() override;
  void OnClickAccept();
};

struct HyperLinkDetails {
  std::string hyperlinkName;
  std::string hyperlinkURL;
};

// Links inside a text: a tap on the link named n opens the address listed for n.
class HrefManager : public eng::Behaviour<HrefManager> {
 public:
  std::vector<HyperLinkDetails> hyperLinkDetails;
  void OnHrefClick(const std::string& hrefName);
};

// A consent component that a scene may carry on its own: it refreshes the consent
// information, runs `Objects` and shows the form when it is required, at most once per
// run (a closed form is not shown again until the next launch).
class GDPRScript : public eng::Behaviour<GDPRScript> {
 public:
  static inline bool IsShowForm = false;  // the form was shown in this run
  eng::Event<> Objects;
  bool _consentForm = false;  // a form is loaded
  void Start() override;

 private:
  void OnFormLoaded(const std::string& error);
  void OnFormClosed(const std::string& error);
};

// The consent scene: first-run defaults, analytics and the ads facade, once per run.
class UserConsentManager : public eng::Behaviour<UserConsentManager> {
 public:
  eng::Handle<eng::GameObject> TermsPanel, PrivacyButton, Background, loadingObject;
  bool userConsent = false;  // the answer given in this run
  std::string privacyPolicyUrl;

  void Awake() override;
  void Start() override;
  void OnClickYes();
  void OnClickNo();
  void LoadNextScene();
  void InitalizeAnalytics();
  void OpenURL(const std::string& url);

 private:
  void StartAds();
  bool loading_ = false;
};

}  // namespace fe
