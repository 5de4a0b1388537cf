/*
 * Carries input and scripted changes to the engine as InputEvents. The public input methods build
 * an event and hand it to Apply, which performs it and, while recording, stores it with the
 * current frame number. Frame feeds due replay events through that same Apply before it steps the
 * engine, so live and replayed input take one path. RunScript drives a session command by command:
 * it taps, waits, checks the state of the game, and stops at the first failure.
 */
#include "app/runner/session.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>

#include "app/runner/text.h"
#include "platform/ads_sdk.h"
#include "platform/analytics.h"
#include "platform/application.h"
#include "platform/attribution.h"
#include "platform/consent.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace app {

Session::Session(eng::Engine& engine) : engine_(engine) {}

// The time is worked out from the frame count on each call, not summed, so rounding does not pile
// up: frame 1 is 17 ms after the start, frame 60 is 1000 ms. The lambda holds `this`, so the
// session must live as long as the engine may ask for the time.
void Session::UseFrameClock(std::chrono::system_clock::time_point start) {
  clockStart_ = start;
  engine_.SetWallClock([this] {
    auto ms = static_cast<long long>(std::llround(frame_ * 1000.0 * kFrameStep));
    return clockStart_ + std::chrono::milliseconds(ms);
  });
}

// The header's other fields are kept; its events and frame count start empty. The session's own
// frame counter is not reset, so a recording begun after 100 frames stamps its first events with
// 100.
void Session::StartRecording(Recording header) {
  rec_ = std::move(header);
  rec_.events.clear();
  rec_.frames = 0;
  recording_ = true;
}

// The events must be in frame order: Frame looks at the next one and stops at the first that is
// not yet due.
void Session::SetReplay(std::vector<InputEvent> events) {
  replay_ = std::move(events);
  replayNext_ = 0;
}

void Session::Record(const InputEvent& e) {
  if (!recording_) return;
  // The copy takes this session's frame number, whatever number the event came with, as a replayed
  // one does.
  InputEvent c = e;
  c.frame = frame_;
  rec_.events.push_back(std::move(c));
}

void Session::Apply(const InputEvent& e) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::Down:
      engine_.PointerDown(e.point);
      break;
    case K::Move:
      engine_.PointerMove(e.point);
      break;
    case K::Up:
      engine_.PointerUp(e.point);
      break;
    case K::KeyDown:
      engine_.KeyDown(eng::KeyFromName(e.name));
      break;
    case K::KeyUp:
      engine_.KeyUp(eng::KeyFromName(e.name));
      break;
    case K::PrefSet:
      // The type held in the event picks the setter, so an int goes to the store as an int and a
      // float as a float.
      if (auto* i = std::get_if<int>(&e.value))
        eng::PlayerPrefs::SetInt(e.name, *i);
      else
        eng::PlayerPrefs::SetFloat(e.name, std::get<float>(e.value));
      break;
    case K::PrefDel:
      eng::PlayerPrefs::DeleteKey(e.name);
      break;
    case K::Seed:
      eng::Random::Seed(e.number);
      break;
    case K::Load:
      eng::SceneManager::LoadScene(e.name);
      break;
    case K::Pause:
      engine_.SetApplicationPaused(e.number != 0);
      break;
  }
  // Nothing above moves frame_, so the stamp is the number of frames finished before the event.
  // Replayed events pass here too and are recorded again if a recording runs.
  Record(e);
}

namespace {
InputEvent Ev(InputEvent::Kind k) {
  InputEvent e;
  e.kind = k;
  return e;
}
InputEvent PointEv(InputEvent::Kind k, eng::Vec2 p) {
  InputEvent e = Ev(k);
  e.point = p;
  return e;
}
InputEvent NameEv(InputEvent::Kind k, std::string n) {
  InputEvent e = Ev(k);
  e.name = std::move(n);
  return e;
}
}  // namespace

