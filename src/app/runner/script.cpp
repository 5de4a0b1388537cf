/*
 * Turns the text of a test script into a list of checked commands, without running any of them.
 * LoadScript reads the file and hands it to ParseScript, which splits each line into words and
 * lets ParseCommand fill one Command or give the reason it is malformed. The first bad line ends
 * the work and empties the list, so a script is accepted whole or not at all. The operator helpers
 * turn comparison signs into Op values and back, and apply them to numbers.
 */
#include "app/runner/script.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "app/runner/text.h"
#include "platform/ads_sdk.h"
#include "platform/input.h"

namespace app {

// Matches the whole word, so "<" and "<=" cannot be mixed up whatever their order in the table.
// `op` is left untouched when nothing matches.
bool ParseOp(const std::string& s, Op& op) {
  static const std::pair<const char*, Op> ops[] = {{"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt},
                                                   {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
  for (auto& [t, o] : ops)
    if (s == t) {
      op = o;
      return true;
    }
  return false;
}

// The reverse of ParseOp. A new operator needs an entry in that table and a case both here and in
// Compare; the "?" is reached only by a value outside the listed ones.
const char* OpText(Op op) {
  switch (op) {
    case Op::Eq:
      return "==";
    case Op::Ne:
      return "!=";
    case Op::Lt:
      return "<";
    case Op::Le:
      return "<=";
    case Op::Gt:
      return ">";
    case Op::Ge:
      return ">=";
  }
  return "?";
}

// `a` is the left side and `e` the right, so Lt asks whether a < e. Equality is exact, with no
// tolerance for rounding, and a NaN on either side makes every operator false except Ne.
bool Compare(double a, Op op, double e) {
  switch (op) {
    case Op::Eq:
      return a == e;
    case Op::Ne:
      return a != e;
    case Op::Lt:
      return a < e;
    case Op::Le:
      return a <= e;
    case Op::Gt:
      return a > e;
    case Op::Ge:
      return a >= e;
  }
  return false;
}

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference. ParseCommand does not read this table: a new command needs a branch there and an
// entry here.
const std::vector<std::pair<std::string, std::string>>& ScriptCommandHelp() {
  static const std::vector<std::pair<std::string, std::string>> kCommands = {
      {"seed N", "seed the random numbers"},
      {"pref set KEY VALUE", "store an int or float under KEY"},
      {"pref del KEY", "delete KEY from the store"},
      {"scene NAME", "load the scene NAME"},
      {"wait SECONDS", "run frames of 1/60 s for SECONDS"},
      {"frames N", "run N frames"},
      {"tap PATH", "press and release on the object at PATH, then one frame"},
      {"tapxy X Y", "press and release at design point X Y (1280x720, centre 0 0)"},
      {"drag PATH DX DY", "press on the object at PATH, move DX DY design pixels, release"},
      {"key NAME", "press the key NAME (Escape, Return, Space, ...)"},
      {"expect scene NAME", "the active scene is NAME"},
      {"expect pref KEY OP VALUE",
       "compare a stored value (OP: == != < <= > >=; VALUE may be absent)"},
      {"expect active PATH", "the object at PATH is shown"},
      {"expect hidden PATH", "the object at PATH is hidden or missing"},
      {"expect text PATH \"TEXT\"", "the text at PATH reads TEXT"},
      {"expect fill PATH OP VALUE", "compare the fill of the image at PATH"},
      {"expect event TYPE \"NAME\" OP COUNT", "count lines of TYPE and NAME in events.jsonl"},
      {"expect attribution OP COUNT", "count the revenue reports the attribution SDK took"},
      {"consent required|notrequired|infoerror|formerror", "script the consent SDK"},
      {"expect sprite PATH NAME", "the image at PATH shows the sprite NAME"},
      {"expect opened \"URL\"", "the last web address the game opened is URL"},
      {"dump", "print the scene tree and the store"},
      {"screenshot FILE", "draw the frame into the PNG FILE (no display needed)"},
      {"show PATH", "show the object at PATH and its parents (stages a state; not recorded)"},
      {"ad outcome watched|skipped|fail|rewardAfterClose", "the outcome of the next test ad"},
      {"ad fill UNIT on|off", "fill every load of the ad unit, or none"},
      {"expect ad FORMAT shown|hidden", "the test ad or strip of FORMAT is on screen, or not"},
      {"expect ad requests KIND OP COUNT", "count ad loads (KIND: personalised, non-personalised)"},
  };
  return kCommands;
}

namespace {

// Parses one line's words into `c`; returns the reason it is malformed, or "".
std::string ParseCommand(const std::vector<std::string>& w, const std::vector<bool>& quoted,
                         Command& c) {
  using K = Command::Kind;
  // Needs at least one word, which ParseScript ensures by skipping empty lines. When a reason is
  // returned, `c` may be half filled and must be thrown away.
  const std::string& verb = w[0];
  // Demands an exact word count, with the verb and any subcommand included: "tapxy 10 20" counts
  // as 3. Each branch calls it before reading its arguments by index, as a shorter line would
  // otherwise be read past its end.
  auto need = [&](size_t n, const char* usage) -> std::string {
    if (w.size() != n) return std::string("expected: ") + usage;
    return "";
  };
  // Writes `out` only when the word parses. The caller must already have checked that word i
  // exists.
  auto number = [&](size_t i, double& out) -> bool {
    auto v = ParseNumber(w[i]);
    if (!v) return false;
    out = *v;
    return true;
  };

  if (verb == "seed") {
    if (auto e = need(2, "seed N"); !e.empty()) return e;
    // The value goes into `count` rather than `number`, which is a double and holds whole numbers
    // exactly only up to 2^53.
    auto v = ParseInt(w[1]);
    if (!v || *v < 0) return "seed must be a whole number >= 0, got '" + w[1] + "'";
    c.kind = K::Seed;
    c.count = *v;
    return "";
  }
  if (verb == "pref") {
    if (w.size() >= 2 && w[1] == "set") {
      if (auto e = need(4, "pref set KEY VALUE"); !e.empty()) return e;
      c.kind = K::PrefSet;
      c.name = w[2];
      if (!UsablePrefKey(c.name)) return "the key must have 1 to 256 characters";
      // The integer reading is tried first and decides the stored type; a float is tried only when
      // it fails. A whole number outside the int range, such as 3000000000, is an error and does
      // not fall back to float. Both kinds share `number`, since a double holds every 32-bit int
      // and every float exactly, and `isFloat` tells them apart.
      if (auto i = ParseInt(w[3])) {
        if (*i < INT32_MIN || *i > INT32_MAX) return "value out of int range: " + w[3];
        c.number = static_cast<double>(*i);
      } else if (auto f = ParseFloatWithin(w[3], kAnyFloat)) {
        c.number = *f;
        c.isFloat = true;
      } else {
        return "value must be an int or a finite float, got '" + w[3] + "'";
      }
      return "";
    }
    if (w.size() >= 2 && w[1] == "del") {
      if (auto e = need(3, "pref del KEY"); !e.empty()) return e;
      c.kind = K::PrefDel;
      c.name = w[2];
      if (!UsablePrefKey(c.name)) return "the key must have 1 to 256 characters";
      return "";
    }
    return "expected: pref set KEY VALUE, or pref del KEY";
  }
  if (verb == "scene") {
    if (auto e = need(2, "scene NAME"); !e.empty()) return e;
    c.kind = K::Scene;
    c.name = w[1];
    return "";
  }
  if (verb == "wait") {
    if (auto e = need(2, "wait SECONDS"); !e.empty()) return e;
    // `number` runs first and fills c.number, so the range tests after it see the new value. The
    // limits in the message are plain text and must be kept in step with kMaxWaitSeconds.
    if (!number(1, c.number) || c.number < 0 || c.number > kMaxWaitSeconds)
      return "seconds must be a number from 0 to 3600, got '" + w[1] + "'";
    c.kind = K::Wait;
    return "";
  }
  if (verb == "frames") {
    if (auto e = need(2, "frames N"); !e.empty()) return e;
    auto v = ParseInt(w[1]);
    // Here too the message spells out the limit, so a change to kMaxFrames needs a change to the
    // text.
    if (!v || *v < 0 || *v > kMaxFrames)
      return "frames must be a whole number from 0 to 1000000, got '" + w[1] + "'";
    c.kind = K::Frames;
    c.count = *v;
    return "";
  }
  if (verb == "tap") {
    if (auto e = need(2, "tap PATH"); !e.empty()) return e;
    c.kind = K::Tap;
    c.name = w[1];
    return "";
  }
  if (verb == "tapxy") {
    if (auto e = need(3, "tapxy X Y"); !e.empty()) return e;
    auto x = ParseFloatWithin(w[1], kMaxCoordinate), y = ParseFloatWithin(w[2], kMaxCoordinate);
    if (!x || !y) return "X and Y must be numbers from -1000000 to 1000000";
    c.kind = K::TapXY;
    c.x = *x;
    c.y = *y;
    return "";
  }
  if (verb == "drag") {
    if (auto e = need(4, "drag PATH DX DY"); !e.empty()) return e;
    // DX and DY are distances from the press point, not a target position, but they share the x
    // and y fields and the limit of tapxy.
    auto x = ParseFloatWithin(w[2], kMaxCoordinate), y = ParseFloatWithin(w[3], kMaxCoordinate);
    if (!x || !y) return "DX and DY must be numbers from -1000000 to 1000000";
    c.kind = K::Drag;
    c.name = w[1];
    c.x = *x;
    c.y = *y;
    return "";
  }
  if (verb == "key") {
    if (auto e = need(2, "key NAME"); !e.empty()) return e;
    // A misspelt key is caught while parsing, before any command runs. The name itself is kept,
    // not the key it maps to.
    if (eng::KeyFromName(w[1]) == eng::Key::Unknown) return "unknown key '" + w[1] + "'";
    c.kind = K::Key;
    c.name = w[1];
    return "";
  }
  if (verb == "consent") {
    if (auto e = need(2, "consent required|notrequired|infoerror|formerror"); !e.empty()) return e;
    if (w[1] != "required" && w[1] != "notrequired" && w[1] != "infoerror" && w[1] != "formerror")
      return "expected: consent required|notrequired|infoerror|formerror";
    c.kind = K::Consent;
    c.name = w[1];
    return "";
  }
  if (verb == "show") {
    if (auto e = need(2, "show PATH"); !e.empty()) return e;
    c.kind = K::Show;
    c.name = w[1];
    return "";
  }
  if (verb == "dump") {
    if (auto e = need(1, "dump"); !e.empty()) return e;
    c.kind = K::Dump;
    return "";
  }
  if (verb == "screenshot") {
    if (auto e = need(2, "screenshot FILE"); !e.empty()) return e;
    c.kind = K::Screenshot;
    c.name = w[1];
    return "";
  }
  if (verb == "ad") {
    const std::string what = w.size() >= 2 ? w[1] : "";
    if (what == "outcome") {
      if (auto e = need(3, "ad outcome watched|skipped|fail"); !e.empty()) return e;
      eng::AdSim::Outcome o;
      // The parsed outcome serves only as a check and is dropped; the command carries the word.
      // The request kind under "expect ad requests" is handled the same way.
      if (!eng::AdSim::ParseOutcome(w[2], o))
        return "outcome must be watched, skipped, fail or rewardAfterClose, got '" + w[2] + "'";
      c.kind = K::AdOutcome;
      c.name = w[2];
      return "";
    }
    if (what == "fill") {
      if (auto e = need(4, "ad fill UNIT on|off"); !e.empty()) return e;
      if (w[3] != "on" && w[3] != "off") return "fill must be on or off, got '" + w[3] + "'";
      c.kind = K::AdFill;
      c.name = w[2];
      // The switch is stored as a number: "on" gives 1 and "off" gives 0. "expect ad" stores shown
      // and hidden likewise.
      c.number = w[3] == "on";
      return "";
    }
    return "expected: ad outcome watched|skipped|fail, or ad fill UNIT on|off";
  }
  if (verb == "expect") {
    // Stays empty when nothing follows the verb, so a bare "expect" matches no branch and gets the
    // list of forms at the end.
    const std::string what = w.size() >= 2 ? w[1] : "";
    // Must come before the plain "ad" branch, which would take "requests" for a FORMAT and reject
    // the six-word line for not having four words.
    if (what == "ad" && w.size() >= 3 && w[2] == "requests") {
      if (auto e = need(6, "expect ad requests KIND OP COUNT"); !e.empty()) return e;
      eng::AdSim::RequestKind kind;
      if (!eng::AdSim::ParseRequestKind(w[3], kind))
        return "kind must be personalised or non-personalised, got '" + w[3] + "'";
      c.kind = K::ExpectAdRequests;
      c.name = w[3];
      if (!ParseOp(w[4], c.op)) return "unknown operator '" + w[4] + "' (== != < <= > >=)";
      if (!number(5, c.number)) return "count must be a number, got '" + w[5] + "'";
      return "";
    }
    if (what == "ad") {
      if (auto e = need(4, "expect ad FORMAT shown|hidden"); !e.empty()) return e;
      if (w[3] != "shown" && w[3] != "hidden")
        return "expected shown or hidden, got '" + w[3] + "'";
      c.kind = K::ExpectAd;
      c.name = w[2];
      c.number = w[3] == "shown";
      return "";
    }
    if (what == "scene") {
      if (auto e = need(3, "expect scene NAME"); !e.empty()) return e;
      c.kind = K::ExpectScene;
      c.name = w[2];
      return "";
    }
    if (what == "active" || what == "hidden") {
      if (auto e = need(3, what == "active" ? "expect active PATH" : "expect hidden PATH");
          !e.empty())
        return e;
      c.kind = what == "active" ? K::ExpectActive : K::ExpectHidden;
      c.name = w[2];
      return "";
    }
    if (what == "text") {
      if (auto e = need(4, "expect text PATH \"TEXT\""); !e.empty()) return e;
      // The word count is checked first, so quoted[3] exists. With quotes, a text of several words
      // arrives as one word: expect text Panel/Title "Play now" has four words.
      if (!quoted[3]) return "the expected text must be in double quotes";
      c.kind = K::ExpectText;
      c.name = w[2];
      c.text = w[3];
      return "";
    }
    if (what == "sprite") {
      if (auto e = need(4, "expect sprite PATH NAME"); !e.empty()) return e;
      c.kind = K::ExpectSprite;
      c.name = w[2];
      c.text = w[3];
      return "";
    }
    if (what == "opened") {
      if (auto e = need(3, "expect opened \"URL\""); !e.empty()) return e;
      if (!quoted[2]) return "the expected address must be in double quotes";
      c.kind = K::ExpectOpened;
      c.text = w[2];
      return "";
    }
    if (what == "pref" || what == "fill") {
      if (auto e =
              need(5, what == "pref" ? "expect pref KEY OP VALUE" : "expect fill PATH OP VALUE");
          !e.empty())
        return e;
      c.kind = what == "pref" ? K::ExpectPref : K::ExpectFill;
      c.name = w[2];
      if (!ParseOp(w[3], c.op)) return "unknown operator '" + w[3] + "' (== != < <= > >=)";
      // "absent" is special for pref only; for fill it goes on to the number check and is refused.
      // It has no order, so "expect pref coins == absent" is accepted and "< absent" is not. The
      // operator must already be parsed at this point.
      if (what == "pref" && w[4] == "absent") {
        if (c.op != Op::Eq && c.op != Op::Ne) return "only == and != compare with absent";
        c.absent = true;
        return "";
      }
      if (!number(4, c.number)) return "value must be a number, got '" + w[4] + "'";
      return "";
    }
    if (what == "event") {
      if (auto e = need(6, "expect event TYPE \"NAME\" OP COUNT"); !e.empty()) return e;
      c.kind = K::ExpectEvent;
      c.name = w[2];
      // Quotes are not demanded here, so a one-word NAME may be written bare.
      c.text = w[3];
      if (!ParseOp(w[4], c.op)) return "unknown operator '" + w[4] + "' (== != < <= > >=)";
      if (!number(5, c.number)) return "count must be a number, got '" + w[5] + "'";
      return "";
    }
    if (what == "attribution") {
      if (auto e = need(4, "expect attribution OP COUNT"); !e.empty()) return e;
      c.kind = K::ExpectAttribution;
      if (!ParseOp(w[2], c.op)) return "unknown operator '" + w[2] + "' (== != < <= > >=)";
      if (!number(3, c.number)) return "count must be a number, got '" + w[3] + "'";
      return "";
    }
    return "expected: expect scene|pref|active|hidden|text|fill|event|attribution|sprite|opened|ad "
           "...";
  }
  return "unknown command '" + verb + "'";
}

}  // namespace

// Success is told by errorLine staying 0, as lines are numbered from 1. A text with no commands is
// valid and gives an empty list.
Script ParseScript(const std::string& text, const std::string& file) {
  Script s;
  s.file = file;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    Words w = SplitWords(line);
    if (!w.error.empty()) {
      s.errorLine = number;
      s.error = w.error;
      // Drops the good commands read so far, so that a caller cannot run the first part of a
      // broken script.
      s.commands.clear();
      return s;
    }
    // Such a line has already been counted, so the line numbers in messages still match the file.
    if (w.words.empty()) continue;
    Command c;
    c.line = number;
    std::string reason = ParseCommand(w.words, w.quoted, c);
    if (!reason.empty()) {
      s.errorLine = number;
      s.error = reason;
      s.commands.clear();
      return s;
    }
    size_t hash = std::string::npos;
    // The source is kept for messages; the comment is dropped when outside quotes.
    bool inQuote = false;
    // Looks for the first # outside quotes. Inside quotes a backslash skips the next character, so
    // \" does not end the quoted text: in expect text A "say \"#1\"" # note, only the last #
    // starts the comment. The command itself was already built from the words, so this affects the
    // kept source alone.
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\' && inQuote) {
        ++i;
        continue;
      }
      if (line[i] == '"') inQuote = !inQuote;
      if (line[i] == '#' && !inQuote) {
        hash = i;
        break;
      }
    }
    c.source = line.substr(0, hash);
    // Trims the blanks left before a removed comment, and the '\r' that getline leaves on lines
    // ending in CRLF.
    while (!c.source.empty() &&
           (c.source.back() == ' ' || c.source.back() == '\t' || c.source.back() == '\r'))
      c.source.pop_back();
    // Indentation goes too, so "  tap A/B  # go" is kept as "tap A/B".
    size_t start = c.source.find_first_not_of(" \t");
    c.source = start == std::string::npos ? "" : c.source.substr(start);
    s.commands.push_back(std::move(c));
  }
  return s;
}

// A file that cannot be opened sets `error` but leaves errorLine at 0, as no line is at fault.
// Callers must therefore go by the returned value, not by errorLine.
bool LoadScript(const std::string& path, Script& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    out = Script{};
    out.file = path;
    out.error = "cannot open the script file";
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  out = ParseScript(ss.str(), path);
  return out.errorLine == 0;
}

}  // namespace app
