/*
 * Checks how layout documents in JSON become trees of scene objects, and how a bad document is
 * reported. Most tests parse a small document written inline, build it inside a live engine and
 * read positions, components and texts back through the tree by slash-separated paths. Others
 * create prefab instances from code, read a prefab's step, or compare the engine's state dump with
 * rectangles worked out by hand. The last ones go through the loader by name, which keeps layouts
 * between loads, so the test that swaps the content directory has to clear them before and after.
 */
#include "ui/Layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/temp_dir.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace {

using eng::Json;

// Inline documents are parsed under this name. It serves as the label at the front of error
// messages, and the text itself comes from the test.
const char* kFile = "content/layouts/test.json";

ui::Layout Parse(const char* text) { return ui::Layout::FromJson(Json::parse(text), kFile); }

// Parsing alone has to raise the error, since nothing is built here. An accepted document returns
// "(no error)", which matches no expected message and so fails its case.
std::string ErrorOf(const char* text) {
  try {
    Parse(text);
  } catch (const eng::ContentError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(Layout, ErrorsNameTheFileTheObjectPathAndTheField) {
  struct Case {
    const char* what;
    const char* json;
    const char* message;
  };
  // A message reads file, object path, field, reason. The path joins object names from the root,
  // so Play inside Canvas is "Canvas/Play", and an instance of a prefab appears under its own
  // name. An error that belongs to no object uses "(top)".
  const Case cases[] = {
      {"unknown sprite",
       R"({"objects": [{"name": "Canvas", "children": [{"name": "Play", "sprite": "no such art"}]}]})",
       "content/layouts/test.json: Canvas/Play: sprite: unknown sprite \"no such art\""},
      {"unknown caption key",
       R"({"captions": "dev/captions.json", "objects": [{"name": "T", "caption": "nope"}]})",
       "content/layouts/test.json: T: caption: no caption \"nope\" in dev/captions.json"},
      {"unknown palette name",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "text": "x", "color": "mauve"}]}]})",
       "content/layouts/test.json: A/B: color: unknown palette name \"mauve\""},
      {"duplicate sibling name",
       R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}]})",
       "content/layouts/test.json: A/B: name: duplicate sibling name \"B\""},
      {"missing prefab",
       R"({"objects": [{"name": "A", "children": [{"prefab": "Nope", "name": "X"}]}]})",
       "content/layouts/test.json: A/X: prefab: no prefab named \"Nope\""},
      {"misspelt field", R"({"objects": [{"name": "A", "postion": [1, 2]}]})",
       "content/layouts/test.json: A: postion: unknown field"},
      {"sprite and text on one object",
       R"({"objects": [{"name": "A", "sprite": "", "text": "x"}]})",
       "content/layouts/test.json: A: sprite: an object draws a sprite or a text"},
      {"bad position", R"({"objects": [{"name": "A", "pos": [1]}]})",
       "content/layouts/test.json: A: pos: must be [x, y]"},
      {"a button with nothing to tap", R"({"objects": [{"name": "A", "button": true}]})",
       "content/layouts/test.json: A: button: a tappable object needs a sprite or a colour"},
      {"a set on a child the prefab lacks",
       R"({"objects": [{"prefab": "Button", "name": "Go", "set": {"Caption": {"text": "x"}}}]})",
       "content/layouts/test.json: Go: set.Caption: no child with that path"},
      {"a prefab that contains itself",
       R"({"prefabs": {"Loop": {"name": "L", "children": [{"prefab": "Loop", "name": "L"}]}},
           "objects": [{"prefab": "Loop"}]})",
       "prefabs nest too deep"},
      {"no objects", R"({"captions": "dev/captions.json"})",
       "content/layouts/test.json: (top): objects: missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Looks for the expected text anywhere in the message, because the case of the self-containing
    // prefab gives just a part of it.
    EXPECT_NE(ErrorOf(c.json).find(c.message), std::string::npos) << ErrorOf(c.json);
  }
}