void Session::PointerDown(eng::Vec2 p) { Apply(PointEv(InputEvent::Kind::Down, p)); }
void Session::PointerMove(eng::Vec2 p) { Apply(PointEv(InputEvent::Kind::Move, p)); }
void Session::PointerUp(eng::Vec2 p) { Apply(PointEv(InputEvent::Kind::Up, p)); }
// Events carry keys by name and Apply turns the name back into a key, so KeyName and KeyFromName
// must agree.
void Session::KeyDown(eng::Key k) { Apply(NameEv(InputEvent::Kind::KeyDown, eng::KeyName(k))); }
void Session::KeyUp(eng::Key k) { Apply(NameEv(InputEvent::Kind::KeyUp, eng::KeyName(k))); }
void Session::SetPref(const std::string& key, eng::PrefValue v) {
  InputEvent e = NameEv(InputEvent::Kind::PrefSet, key);
  e.value = v;
  Apply(e);
}
void Session::DeletePref(const std::string& key) { Apply(NameEv(InputEvent::Kind::PrefDel, key)); }
void Session::Seed(std::uint64_t seed) {
  InputEvent e = Ev(InputEvent::Kind::Seed);
  e.number = seed;
  Apply(e);
}
void Session::LoadScene(const std::string& name) { Apply(NameEv(InputEvent::Kind::Load, name)); }
void Session::SetPaused(bool paused) {
  InputEvent e = Ev(InputEvent::Kind::Pause);
  e.number = paused ? 1 : 0;
  Apply(e);
}

// An event stamped 10 was applied after ten finished frames, so it is replayed when frame_ is 10,
// before the eleventh step. Comparing with <= also releases events with an earlier stamp, which
// would otherwise block those behind them. The front end is called last and finds frame_ already
// counted up.
void Session::Frame() {
  while (replayNext_ < replay_.size() && replay_[replayNext_].frame <= frame_)
    Apply(replay_[replayNext_++]);
  engine_.Frame(kFrameStep);
  ++frame_;
  if (recording_) rec_.frames = frame_;
  if (frontend) frontend->AfterFrame();
}

void Session::Frames(long n) {
  for (long i = 0; i < n; ++i) {
    // Asked before each frame, so closing the window ends a long wait early; RunScript then
    // reports it at the next command.
    if (frontend && frontend->Closed()) return;
    Frame();
  }
}

// Sixteen hex digits with leading zeros, so hashes line up and compare as text: 255 gives
// 00000000000000ff.
std::string HashText(std::uint64_t hash) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

namespace {

// True when `inner` is `outer` or below it.
bool Within(const eng::GameObject* inner, const eng::GameObject* outer) {
  for (const eng::GameObject* o = inner; o; o = o->parent())
    if (o == outer) return true;
  return false;
}

std::string PointText(eng::Vec2 p) {
  std::string t(1, '(');
  t += FormatFloat(p.x);
  t += ", ";
  t += FormatFloat(p.y);
  t += ')';
  return t;
}

}  // namespace

// Goes from the object to the pointer: it must exist, be active, be what the pointer hits at its
// centre, and be what a click there reaches. `path` serves the messages; `point` is written once
// the object is known to be active, so the first two failures leave it as it was.
std::string TapProblem(eng::Engine& engine, eng::GameObject* obj, const std::string& path,
                       eng::Vec2& point) {
  const std::string q = "'" + path + "'";
  if (!obj) return "no object at " + q;
  if (!obj->activeInHierarchy()) return q + " is hidden";
  point = eng::ScreenPosition(*obj);  // where the player sees it
  eng::GameObject* hit = engine.HitTest(point);
  if (!hit) return q + " takes no pointer hits at its centre " + PointText(point);
  // Kinship either way is accepted: the hit may be a part of the object, or the object a part of
  // what was hit. Something unrelated at that point means the object is covered.
  if (!Within(hit, obj) && !Within(obj, hit))
    return q + " is covered by '" + hit->path() + "' at " + PointText(point);
  eng::GameObject* target = engine.ClickTarget(point);
  if (!target) return q + " is not interactable";
  if (Within(target, obj)) return "";
  if (Within(obj, target)) {
    // A part of the control (its label, its icon) taps the control itself, unless the
    // part is a control of its own that refuses the tap.
    for (eng::GameObject* o = obj; o && o != target; o = o->parent())
      if (o->GetComponent<eng::Selectable>()) return q + " is not interactable";
    return "";
  }
  return q + " is not interactable (a tap reaches '" + target->path() + "')";
}

// The text does not tell the type: an int 2 and a float 2 both give "2". Callers compare with the
// word "absent" to learn that the key is missing.
std::string PrefText(const std::string& key) {
  for (auto& [k, v] : eng::PlayerPrefs::store().entries()) {
    if (k != key) continue;
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    return FormatFloat(std::get<float>(v));
  }
  return "absent";
}

