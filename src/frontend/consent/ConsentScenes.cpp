// The launch screens: the first scene of the build (terms and consent) and the consent
// scene "UserConsent". Their words and links are content/consent/terms.json.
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
#include "ui/Kit.h"

namespace fe {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

constexpr const char* kTermsFile = "consent/terms.json";

const Color kInk = Color::FromHex("#3b2414");
const Color kCream = Color::FromHex("#fff4dc");
const Color kAccept = Color::FromHex("#3fa34d");

struct TermsWords {
  std::string title, text, privacyText, toggle, accept, checking, loading;
  std::vector<HyperLinkDetails> links;
};

TermsWords LoadTerms() {
  eng::Json j = eng::LoadContentJson(kTermsFile);
  eng::JsonReader r(j, std::string("content/") + kTermsFile);
  TermsWords w{
      r.String("title"),  r.String("text"),     r.String("privacyText"), r.String("toggle"),
      r.String("accept"), r.String("checking"), r.String("loading"),     {}};
  for (size_t i = 0; i < r.ArraySize("links"); ++i) {
    eng::JsonReader link = r.Element("links", i);
    HyperLinkDetails d{link.String("name"), link.String("url")};
    if (d.hyperlinkURL.rfind("https://", 0) != 0) link.Fail("url", "must be an https address");
    w.links.push_back(std::move(d));
  }
  return w;
}

using ui::kit::Node;

// A picture that takes taps (it blocks what is behind it, or is a button).
GameObject& Panel(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                  const std::string& sprite, Color color) {
  eng::Image& img = ui::kit::Picture(parent, name, pos, size, sprite, color);
  img.raycastTarget = true;
  return img.gameObject();
}

eng::Text& Words(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                 const std::string& text, int fontSize, Color color = kInk) {
  return ui::kit::Label(parent, name, text, pos, size, fontSize, color);
}

// The click sound of the launch screens.
void Sound(GameObject& root) {
  GameObject& snd = root.AddChild("Sound");
  auto& src = snd.AddComponent<eng::AudioSource>();
  snd.AddComponent<ButtonScript>().audio = src.handle<eng::AudioSource>();
}

void BuildFirstScene() {
  const TermsWords w = LoadTerms();

  // The persistent services of the whole run start here: the remote-configuration
  // driver with the ad layer's readers of remote values.
  GameObject& remote = eng::CreateObject("RemoteValues");
  remote.AddComponent<ads::MediationRemoteSettings>();
  remote.AddComponent<ads::RemoteAdsTypeMediation>();
  remote.AddComponent<ads::RemoteMediationSettings>();
  remote.AddComponent<svc::RemoteValues>();

  GameObject& canvas = eng::CreateObject("Canvas");
  canvas.transform.size = {eng::kDesignWidth, eng::kDesignHeight};
  Sound(canvas);
  Panel(canvas, "Background", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight}, "menu/background",
        kCream);

  // Terms pop-up: the accept button works once the check box is ticked.
  GameObject& terms = Node(canvas, "TermsPanel", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight});
  Panel(terms, "Dim", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight}, "", {0, 0, 0, 0.45f});
  GameObject& popUp = Node(terms, "PopUp", {0, 0}, {820, 600});
  GameObject& back = Panel(popUp, "Background", {0, 0}, {820, 600}, "panel", Color::White());
  GameObject& header =
      Panel(popUp, "Header", {0, 250}, {600, 80}, "ribbon", {0.95f, 0.6f, 0.2f, 1});
  Words(header, "Title", {0, 0}, {580, 70}, w.title, 36, Color::White()).bold = true;
  GameObject& text = Words(popUp, "Text", {0, 90}, {720, 200}, w.text, 24).gameObject();
  GameObject& privacy = Node(popUp, "PrivacyText", {0, -40}, {600, 44});
  auto& href = privacy.AddComponent<HrefManager>();
  href.hyperLinkDetails = w.links;
  Words(privacy, "Text", {0, 0}, {600, 40}, w.privacyText, 24, Color::FromHex("#1a5fb4")).bold =
      true;
  // The link itself: the whole line takes the tap.
  auto& link = privacy.AddComponent<eng::Image>();
  link.color = {0, 0, 0, 0};
  privacy.AddComponent<eng::Button>().onClick.AddListener(
      [h = href.handle<HrefManager>(), name = w.links.empty() ? "" : w.links[0].hyperlinkName] {
        if (auto* m = h.get()) m->OnHrefClick(name);
      });

  GameObject& check = Node(popUp, "AcceptToggle", {-300, -130}, {56, 56});
  check.AddComponent<eng::Image>().sprite = "checkbox";
  auto& toggle = check.AddComponent<eng::Toggle>();
  GameObject& tick = Panel(check, "Tick", {0, 0}, {40, 40}, "tick", kAccept);
  tick.SetActive(false);
  toggle.onValueChanged.AddListener([t = tick.handle()](bool on) {
    if (auto* o = t.get()) o->SetActive(on);
  });
  Words(popUp, "ToggleText", {40, -130}, {600, 60}, w.toggle, 22).alignment = eng::TextAlign::Left;

  GameObject& accept =
      Panel(popUp, "Accept", {0, -225}, {300, 80}, "button_disabled", Color::White());
  auto& acceptButton = accept.AddComponent<eng::Button>();
  Words(accept, "Label", {0, 0}, {280, 70}, w.accept, 32, Color::White()).bold = true;
  auto& gate = popUp.AddComponent<toggleTesting>();
  gate.acceptPolicyToggle = toggle.handle<eng::Toggle>();
  gate.acceptButton = acceptButton.handle<eng::Button>();
  gate.enableBtn = "button_green";
  gate.disableBtn = "button_disabled";

  auto& tweening = terms.AddComponent<ConsentTweening>();
  tweening.popUp = popUp.handle();
  tweening.background = back.handle();
  tweening.header = header.handle();
  tweening.text = text.handle();
  tweening.privacyText = privacy.handle();
  tweening.accept = accept.handle();

  // Consent check: runs the consent request (and its form) on every launch.
  GameObject& cmp = Node(canvas, "CmpPanel", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight});
  Words(cmp, "Text", {0, 0}, {900, 60}, w.checking, 30);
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
  const TermsWords w = LoadTerms();
  GameObject& canvas = eng::CreateObject("Canvas");
  canvas.transform.size = {eng::kDesignWidth, eng::kDesignHeight};
  Sound(canvas);
  GameObject& background =
      Panel(canvas, "Background", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight},
            "menu/background", kCream);
  GameObject& loading = Node(canvas, "Loading", {0, 0}, {600, 80});
  Words(loading, "Text", {0, 0}, {600, 70}, w.loading, 34).bold = true;
  eng::CreateObject("AppFlyerHandler").AddComponent<ads::AppFlyerHandler>();
  auto& manager = eng::CreateObject("UserConsentManager").AddComponent<UserConsentManager>();
  manager.Background = background.handle();
  manager.loadingObject = loading.handle();
  if (!w.links.empty()) manager.privacyPolicyUrl = w.links[0].hyperlinkURL;
}

}  // namespace

void RegisterConsentScenes() {
  eng::SceneManager::Register(kFirstScene, BuildFirstScene);
  eng::SceneManager::Register(kConsentScene, BuildConsentScene);
}

}  // namespace fe
