#include "frontend/consent/ConsentFlow.h"

#include "ads/AdsPlugin.h"
#include "core/Keys.h"
#include "core/PlayerRecord.h"
#include "frontend/sound/sound_controller.h"
#include "platform/analytics.h"
#include "platform/application.h"
#include "platform/consent.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace fe {

namespace {

void SetActive(const eng::Handle<eng::GameObject>& h, bool on) {
  if (auto* o = h.get()) o->SetActive(on);
}

constexpr float kPopOut = 0.2f;  // the terms pop-up's exit, before the panel goes

// The player's answer to the consent form, as the player record keeps it: a refusal
// is 0 (and stays 0: the menu marks only an acceptance as seen); an acceptance keeps
// the 1 of the terms or the menu's later 2.
void RecordAnswer() {
  if (eng::Consent::GetStatus() != eng::Consent::Status::Obtained) return;
  if (!eng::Consent::PersonalisedAdsAllowed())
    core::Keys::userConsent.Set(0);
  else if (core::Keys::userConsent.Get() == 0)
    core::Keys::userConsent.Set(1);
}

}  // namespace

// ---------------------------------------------------------------- ShowCMP

void ShowCMP::OnEnable() {
  if (core::Keys::TermsShown.Get() == 0) {
    SetActive(TermsPanel, true);
    SetActive(CmpPanel, false);
    return;
  }
  // Seen before: no terms, but the consent information is refreshed on every launch.
  SetActive(TermsPanel, false);
  ShowConsentPanel();
}

void ShowCMP::onAgreeClick() {
  if (agreed_) return;
  agreed_ = true;
  ButtonScript::ClickCurrent();
  {
    eng::PrefTransaction agree;  // both marks or neither
    core::Keys::userConsent.Set(1);
    core::Keys::TermsShown.Set(1);
  }
  Invoke(
      "ShowConsentPanel", kPopOut,
      [this] {
        SetActive(TermsPanel, false);
        ShowConsentPanel();
      },
      eng::TimeKind::Real);
}

void ShowCMP::ShowConsentPanel() { SetActive(CmpPanel, true); }

// ---------------------------------------------------------------- ConsentManagementSystem

void ConsentManagementSystem::Start() {
  eng::Consent::SetRaiseAdEventsOnMainThread(true);
  auto self = handle<ConsentManagementSystem>();
  eng::Consent::RequestInfoUpdate(false, [self](const std::string& error) {
    if (auto* c = self.get()) c->OnInfoUpdated(error);
  });
}

void ConsentManagementSystem::OnInfoUpdated(const std::string& error) {
  if (!error.empty()) {
    eng::Log::Error("ConsentManagementSystem: " + error);
    MoveOn();
    return;
  }
  auto self = handle<ConsentManagementSystem>();
  eng::Consent::LoadAndShowFormIfRequired([self](const std::string& e) {
    if (auto* c = self.get()) c->OnFormDone(e);
  });
}

void ConsentManagementSystem::OnFormDone(const std::string& error) {
  if (!error.empty())
    eng::Log::Error("ConsentManagementSystem: " + error);
  else
    RecordAnswer();
  // On every outcome: when ads may not be requested the consent scene leaves them off.
  MoveOn();
}

void ConsentManagementSystem::MoveOn() {
  if (movedOn_) return;
  movedOn_ = true;
  eng::SceneManager::LoadSceneAsync(kConsentScene);
}

// ---------------------------------------------------------------- ConsentTweening

void ConsentTweening::Start() {
  const struct {
    eng::Handle<eng::GameObject>* part;
    float delay;
  } steps[] = {{&popUp, 0.1f}, {&background, 0.3f},  {&header, 0.5f},
               {&text, 0.7f},  {&privacyText, 0.7f}, {&accept, 0.9f}};
  for (const auto& s : steps)
    if (eng::GameObject* o = s.part->get()) {
      o->transform.localScale = {0, 0};
      eng::Tween::Scale(*o, {1, 1}, 0.2f).SetDelay(s.delay);
    }
}

