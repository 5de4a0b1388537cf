// Scenario scripts: one command a line, '#' comments. Parsing checks every line
// before anything runs, so a malformed script changes nothing.
#pragma once

#include <string>
#include <vector>

namespace app {

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
bool ParseOp(const std::string& s, Op& op);
const char* OpText(Op op);
bool Compare(double actual, Op op, double expected);

struct Command {
  enum class Kind {
    Seed,
    PrefSet,
    PrefDel,
    Scene,
    Wait,
    Frames,
    Tap,
    TapXY,
    Key,
    ExpectScene,
    ExpectPref,
    ExpectActive,
    ExpectHidden,
    ExpectText,
    ExpectFill,
    ExpectEvent,
    ExpectAttribution,
    Consent,
    ExpectSprite,
    ExpectOpened,
    Dump,
    Screenshot,
    Show,
    AdOutcome,         // name: watched | skipped | fail | rewardAfterClose
    AdFill,            // name: unit id; number: 1 on, 0 off
    ExpectAd,          // name: format; number: 1 shown, 0 hidden
    ExpectAdRequests,  // name: personalised | non-personalised; op, number: the count
    Drag,              // name: path; x, y: how far the finger moves
  };
  Kind kind = Kind::Dump;
  int line = 0;
  std::string source;    // the line as written, without comment
  std::string name;      // key, path, scene, file or key name
  std::string text;      // expected text
  double number = 0;     // value, seconds, seed
  bool isFloat = false;  // pref set: the value is written as a float
  bool absent = false;   // expect pref: compared with "absent"
  long long count = 0;   // frames
  float x = 0, y = 0;
  Op op = Op::Eq;
};

struct Script {
  std::string file;
  std::vector<Command> commands;
  int errorLine = 0;  // 0 = parsed
  std::string error;
};

Script ParseScript(const std::string& text, const std::string& file);
// Reads and parses a file; a missing file is an error at line 0 with the reason.
bool LoadScript(const std::string& path, Script& out);

// Every command a script may use: its syntax and one line on what it does.
const std::vector<std::pair<std::string, std::string>>& ScriptCommandHelp();

}  // namespace app
