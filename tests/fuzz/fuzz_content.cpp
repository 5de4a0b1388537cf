// Every content loader: the first byte picks the loader (and, for the kitchens, which
// of their documents is replaced), the rest is the file's text. Anything may be
// refused, but only as a ContentError; any other exception or a crash is a fault.
#include <cstdlib>
#include <map>
#include <string>

#include "engine/consent_form.h"
#include "frontend/effects/CoinEffects.h"
#include "frontend/look/Feedback.h"
#include "frontend/menu/MenuContent.h"
#include "platform/json.h"
#include "restaurant1/Content.h"
#include "restaurant1/boosters/BoosterManager.h"
#include "restaurant1/levelmap/MapContent.h"
#include "restaurant1/upgrades/UpgradeManager.h"
#include "restaurant2/Data.h"
#include "ui/Layout.h"
#include "ui/SpriteBook.h"

namespace {

// Feeds one input to one content parser and lets only a ContentError pass quietly. The entry point
// takes the first byte as the pick, parses the rest as JSON and hands both to Load. Parsers that
// need several documents get the fuzzed one in a single slot and shipped files in the others.
// Shipped keeps each file it has loaded and can return references, because a std::map leaves its
// elements in place when others are added.
const eng::Json& Shipped(const char* file) {
  static std::map<std::string, eng::Json> cache;
  auto it = cache.find(file);
  if (it == cache.end()) it = cache.emplace(file, eng::LoadContentJson(file)).first;
  return it->second;
}

void Load(unsigned pick, const eng::Json& j) {
  const std::string f = "content/fuzz.json";
  fe::MenuContent menu;
  auto doc = [&](unsigned slot, unsigned mine, const char* file) -> const eng::Json& {
    return slot == mine ? j : Shipped(file);
  };
  // The remainder picks the case and the quotient splits a shared one: byte 1 gives 1 and 0, so
  // booster settings, while byte 18 gives 1 and 1, so map content.
  switch (pick % 17) {
    case 0:
      r1::ParseUpgradeCatalogue(j, f);
      break;
    case 1:
      if (pick / 17 % 2)
        r1::ParseMapContent(j);
      else
        r1::ParseBoosterSettings(j, f);
      break;
    case 2:
      fe::ParseMenu(j, f, menu);
      break;
    case 3:
      fe::ParseShop(j, f, menu);
      break;
    case 4:
      fe::ParseDailyRewards(j, f, menu);
      break;
    case 5:
      if (pick / 17 % 3 == 1)
        fe::ParseFeedbackLook(j);
      else if (pick / 17 % 3 == 2)
        eng::Consent::ParseForm(j, f);
      else
        fe::ParseCoinFlight(j);
      break;
    case 6:
      ui::SpriteBook::FromJson(j, f);
      break;
    case 7:
      ui::Layout::FromJson(j, f);
      break;
    case 8:
    case 9:
    case 10:
    case 11: {
      // Remainders 8 to 11 become slots 0 to 3: byte 10 gives slot 2, so the fuzzed text replaces
      // customers.json.
      const unsigned s = pick % 17 - 8;
      r1::ParseRes1Content(doc(s, 0, "res1/dishes.json"), doc(s, 1, "res1/kitchen.json"),
                           doc(s, 2, "res1/customers.json"), doc(s, 3, "res1/captions.json"));
      break;
    }
    default: {
      const unsigned s = pick % 17 - 12;
      r2::ParseContent(doc(s, 0, "res2/levels.json"), doc(s, 1, "res2/recipes.json"),
                       doc(s, 2, "res2/combinations.json"), doc(s, 3, "res2/upgrades.json"),
                       doc(s, 4, "res2/kitchen.json"));
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  // Without a first byte there is nothing to pick with, and size - 1 below would wrap round.
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    Load(data[0], eng::ParseContentJson(text, "content/fuzz.json"));
  } catch (const eng::ContentError&) {
  }
  return 0;
}