void ConsentTweening::OnClickAccept() {
  if (eng::GameObject* o = popUp.get()) eng::Tween::Scale(*o, {0, 0}, kPopOut);
}

// ---------------------------------------------------------------- HrefManager

void HrefManager::OnHrefClick(const std::string& hrefName) {
  eng::Log::Info("HrefManager: link " + hrefName);
  for (const auto& link : hyperLinkDetails)
    if (link.hyperlinkName == hrefName) {
      eng::Application::OpenURL(link.hyperlinkURL);
      return;
    }
}

// ---------------------------------------------------------------- GDPRScript

void GDPRScript::Start() {
  auto self = handle<GDPRScript>();
  eng::Consent::RequestInfoUpdate(false, [self](const std::string& error) {
    auto* g = self.get();
    if (!g) return;
    if (!error.empty()) {
      eng::Log::Error("GDPRScript: " + error);
      return;
    }
    g->Objects.Invoke();
    if (eng::Consent::IsFormAvailable())
      eng::Consent::LoadForm([self](const std::string& e) {
        if (auto* h = self.get()) h->OnFormLoaded(e);
      });
  });
}

void GDPRScript::OnFormLoaded(const std::string& error) {
  if (!error.empty()) {
    eng::Log::Error("GDPRScript: the form did not load: " + error);
    return;
  }
  _consentForm = true;
  if (eng::Consent::GetStatus() != eng::Consent::Status::Required || IsShowForm) return;
  IsShowForm = true;
  auto self = handle<GDPRScript>();
  eng::Consent::ShowForm([self](const std::string& e) {
    if (auto* g = self.get()) g->OnFormClosed(e);
  });
}

// A closed form is not loaded and shown again: once per run is enough.
void GDPRScript::OnFormClosed(const std::string& error) {
  _consentForm = false;
  if (!error.empty()) {
    eng::Log::Error("GDPRScript: " + error);
    return;
  }
  RecordAnswer();
  Objects.Invoke();
}

// ---------------------------------------------------------------- UserConsentManager

void UserConsentManager::Awake() { core::WriteFirstRunDefaults(); }

void UserConsentManager::Start() {
  InitalizeAnalytics();
  StartAds();
}

// The facade starts the ad SDKs once per process and moves on to the next scene; when
// the consent SDK says ads may not be requested they stay off and this scene moves on.
void UserConsentManager::StartAds() {
  if (eng::Consent::CanRequestAds()) {
    ads::AdsPlugin::Instance().InitiliazePlugin();
    return;
  }
  eng::Log::Info("UserConsentManager: ads may not be requested; the ads stay off");
  LoadNextScene();
}

void UserConsentManager::OnClickYes() {
  ButtonScript::ClickCurrent();
  {
    eng::PrefTransaction yes;  // both marks or neither
    core::Keys::userConsent.Set(1);
    core::Keys::TermsShown.Set(1);
  }
  SetActive(TermsPanel, false);
  userConsent = true;
  InitalizeAnalytics();
  StartAds();
}

void UserConsentManager::OnClickNo() {
  userConsent = false;
  SetActive(TermsPanel, false);
  StartAds();
  if (eng::SceneManager::activeScene().buildIndex == 0) LoadNextScene();
}

void UserConsentManager::LoadNextScene() {
  if (loading_) return;  // one move per scene
  loading_ = true;
  SetActive(loadingObject, true);
  Invoke("LoadNextScene", 2.f, [] {
    eng::SceneManager::LoadSceneAsync(eng::SceneManager::activeScene().buildIndex + 1);
  });
}

void UserConsentManager::InitalizeAnalytics() {
  eng::Analytics::Initialize(eng::Analytics::Backend::Analytics);  // once per run
}

void UserConsentManager::OpenURL(const std::string& url) { eng::Application::OpenURL(url); }

}  // namespace fe
