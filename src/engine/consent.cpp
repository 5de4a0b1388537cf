// Consent component stand-in: answers information updates a moment later on the frame
// loop, and shows its form as an overlay of its own that the player answers by a tap.
#include "platform/consent.h"

#include <string>

#include "engine/internal.h"
#include "platform/application.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/widgets.h"

namespace eng::Consent {

namespace {

constexpr const char* kAnswerKey = "ConsentSdk_answer";  // 1 accepted, 0 refused
constexpr const char* kFormFile = "sdk/consent_form.json";

detail::ConsentState& C() { return detail::ServicesOf().consent; }

bool Answered() { return PlayerPrefs::HasKey(kAnswerKey); }

struct FormWords {
  std::string title, body, accept, refuse;
};

// The form's words; a missing one is logged with its file and field and shown by name.
FormWords LoadWords() {
  Json j = LoadContentJson(kFormFile);
  auto field = [&](const char* name) {
    if (j.is_object() && j.contains(name) && j[name].is_string()) return j[name].get<std::string>();
    Log::Error(std::string("content/") + kFormFile + ": field \"" + name + "\" is missing");
    return std::string(name);
  };
  return {field("title"), field("body"), field("accept"), field("refuse")};
}

GameObject& Box(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color c) {
  GameObject& o = parent.AddChild(name);
  o.transform.localPosition = pos;
  o.transform.size = size;
  o.AddComponent<Image>().color = c;
  return o;
}

Text& Words(GameObject& parent, const std::string& name, const std::string& text, Vec2 pos,
            Vec2 size, int fontSize, Color c) {
  GameObject& o = parent.AddChild(name);
  o.transform.localPosition = pos;
  o.transform.size = size;
  Text& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = c;
  return t;
}

void Answer(bool accepted) {
  auto& c = C();
  if (!c.form.get()) return;  // a second tap in the same frame
  PlayerPrefs::SetInt(kAnswerKey, accepted ? 1 : 0);
  c.status = Status::Obtained;
  c.formLoaded = false;  // a form is shown once per load
  if (GameObject* f = c.form.get()) Destroy(*f);
  c.form.reset();
  Log::Info(std::string("Consent: the player ") + (accepted ? "accepted" : "refused"));
  auto done = std::move(c.formClosed);
  c.formClosed = nullptr;
  if (done) done("");
}

void BuildForm() {
  const FormWords w = LoadWords();
  GameObject& root = CreateObject("ConsentForm");
  root.DontDestroyOnLoad();
  root.transform.size = {kDesignWidth, kDesignHeight};
  root.AddComponent<Canvas>().sortingOrder = 1000;  // above every scene
  Box(root, "Backdrop", {0, 0}, {kDesignWidth, kDesignHeight}, {0, 0, 0, 0.6f});
  GameObject& box = Box(root, "Box", {0, 0}, {760, 460}, {0.97f, 0.97f, 0.99f, 1});
  Words(box, "Title", w.title, {0, 170}, {700, 60}, 34, {0.1f, 0.1f, 0.2f, 1}).bold = true;
  Words(box, "Body", w.body, {0, 30}, {680, 200}, 22, {0.2f, 0.2f, 0.3f, 1});
  auto button = [&](const char* name, const std::string& caption, float x, Color col,
                    bool accepted) {
    GameObject& b = Box(box, name, {x, -160}, {280, 70}, col);
    b.AddComponent<Button>().onClick.AddListener([accepted] { Answer(accepted); });
    Words(b, "Text", caption, {0, 0}, {260, 60}, 26, Color::White()).bold = true;
  };
  button("Refuse", w.refuse, -170, {0.45f, 0.47f, 0.55f, 1}, false);
  button("Accept", w.accept, 170, {0.15f, 0.45f, 0.9f, 1}, true);
  C().form = root.handle();
}

}  // namespace

void SetScript(const Script& script) { C().script = script; }
const Script& GetScript() { return C().script; }

void SetRaiseAdEventsOnMainThread(bool onMainThread) { C().adEventsOnMainThread = onMainThread; }
bool RaiseAdEventsOnMainThread() { return C().adEventsOnMainThread; }

void RequestInfoUpdate(bool /*tagForUnderAgeOfConsent*/,
                       std::function<void(const std::string&)> done) {
  ++C().infoRequests;
  detail::SdkLater(C().script.latency, [done = std::move(done)] {
    auto& c = C();
    if (c.script.infoError) {
      if (done) done("Consent: the information update failed (no connection)");
      return;
    }
    if (Answered())
      c.status = Status::Obtained;
    else
      c.status = c.script.formRequired ? Status::Required : Status::NotRequired;
    if (done) done("");
  });
}

Status GetStatus() { return C().status; }

bool IsFormAvailable() { return C().status == Status::Required || C().status == Status::Obtained; }

void LoadForm(std::function<void(const std::string&)> loaded) {
  detail::SdkLater(C().script.latency, [loaded = std::move(loaded)] {
    auto& c = C();
    std::string error;
    if (c.status == Status::Unknown)
      error = "Consent: no information yet; request an update first";
    else if (!IsFormAvailable())
      error = "Consent: no form is available";
    else if (c.script.formError)
      error = "Consent: the form could not be loaded";
    c.formLoaded = error.empty();
    if (loaded) loaded(error);
  });
}

void ShowForm(std::function<void(const std::string&)> closed) {
  auto& c = C();
  std::string error;
  if (!c.formLoaded)
    error = "Consent: no form is loaded";
  else if (c.form.get())
    error = "Consent: a form is already shown";
  if (!error.empty()) {
    detail::SdkLater(0, [closed = std::move(closed), error] {
      if (closed) closed(error);
    });
    return;
  }
  ++c.formsShown;
  c.formClosed = std::move(closed);
  BuildForm();
}

void LoadAndShowFormIfRequired(std::function<void(const std::string&)> done) {
  if (C().status != Status::Required) {
    detail::SdkLater(C().script.latency, [done = std::move(done)] {
      if (done) done("");
    });
    return;
  }
  LoadForm([done = std::move(done)](const std::string& error) mutable {
    if (!error.empty()) {
      if (done) done(error);
      return;
    }
    ShowForm(std::move(done));
  });
}

bool FormShowing() { return C().form.get() != nullptr; }

bool CanRequestAds() {
  const Status s = C().status;
  return s == Status::Obtained || s == Status::NotRequired || (s == Status::Unknown && Answered());
}

bool PersonalisedAdsAllowed() {
  if (!CanRequestAds()) return false;
  if (Answered()) return PlayerPrefs::GetInt(kAnswerKey, 0) == 1;
  return C().status == Status::NotRequired;
}

int InfoRequestCount() { return C().infoRequests; }
int FormShowCount() { return C().formsShown; }

}  // namespace eng::Consent