namespace {

// Three empty strings mean success. A reason is printed alone; without one, a non-empty expected
// or actual text marks a mismatch.
struct Failure {
  std::string expected, actual, reason;
};

eng::GameObject* Find(const std::string& path) { return eng::FindByPath(path); }

// The image of the object at `path`; nullptr with the reason in `f` when there is none.
eng::Image* ImageAt(const std::string& path, Failure& f) {
  eng::GameObject* o = Find(path);
  eng::Image* img = o ? o->GetComponent<eng::Image>() : nullptr;
  if (!img) f.reason = o ? "'" + path + "' has no image" : "no object at '" + path + "'";
  return img;
}

// A count compared as the command asks; no failure when it holds.
Failure CountFailure(double n, const Command& c, const char* what) {
  // The comparison uses the full doubles; the narrowing to float below serves the message alone.
  if (Compare(n, c.op, c.number)) return {};
  return {std::string(OpText(c.op)) + " " + FormatFloat(static_cast<float>(c.number)) + " " + what,
          FormatFloat(static_cast<float>(n)), ""};
}

// Events of a type and name in the data folder's events.jsonl (what the analytics
// back-ends received); the events sent this run when there is no data folder.
double CountDeliveredEvents(const std::string& type, const std::string& name) {
  auto matches = [&](const eng::Json& e) {
    // The object check comes first because looking up a member by name needs an object; a line
    // that did not parse fails it and counts as 0.
    return e.is_object() && e.value("type", "") == type && e.value("name", "") == name;
  };
  double n = 0;
  const std::string dir = eng::Application::persistentDataPath();
  if (dir.empty()) {
    for (const auto& e : eng::Analytics::Recent()) n += matches(e);
    return n;
  }
  // The file is read afresh on each call and counted whole, including lines that were there before
  // this run. A file that cannot be opened yields no lines and so a count of 0.
  std::ifstream in(dir + "/events.jsonl");
  for (std::string line; std::getline(in, line);)
    n += matches(eng::Json::parse(line, nullptr, false));
  return n;
}

// Press, release, and one more frame so that what the click asked for (a scene load,
// a panel) has happened when the next line runs.
void Tap(Session& session, eng::Vec2 p) {
  session.PointerDown(p);
  // Press and release fall in separate engine steps. A tap takes three frames, 50 ms of game time.
  session.Frame();
  session.PointerUp(p);
  session.Frame();
  session.Frame();
}

// A finger pressed at `from` moves `by` over a few frames, as a drag does, and lifts.
void Drag(Session& session, eng::Vec2 from, eng::Vec2 by) {
  constexpr int kSteps = 8;
  session.PointerDown(from);
  session.Frame();
  // The last step has the factor 8 / 8 = 1, so the finger reaches its end point before it lifts. A
  // drag by 80 units moves 10 a frame and takes ten frames with the press and the release.
  for (int i = 1; i <= kSteps; ++i) {
    session.PointerMove(from + by * (static_cast<float>(i) / kSteps));
    session.Frame();
  }
  session.PointerUp(from + by);
  session.Frame();
}

}  // namespace

