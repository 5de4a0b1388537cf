/*
 * Turns a Recording into line-based text and back. WriteRecording puts out a fixed first line, the
 * start state, one line per event and a closing end line with the frame count. ParseRecording
 * reads the same words line by line into a fresh Recording and stops at the first line it cannot
 * accept. Both sides spell out the same words, so a change to one needs the matching change in the
 * other.
 */
#include "app/runner/recording.h"

#include <cstdint>
#include <sstream>

#include "app/runner/text.h"

namespace app {

namespace {

// ParseRecording compares this with the whole first line, so changing it makes recordings already
// written unreadable.
const char* kMagic = "cookgame-recording 1";

// Gives the type word and the number that ParseRecording's value lambda takes apart, such as "int
// 5". Anything but an int is taken as a float, and std::get throws if it is neither.
std::string Value(const eng::PrefValue& v) {
  if (auto* i = std::get_if<int>(&v)) return "int " + std::to_string(*i);
  return "float " + FormatFloat(std::get<float>(v));
}

std::string Point(eng::Vec2 p) { return FormatFloat(p.x) + " " + FormatFloat(p.y); }

}  // namespace

std::string WriteRecording(const Recording& r) {
  std::ostringstream o;
  o << kMagic << "\n";
  o << "seed " << r.seed << "\n";
  o << "clock " << r.clockMs << "\n";
  o << "scene " << QuoteWord(r.scene) << "\n";
  for (auto& [k, v] : r.store) o << "pref " << QuoteWord(k) << " " << Value(v) << "\n";
  using K = InputEvent::Kind;
  // Events go out in list order, and ParseRecording refuses a falling frame number, so the list
  // must already be sorted by frame. A new Kind needs a case here and a branch in the parser.
  for (const InputEvent& e : r.events) {
    o << "@" << e.frame << " ";
    switch (e.kind) {
      case K::Down:
        o << "down " << Point(e.point);
        break;
      case K::Move:
        o << "move " << Point(e.point);
        break;
      case K::Up:
        o << "up " << Point(e.point);
        break;
      case K::KeyDown:
        o << "keydown " << e.name;
        break;
      case K::KeyUp:
        o << "keyup " << e.name;
        break;
      case K::PrefSet:
        o << "prefset " << QuoteWord(e.name) << " " << Value(e.value);
        break;
      case K::PrefDel:
        o << "prefdel " << QuoteWord(e.name);
        break;
      case K::Seed:
        o << "seed " << e.number;
        break;
      case K::Load:
        o << "load " << QuoteWord(e.name);
        break;
      case K::Pause:
        o << "pause " << e.number;
        break;
    }
    o << "\n";
  }
  o << "end " << r.frames << "\n";
  return o.str();
}

// Resets `out` first, so after a failure it holds what was read before the bad line. Start-state
// lines may come in any order; a repeated seed, clock or scene keeps the last value, while each
// pref line adds an entry.
bool ParseRecording(const std::string& text, Recording& out, std::string& error) {
  out = Recording{};
  std::istringstream in(text);
  std::string line;
  int n = 0;
  bool ended = false;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(n) + ": " + why;
    return false;
  };
  auto value = [&](const std::string& type, const std::string& v, eng::PrefValue& pv) {
    if (type == "int") {
      auto i = ParseInt(v);
      // ParseInt yields a wider type, so the range is checked before the cast: 2147483648 is
      // refused, not wrapped.
      if (!i || *i < INT32_MIN || *i > INT32_MAX) return false;
      pv = static_cast<int>(*i);
      return true;
    }
    if (type == "float") {
      auto f = ParseFloatWithin(v, kAnyFloat);
      if (!f) return false;
      pv = *f;
      return true;
    }
    return false;
  };
  auto point = [&](const std::vector<std::string>& w, size_t i, eng::Vec2& p) {
    // The two numbers must be the last words: with i = 2, "@12 down 10 -5" has four words and
    // passes, while a fifth word fails.
    if (w.size() != i + 2) return false;
    auto x = ParseFloatWithin(w[i], kMaxCoordinate), y = ParseFloatWithin(w[i + 1], kMaxCoordinate);
    if (!x || !y) return false;
    p = {*x, *y};
    return true;
  };
  while (std::getline(in, line)) {
    ++n;
    if (n == 1) {
      if (line != kMagic)
        return fail("not a recording (first line must be '" + std::string(kMagic) + "')");
      continue;
    }
    Words ws = SplitWords(line);
    if (!ws.error.empty()) return fail(ws.error);
    auto& w = ws.words;
    // Lines without words are skipped before the test for text after 'end', so blank lines may
    // follow it.
    if (w.empty()) continue;
    if (ended) return fail("text after 'end'");
    if (w[0] == "seed" && w.size() == 2) {
      auto v = ParseUnsigned(w[1]);  // every seed the game writes
      if (!v) return fail("bad seed");
      out.seed = *v;
    } else if (w[0] == "clock" && w.size() == 2) {
      auto v = ParseInt(w[1]);
      if (!v) return fail("bad clock");
      out.clockMs = *v;
    } else if (w[0] == "scene" && w.size() == 2) {
      out.scene = w[1];
    } else if (w[0] == "pref" && w.size() == 4) {
      eng::PrefValue pv;
      if (!UsablePrefKey(w[1])) return fail("bad pref key");
      if (!value(w[2], w[3], pv)) return fail("bad pref value");
      out.store.emplace_back(w[1], pv);
    } else if (w[0] == "end" && w.size() == 2) {
      auto v = ParseInt(w[1]);
      if (!v || *v < 0 || *v > kMaxFrames * 100) return fail("bad frame count");
      out.frames = static_cast<long>(*v);
      ended = true;
    } else if (w[0].size() > 1 && w[0][0] == '@' && w.size() >= 2) {
      auto f = ParseInt(w[0].substr(1));
      if (!f || *f < 0) return fail("bad frame number");
      InputEvent e;
      e.frame = static_cast<long>(*f);
      // Equal frames pass, and events on one frame keep their file order.
      if (!out.events.empty() && e.frame < out.events.back().frame)
        return fail("events out of frame order");
      using K = InputEvent::Kind;
      const std::string& k = w[1];
      bool ok = true;
      if (k == "down" || k == "move" || k == "up") {
        e.kind = k == "down" ? K::Down : k == "move" ? K::Move : K::Up;
        ok = point(w, 2, e.point);
      } else if ((k == "keydown" || k == "keyup") && w.size() == 3) {
        e.kind = k == "keydown" ? K::KeyDown : K::KeyUp;
        e.name = w[2];
      } else if (k == "prefset" && w.size() == 5) {
        e.kind = K::PrefSet;
        e.name = w[2];
        ok = UsablePrefKey(e.name) && value(w[3], w[4], e.value);
      } else if (k == "prefdel" && w.size() == 3) {
        e.kind = K::PrefDel;
        e.name = w[2];
        ok = UsablePrefKey(e.name);
      } else if ((k == "seed" || k == "pause") && w.size() == 3) {
        e.kind = k == "seed" ? K::Seed : K::Pause;
        auto v = ParseUnsigned(w[2]);
        ok = v.has_value();
        if (ok) e.number = *v;
      } else if (k == "load" && w.size() == 3) {
        e.kind = K::Load;
        e.name = w[2];
      } else {
        ok = false;
      }
      if (!ok) return fail("bad event '" + line + "'");
      out.events.push_back(std::move(e));
    } else {
      return fail("unknown line '" + line + "'");
    }
  }
  if (n == 0) return fail("empty file");
  if (!ended) return fail("the recording has no 'end' line (cut short?)");
  // The events are in order, so checking the last covers them all. Equality passes: with "end 10"
  // frames 0 to 9 ran, and an event at @10 came after them.
  if (!out.events.empty() && out.events.back().frame > out.frames)
    return fail("an event comes after the last frame");
  return true;
}

}  // namespace app