TEST(Layout, PrefabsTakeOverridesAndTheTreeIsBuiltAsWritten) {
  eng::Engine engine;
  // Card sets the defaults, and First changes its position and, through "set", its Title. Button
  // is not among the prefabs of this document, so it has to be found outside it.
  ui::Layout layout = Parse(R"({
    "captions": "dev/captions.json",
    "prefabs": {"Card": {"name": "Card", "size": [200, 100], "sprite": "", "color": "panel",
                         "children": [{"name": "Title", "size": [180, 30], "text": "", "fontSize": 20},
                                      {"name": "Icon", "pos": [0, -20], "size": [40, 40], "sprite": "coin"}]}},
    "objects": [{
      "name": "Canvas", "size": [1280, 720], "canvas": 3,
      "children": [
        {"name": "Corner", "anchor": "top-right", "pos": [-50, -30], "size": [100, 60], "color": "dim", "blocksTaps": true},
        {"prefab": "Card", "name": "First", "pos": [10, 20], "set": {"Title": {"caption": "title", "color": "ink"}},
         "children": [{"name": "Extra", "text": "x"}]},
        {"prefab": "Button", "name": "Play", "active": false, "interactable": false,
         "set": {"Label": {"caption": "subtitle", "fontSize": 30}}}
      ]}]})");
  ui::Tree tree = layout.Build();
  eng::GameObject& corner = tree["Canvas/Corner"];
  // Positions are stored from the parent's centre. The top-right corner of a 1280 by 720 canvas
  // lies at (640, 360), and the offset (-50, -30) gives (590, 330).
  EXPECT_EQ(corner.transform.localPosition, (eng::Vec2{590, 330}));
  // Corner has a colour and no sprite but still gets an Image, and blocksTaps makes that Image
  // catch taps.
  EXPECT_TRUE(corner.GetComponent<eng::Image>()->raycastTarget);
  EXPECT_EQ(tree.Get<eng::Canvas>("Canvas").sortingOrder, 3);

  eng::GameObject& card = tree["Canvas/First"];
  EXPECT_EQ(card.transform.localPosition, (eng::Vec2{10, 20}));
  // The size comes from the prefab because the instance does not give one, while the position
  // above is the instance's own.
  EXPECT_EQ(card.transform.size, (eng::Vec2{200, 100}));
  EXPECT_FALSE(card.GetComponent<eng::Image>()->raycastTarget);  // pictures let taps through
  EXPECT_EQ(card.GetComponent<eng::Image>()->color, layout.Color("panel"));
  auto& title = tree.Get<eng::Text>("Canvas/First/Title");
  // The caption set by the instance replaces the prefab's empty text. The font size stays at the
  // prefab's 20 because the override does not mention it.
  EXPECT_EQ(title.text, "Development scenes");
  EXPECT_EQ(title.fontSize, 20);
  EXPECT_EQ(title.color, layout.Color("ink"));
  ASSERT_EQ(card.childCount(), 3u);  // the prefab's two, then the instance's own
  EXPECT_EQ(card.GetChild(2)->name, "Extra");

  eng::GameObject& play = tree["Canvas/Play"];
  // An object that starts inactive is still built and can be reached through the tree.
  EXPECT_FALSE(play.activeSelf());
  EXPECT_FALSE(play.GetComponent<eng::Button>()->interactable);
  EXPECT_TRUE(play.GetComponent<eng::Image>()->raycastTarget);  // buttons take their taps
  EXPECT_EQ(tree.Get<eng::Text>("Canvas/Play/Label").text, "Tap a scene to load it");
  EXPECT_EQ(tree.Get<eng::Text>("Canvas/Play/Label").fontSize, 30);

  // Find answers a missing path with null, while the index operator throws. Get also throws when
  // the object exists but lacks the component asked for, as Corner has no Button.
  EXPECT_EQ(tree.Find("Canvas/Nope"), nullptr);
  EXPECT_THROW(tree["Canvas/Nope"], eng::ContentError);
  EXPECT_THROW(tree.Get<eng::Button>("Canvas/Corner"), eng::ContentError);
}

