/*
 * Checks the runner as text and values going in and results coming out: window mapping, scripts,
 * recordings, options and sprite tables are parsed or computed directly and compared. The session
 * tests put a live engine and a small registered scene under a script, then read exit codes and
 * messages. The tests of the whole program call app::Main in the same process, headless where a
 * game is run, and judge its exit code, its two output streams and the files left in a temporary
 * folder. Scenes and objects are reached through free functions that take no engine, so tests
 * using them construct an Engine first. Many tests are tables of cases whose message must contain
 * a given fragment, so rewording an error means changing the fragment here.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/dev_scene.h"
#include "app/runner/dev_tools.h"
#include "app/runner/letterbox.h"
#include "app/runner/options.h"
#include "app/runner/recording.h"
#include "app/runner/run.h"
#include "app/runner/script.h"
#include "app/runner/session.h"
#include "app/runner/sprites.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "temp_dir.h"
#include "ui/Layout.h"

namespace {

using app::Letterbox;
using eng::Vec2;

// A scale such as 0.8, which a 1024 x 768 window gives, has no exact float value, so points count
// as equal within a thousandth of a unit.
bool Near(Vec2 a, Vec2 b) { return eng::Vec2::Distance(a, b) < 1e-3f; }

// Each pair is checked in both directions, so the two mappings must be inverses of each other. At
// 1024 x 768 the scale is the smaller of 1024/1280 = 0.8 and 768/720 = 1.07; the picture is then
// 576 high and the 192 left over is split into 96 above and 96 below. At 2520 x 1080 the scale is
// 1.5, the picture 1920 wide, and 300 is left on either side.
TEST(Letterbox, WindowPointsMapToDesignPointsAtEveryAspect) {
  struct Case {
    float w, h;
    Vec2 window, design;
  } cases[] = {
      {1280, 720, {640, 360}, {0, 0}},          // the design size: centre
      {1280, 720, {0, 0}, {-640, 360}},         // top-left corner, y up
      {1920, 1080, {1920, 1080}, {640, -360}},  // scaled 1.5
      {1024, 768, {512, 96}, {0, 360}},         // 4:3: bars above and below (96 px each)
      {2520, 1080, {300, 540}, {-640, 0}},      // 21:9: bars left and right (300 px each)
  };
  for (const Case& c : cases) {
    Letterbox lb = app::FitDesign(c.w, c.h);
    EXPECT_TRUE(Near(app::WindowToDesign(lb, c.window), c.design)) << c.w << "x" << c.h;
    EXPECT_TRUE(Near(app::DesignToWindow(lb, c.design), c.window)) << c.w << "x" << c.h;
  }
  Letterbox tall = app::FitDesign(1024, 768);
  // The picture covers y from 96 to 672 in this window, so 50 lies in the upper bar and 400 in the
  // picture.
  EXPECT_FALSE(app::InsideDesign(tall, {512, 50}));  // on the top bar
  EXPECT_TRUE(app::InsideDesign(tall, {512, 400}));
  Letterbox none = app::FitDesign(0, 0);  // a minimised window maps nothing
  EXPECT_TRUE(Near(app::WindowToDesign(none, {10, 10}), {0, 0}));
}
TEST(Script, ParsesEveryCommand) {
  auto s = app::ParseScript(
      "# a comment\n"
      "seed 7\n"
      "pref set Coins 12   # trailing comment\n"
      "pref set barValue 0.5\n"
      "pref del Coins\n"
      "scene UIMainMenu\n"
      "wait 1.5\n"
      "frames 3\n"
      "tap \"Canvas/Play Button\"\n"
      "tapxy -10 20.5\n"
      "key Escape\n"
      "expect scene UIMainMenu\n"
      "expect pref Coins >= 10\n"
      "expect pref Gone == absent\n"
      "expect active A/B\n"
      "expect hidden A/C\n"
      "expect text A/Label \"3 / 5 #1\"\n"
      "expect fill A/Bar < 0.25\n"
      "dump\n"
      "screenshot out.png\n",
      "t.txt");
  // Stops here on a parse error, because the checks below index into the command list, which is
  // empty after a failure.
  ASSERT_EQ(s.errorLine, 0) << s.error;
  ASSERT_EQ(s.commands.size(), 19u);
  using K = app::Command::Kind;
  EXPECT_EQ(s.commands[1].kind, K::PrefSet);
  // Whether a value is an int or a float is decided while parsing: 12 is held as an int and 0.5,
  // two lines further on, as a float.
  EXPECT_FALSE(s.commands[1].isFloat);
  // The source text is what failure messages quote, so the trailing comment and the blanks before
  // it must be gone from it.
  EXPECT_EQ(s.commands[1].source, "pref set Coins 12");
  EXPECT_TRUE(s.commands[2].isFloat);
  EXPECT_EQ(s.commands[7].name, "Canvas/Play Button");
  EXPECT_EQ(s.commands[12].kind, K::ExpectPref);
  EXPECT_TRUE(s.commands[12].absent);
  // A # inside double quotes belongs to the text; outside them it would begin a comment and cut
  // the line short.
  EXPECT_EQ(s.commands[15].text, "3 / 5 #1");
  EXPECT_EQ(s.commands[16].op, app::Op::Lt);
  EXPECT_EQ(s.commands.back().line, 20);
}

// The bounds matter as much as the syntax. 1e39 is a fine double but lies beyond the largest
// float, about 3.4e38, and 99999999999 does not fit a 32-bit int; both must be refused and not
// rounded or wrapped. A missing argument is answered with the expected form of the command.
TEST(Script, MalformedLinesNameTheLineAndReason) {
  struct Case {
    const char* line;
    const char* reason;
  } cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"wait", "expected: wait SECONDS"},
      {"wait -1", "seconds must be a number from 0"},
      {"wait 1e300", "seconds must be a number from 0"},  // would run nothing and pass
      {"wait 1e12", "seconds must be a number from 0"},   // would never end
      {"frames 2.5", "frames must be a whole number"},
      {"frames 9223372036854775807", "frames must be a whole number"},
      {"tapxy 1e39 0", "X and Y must be numbers"},  // a tap at infinity
      {"tapxy nan 0", "X and Y must be numbers"},
      {"pref set K abc", "value must be an int or a finite float"},
      {"pref set k 1e39", "value must be an int or a finite float"},
      {"pref set \"\" 1", "the key must have 1 to 256 characters"},
      {"pref del \"\"", "the key must have 1 to 256 characters"},
      {"pref set K 99999999999", "out of int range"},
      {"pref put K 1", "pref set KEY VALUE"},
      {"key Banana", "unknown key 'Banana'"},
      {"expect pref K =< 3", "unknown operator '=<'"},
      {"expect pref K > absent", "only == and != compare with absent"},
      {"expect text A/B hello", "must be in double quotes"},
      {"expect fill A/B == x", "value must be a number"},
      {"expect colour A red", "expect scene|pref|active|hidden|text|fill"},
      {"tap \"A/B", "unterminated quote"},
      {"tapxy 1", "expected: tapxy X Y"},
      {"drag A/B 1", "expected: drag PATH DX DY"},
      {"drag A/B nan 0", "DX and DY must be numbers"},
  };
  for (const Case& c : cases) {
    // The bad line stands third, after a valid command and a blank line, so the reported number
    // shows that blank lines are counted.
    auto s = app::ParseScript(std::string("frames 1\n\n") + c.line + "\nframes 1\n", "bad.txt");
    EXPECT_EQ(s.errorLine, 3) << c.line;
    EXPECT_NE(s.error.find(c.reason), std::string::npos) << c.line << " -> " << s.error;
    // One bad line discards the whole script, including the valid command before it, so a damaged
    // script can't be run halfway.
    EXPECT_TRUE(s.commands.empty());
  }
  // A number is the whole word: nothing may hide behind a NUL byte.
  auto nul = app::ParseScript(std::string("wait 1\0x\n", 10), "bad.txt");
  // The explicit length carries the NUL into the string. Built from the pointer alone it would end
  // at "wait 1", which is a valid line, and the check would prove nothing.
  EXPECT_EQ(nul.errorLine, 1);
  app::Script missing;
  EXPECT_FALSE(app::LoadScript("/nonexistent/dir/script.txt", missing));
  // No line is at fault when the file can't be read, so errorLine stays 0. After LoadScript,
  // failure shows in the return value and in error, not in errorLine.
  EXPECT_EQ(missing.errorLine, 0);
  EXPECT_FALSE(missing.error.empty());
}

// Writes a recording to text, parses it and compares the two. The values are ones that text loses
// easily: a seed of 2^64 - 1 can't pass through a double, 0.1f and 1/3 need enough digits to come
// back bit for bit, and keys with quotes, tabs, line breaks and # need escaping.
TEST(Recording, WritesAndReadsBackEveryEvent) {
  app::Recording r;
  r.seed = 18446744073709551615ull;  // every seed the game may write
  r.clockMs = 1766491200123;
  r.scene = "UIMainMenu";
  r.store = {{"PlayerTotalCash", 250}, {"barValue", 0.1f}, {"Chicken Karahi \"big\"", 3}};
  using K = app::InputEvent::Kind;
  // Fills in what all events share; each one is then given the fields its kind uses, such as point
  // for Down, name for a key or a load, name and value for a pref, and number for a pause.
  auto ev = [](long f, K k) {
    app::InputEvent e;
    e.frame = f;
    e.kind = k;
    return e;
  };
  auto down = ev(2, K::Down);
  down.point = {-12.25f, 300.1f};
  r.store.emplace_back("\n\t\"\\ #", -3.4028235e38f);  // the hardest key, the float limit
  auto key = ev(2, K::KeyDown);
  key.name = "Escape";
  auto pref = ev(5, K::PrefSet);
  pref.name = "odd key";
  pref.value = 1.f / 3.f;
  auto load = ev(9, K::Load);
  load.name = "GamePlay_Res2";
  auto pause = ev(9, K::Pause);
  pause.number = 1;
  // Events must be in frame order, here 2, 2, 5, 9, 9; equal frames are allowed. The frame count
  // set next must not lie before the last event, or the parser refuses the recording.
  r.events = {down, key, pref, load, pause};
  r.frames = 40;

  app::Recording back;
  std::string err;
  ASSERT_TRUE(app::ParseRecording(app::WriteRecording(r), back, err)) << err;
  EXPECT_EQ(back.seed, r.seed);
  EXPECT_EQ(back.clockMs, r.clockMs);
  EXPECT_EQ(back.scene, r.scene);
  EXPECT_EQ(back.store, r.store);
  ASSERT_EQ(back.events.size(), 5u);
  EXPECT_EQ(back.events[0].point, down.point);  // floats come back exactly
  EXPECT_EQ(back.events[2].name, "odd key");
  // std::get throws if the value came back as an int, so the type is checked together with the
  // number.
  EXPECT_EQ(std::get<float>(back.events[2].value), 1.f / 3.f);
  EXPECT_EQ(back.events[3].name, "GamePlay_Res2");
  EXPECT_EQ(back.events[4].number, 1u);
  EXPECT_EQ(back.frames, 40);
}

TEST(Recording, RejectsDamagedFiles) {
  // A complete, valid header. The cases built on it fail for the lines added after it, each
  // breaking one rule, while the first case lacks the header altogether.
  const char* head = "cookgame-recording 1\nseed 1\nclock 0\nscene A\n";
  struct Case {
    std::string text, reason;
  } cases[] = {
      {"hello\n", "not a recording"},
      {std::string(head) + "@3 down 1 2\n", "no 'end' line"},
      {std::string(head) + "@3 down 1\nend 5\n", "bad event"},
      {std::string(head) + "@5 up 1 2\n@3 down 1 2\nend 9\n", "out of frame order"},
      {std::string(head) + "pref K int x\nend 1\n", "bad pref value"},
      {std::string(head) + "end 1\n@2 up 0 0\n", "after 'end'"},
      {std::string(head) + "@1 down inf 0\nend 2\n", "bad event"},
      {std::string(head) + "@1 down 1e39 0\nend 2\n", "bad event"},
      {std::string(head) + "pref K float 1e39\nend 1\n", "bad pref value"},
      {std::string(head) + "pref \"\" int 1\nend 1\n", "bad pref key"},
      {std::string(head) + "@1 prefset \"\" int 1\nend 2\n", "bad event"},
      {std::string(head) + "@9 up 0 0\nend 2\n", "after the last frame"},
  };
  for (const Case& c : cases) {
    app::Recording r;
    std::string err;
    EXPECT_FALSE(app::ParseRecording(c.text, r, err)) << c.text;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  }
}

// An explicit --scene wins over --dev, and --dev wins over the default. With neither, the full
// list starts at Launch, while a list holding nothing but the development scene starts there.
TEST(Options, StartSceneIsOneDecision) {
  const std::vector<std::string> game = {"Launch", "UIMainMenu", app::kDevSceneList};
  const std::vector<std::string> bare = {app::kDevSceneList};
  struct Case {
    std::vector<std::string> args;
    const std::vector<std::string>* scenes;
    std::string start;
  } cases[] = {
      {{}, &game, "Launch"},
      {{"--dev"}, &game, app::kDevSceneList},
      {{"--dev", "--scene", "UIMainMenu"}, &game, "UIMainMenu"},
      {{}, &bare, app::kDevSceneList},
  };
  for (const Case& c : cases) {
    app::Options o;
    ASSERT_EQ(app::ParseOptions(c.args, o), "");
    std::string err;
    EXPECT_EQ(app::ChooseStartScene(*c.scenes, o, app::kDevSceneList, err), c.start);
  }
  app::Options o;
  // Parsing accepts any scene name, since it isn't given the list of scenes. The unknown name is
  // found by ChooseStartScene, which returns an empty string and explains in err instead of
  // falling back to another scene.
  ASSERT_EQ(app::ParseOptions({"--scene", "Nowhere"}, o), "");
  std::string err;
  EXPECT_EQ(app::ChooseStartScene(game, o, app::kDevSceneList, err), "");
  EXPECT_NE(err.find("Nowhere"), std::string::npos);

  // In turn: an option without its value, a count that isn't a number, an unknown option, and two
  // options that exclude each other. ParseOptions returns the error text, so an empty string means
  // success.
  for (auto bad : std::vector<std::vector<std::string>>{
           {"--script"}, {"--frames", "x"}, {"--fly"}, {"--record", "a", "--replay", "b"}})
    EXPECT_NE(app::ParseOptions(bad, o), "") << bad[0];
}

TEST(Options, OnlyWebStoreAndMailAddressesAreOpened) {
  EXPECT_TRUE(app::SafeUrl("https://example.org/privacy"));
  EXPECT_TRUE(app::SafeUrl("market://details?id=com.example.game"));
  // Refused are an empty address, other schemes, a bare option, a blank or line break within the
  // address, and a scheme with nothing after it.
  for (const char* bad : {"", "file:///etc/passwd", "--help", "https://a b", "https://x\n-y",
                          "javascript:x", "https://"})
    EXPECT_FALSE(app::SafeUrl(bad)) << bad;
}

// "Sprites/samosa" has no entry of its own and is found by its last path part. Rules ignore case,
// as BtnPlay and masala_CHAI_cup show, and are tried in order: btn_chai fits all three and takes
// the pill of the first.
TEST(Sprites, NamesResolveExactlyThenByPathThenByRules) {
  auto j = eng::Json::parse(R"({
    "sprites": {"samosa": {"glyph": "X", "size": 0.8}, "panel": {"shape": "rounded", "radius": 20}},
    "rules": [{"prefix": "btn", "shape": "pill", "color": "#ff0000"},
              {"contains": "chai", "glyph": "C"},
              {"prefix": "btn", "suffix": "chai", "glyph": "never: the first rule wins"}]
  })");
  auto book = app::SpriteBook::FromJson(j, "content/sprites.json");
  using S = app::SpriteDef::Shape;
  EXPECT_EQ(book.Find("samosa")->size, 0.8f);
  EXPECT_EQ(book.Find("Sprites/samosa")->glyph, "X");
  EXPECT_EQ(book.Find("BtnPlay")->shape, S::Pill);
  EXPECT_EQ(book.Find("masala_CHAI_cup")->glyph, "C");
  EXPECT_EQ(book.Find("btn_chai")->shape, S::Pill);
  // A name that no entry or rule fits gives null, so callers must test the result before using it.
  EXPECT_EQ(book.Find("nothing like it"), nullptr);
  // Glyphs are gathered from entries and rules alike, including a rule that no name can reach. The
  // order is by byte value, which puts capitals before small letters.
  EXPECT_EQ(book.Glyphs(), (std::vector<std::string>{"C", "X", "never: the first rule wins"}));
}

// The slice cases together fix its rules: it goes with a drawing and not with a shape, holds one
// number that isn't negative, and can't be combined with size. Art names must stay relative and
// inside the art folder, and the drawing must exist.
TEST(Sprites, ErrorsNameFileEntryAndField) {
  struct Case {
    const char* json;
    const char* where;
  } cases[] = {
      {R"({"sprites": {"a": {"shape": "star"}}})", "content/sprites.json: sprites.a"},
      {R"({"sprites": {"a": {"glyph": "x", "shape": "rect"}}})", "sprites.a"},
      {R"({"sprites": {"a": {"shape": "rect", "color": "red"}}})", "color"},
      {R"({"sprites": {"a": {"glyph": "x", "backdrop": "nope"}}})", "sprites.a.backdrop"},
      {R"({"sprites": {"a": {"art": "people/nobody_here"}}})", "sprites.a.art: no drawing"},
      {R"({"sprites": {"a": {"art": "../../etc/passwd"}}})", "sprites.a.art"},
      {R"({"sprites": {"a": {"art": "/tmp/x"}}})", "sprites.a.art"},
      {R"({"sprites": {"a": {"art": "people/chef_idle", "glyph": "x"}}})", "sprites.a"},
      {R"({"rules": [{"shape": "rect"}]})", "rules[0]"},
      {R"({"sprites": {"a": {"shape": "rect", "slice": [4]}}})", "sprites.a.slice"},
      {R"({"sprites": {"a": {"art": "people/chef_idle", "slice": [4, 4]}}})", "sprites.a.slice"},
      {R"({"sprites": {"a": {"art": "people/chef_idle", "slice": [-1]}}})", "sprites.a.slice"},
      {R"({"sprites": {"a": {"art": "people/chef_idle", "slice": [4], "size": 0.5}}})",
       "sprites.a.slice"},
  };
  for (const Case& c : cases) {
    try {
      app::SpriteBook::FromJson(eng::Json::parse(c.json), "content/sprites.json");
      // Reached when FromJson returned normally, which means a bad table was accepted. An
      // exception of a type other than ContentError is not caught here and fails the test as well.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const eng::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
}

TEST(Sprites, ShippedTableLoads) {
  auto book = app::SpriteBook::Load();
  for (const char* name :
       {"dev_background", "dev_button", "food_samosa", "btn_play", "Sprites/CoinIcon"})
    EXPECT_NE(book.Find(name), nullptr) << name;
}

TEST(Sprites, EachPartsOwnTableIsMergedIn) {
  auto book = app::SpriteBook::LoadAll();
  // Names that only the kitchens' own tables define, with the looks those tables give.
  const app::SpriteDef* plate = book.Find("r2/plate_slot");
  // ASSERT ends the test on null, because the next line reads through the pointer.
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->shape, app::SpriteDef::Shape::Circle);
  const app::SpriteDef* back = book.Find("menu_background");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->shape, app::SpriteDef::Shape::Art);
  EXPECT_EQ(back->art, "scenery/menu");
  // Every drawing a table names is there (the load checks it; this names the count).
  EXPECT_GT(book.ArtNames().size(), 100u);
  const app::SpriteDef* chef = book.Find("people/chef_walk1_left");
  ASSERT_NE(chef, nullptr);
  EXPECT_EQ(chef->art, "people/chef_walk1_left");
  EXPECT_NE(book.Find("dev_button"), nullptr);  // the shared table is still there
}

// A screen with a button, a button under a cover, a hidden and a disabled button.
void BuildTapScreen() {
  auto& root = eng::CreateObject("Screen");
  auto button = [&](const char* name, Vec2 pos) -> eng::GameObject& {
    auto& b = root.AddChild(name);
    b.transform.localPosition = pos;
    b.AddComponent<eng::Image>();
    // Every button adds to the same stored count, so a script can tell with "expect pref taps" how
    // many taps arrived, though not which button took them.
    b.AddComponent<eng::Button>().onClick.AddListener(
        [] { eng::PlayerPrefs::SetInt("taps", eng::PlayerPrefs::GetInt("taps") + 1); });
    b.AddChild("Label").AddComponent<eng::Text>().text = name;
    return b;
  };
  button("Play", {-300, 0});
  button("Covered", {0, 0});
  // Added after the Covered button and therefore lying over it. Its 300 x 300 box reaches from
  // -150 to 150 around the centre, where that button sits, and leaves the centre of Play at -300
  // free.
  auto& cover = root.AddChild("Cover");
  cover.transform.size = {300, 300};
  cover.AddComponent<eng::Image>();
  button("Hidden", {300, 0}).SetActive(false);
  button("Off", {300, 200}).GetComponent<eng::Button>()->interactable = false;
}

TEST(Session, TapReachesOnlyShownUncoveredInteractableObjects) {
  eng::Engine engine;
  eng::SceneManager::Register("Taps", BuildTapScreen);
  eng::SceneManager::LoadScene("Taps");
  engine.Frame(1.f / 60);
  struct Case {
    const char* path;
    const char* problem;  // "" = reachable
  } cases[] = {
      {"Screen/Play", ""},
      {"Screen/Play/Label", ""},  // a part of the button taps the button
      {"Screen/Covered", "is covered by 'Screen/Cover'"},
      {"Screen/Hidden", "is hidden"},
      {"Screen/Off", "is not interactable"},
      {"Screen/Nope", "no object at 'Screen/Nope'"},
  };
  for (const Case& c : cases) {
    Vec2 p;
    // The path is passed along with the object so that the message can name a path that matched
    // nothing.
    std::string why = app::TapProblem(engine, eng::FindByPath(c.path), c.path, p);
    // An empty fragment would be found in any string, so reachable objects need an exact
    // comparison with the empty reason.
    if (*c.problem == 0)
      EXPECT_EQ(why, "") << c.path;
    else
      EXPECT_NE(why.find(c.problem), std::string::npos) << c.path << " -> " << why;
  }
}

// Parses the text under the name s.txt, which is why messages begin with "s.txt:" and a line
// number. What the script prints is dropped, and err is replaced at each call.
int RunText(app::Session& s, const std::string& text, std::string& err) {
  std::ostringstream out, e;
  int code = app::RunScript(s, app::ParseScript(text, "s.txt"), out, e);
  err = e.str();
  return code;
}

// The count is 2 because a tap on the label goes to its button. An absent pref equals "absent" and
// differs from any number, yet fails an ordering such as >= 0. A pref set to 0.1 must equal a
// written 0.1, although the nearest float and the nearest double to 0.1 differ.
TEST(Session, ScriptsTapAndReportTheFirstFailedExpectation) {
  eng::Engine engine;
  eng::SceneManager::Register("Taps", BuildTapScreen);
  app::Session s(engine);
  std::string err;
  EXPECT_EQ(RunText(s,
                    "scene Taps\n"
                    "tap Screen/Play\n"
                    "tap Screen/Play/Label\n"
                    "expect pref taps == 2\n"
                    "expect pref missing == absent\n"
                    "expect pref missing != 3\n"
                    "pref set f 0.1\n"
                    "expect pref f == 0.1\n"
                    "expect active Screen/Play\n"
                    "expect hidden Screen/Hidden\n"
                    "expect text Screen/Covered \"Covered\"\n"
                    "expect scene Taps\n",
                    err),
            0)
      << err;

  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"expect pref taps > 5", "s.txt:2: expect pref taps > 5: expected > 5, actual 2"},
      {"expect pref missing >= 0", "expected >= 0, actual absent"},
      {"expect text Screen/Play \"Go\"", "expected \"Go\", actual \"Play\""},
      {"expect active Screen/Hidden", "expected active, actual hidden"},
      {"tap Screen/Covered", "s.txt:2: tap Screen/Covered: 'Screen/Covered' is covered by"},
      {"scene Elsewhere", "no scene named 'Elsewhere'"},
      {"expect fill Screen/Play/Label < 1", "has no image"},
      {"screenshot x.png", "screenshots need the display front end"},
      {"show Screen/Nope", "no object at 'Screen/Nope'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunText(s, std::string("frames 1\n") + c.line + "\nexpect pref taps == 1000\n", err),
              1)
        << c.line;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
  // Also shows that the failed change to the scene Elsewhere left the scene Taps loaded, or this
  // path would not be found.
  EXPECT_EQ(RunText(s,
                    "show Screen/Hidden/Label\n"  // shows the hidden parent too
                    "expect active Screen/Hidden/Label\n",
                    err),
            0)
      << err;
  // A replay could not repeat a staged object, so a recorded run refuses it.
  s.StartRecording(app::Recording{});
  EXPECT_EQ(RunText(s, "show Screen/Play\n", err), 1);
  EXPECT_NE(err.find("show cannot be recorded"), std::string::npos) << err;
}

// Runs the whole program in this process with a default Platform. Both strings are overwritten by
// each call, so checks on them speak of the latest run.
int Main(std::vector<std::string> args, std::string& out, std::string& err) {
  std::ostringstream o, e;
  int code = app::Main(args, app::Platform{}, o, e);
  out = o.str();
  err = e.str();
  return code;
}

TEST(Main, ReplayOfARecordedRunReachesTheSameState) {
  TempDir dir;
  {
    // The inner block closes the stream, so the script is written out before Main opens it.
    std::ofstream f(dir / "play.txt");
    f << "pref set PlayerTotalCash 120\n"
         "scene DevSceneList\n"
         "tap DevSceneList/Scenes/UIMainMenu\n"
         "wait 2\n"
         "tapxy 0 0\n"
         "key Escape\n"
         "wait 1\n";
  }
  std::string out1, err1, out2, err2;
  ASSERT_EQ(Main({"--headless", "--script", dir / "play.txt", "--record", dir / "run.rec",
                  "--save-dir", dir / "save"},
                 out1, err1),
            0)
      << err1;
  // The replay is given neither the script nor the save folder: the recording alone must supply
  // the inputs and the starting store.
  ASSERT_EQ(Main({"--headless", "--replay", dir / "run.rec"}, out2, err2), 0) << err2;
  // Takes everything from the label to the end of the output, so whatever is printed after the
  // hash is compared too. A missing label would make substr throw, hence the check on the first
  // output before the lambda is called.
  auto hashLine = [](const std::string& s) { return s.substr(s.find("state hash: ")); };
  ASSERT_NE(out1.find("state hash: "), std::string::npos);
  EXPECT_EQ(hashLine(out1), hashLine(out2));
}

TEST(Main, ASecondCopyOnTheSameSaveFolderSaysSoAndQuits) {
  TempDir dir;
  std::filesystem::create_directories(dir / "save");
  std::string out, err;
  // This run creates the lock file; the open below passes no O_CREAT and relies on it being there.
  ASSERT_EQ(Main({"--headless", "--frames", "2", "--save-dir", dir / "save"}, out, err), 0) << err;
  // Another copy holds the folder's lock (a lock of another open file description,
  // as a second process would see it).
  int held = open((dir / "save/cookgame.lock").c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(Main({"--headless", "--frames", "2", "--save-dir", dir / "save"}, out, err), 1);
  EXPECT_NE(err.find("another copy of the game is using the save folder"), std::string::npos)
      << err;
  // Closing the one descriptor releases the lock but leaves the file. The run that follows must
  // succeed, so it is the held lock that counts and not the file's presence.
  close(held);
  EXPECT_EQ(Main({"--headless", "--frames", "2", "--save-dir", dir / "save"}, out, err), 0) << err;
}

TEST(Main, ThePreviousRunsLogIsKept) {
  TempDir dir;
  std::string out, err;
  auto read = [&](const std::string& f) {
    std::ifstream in(dir / f);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  ASSERT_EQ(Main({"--headless", "--frames", "2", "--save-dir", dir / "save"}, out, err), 0);
  // Stands for a line logged by the first run. The temporary stream closes at the end of the
  // statement, so the text is on disk before the next run moves the log aside.
  std::ofstream(dir / "save/cookgame.log", std::ios::app) << "first run\n";
  ASSERT_EQ(Main({"--headless", "--frames", "2", "--save-dir", dir / "save"}, out, err), 0);
  EXPECT_NE(read("save/cookgame.log.1").find("first run"), std::string::npos);
  EXPECT_EQ(read("save/cookgame.log").find("first run"), std::string::npos);
}

TEST(Main, BadInputExitsWithTwoBeforeTheGameStarts) {
  TempDir dir;
  {
    std::ofstream f(dir / "bad.txt");
    f << "frames 1\n# fine so far\nexpect pref K ~ 3\n";
  }
  std::string out, err;
  EXPECT_EQ(Main({"--headless", "--script", dir / "bad.txt", "--save-dir", dir / "s"}, out, err),
            2);
  EXPECT_NE(err.find("bad.txt:3: unknown operator '~'"), std::string::npos) << err;
  // The save folder is made after the script has been checked, so a bad script leaves the disk as
  // it was. Moving that check behind the opening of the folder would break this.
  EXPECT_FALSE(std::filesystem::exists(dir / "s"));  // nothing was started
  EXPECT_EQ(Main({"--headless", "--script", dir / "none.txt"}, out, err), 2);
  // The script file doubles as a recording that lacks the header.
  EXPECT_EQ(Main({"--headless", "--replay", dir / "bad.txt"}, out, err), 2);
  EXPECT_NE(err.find("not a recording"), std::string::npos) << err;
  EXPECT_EQ(Main({"--headless", "--scene", "Nowhere", "--save-dir", dir / "s"}, out, err), 2);
  EXPECT_EQ(Main({"--bogus"}, out, err), 2);
}

TEST(Main, DumpStateListsSceneTreeAndStore) {
  TempDir dir;
  std::string out, err;
  ASSERT_EQ(Main({"--headless", "--dev", "--dump-state", "--save-dir", dir / "save"}, out, err), 0)
      << err;
  // The whole standard output is parsed, so with --dump-state nothing but the JSON may be printed
  // there.
  auto j = eng::Json::parse(out);
  EXPECT_EQ(j.dump().find("Development scenes") != std::string::npos, true);
  EXPECT_TRUE(std::filesystem::exists(dir / "save/cookgame.log"));
}

}  // namespace

// --help answers a newcomer: every option, every scene, every script command, the keys.
TEST(Main, HelpListsOptionsScenesAndScriptCommands) {
  std::string out, err;
  ASSERT_EQ(Main({"--help"}, out, err), 0) << err;
  // The two leading blanks match an entry in the option list and not a mention within a sentence.
  for (const char* option : {"--headless", "--script FILE", "--record FILE", "--replay FILE",
                             "--scene NAME", "--save-dir DIR", "--dev", "--dump-state",
                             "--frames N", "--bench-render N", "--bench-crowd N", "--help"})
    EXPECT_NE(out.find(std::string("  ") + option), std::string::npos) << option;
  for (const char* scene : {"UIMainMenu", "UILevelSelection", "GamePlay_New", "LevelSectionRes2",
                            "GamePlay_Res2", "DevSceneList"})
    EXPECT_NE(out.find(std::string(" ") + scene), std::string::npos) << scene;
  // Commands come from the program's own table, so a new one is covered without a change here;
  // options and scenes are listed by hand.
  for (const auto& command : app::ScriptCommandHelp())
    EXPECT_NE(out.find(command.first), std::string::npos) << command.first;
  EXPECT_NE(out.find("Escape"), std::string::npos);
  EXPECT_NE(out.find("F11"), std::string::npos);
  // Each option and command line fits a terminal.
  for (size_t at = 0, end; at < out.size(); at = end + 1) {
    end = out.find('\n', at);
    // The last line may end without a line break. Its end is then the end of the text, and the
    // next step moves past that and finishes the loop.
    if (end == std::string::npos) end = out.size();
    EXPECT_LE(end - at, 100u) << out.substr(at, end - at);
  }
}

namespace {

// F6 in a development run: each drawn object once gets four edges and its name on top.
TEST(DevTools, OutlinesFrameEachDrawnObjectOnceWithItsName) {
  eng::Engine engine;
  auto& a = eng::CreateObject("Play");
  // Three items go in: two drawings of one object and one item with no object set. The output
  // keeps all three and adds five, four edges and a name, for the one object.
  std::vector<eng::DrawItem> items(3);
  items[0].object = &a;
  items[0].rect = {{10, 20}, {100, 40}};
  items[1].object = &a;  // a second drawing of the same object
  items[1].rect = {{10, 20}, {100, 40}};
  auto out = app::WithOutlines(items);
  ASSERT_EQ(out.size(), 3u + 5u);
  // Added items follow the originals, so index 3 is the first edge. With y pointing up, the top of
  // a box 40 high centred at 20 is 20 + 40 / 2 = 40.
  EXPECT_EQ(out[3].rect.center, (eng::Vec2{10, 40}));  // the top edge
  EXPECT_EQ(out.back().kind, eng::DrawItem::Kind::Text);
  EXPECT_EQ(out.back().text, "Play");
}

}  // namespace

namespace {

// F5 in a development run: a designer moves a button by editing one value of its layout,
// and the scene is rebuilt from the file; a broken file keeps the scene and says why.
TEST(DevTools, ReloadRebuildsTheSceneFromTheEditedLayoutAndRefusesABrokenOne) {
  namespace fs = std::filesystem;
  const fs::path content = fs::temp_directory_path() / "cook_reload_content";
  // The folder has a fixed name, so leftovers of an interrupted run are cleared first. The edits
  // go to a copy, which keeps the shipped content unchanged.
  fs::remove_all(content);
  fs::copy(eng::contentDir(), content, fs::copy_options::recursive);
  const char* old = std::getenv("COOK_CONTENT_DIR");
  // Copied at once, since the setenv below may invalidate the text that getenv points to.
  const std::string previous = old ? old : "";
  setenv("COOK_CONTENT_DIR", content.c_str(), 1);
  auto edit = [&](const std::string& from, const std::string& to) {
    fs::path file = content / "layouts" / "dev_scene.json";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Replaces the first match. If the text isn't in the layout, find gives npos and replace
    // throws, so a change in that file's spacing or values shows up here as an exception.
    text.replace(text.find(from), from.size(), to);
    std::ofstream(file) << text;
  };
  {
    eng::Engine engine;
    app::RegisterDevSceneList();
    app::Session s(engine);
    s.LoadScene(app::kDevSceneList);
    engine.Frame(0.016f);
    edit("\"pos\": [0, 300]", "\"pos\": [0, 280]");
    // An empty string means the reload succeeded; otherwise the result names the object's path,
    // the field and the reason.
    EXPECT_EQ(app::ReloadLayouts(s), "");
    engine.Frame(0.016f);
    EXPECT_EQ(eng::FindByPath("DevSceneList/Title")->transform.localPosition, (eng::Vec2{0, 280}));
    edit("\"sprite\": \"dev_background\"", "\"sprite\": \"zzqx\"");
    EXPECT_NE(app::ReloadLayouts(s).find("DevSceneList/Background: sprite: unknown sprite"),
              std::string::npos);
    engine.Frame(0.016f);
    // The title must still be there after the refused reload, which shows that the running scene
    // isn't torn down for a layout that fails its checks.
    EXPECT_NE(eng::FindByPath("DevSceneList/Title"), nullptr);
  }
  ui::Layout::ForgetShared();
  setenv("COOK_CONTENT_DIR", previous.c_str(), 1);
  fs::remove_all(content);
}

}  // namespace
