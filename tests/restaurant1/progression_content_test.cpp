/*
 * Feeds small JSON documents to the upgrade and booster parsers and checks that a bad one is
 * refused with an error naming the file, the entry and the field. ErrorOf turns the thrown content
 * error into a string, with "" for an accepted document, so both outcomes can be compared as text.
 * The last test also reads the loaded booster settings, whose values the price tests depend on.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/json.h"
#include "restaurant1/boosters/BoosterManager.h"
#include "restaurant1/upgrades/UpgradeManager.h"

namespace {

// The message of the content error a document raises ("" when it is accepted).
template <class Parse>
std::string ErrorOf(Parse parse, const char* text) {
  // Just eng::ContentError is caught. Another exception type, such as one from malformed JSON,
  // leaves the helper and fails the test.
  try {
    parse(eng::Json::parse(text), "content/test.json");
  } catch (const eng::ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(ProgressionContent, BadUpgradeEntriesAreNamedByEntryAndField) {
  auto parse = [](const eng::Json& j, const std::string& w) { r1::ParseUpgradeCatalogue(j, w); };
  // Each document breaks one rule: as many prices as `maxLevel`, a known view, a station for a
  // stove, a price above zero and within int range, or a unique key. For a repeated key the second
  // entry is blamed, hence `items[1].key`.
  struct Case {
    const char* doc;
    const char* field;
  } cases[] = {
      {R"({"items":[{"key":"Pan","view":"stove","station":"pan","maxLevel":2,"prices":[500],"picture":1}]})",
       "items[0].prices"},
      {R"({"items":[{"key":"Pan","view":"oven","maxLevel":1,"prices":[5],"picture":1}]})",
       "items[0].view"},
      {R"({"items":[{"key":"Pan","view":"stove","maxLevel":1,"prices":[5],"picture":1}]})",
       "items[0].station"},
      {R"({"items":[{"key":"A","view":"plates","maxLevel":1,"prices":[0],"picture":1}]})",
       "items[0].prices[0]"},
      // 4294967796 would wrap to 500 through a plain conversion.
      {R"({"items":[{"key":"A","view":"plates","maxLevel":1,"prices":[4294967796],"picture":1}]})",
       "items[0].prices[0]"},
      {R"({"items":[{"key":"A","view":"plates","maxLevel":1,"prices":[5],"picture":0},
                    {"key":"A","view":"plates","maxLevel":1,"prices":[5],"picture":1}]})",
       "items[1].key"},
      {R"({"items":[{"key":"A","view":"plates","maxLevel":1,"prices":[5],"picture":0,
                     "figures":[{"plates":"1"}]}]})",
       "items[0].figures"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(parse, c.doc);
    // File name and field path are matched together; the wording after them is free to change.
    EXPECT_NE(error.find(std::string("content/test.json: ") + c.field), std::string::npos)
        << c.field << " -> " << error;
  }
  // The accepted counterpart shows that the refusals above come from the broken field. It also
  // shows that a "plates" entry needs no station and that picture 0 is valid.
  EXPECT_EQ(
      ErrorOf(parse,
              R"({"items":[{"key":"A","view":"plates","maxLevel":1,"prices":[5],"picture":0}]})"),
      "");
}

TEST(ProgressionContent, BoosterSettingsAreChecked) {
  auto parse = [](const eng::Json& j, const std::string& w) { r1::ParseBoosterSettings(j, w); };
  // A step of zero seconds is refused, since the gauge falls by one `gaugeStep` per step.
  EXPECT_NE(ErrorOf(parse, R"({"basePrice":50,"pricePerOwned":50,"stepSeconds":0,"gaugeStep":0.1})")
                .find("stepSeconds"),
            std::string::npos);
  // A missing field is an error too, not a silent default.
  EXPECT_NE(
      ErrorOf(parse, R"({"basePrice":50,"stepSeconds":0.5,"gaugeStep":0.1})").find("pricePerOwned"),
      std::string::npos);
  const r1::BoosterSettings& shipped = r1::BoosterConfig();
  // These two values give the prices 50, 100 and 150 expected in the booster tests.
  EXPECT_EQ(shipped.basePrice, 50);
  EXPECT_EQ(shipped.pricePerOwned, 50);
}

}  // namespace
