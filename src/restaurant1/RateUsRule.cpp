/*
 * Turns the rate-prompt file into a checked rule and keeps one copy for later calls.
 */
#include "restaurant1/RateUsRule.h"

namespace r1 {

namespace {
const char* kFile = "content/res1/rate_us.json";
}

RateUsRule ParseRateUsRule(const eng::Json& j) {
  eng::JsonReader r(j, kFile);
  RateUsRule rule;
  rule.promptAtCount = r.Int("promptAtCount");
  rule.fromLevel = r.Int("fromLevel");
  if (rule.promptAtCount < 1) r.Fail("promptAtCount", "must be 1 or more");
  if (rule.fromLevel < 1) r.Fail("fromLevel", "must be a level, 1 or more");
  return rule;
}

const RateUsRule& RateUsRuleData() {
  // Built on the first call; if loading throws, nothing is kept and the next call tries again.
  static const RateUsRule rule = ParseRateUsRule(eng::LoadContentJson("res1/rate_us.json"));
  return rule;
}

}  // namespace r1
