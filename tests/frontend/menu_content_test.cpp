/*
 * Checks that the shipped menu content loads with its expected values and that broken documents
 * are rejected with a useful message. The first test goes through the full loader; the second
 * hands small in-memory documents straight to one parser each and inspects the eng::ContentError
 * it throws.
 */
#include <gtest/gtest.h>

#include "frontend/menu/MenuContent.h"

namespace {

using eng::Json;

TEST(MenuContent, ShippedFilesLoad) {
  const fe::MenuContent c = fe::LoadMenuContent();
  EXPECT_EQ(c.tabs.size(), 4u);
  EXPECT_EQ(c.days.size(), 7u);
  EXPECT_EQ(c.days[0].unit, "coins");
  EXPECT_EQ(c.days[0].amount, 100);
  EXPECT_FALSE(c.policyLink.empty());
}

// Each broken document fails with the file, the entry and the field in the message.
TEST(MenuContent, ErrorsNameTheFileEntryAndField) {
  // A valid entry placed ahead of the bad one, so the first case must report days[1]; a parser
  // that always named index 0 would fail it.
  const Json goodDay = {{"unit", "coins"}, {"amount", 10}};
  const struct {
    const char* what;
    Json doc;
    // The parsers share this signature, which lets one table drive them all.
    void (*parse)(const Json&, const std::string&, fe::MenuContent&);
    // Matched as a substring, so the wording around it may change freely.
    const char* expected;
  } cases[] = {
      {"unknown unit",
       {{"days", {goodDay, {{"unit", "stars"}, {"amount", 5}}}}},
       fe::ParseDailyRewards,
       "f.json: days[1].unit"},
      {"amount not positive",
       {{"days", {{{"unit", "gems"}, {"amount", 0}}}}},
       fe::ParseDailyRewards,
       "days[0].amount"},
      {"empty board", {{"days", Json::array()}}, fe::ParseDailyRewards, "days"},
      {"three tabs",
       {{"tabs", {{{"name", "a"}}, {{"name", "b"}}, {{"name", "c"}}}}},
       fe::ParseShop,
       "f.json: tabs"},
      {"unknown card action",
       {{"tabs", {{{"name", "a"}}, {{"name", "b"}}, {{"name", "c"}}, {{"name", "d"}}}},
        {"daily", Json::array()},
        {"shop", {{{"name", "Card"}, {"action", "AddCoins"}}}},
        {"coins", Json::array()},
        {"gems", Json::array()}},
       fe::ParseShop,
       "shop[0].action"},
      {"link that is no web address",
       {{"policyLink", "file:///etc/passwd"},
        {"settings", {{"connectUrl", "https://a.example"}, {"privacyUrl", "https://b.example"}}}},
       fe::ParseMenu,
       "policyLink"},
  };
  for (const auto& c : cases) {
    fe::MenuContent out;
    try {
      c.parse(c.doc, "f.json", out);
      // Reached only when the parser did not throw; the failure is non-fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const eng::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

}  // namespace