// Each command either acts through the session or fills in a Failure; a `break` inside a case
// leads to the shared reporting below the switch. A script without commands returns 0.
int RunScript(Session& session, const Script& script, std::ostream& out, std::ostream& err) {
  using K = Command::Kind;
  eng::Engine& engine = session.engine();
  for (const Command& c : script.commands) {
    // Frames returns early once the window is closed, so going on would check a state the script
    // never waited for.
    if (session.frontend && session.frontend->Closed()) {
      err << script.file << ":" << c.line << ": the window was closed before this line\n";
      return 1;
    }
    Failure f;
    switch (c.kind) {
      case K::Seed:
        // The seed travels in `count`, since a double holds whole numbers exactly only up to 2^53.
        // A negative one wraps: -1 becomes 2^64 - 1.
        session.Seed(static_cast<std::uint64_t>(c.count));
        break;
      case K::PrefSet:
        if (c.isFloat)
          session.SetPref(c.name, static_cast<float>(c.number));
        else
          session.SetPref(c.name, static_cast<int>(c.number));
        break;
      case K::PrefDel:
        session.DeletePref(c.name);
        break;
      case K::Scene:
        // Checked before the load, so a wrong name fails on its own line with a reason.
        if (!eng::SceneManager::Exists(c.name)) {
          f.reason = "no scene named '" + c.name + "'";
          break;
        }
        session.LoadScene(c.name);
        session.Frame();
        break;
      case K::Wait:
        // Rounded, because the float step is slightly more than 1/60: 0.5 s divides to 29.999998,
        // which must give 30 frames and not 29. A wait under half a step runs no frame.
        session.Frames(std::lround(c.number / kFrameStep));
        break;
      case K::Frames:
        session.Frames(static_cast<long>(c.count));
        break;
      case K::Tap: {
        eng::Vec2 p;
        // `p` is used after the check has passed, when it holds the object's centre. A missing
        // object arrives as nullptr and becomes the reason.
        f.reason = TapProblem(engine, Find(c.name), c.name, p);
        if (!f.reason.empty()) break;
        Tap(session, p);
        break;
      }
      case K::TapXY:
        // Raw coordinates skip the check above: the tap goes to whatever is there, or to nothing.
        Tap(session, {c.x, c.y});
        break;
      case K::Drag: {
        eng::Vec2 p;
        // A drag must start on something a tap would reach; x and y are the distance moved, not
        // the end point.
        f.reason = TapProblem(engine, Find(c.name), c.name, p);
        if (!f.reason.empty()) break;
        Drag(session, p, {c.x, c.y});
        break;
      }
      case K::Key: {
        eng::Key k = eng::KeyFromName(c.name);
        session.KeyDown(k);
        session.Frame();
        session.KeyUp(k);
        session.Frame();
        break;
      }
      case K::ExpectScene: {
        std::string now = eng::SceneManager::activeScene().name;
        if (now != c.name) f = {c.name, now, ""};
        break;
      }
      case K::ExpectPref: {
        std::string actual = PrefText(c.name);
        bool present = actual != "absent";
        std::string expected = std::string(OpText(c.op)) + " " +
                               (c.absent ? std::string("absent") : FormatFloat(c.number));
        bool ok;
        if (c.absent) {
          // With Eq the key must be missing; another operator asks for it to be present. A missing
          // key under Eq gives true == true.
          ok = (c.op == Op::Eq) == !present;
        } else if (!present) {
          ok = c.op == Op::Ne;  // absent differs from every number and orders with none
        } else {
          // The value is read from the store again, so the comparison does not depend on the
          // printed text.
          double a = 0;
          for (auto& [k, v] : eng::PlayerPrefs::store().entries())
            if (k == c.name)
              a = std::holds_alternative<int>(v) ? std::get<int>(v) : std::get<float>(v);
          double e = c.number;
          // A stored 0.1f widens to 0.10000000149, which differs from the double 0.1. Narrowing
          // the expected value the same way makes the two equal.
          if (auto v = ParseInt(actual); !v) e = static_cast<float>(e);  // a float key
          ok = Compare(a, c.op, e);
        }
        if (!ok) f = {expected, actual, ""};
        break;
      }
      case K::ExpectActive:
      case K::ExpectHidden: {
        eng::GameObject* o = Find(c.name);
        // A missing object fails both checks: it does not count as hidden.
        if (!o) {
          f.reason = "no object at '" + c.name + "'";
          break;
        }
        bool active = o->activeInHierarchy();
        bool want = c.kind == K::ExpectActive;
        if (active != want) f = {want ? "active" : "hidden", active ? "active" : "hidden", ""};
        break;
      }
      case K::ExpectText: {
        eng::GameObject* o = Find(c.name);
        eng::Text* t = o ? o->GetComponent<eng::Text>() : nullptr;
        // The object's own text comes first, then one below it, so a button's path can be used to
        // check its label.
        if (o && !t) t = o->GetComponentInChildren<eng::Text>(true);
        if (!t) {
          f.reason = o ? "'" + c.name + "' shows no text" : "no object at '" + c.name + "'";
          break;
        }
        // Quotes make blanks and line breaks visible, and keep an empty text from looking like no
        // failure.
        if (t->text != c.text) f = {Quoted(c.text), Quoted(t->text), ""};
        break;
      }
      case K::ExpectSprite: {
        eng::Image* img = ImageAt(c.name, f);
        if (img && img->sprite != c.text) f = {c.text, img->sprite, ""};
        break;
      }
      case K::ExpectOpened: {
        // The loop runs to the end, so the last matching log line wins. The bare word nothing
        // cannot equal a quoted text, so a run that opened no address fails.
        static const std::string kOpened = "Open URL: ";
        std::string last = "nothing";
        for (const std::string& line : eng::Log::recent())
          if (line.rfind(kOpened, 0) == 0) last = Quoted(line.substr(kOpened.size()));
        if (last != Quoted(c.text)) f = {Quoted(c.text), last, ""};
        break;
      }
      case K::ExpectFill: {
        eng::Image* img = ImageAt(c.name, f);
        if (!img) break;
        // The expected value is narrowed to float like the fill amount, or 0.3 would not equal a
        // stored 0.3f.
        if (!Compare(img->fillAmount, c.op, static_cast<float>(c.number)))
          f = {std::string(OpText(c.op)) + " " + FormatFloat(static_cast<float>(c.number)),
               FormatFloat(img->fillAmount), ""};
        break;
      }
      case K::ExpectEvent:
        // Here `name` is the event's type and `text` its name.
        f = CountFailure(CountDeliveredEvents(c.name, c.text), c, "events");
        break;
      case K::ExpectAttribution:
        f = CountFailure(static_cast<double>(eng::Attribution::Reports().size()), c, "reports");
        break;
      case K::Consent: {
        // Starts from the current settings and overwrites these three: "infoerror" gives required,
        // info error and no form error. It does not pass through the session, so no event is
        // recorded.
        eng::Consent::Script sc = eng::Consent::GetScript();
        sc.formRequired = c.name != "notrequired";
        sc.infoError = c.name == "infoerror";
        sc.formError = c.name == "formerror";
        eng::Consent::SetScript(sc);
        break;
      }
      case K::Show: {
        // Stages a state no tap reaches (a panel over another); a replay could not
        // repeat it, so a recorded run refuses it.
        eng::GameObject* o = Find(c.name);
        if (!o) {
          f.reason = "no object at '" + c.name + "'";
        } else if (session.recording()) {
          f.reason = "show cannot be recorded";
        } else {
          std::vector<eng::GameObject*> chain;  // the object and every hidden parent
          // Parents are collected from the object upwards and switched on in reverse, so the
          // topmost comes first and the object last.
          for (eng::GameObject* p = o; p; p = p->parent()) chain.push_back(p);
          for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SetActive(true);
          session.Frame();
        }
        break;
      }
      case K::AdOutcome: {
        eng::AdSim::Outcome o = eng::AdSim::Outcome::Watched;
        eng::AdSim::ParseOutcome(c.name, o);
        eng::AdSim::SetNextOutcome(o);
        break;
      }
      case K::AdFill:
        eng::AdSim::SetFill(c.name, c.number != 0);
        break;
      case K::ExpectAdRequests: {
        eng::AdSim::RequestKind kind = eng::AdSim::RequestKind::Personalised;
        eng::AdSim::ParseRequestKind(c.name, kind);
        f = CountFailure(static_cast<double>(eng::AdSim::Requests(kind)), c, "requests");
        break;
      }
      case K::ExpectAd: {
        // A format of the full-screen test ad ("rewarded", "interstitial", ...), or
        // "banner" / "rectangle" for the strips.
        bool shown = false;
        std::string now = "none";
        if (c.name == "banner" || c.name == "rectangle") {
          for (auto& s : eng::AdSim::Banners())
            if (s.rectangle == (c.name == "rectangle")) shown = true;
          now = shown ? c.name : "none";
        } else {
          auto p = eng::AdSim::Current();
          // Another format on screen counts as hidden for the one asked about, and `now` names it
          // in the message.
          if (p.active) now = p.format;
          shown = p.active && p.format == c.name;
        }
        if (shown != (c.number != 0))
          f = {c.name + (c.number != 0 ? " shown" : " hidden"), "shown: " + now, ""};
        break;
      }
      case K::Dump:
        out << engine.DumpState() << "\n";
        break;
      case K::Screenshot: {
        // Headless runs may have no front end, so the pointer is checked before use.
        if (!session.frontend) {
          f.reason = "screenshots need the display front end";
          break;
        }
        std::string why;
        if (!session.frontend->Screenshot(c.name, why)) f.reason = "screenshot failed: " + why;
        break;
      }
    }
    if (!f.reason.empty()) {
      err << script.file << ":" << c.line << ": " << c.source << ": " << f.reason << "\n";
      return 1;
    }
    // One non-empty side is enough, so a mismatch against an empty name is still reported.
    if (!f.expected.empty() || !f.actual.empty()) {
      err << script.file << ":" << c.line << ": " << c.source << ": expected " << f.expected
          << ", actual " << f.actual << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace app
