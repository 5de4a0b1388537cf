/*
 * Checks typed reading of JSON content and the errors it raises when a value or a file is wrong. A
 * reader starts from a parsed document and a file name, and each step into a list yields another
 * reader that carries a longer path. A failed read can thus report the file, the entry and the
 * field in one message. The failing reads go through a helper that turns the thrown content error
 * into text for comparison. The last test loads real files from a temporary directory by pointing
 * COOK_CONTENT_DIR at it, and puts the variable back afterwards.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Catches content errors only. An exception of any other type passes through and fails the test,
// so a raw parser error cannot be mistaken for a content error.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const eng::ContentError& e) {
    return e.what();
  }
  return "(no error)";
}

// The last tier holds the bad values: text for a time, a fraction for a count and a number too big
// for an int. The tier before it has 3.0, which still counts as whole.
const eng::Json kLevels = eng::Json::parse(R"({
  "name": "Breakfast",
  "levels": [
    {"tiers": [{"TotalTime": 60}]},
    {"tiers": [{"TotalTime": 90, "Coins": 3.0}, {"TotalTime": "long", "Coins": 2.5, "Big": 1e12}]}
  ]
})");

TEST(JsonReader, ErrorsNameTheFileTheEntryAndTheField) {
  eng::JsonReader root(kLevels, "content/levels_res2.json");
  auto tier = [&](size_t level, size_t t) {
    return root.Element("levels", level).Element("tiers", t);
  };
  // The reads are stored as functions so that nothing throws while the table is being built.
  struct Case {
    std::function<void()> read;
    std::string error;
  };
  const Case cases[] = {
      {[&] { root.Int("count"); }, "content/levels_res2.json: count: is missing"},
      {[&] { root.Int("name"); },
       "content/levels_res2.json: name: must be an integer, not a string"},
      {[&] { tier(1, 1).Float("TotalTime"); },
       "content/levels_res2.json: levels[1].tiers[1].TotalTime: must be a number, not a string"},
      {[&] { tier(1, 1).Int("Coins"); },
       "content/levels_res2.json: levels[1].tiers[1].Coins: must be an integer, not a number"},
      {[&] { tier(1, 1).Int("Big"); },
       "content/levels_res2.json: levels[1].tiers[1].Big: must be an integer, not a number"},
      {[&] { tier(1, 1).Int("Coins", 0); },  // a fallback covers absence, not a wrong value
       "content/levels_res2.json: levels[1].tiers[1].Coins: must be an integer, not a number"},
      {[&] { tier(0, 3); },
       "content/levels_res2.json: levels[0].tiers[3]: is missing (the list has 1)"},
      {[&] { root.At("levels"); },
       "content/levels_res2.json: levels: must be an object, not an array"},
      {[&] { tier(0, 0).Fail("TotalTime", "must be > 0"); },
       "content/levels_res2.json: levels[0].tiers[0].TotalTime: must be > 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.read), c.error);
}

TEST(JsonReader, IntegersOutsideTheIntRangeAreRefusedNotWrapped) {
  // Cut to 32 bits, these would turn into believable values: 4294967796 is 2^32 + 500 and would
  // become 500, 4294967297 would become 1, and -2147483649 would become 2147483647. The largest
  // int itself must still be read.
  const eng::Json doc = eng::Json::parse(
      R"({"price": 4294967796, "id": 4294967297, "low": -2147483649, "max": 2147483647,
          "huge": 1e300, "frac": 2.5})");
  eng::JsonReader r(doc, "content/test.json");
  EXPECT_EQ(ErrorOf([&] { r.Int("price"); }), "content/test.json: price: is out of range");
  EXPECT_EQ(ErrorOf([&] { r.Int("id"); }), "content/test.json: id: is out of range");
  EXPECT_EQ(ErrorOf([&] { r.Int("low"); }), "content/test.json: low: is out of range");
  EXPECT_EQ(r.Int("max"), 2147483647);
  EXPECT_NE(ErrorOf([&] { r.Int("huge"); }), "");
  EXPECT_NE(ErrorOf([&] { r.Int("frac"); }), "");
}

TEST(JsonReader, ReadsValuesAndFallbacks) {
  eng::JsonReader root(kLevels, "content/levels_res2.json");
  auto tier = root.Element("levels", 1).Element("tiers", 0);
  EXPECT_EQ(tier.Int("TotalTime"), 90);
  EXPECT_EQ(tier.Int("Coins"), 3);  // a whole number written as 3.0
  EXPECT_FLOAT_EQ(root.Element("levels", 1).Element("tiers", 1).Float("Coins"), 2.5f);
  // The document has neither "Gems" nor "Locked", so the fallbacks are returned.
  EXPECT_EQ(tier.Int("Gems", 7), 7);
  EXPECT_TRUE(tier.Bool("Locked", true));
  EXPECT_EQ(root.String("name"), "Breakfast");
  EXPECT_EQ(root.String("title", "none"), "none");
  EXPECT_EQ(root.ArraySize("levels"), 2u);
}

TEST(LoadContentJson, MissingFileAndSyntaxErrorsNameTheFile) {
  auto dir = std::filesystem::temp_directory_path() / "cook_json_test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "broken.json") << R"({"a": [1, 2,)";
  std::ofstream(dir / "good.json") << R"({"a": [1, 2]})";
  std::ofstream(dir / "huge.json") << R"({"TotalTime": 1e400})";
  const char* old = std::getenv("COOK_CONTENT_DIR");
  // Copied because setenv may invalidate the text getenv returned. Afterwards the old pointer
  // serves only to tell whether the variable was set at all.
  std::string saved = old ? old : "";
  setenv("COOK_CONTENT_DIR", dir.c_str(), 1);

  EXPECT_EQ(eng::LoadContentJson("good.json")["a"].size(), 2u);
  // Errors name the file under "content/", although it is looked for in the temporary directory.
  EXPECT_EQ(ErrorOf([] { eng::LoadContentJson("absent.json"); }),
            "content/absent.json: cannot open file");
  // Searching backwards from position 0 finds the text only at the very start, so this checks the
  // beginning of the message and leaves the rest open.
  EXPECT_EQ(ErrorOf([] {
              eng::LoadContentJson("broken.json");
            }).rfind("content/broken.json: syntax error", 0),
            0u);
  // A number too large for a double is a content error of that file, not a stray one.
  EXPECT_EQ(ErrorOf([] { eng::LoadContentJson("huge.json"); }).rfind("content/huge.json: ", 0), 0u);

  if (old)
    setenv("COOK_CONTENT_DIR", saved.c_str(), 1);
  else
    unsetenv("COOK_CONTENT_DIR");
  std::filesystem::remove_all(dir);
}

}  // namespace
