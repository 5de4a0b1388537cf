/*
 * Turns the tuning JSON into a checked Tuning. ParseTuning starts from the defaults in the struct,
 * walks the sections that are present and overrides field by field, with small helpers that read
 * one value and reject it when out of range. Rules between fields are checked once their section
 * is read, so they also hold for a mix of given and default values. TuningData keeps the one
 * parsed result for the process.
 */
#include "restaurant2/Tuning.h"

#include <cmath>
#include <initializer_list>
#include <mutex>

namespace r2 {

namespace {

using eng::Json;
using eng::JsonReader;

// A typo in a field name is an error, not a silently kept default.
void OnlyKnown(const JsonReader& r, std::initializer_list<const char*> fields) {
  if (!r.json().is_object()) r.Fail("", "must be an object");
  for (auto& [k, v] : r.json().items()) {
    // Keys that begin with an underscore are passed over, so "_note" can hold a remark in any
    // checked object.
    if (k.rfind('_', 0) == 0) continue;
    bool known = false;
    for (const char* f : fields) known = known || k == f;
    if (!known) r.Fail(k, "unknown field");
  }
}

float Seconds(const JsonReader& r, const char* field, float fallback) {
  float s = r.Float(field, fallback);
  // Written as a negated test so that NaN, which fails every comparison, is rejected too.
  if (!(s >= 0)) r.Fail(field, "must be 0 seconds or more");
  return s;
}

float Share(const JsonReader& r, const char* field, float fallback) {
  float s = r.Float(field, fallback);
  if (!(s >= 0 && s <= 1)) r.Fail(field, "must be a share from 0 to 1");
  return s;
}

int AtLeast(const JsonReader& r, const char* field, int fallback, int least) {
  int n = r.Int(field, fallback);
  if (n < least) r.Fail(field, "must be " + std::to_string(least) + " or more");
  return n;
}

// A place on screen: [x, y] in design pixels, within the screen's size either way.
eng::Vec2 Place(const JsonReader& r, const char* field, eng::Vec2 fallback) {
  if (!r.Has(field)) return fallback;
  const std::vector<float> v = r.Floats(field);
  // The size is tested first, so v[0] and v[1] are read only when they exist.
  if (v.size() != 2 || !(std::fabs(v[0]) <= 1280 && std::fabs(v[1]) <= 720))
    r.Fail(field, "must be [x, y] of at most 1280 and 720 either way");
  return {v[0], v[1]};
}

}  // namespace

// Applies one step at most and does not chain: with steps 2 to 3 and 3 to 4 on the same level, 2
// plates become 3, not 4. Without a match the count stays as it was.
int Tuning::PlatesAfter(int level, int plates) const {
  for (const PlateUnlock& u : plateUnlocks)
    if (u.level == level && u.from == plates) return u.to;
  return plates;
}

Tuning ParseTuning(const Json& j, const std::string& file) {
  Tuning t;
  JsonReader r(j, file);
  OnlyKnown(r, {"customers", "pay", "patienceBar", "servedReaction", "trash", "plateUnlocks",
                "tutorials", "rateUsAtLevel"});
  if (r.Has("customers")) {
    JsonReader c = r.At("customers");
    OnlyKnown(c, {"firstAfter", "every", "afterDeparture", "tutorialRetry", "patience",
                  "dishesPerOrder"});
    t.firstCustomerAfter = Seconds(c, "firstAfter", t.firstCustomerAfter);
    t.customerEvery = Seconds(c, "every", t.customerEvery);
    t.customerAfterDeparture = Seconds(c, "afterDeparture", t.customerAfterDeparture);
    t.tutorialRetry = Seconds(c, "tutorialRetry", t.tutorialRetry);
    t.patience = Seconds(c, "patience", t.patience);
    // Seconds lets 0 through, but a customer's patience has to last some time.
    if (t.patience <= 0) c.Fail("patience", "must be more than 0 seconds");
    t.dishesPerOrder = AtLeast(c, "dishesPerOrder", t.dishesPerOrder, 1);
  }
  if (r.Has("pay")) {
    JsonReader p = r.At("pay");
    OnlyKnown(p, {"tipShare", "after"});
    t.tipShare = Share(p, "tipShare", t.tipShare);
    t.payAfter = Seconds(p, "after", t.payAfter);
  }
  if (r.Has("patienceBar")) {
    JsonReader p = r.At("patienceBar");
    OnlyKnown(p, {"yellowBelow", "redBelow", "angryBelow"});
    t.yellowBelow = Share(p, "yellowBelow", t.yellowBelow);
    t.redBelow = Share(p, "redBelow", t.redBelow);
    t.angryBelow = Share(p, "angryBelow", t.angryBelow);
    // Defaults take part: a file that sets only redBelow to 0.7 fails, because yellowBelow is
    // still 0.6. Equal limits are allowed.
    if (!(t.angryBelow <= t.redBelow && t.redBelow <= t.yellowBelow))
      p.Fail("angryBelow", "must be at most redBelow, which must be at most yellowBelow");
  }
  if (r.Has("servedReaction")) {
    JsonReader s = r.At("servedReaction");
    OnlyKnown(s, {"delightedAbove", "pleasedAbove", "coinsAt", "heartAt"});
    t.coinsAt = Place(s, "coinsAt", t.coinsAt);
    t.heartAt = Place(s, "heartAt", t.heartAt);
    t.delightedAbove = Share(s, "delightedAbove", t.delightedAbove);
    t.pleasedAbove = Share(s, "pleasedAbove", t.pleasedAbove);
    // A file that lowers only delightedAbove to 0.2 fails against the default 0.3 of pleasedAbove.
    if (t.pleasedAbove > t.delightedAbove) s.Fail("pleasedAbove", "must be at most delightedAbove");
  }
  if (r.Has("trash")) {
    JsonReader b = r.At("trash");
    OnlyKnown(b, {"taps", "within"});
    t.trashTaps = AtLeast(b, "taps", t.trashTaps, 1);
    t.trashWithin = Seconds(b, "within", t.trashWithin);
  }
  // Without the field the loop makes no rounds and the list stays empty.
  for (size_t i = 0; r.Has("plateUnlocks") && i < r.ArraySize("plateUnlocks"); ++i) {
    JsonReader u = r.Element("plateUnlocks", i);
    OnlyKnown(u, {"level", "from", "to"});
    // The fallback of 0 lies below the least value of 1, so a field left out is an error here,
    // unlike in the other sections.
    PlateUnlock p{AtLeast(u, "level", 0, 1), AtLeast(u, "from", 0, 1), AtLeast(u, "to", 0, 1)};
    // A step has to add plates, so PlatesAfter never returns fewer than it was given.
    if (p.to <= p.from) u.Fail("to", "must be more than from");
    t.plateUnlocks.push_back(p);
  }
  if (r.Has("tutorials")) {
    JsonReader u = r.At("tutorials");
    OnlyKnown(u, {"firstLevel", "newDishLevel", "newDish"});
    t.tutorialLevel = AtLeast(u, "firstLevel", t.tutorialLevel, 1);
    t.newDishLevel = AtLeast(u, "newDishLevel", t.newDishLevel, 1);
    t.newDish = u.String("newDish", t.newDish);
  }
  t.rateUsAtLevel = AtLeast(r, "rateUsAtLevel", t.rateUsAtLevel, 1);
  return t;
}

const Tuning& TuningData() {
  static Tuning tuning;
  static std::once_flag once;
  // If parsing throws, call_once does not count the call as done: the error reaches the caller and
  // the next call tries again.
  std::call_once(once, [] { tuning = ParseTuning(eng::LoadContentJson("res2/tuning.json")); });
  return tuning;
}

}  // namespace r2