TEST(Layout, CodeInstantiatesListsFromPrefabsAndBadOverridesNameTheObject) {
  eng::Engine engine;
  ui::Layout layout = Parse(R"({
    "prefabs": {"Row": {"name": "Row", "size": [300, 40], "children": [{"name": "Label", "text": ""}]}},
    "objects": [{"name": "List"}, {"name": "Other"}]})");
  ui::Tree tree = layout.Build();
  for (int i = 1; i <= 3; ++i)
    layout.Instantiate("Row", tree["List"],
                       {{"name", "Row" + std::to_string(i)}, {"pos", {0, -40 * i}}});
  EXPECT_EQ(tree["List"].childCount(), 3u);
  EXPECT_EQ(tree["List/Row3"].transform.localPosition, (eng::Vec2{0, -120}));
  // The same instance made again, elsewhere, is the same whole object.
  eng::GameObject& again =
      layout.Instantiate("Row", tree["Other"], {{"name", "Row3"}, {"pos", {0, -120}}});
  EXPECT_EQ(again.transform.localPosition, (eng::Vec2{0, -120}));
  EXPECT_EQ(again.transform.size, (eng::Vec2{300, 40}));
  // The second instance must bring its children along too, not just the values of its root object.
  EXPECT_NE(again.Find("Label"), nullptr);
  // A refused instance is refused every time, each error naming where it was asked for.
  for (const char* parent : {"List", "Other"}) {
    try {
      layout.Instantiate("Row", tree[parent], {{"name", "Row4"}, {"color", "plum"}});
      FAIL() << "a bad override was accepted";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.what(), "content/layouts/test.json: " + std::string(parent) +
                              "/Row4: color: unknown palette name \"plum\"");
    }
  }
}

// A row the code lays out takes the distance between its pieces from the prefab.
TEST(Layout, APrefabGivesTheStepOfARowAndAMissingOrBadStepIsNamed) {
  eng::Engine engine;
  // The document must load although Bad has a malformed step; that error is expected from the call
  // to Step.
  ui::Layout layout = Parse(R"({
    "prefabs": {"Cell": {"name": "Cell", "size": [90, 90], "step": [100, 0]},
                "Plain": {"name": "Plain"},
                "Wide": {"prefab": "Cell", "name": "Wide", "step": [140, -10]},
                "Bad": {"name": "Bad", "step": [1]}},
    "objects": [{"name": "Row", "children": [{"name": "First", "prefab": "Cell"}]}]})");
  EXPECT_EQ(layout.Step("Cell"), (eng::Vec2{100, 0}));
  // Wide is built on Cell and gives its own step, which wins over the inherited (100, 0).
  EXPECT_EQ(layout.Step("Wide"), (eng::Vec2{140, -10}));
  // Three ways to have no usable step: a prefab without one, a step with one number in place of
  // two, and a name that is no prefab. In each case the error has to contain the name asked for.
  for (const char* name : {"Plain", "Bad", "Nowhere"}) {
    try {
      layout.Step(name);
      ADD_FAILURE() << name << " gave a step";
    } catch (const eng::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

// Every layout the game ships loads: sprites, captions, colours and prefabs resolve.
TEST(Layout, EveryShippedLayoutLoads) {
  eng::Engine engine;
  auto names = ui::LayoutNames();
  // With an empty list the loop below would check nothing and the test would still pass.
  EXPECT_FALSE(names.empty());
  for (const auto& n : names) {
    SCOPED_TRACE(n);
    // Building is part of the check, and a layout that throws does not stop the ones after it from
    // being tried.
    EXPECT_NO_THROW(ui::Layout::Load(n).Build());
  }
}

}  // namespace

namespace {

// Tools check layouts through the dump: every object's rectangle in design coordinates
// and every text's font size.
TEST(Layout, TheDumpGivesRectanglesInDesignCoordinatesAndFontSizes) {
  eng::Engine engine;
  // The returned tree is dropped at once. The objects belong to the engine's scene, so the dump
  // below still finds them.
  Parse(R"({"objects": [{"name": "Canvas", "size": [1280, 720], "children": [
      {"name": "Panel", "anchor": "bottom-left", "pos": [110, 60], "size": [200, 100], "scale": 0.5,
       "children": [{"name": "Title", "pos": [0, 20], "size": [180, 30], "text": "Hi", "fontSize": 22}]}]}]})")
      .Build();
  Json dump = Json::parse(engine.DumpState());
  const Json& panel = dump["objects"][0]["children"][0];
  // A rectangle is centre x, centre y, width, height. The bottom-left corner is (-640, -360), and
  // adding (110, 60) gives (-530, -300). The scale of 0.5 turns 200 by 100 into 100 by 50.
  EXPECT_EQ(panel["rect"], Json::parse("[-530, -300, 100, 50]"));
  const Json& title = panel["children"][0];
  // The parent's scale applies to the child's offset as well as its size: 20 * 0.5 = 10 above the
  // panel's centre gives -290, and 180 by 30 becomes 90 by 15.
  EXPECT_EQ(title["rect"], Json::parse("[-530, -290, 90, 15]"));
  // The font size is given as written in the layout, not multiplied by the panel's scale.
  EXPECT_EQ(title["fontSize"], 22);
}

}  // namespace

