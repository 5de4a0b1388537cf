// When a finished level offers the rate prompt instead of the result: content/res1/rate_us.json.
#pragma once

#include "platform/json.h"

namespace r1 {

struct RateUsRule {
  int promptAtCount = 2;  // the prompt counter ("CompleteCount") value that offers it
  int fromLevel = 4;      // no prompt before this level
  bool Offers(int count, int level) const { return count == promptAtCount && level >= fromLevel; }
};

// Checks a rule; errors name content/res1/rate_us.json and the field.
RateUsRule ParseRateUsRule(const eng::Json& j);
// The shipped rule, read once. Throws eng::ContentError on a bad file.
const RateUsRule& RateUsRuleData();

}  // namespace r1
