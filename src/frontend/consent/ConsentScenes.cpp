// The launch screens: the first scene of the build (terms and consent) and the consent
// scene "UserConsent", built from content/layouts/terms.json and consent.json. Their
// words and links are content/consent/terms.json.
#include "frontend/consent/ConsentScenes.h"

#include <functional>

#include "ads/AppFlyerHandler.h"
#include "ads/RemoteSettings.h"
#include "frontend/consent/ConsentFlow.h"
#include "frontend/sound/sound_controller.h"
#include "frontend/widgets/TouchWidgets.h"
#include "platform/audio.h"
#include "platform/json.h"
#include "platform/scene.h"
#include "services/RemoteValues.h"
#include "ui/Layout.h"

namespace fe {

namespace {

using eng::GameObject;

constexpr const char* kTermsFile = "consent/terms.json";

// The links of the terms; each must be an https address.
std::vector<HyperLinkDetails> LoadLinks() {
  eng::Json j = eng::LoadContentJson(kTermsFile);
  eng::JsonReader r(j, std::string("content/") + kTermsFile);
  std::vector<HyperLinkDetails> links;
  for (size_t i = 0; i < r.ArraySize("links"); ++i) {
    eng::JsonReader link = r.Element("links", i);
    HyperLinkDetails d{link.String("name"), link.String("url")};
    if (d.hyperlinkURL.rfind("https://", 0) != 0) link.Fail("url", "must be an https address");
    links.push_back(std::move(d));
  }
  return links;
}

// The click sound of the launch screens.
void Sound(GameObject& snd) {
  auto& src = snd.AddComponent<eng::AudioSource>();
  snd.AddComponent<ButtonScript>().audio = src.handle<eng::AudioSource>();
}

void BuildFirstScene() {
  const std::vector<HyperLinkDetails> links = LoadLinks();

  // The persistent services of the whole run start here: the remote-configuration
  // driver with the ad layer's readers of remote values.
  GameObject& remote = eng::CreateObject("RemoteValues");
  remote.AddComponent<ads::MediationRemoteSettings>();
  remote.AddComponent<ads::RemoteAdsTypeMediation>();
  remote.AddComponent<ads::RemoteMediationSettings>();
  remote.AddComponent<svc::RemoteValues>();

  const ui::Tree tree = ui::Layout::Load("terms").Build();
  GameObject& canvas = tree["Canvas"];
  Sound(tree["Canvas/Sound"]);

  // Terms pop-up: the accept button works once the check box is ticked.
  GameObject& terms = tree["Canvas/TermsPanel"];
  GameObject& popUp = tree["Canvas/TermsPanel/PopUp"];
  GameObject& privacy = tree["Canvas/TermsPanel/PopUp/PrivacyText"];
  auto& href = privacy.AddComponent<HrefManager>();
  href.hyperLinkDetails = links;
  privacy.GetComponent<eng::Button>()->onClick.AddListener(
      [h = href.handle<HrefManager>(), name = links.empty() ? "" : links[0].hyperlinkName] {
        if (auto* m = h.get()) m->OnHrefClick(name);
      });

  auto& toggle = tree.Get<eng::Toggle>("Canvas/TermsPanel/PopUp/AcceptToggle");
  toggle.onValueChanged.AddListener(
      [t = tree.Handle("Canvas/TermsPanel/PopUp/AcceptToggle/Tick")](bool on) {
        if (auto* o = t.get()) o->SetActive(on);
      });

  GameObject& accept = tree["Canvas/TermsPanel/PopUp/Accept"];
  auto& acceptButton = *accept.GetComponent<eng::Button>();
  auto& gate = popUp.AddComponent<toggleTesting>();
  gate.acceptPolicyToggle = toggle.handle<eng::Toggle>();
  gate.acceptButton = acceptButton.handle<eng::Button>();
  gate.enableBtn = "button_green";
  gate.disableBtn = "button_disabled";

  auto& tweening = terms.AddComponent<ConsentTweening>();
  tweening.popUp = popUp.handle();
  tweening.background = tree.Handle("Canvas/TermsPanel/PopUp/Background");
  tweening.header = tree.Handle("Canvas/TermsPanel/PopUp/Header");
  tweening.text = tree.Handle("Canvas/TermsPanel/PopUp/Text");
  tweening.privacyText = privacy.handle();
  tweening.accept = accept.handle();

  // Consent check: runs the consent request (and its form) on every launch.
  GameObject& cmp = tree["Canvas/CmpPanel"];
  cmp.AddComponent<ConsentManagementSystem>();
  cmp.SetActive(false);

  auto& show = canvas.AddComponent<ShowCMP>();
  show.TermsPanel = terms.handle();
  show.CmpPanel = cmp.handle();
  acceptButton.onClick.AddListener(
      [tw = tweening.handle<ConsentTweening>(), s = show.handle<ShowCMP>()] {
        if (auto* t = tw.get()) t->OnClickAccept();
        if (auto* c = s.get()) c->onAgreeClick();
      });
  terms.SetActive(false);  // ShowCMP decides
}

void BuildConsentScene() {
  const std::vector<HyperLinkDetails> links = LoadLinks();
  const ui::Tree tree = ui::Layout::Load("consent").Build();
  Sound(tree["Canvas/Sound"]);
  eng::CreateObject("AppFlyerHandler").AddComponent<ads::AppFlyerHandler>();
  auto& manager = eng::CreateObject("UserConsentManager").AddComponent<UserConsentManager>();
  manager.Background = tree.Handle("Canvas/Background");
  manager.loadingObject = tree.Handle("Canvas/Loading");
  if (!links.empty()) manager.privacyPolicyUrl = links[0].hyperlinkURL;
}

}  // namespace

void RegisterConsentScenes() {
  eng::SceneManager::Register(kFirstScene, BuildFirstScene);
  eng::SceneManager::Register(kConsentScene, BuildConsentScene);
}

}  // namespace fe
