// Consent component stand-in: answers information updates a moment later on the frame
// loop, and shows its form as an overlay of its own that the player answers by a tap.
// The form's words and look are its settings file, content/sdk/consent_form.json; a
// form whose file is broken fails to load, naming the file and the field.
#include "platform/consent.h"

#include <string>
#include <vector>

#include "engine/consent_form.h"
#include "engine/internal.h"
#include "platform/application.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/widgets.h"

namespace eng::Consent {

namespace {

// Runs the consent flow in steps: RequestInfoUpdate sets the status, LoadForm parses the settings
// file and marks a form as loaded, ShowForm builds the overlay, and a tap on a button ends in
// Answer, which stores the choice in PlayerPrefs and calls the closed callback.
// LoadAndShowFormIfRequired chains the last steps. Callbacks get an empty string on success and a
// message on failure. CanRequestAds and PersonalisedAdsAllowed derive their result from the status
// and the stored answer.
constexpr const char* kAnswerKey = "ConsentSdk_answer";  // 1 accepted, 0 refused
constexpr const char* kFormFile = "sdk/consent_form.json";

detail::ConsentState& C() { return detail::ServicesOf().consent; }

// True after a refusal too: what counts is that the key exists, not its value.
bool Answered() { return PlayerPrefs::HasKey(kAnswerKey); }

// The form of the last load; shown by ShowForm.
FormLook& LoadedLook() {
  // Lives outside ConsentState and keeps its content after use; formLoaded is what tells whether
  // it may be shown.
  static FormLook look;
  return look;
}

// The form as its settings file describes it; throws ContentError naming the field.
FormLook LoadLook() {
  return ParseForm(LoadContentJson(kFormFile), std::string("content/") + kFormFile);
}

Vec2 PairOf(const JsonReader& r, const std::string& field) {
  const std::vector<float> v = r.Floats(field);
  // The indexing below relies on Fail not returning, as a shorter list would be read past its end.
  if (v.size() != 2) r.Fail(field, "must be [x, y]");
  return {v[0], v[1]};
}

Color ColourOf(const JsonReader& r, const std::string& field) {
  const std::string hex = r.String(field);
  if (!Color::IsHex(hex)) r.Fail(field, "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
  return Color::FromHex(hex);
}

// A missing pos keeps the default of Piece, while size and color are required. With words set, the
// font fields are read as well.
FormLook::Piece PieceOf(const JsonReader& look, const std::string& field, bool words) {
  const JsonReader r = look.At(field);
  FormLook::Piece p;
  if (r.Has("pos")) p.pos = PairOf(r, "pos");
  p.size = PairOf(r, "size");
  // Written as a negated test so that a NaN size is rejected too.
  if (!(p.size.x > 0 && p.size.y > 0)) r.Fail("size", "must be > 0");
  p.color = ColourOf(r, "color");
  if (words) {
    p.fontSize = r.Int("fontSize");
    if (p.fontSize < 18) r.Fail("fontSize", "must be at least 18");
    p.bold = r.Bool("bold", false);
  }
  return p;
}

GameObject& Box(GameObject& parent, const std::string& name, const FormLook::Piece& p) {
  GameObject& o = parent.AddChild(name);
  o.transform.localPosition = p.pos;
  o.transform.size = p.size;
  o.AddComponent<Image>().color = p.color;
  return o;
}

void Words(GameObject& parent, const std::string& name, const std::string& text,
           const FormLook::Piece& p) {
  GameObject& o = parent.AddChild(name);
  o.transform.localPosition = p.pos;
  o.transform.size = p.size;
  Text& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = p.fontSize;
  t.color = p.color;
  t.bold = p.bold;
}

void Answer(bool accepted) {
  auto& c = C();
  if (!c.form.get()) return;  // a second tap in the same frame
  PlayerPrefs::SetInt(kAnswerKey, accepted ? 1 : 0);
  // Obtained means that the player has answered, whichever way; the stored value tells the two
  // apart.
  c.status = Status::Obtained;
  c.formLoaded = false;  // a form is shown once per load
  if (GameObject* f = c.form.get()) Destroy(*f);
  // Cleared before the callback runs, so FormShowing is already false inside it.
  c.form.reset();
  Log::Info(std::string("Consent: the player ") + (accepted ? "accepted" : "refused"));
  // Taken out of the shared state before the call, so the callback can start a new consent step
  // without meeting leftovers of this form.
  auto done = std::move(c.formClosed);
  c.formClosed = nullptr;
  if (done) done("");
}

void BuildForm(const FormLook& look) {
  GameObject& root = CreateObject("ConsentForm");
  // Keeps the form through a scene change, so the player can still answer it and the closed
  // callback still comes.
  root.DontDestroyOnLoad();
  root.transform.size = {kDesignWidth, kDesignHeight};
  root.AddComponent<Canvas>().sortingOrder = look.sortingOrder;  // above every scene
  Box(root, "Backdrop", {{0, 0}, {kDesignWidth, kDesignHeight}, look.backdrop});
  GameObject& box = Box(root, "Box", look.box);
  Words(box, "Title", look.title, look.titleText);
  Words(box, "Body", look.body, look.bodyText);
  auto button = [&](const char* name, const std::string& caption, const FormLook::Piece& p,
                    bool accepted) {
    GameObject& b = Box(box, name, p);
    // The choice is captured by value because the listener outlives this function.
    b.AddComponent<Button>().onClick.AddListener([accepted] { Answer(accepted); });
    Words(b, "Text", caption, look.buttonText);
  };
  button("Refuse", look.refuse, look.refuseButton, false);
  button("Accept", look.accept, look.acceptButton, true);
  // This handle is what Answer, ShowForm and FormShowing use to tell whether a form is up.
  C().form = root.handle();
}

}  // namespace

// Gives a complete form or throws, so a caller does not see a half-filled one.
FormLook ParseForm(const Json& j, const std::string& file) {
  const JsonReader r(j, file);
  FormLook f;
  f.title = r.String("title");
  f.body = r.String("body");
  f.accept = r.String("accept");
  f.refuse = r.String("refuse");
  const JsonReader look = r.At("look");
  f.sortingOrder = look.Int("sortingOrder");
  f.backdrop = ColourOf(look, "backdrop");
  f.box = PieceOf(look, "box", false);
  f.titleText = PieceOf(look, "title", true);
  f.bodyText = PieceOf(look, "body", true);
  f.refuseButton = PieceOf(look, "refuse", false);
  f.acceptButton = PieceOf(look, "accept", false);
  // One style serves both captions. Its position is relative to the button, as the caption is the
  // button's child.
  f.buttonText = PieceOf(look, "buttonText", true);
  return f;
}

void SetScript(const Script& script) { C().script = script; }
const Script& GetScript() { return C().script; }

void SetRaiseAdEventsOnMainThread(bool onMainThread) { C().adEventsOnMainThread = onMainThread; }
bool RaiseAdEventsOnMainThread() { return C().adEventsOnMainThread; }

void RequestInfoUpdate(bool /*tagForUnderAgeOfConsent*/,
                       std::function<void(const std::string&)> done) {
  ++C().infoRequests;
  // The delay is read at the call, but the rest of the script when the answer comes, so a script
  // set in between decides the result.
  detail::SdkLater(C().script.latency, [done = std::move(done)] {
    auto& c = C();
    // A failed update leaves the status as it was.
    if (c.script.infoError) {
      if (done) done("Consent: the information update failed (no connection)");
      return;
    }
    // A stored answer wins over the script, so a player who answered in an earlier run is not
    // asked again.
    if (Answered())
      c.status = Status::Obtained;
    else
      c.status = c.script.formRequired ? Status::Required : Status::NotRequired;
    if (done) done("");
  });
}

Status GetStatus() { return C().status; }

// Obtained counts as well, which lets a player who has answered open the form again and change the
// choice.
bool IsFormAvailable() { return C().status == Status::Required || C().status == Status::Obtained; }

void LoadForm(std::function<void(const std::string&)> loaded) {
  detail::SdkLater(C().script.latency, [loaded = std::move(loaded)] {
    auto& c = C();
    std::string error;
    // The status is checked when the answer comes, so an information update that finishes during
    // the delay still counts.
    if (c.status == Status::Unknown)
      error = "Consent: no information yet; request an update first";
    else if (!IsFormAvailable())
      error = "Consent: no form is available";
    else if (c.script.formError)
      error = "Consent: the form could not be loaded";
    if (error.empty()) {
      try {
        // LoadLook throws before the assignment, so a broken file leaves the previous look
        // unchanged.
        LoadedLook() = LoadLook();
      } catch (const ContentError& e) {
        error = std::string("Consent: the form could not be loaded: ") + e.what();
        Log::Error(e.what());
      }
    }
    // A failed load also withdraws a form loaded earlier.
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
    // Errors are reported through the queue, so the callback does not run inside the ShowForm
    // call.
    detail::SdkLater(0, [closed = std::move(closed), error] {
      if (closed) closed(error);
    });
    return;
  }
  ++c.formsShown;
  c.formClosed = std::move(closed);
  BuildForm(LoadedLook());
}

void LoadAndShowFormIfRequired(std::function<void(const std::string&)> done) {
  if (C().status != Status::Required) {
    detail::SdkLater(C().script.latency, [done = std::move(done)] {
      if (done) done("");
    });
    return;
  }
  // The lambda is mutable because done is moved on into ShowForm, which calls it once the player
  // has answered.
  LoadForm([done = std::move(done)](const std::string& error) mutable {
    if (!error.empty()) {
      if (done) done(error);
      return;
    }
    ShowForm(std::move(done));
  });
}

bool FormShowing() { return C().form.get() != nullptr; }

// Unknown with a stored answer is enough, so a returning player can get ads before this run's
// information update. Required blocks requests until the form is answered.
bool CanRequestAds() {
  const Status s = C().status;
  return s == Status::Obtained || s == Status::NotRequired || (s == Status::Unknown && Answered());
}

// The stored answer decides first. After a refusal CanRequestAds can be true while this is false,
// and such requests count as non-personalised. Without an answer, just NotRequired allows
// personalised ads.
bool PersonalisedAdsAllowed() {
  if (!CanRequestAds()) return false;
  if (Answered()) return PlayerPrefs::GetInt(kAnswerKey, 0) == 1;
  return C().status == Status::NotRequired;
}

int InfoRequestCount() { return C().infoRequests; }
int FormShowCount() { return C().formsShown; }

}  // namespace eng::Consent
