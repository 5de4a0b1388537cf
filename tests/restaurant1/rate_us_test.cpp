// When a won level offers the rate prompt: the rule of content/res1/rate_us.json, and a
// broken rule refused with the file and the field.
#include <gtest/gtest.h>

#include "restaurant1/RateUsRule.h"

namespace {

using eng::Json;

// The checks use the rule's own numbers, so editing the content does not break them. The count has
// to match exactly: one more is refused even three levels past the start.
TEST(RateUsRule, ShippedRuleOffersAtItsCountFromItsLevel) {
  const r1::RateUsRule& rule = r1::RateUsRuleData();
  EXPECT_TRUE(rule.Offers(rule.promptAtCount, rule.fromLevel));
  EXPECT_FALSE(rule.Offers(rule.promptAtCount, rule.fromLevel - 1));
  EXPECT_FALSE(rule.Offers(rule.promptAtCount + 1, rule.fromLevel + 3));
}

TEST(RateUsRule, BrokenRulesNameFileAndField) {
  struct Case {
    Json doc;
    std::string message;
  } cases[] = {
      {{{"fromLevel", 4}}, "content/res1/rate_us.json: promptAtCount: is missing"},
      {{{"promptAtCount", 0}, {"fromLevel", 4}}, "content/res1/rate_us.json: promptAtCount:"},
      {{{"promptAtCount", 2}, {"fromLevel", "4"}}, "content/res1/rate_us.json: fromLevel:"},
      {{{"promptAtCount", 2}, {"fromLevel", -1}}, "content/res1/rate_us.json: fromLevel:"},
      {Json::array(), "content/res1/rate_us.json"},
  };
  for (const Case& c : cases) {
    try {
      r1::ParseRateUsRule(c.doc);
      ADD_FAILURE() << "accepted " << c.doc.dump();
    } catch (const eng::ContentError& e) {
      // A substring match lets the table stop at the field's colon and leave the wording after it
      // free. The array case names just the file, having no field to point at.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