namespace {

// A layout read once is kept, but an edit of its file or of its captions is read at the
// next load, with no reload asked for.
TEST(Layout, AKeptLayoutIsReadAgainWhenItsFileOrItsCaptionsChange) {
  TempDir dir;
  // The test works on a full copy of the content, so it can write and delete files without
  // touching the real ones.
  std::filesystem::copy(eng::contentDir(), dir.path / "content",
                        std::filesystem::copy_options::recursive);
  const std::string content = (dir.path / "content").string();
  setenv("COOK_CONTENT_DIR", content.c_str(), 1);
  // Drops the layouts kept from the usual content directory, so that the loads below start from
  // the copy.
  ui::Layout::ForgetShared();
  auto write = [&](const std::string& file, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the next read.
    std::ofstream(content + "/" + file, std::ios::binary | std::ios::trunc) << text;
  };
  write("layouts/kept.json", R"({"captions": "kept_captions.json", "objects": [
      {"name": "Title", "pos": [10, 20], "caption": "title"}]})");
  write("kept_captions.json", R"({"captions": {"title": "Hello"}})");
  // Each call uses a new engine, so anything kept between two reads lives outside it. The position
  // and text are returned as copies because the objects go away with the engine.
  auto read = [] {
    eng::Engine engine;
    ui::Tree t = ui::Layout::Load("kept").Build();
    return std::make_pair(t["Title"].transform.localPosition, t.Get<eng::Text>("Title").text);
  };
  EXPECT_EQ(read(), std::make_pair(eng::Vec2{10, 20}, std::string("Hello")));
  // Nothing changed since the line above, so a kept layout has to build the same result a second
  // time.
  EXPECT_EQ(read(), std::make_pair(eng::Vec2{10, 20}, std::string("Hello")));

  write("layouts/kept.json", R"({"captions": "kept_captions.json", "objects": [
      {"name": "Title", "pos": [300, 20], "caption": "title"}]})");
  EXPECT_EQ(read().first, (eng::Vec2{300, 20}));
  // The layout file is untouched here. The new text can appear only if a kept layout also watches
  // the captions file it names.
  write("kept_captions.json", R"({"captions": {"title": "Good morning"}})");
  EXPECT_EQ(read().second, "Good morning");

  std::filesystem::remove(content + "/layouts/kept.json");
  // A kept copy must not stand in for a deleted file: the load has to fail.
  EXPECT_THROW(ui::Layout::Load("kept"), eng::ContentError);
  unsetenv("COOK_CONTENT_DIR");
  // Forgets the layouts read from the copy once the variable is gone, so later tests load from the
  // usual directory again.
  ui::Layout::ForgetShared();
}

}  // namespace
