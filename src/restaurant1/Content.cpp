/*
 * Turns four JSON documents into one Res1Content and checks them against the game's rules while
 * reading. ParseRes1Content passes the same object through one parser per document, with a
 * cross-check between dishes and stations once both are filled in. Each parser wraps its document
 * in a JsonReader that carries the file's name, and reports a broken rule through Fail with the
 * field at fault; the code after a check relies on the tested condition. Res1Data loads and parses
 * on its first call and then hands out the same constant object. The lookups read the filled
 * tables and have a fixed answer for a miss.
 */
#include "restaurant1/Content.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

#include "restaurant1/Follower.h"

namespace r1 {

namespace {

// These names go only to the JsonReaders, for their reports. Res1Data spells the load paths
// itself, without the leading "content/", so moving a file means changing both places.
const char* kDishesFile = "content/res1/dishes.json";
const char* kKitchenFile = "content/res1/kitchen.json";
const char* kCustomersFile = "content/res1/customers.json";
const char* kCaptionsFile = "content/res1/captions.json";

// Compares the plain dish name exactly, without "raw"; any name other than the two listed is cut.
std::string RequiredPrep(const std::string& name) {
  return name == "Fish" || name == "Chicken" ? "marinate" : "cut";
}

// Expects the dish name with "raw" added: "Fish" becomes "Fishraw" and gives the karahi. A bare
// "Paratha" would fall through to the cooker instead of the pan.
std::string RequiredStove(const std::string& prepared) {
  if (prepared == "Fishraw" || prepared == "Samoosaraw" || prepared == "Chickenraw")
    return "karahi";
  if (prepared == "Paratharaw") return "pan";
  return "cooker";
}

eng::Vec2 ReadVec(const eng::JsonReader& r, const std::string& field) {
  eng::JsonReader v = r.At(field);
  return {v.Float("x"), v.Float("y")};
}

// Reads the four numbers from the reader's own object, where ReadVec first steps into a named
// field. x and y are the centre, not a corner: x 100 with w 40 spans 80 to 120.
eng::Rect ReadRect(const eng::JsonReader& r) {
  return {{r.Float("x"), r.Float("y")}, {r.Float("w"), r.Float("h")}};
}

struct TypeName {
  const char* name;
  ItemManager::Type type;
  ItemManager::coockSubState sub;
};
// Matched against a station's "type" with exact case, so "plate" is lower case here while its
// neighbours are not. Cooker, Karahi and Pan share the type Coocking and differ only in sub. The
// remaining rows also hold Coocker as their sub, so test the type before the sub.
constexpr TypeName kTypes[] = {
    {"Picking", ItemManager::Picking, ItemManager::Coocker},
    {"Cutting", ItemManager::Cutting, ItemManager::Coocker},
    {"Cooker", ItemManager::Coocking, ItemManager::Coocker},
    {"Karahi", ItemManager::Coocking, ItemManager::Fry},
    {"Pan", ItemManager::Coocking, ItemManager::Pan},
    {"DropPoint", ItemManager::DropPoint, ItemManager::Coocker},
    {"DustBin", ItemManager::DustBin, ItemManager::Coocker},
    {"Drinks", ItemManager::Drinks, ItemManager::Coocker},
    {"Merenating", ItemManager::Merenating, ItemManager::Coocker},
    {"plate", ItemManager::plate, ItemManager::Coocker},
};

// Preparation and stove follow from the dish name by rules in this code; the JSON must repeat them
// and cannot choose others. Giving a dish a different stove therefore means changing RequiredStove
// and the hints as well as the data.
void ParseDishes(const eng::Json& j, Res1Content& out) {
  eng::JsonReader root(j, kDishesFile);
  const size_t n = root.ArraySize("dishes");
  if (n != 12) root.Fail("dishes", "must list 12 dishes, not " + std::to_string(n));
  std::set<std::string> seen;
  for (size_t i = 0; i < n; ++i) {
    eng::JsonReader d = root.Element("dishes", i);
    DishDef dish;
    dish.name = d.String("name");
    if (dish.name.empty()) d.Fail("name", "must not be empty");
    if (!seen.insert(dish.name).second) d.Fail("name", "\"" + dish.name + "\" is listed twice");
    // The raw state is named by adding "raw" to the dish name, as the stove check below does, so
    // the word may not occur inside a name. The search looks at any position: "Strawberry" would
    // be refused for its "raw". "burn" is refused only as the whole name.
    if (dish.name.find("raw") != std::string::npos ||
        dish.name.find("cooked") != std::string::npos || dish.name == "burn")
      d.Fail("name", "must not contain \"raw\" or \"cooked\" or be \"burn\"");
    dish.caption = d.String("caption");
    dish.box = d.String("box");
    if (dish.box.empty()) d.Fail("box", "the box needs a label");
    dish.prep = d.String("prep");
    if (dish.prep != RequiredPrep(dish.name))
      d.Fail("prep", "\"" + dish.name + "\" is prepared by \"" + RequiredPrep(dish.name) + "\"");
    dish.stove = d.String("stove");
    const std::string stove = RequiredStove(dish.name + "raw");
    if (dish.stove != stove) d.Fail("stove", "\"" + dish.name + "raw\" is cooked on the " + stove);
    // The hint icons are worked out separately from the stove, and this check keeps the two in
    // step: "Fishraw" needs the karahi, so HintIconFor must return 2. RequiredStove returns only
    // these three keys; a new stove needs an entry here, or at() throws.
    static const std::map<std::string, int> kStoveHint = {{"karahi", 2}, {"pan", 3}, {"cooker", 4}};
    if (HintIconFor(dish.name + "raw") != kStoveHint.at(stove))
      d.Fail("name", "\"" + dish.name + "raw\" is not recognised by the chef's hints");
    dish.card = d.String("card");
    out.dishes.push_back(std::move(dish));
  }
}

// Waypoints are read first because the chef's start, the edges and the stations refer to them by
// name. The walk check comes last, since it needs all of those.
void ParseKitchen(const eng::Json& j, Res1Content& out) {
  eng::JsonReader root(j, kKitchenFile);
  KitchenDef& k = out.kitchen;
  k.chefSpeed = root.Float("chefSpeed");
  if (k.chefSpeed <= 0.f) root.Fail("chefSpeed", "must be > 0");
  std::map<std::string, size_t> nodeIndex;
  for (size_t i = 0; i < root.ArraySize("nodes"); ++i) {
    eng::JsonReader r = root.Element("nodes", i);
    NodeDef n{r.String("name"), {r.Float("x"), r.Float("y")}};
    if (n.name.empty()) r.Fail("name", "must not be empty");
    // The index is taken before the push_back below, so it equals the node's position in k.nodes.
    // The adjacency lists and the seen flags of the walk check are indexed by it.
    if (!nodeIndex.emplace(n.name, k.nodes.size()).second)
      r.Fail("name", "\"" + n.name + "\" is listed twice");
    k.nodes.push_back(std::move(n));
  }
  if (k.nodes.empty()) root.Fail("nodes", "must not be empty");
  // Later lookups use nodeIndex[name], which would quietly insert an unknown name with index 0,
  // the first waypoint. Passing every waypoint reference through here first keeps that from
  // happening.
  auto known = [&](const eng::JsonReader& r, const std::string& field) {
    std::string name = r.String(field);
    if (!nodeIndex.count(name)) r.Fail(field, "names no waypoint: \"" + name + "\"");
    return name;
  };
  k.chefStart = known(root, "chefStart");
  {
    eng::JsonReader feet = root.At("chefFeet");
    k.chefFeet = {feet.Float("w"), feet.Float("h")};
    if (k.chefFeet.x <= 0 || k.chefFeet.y <= 0) feet.Fail("w", "the chef's feet need a size > 0");
    eng::JsonReader t = root.At("tutorial");
    k.tutorial.arrowBob = t.Float("arrowBob");
    k.tutorial.arrowBobSeconds = t.Float("arrowBobSeconds");
    if (k.tutorial.arrowBobSeconds <= 0) t.Fail("arrowBobSeconds", "must be > 0");
    eng::JsonReader sp = root.At("stationSpeeds");
    auto speed = [](const eng::JsonReader& r, const std::string& field) {
      const float v = r.Float(field);
      // The range is tested in negated form so that a NaN fails too. The value is the share of a
      // bar filled per tick: 0.25 fills it in four ticks, 1 in a single one.
      if (!(v > 0.f && v <= 1.f)) r.Fail(field, "must be > 0 and at most 1 (a full bar per tick)");
      return v;
    };
    // The list holds bare numbers with no field name to read them by, so the elements are taken as
    // raw JSON and a place such as "work[1]" is built for the report. The parameter out is the
    // target array and hides the function's own out.
    auto levels = [&](const std::string& field, std::array<float, 3>& out) {
      if (sp.ArraySize(field) != 3) sp.Fail(field, "must list the 3 upgrade levels");
      for (size_t i = 0; i < 3; ++i) {
        const eng::Json& v = sp.Element(field, i).json();
        const std::string at = field + "[" + std::to_string(i) + "]";
        if (!v.is_number()) sp.Fail(at, "must be a number");
        out[i] = v.get<float>();
        if (!(out[i] > 0.f && out[i] <= 1.f))
          sp.Fail(at, "must be > 0 and at most 1 (a full bar per tick)");
      }
    };
    levels("work", k.speeds.work);
    levels("burn", k.speeds.burn);
    levels("cookerBurn", k.speeds.cookerBurn);
    const eng::JsonReader other = sp.At("otherLevel");
    k.speeds.otherWork = speed(other, "work");
    k.speeds.otherBurn = speed(other, "burn");
    k.xpPerLevel = root.Int("xpPerLevel");
    if (k.xpPerLevel < 1 || k.xpPerLevel > 10000) root.Fail("xpPerLevel", "must be 1 to 10000");
    k.videoCoins = root.Int("videoCoins");
    if (k.videoCoins < 1 || k.videoCoins > 10000) root.Fail("videoCoins", "must be 1 to 10000");
    eng::JsonReader pay = root.At("dishPay");
    k.pay.coins = pay.Int("coins");
    if (k.pay.coins < 0 || k.pay.coins > 10000) pay.Fail("coins", "must be 0 to 10000");
    k.pay.xp = pay.Int("xp");
    if (k.pay.xp < 0 || k.pay.xp > 10000) pay.Fail("xp", "must be 0 to 10000");
    k.pay.tipShare = pay.Float("tipShare");
    if (!(k.pay.tipShare >= 0.f && k.pay.tipShare <= 10.f)) pay.Fail("tipShare", "must be 0 to 10");
  }
  for (const char* list : {"corridors", "oneWay"}) {
    for (size_t i = 0; i < root.ArraySize(list); ++i) {
      eng::JsonReader e = root.Element(list, i);
      std::string a = known(e, "from"), b = known(e, "to");
      if (a == b) e.Fail("to", "an edge needs two different waypoints");
      k.edges.emplace_back(a, b);
      // A corridor between A and B is stored as two directed edges, a one-way entry as one. The
      // list name is turned into a std::string because comparing two char pointers with == would
      // compare addresses, not text.
      if (std::string(list) == "corridors") k.edges.emplace_back(b, a);
    }
  }
  std::set<std::string> names, usedNodes;
  std::map<std::string, int> counts;
  for (size_t i = 0; i < root.ArraySize("stations"); ++i) {
    eng::JsonReader r = root.Element("stations", i);
    StationDef s;
    s.name = r.String("name");
    if (s.name.empty()) r.Fail("name", "must not be empty");
    if (!names.insert(s.name).second) r.Fail("name", "\"" + s.name + "\" is listed twice");
    const std::string type = r.String("type");
    bool found = false;
    for (auto& t : kTypes)
      if (type == t.name) {
        s.type = t.type;
        s.sub = t.sub;
        found = true;
      }
    if (!found) r.Fail("type", "unknown station type \"" + type + "\"");
    s.kind = type;
    s.node = known(r, "node");
    // A waypoint serves at most one station, so a node name is enough to tell which station stands
    // there.
    if (!usedNodes.insert(s.node).second)
      r.Fail("node", "waypoint \"" + s.node + "\" already serves another station");
    s.pos = {r.Float("x"), r.Float("y")};
    s.size = {r.Float("w"), r.Float("h")};
    if (s.size.x <= 0 || s.size.y <= 0) r.Fail("w", "the station needs a size > 0");
    s.sprite = r.String("sprite");
    s.extra = r.Bool("extra", false);
    // Counted by the JSON name rather than the enum, because Cooker, Karahi and Pan have the same
    // type value and could not be told apart.
    ++counts[type];
    k.stations.push_back(std::move(s));
  }
  // The counts are exact except for plate, where the number is a minimum: three Cutting stations
  // fail, five plates pass. Types left out here, such as Drinks, may occur in any number; Picking
  // stations are checked per dish in CheckDishStations.
  const std::pair<const char*, int> kNeeded[] = {{"Cutting", 2},   {"Merenating", 2}, {"Cooker", 2},
                                                 {"Karahi", 2},    {"Pan", 1},        {"plate", 4},
                                                 {"DropPoint", 1}, {"DustBin", 1}};
  for (auto& [type, n] : kNeeded) {
    bool atLeast = std::string(type) == "plate";
    // A type that never occurred is inserted with 0 by the lookup, so a missing station kind is
    // reported like a wrong count.
    int have = counts[type];
    if (atLeast ? have < n : have != n)
      root.Fail("stations", std::string("needs ") + (atLeast ? "at least " : "") +
                                std::to_string(n) + " of type \"" + type + "\", has " +
                                std::to_string(have));
  }
  for (size_t i = 0; i < root.ArraySize("scaleZones"); ++i) {
    eng::JsonReader r = root.Element("scaleZones", i);
    ZoneDef z{ReadRect(r), r.Float("scale")};
    if (z.scale <= 0.f) r.Fail("scale", "must be > 0");
    k.scaleZones.push_back(z);
  }
  for (size_t i = 0; i < root.ArraySize("layeringZones"); ++i)
    k.layeringZones.push_back(ReadRect(root.Element("layeringZones", i)));
  {
    eng::JsonReader d = root.At("decor");
    k.decor.tv = ReadRect(d.At("tv"));
    k.decor.tvZone = ReadRect(d.At("tvZone"));
    k.decor.light = ReadRect(d.At("light"));
    k.decor.loadingPromo = ReadRect(d.At("loadingPromo"));
    k.decor.ladle = ReadRect(d.At("ladle"));
    k.decor.ladleReach = ReadRect(d.At("ladleReach"));
    // Doubles the distance from the centre instead of halving the size, and counts the edge as
    // inside. With centre 200 and width 60, x 230 passes (60 <= 60) and 231 does not. Only the
    // ladle's centre is tested, so its picture may stick out of the reach.
    auto inside = [](const eng::Rect& r, eng::Vec2 p) {
      return std::abs(p.x - r.center.x) * 2 <= r.size.x &&
             std::abs(p.y - r.center.y) * 2 <= r.size.y;
    };
    if (!inside(k.decor.ladleReach, k.decor.ladle.center))
      d.Fail("ladleReach", "must hold the ladle's resting place");
    k.decor.tvFirstSeconds = d.Float("tvFirstSeconds");
    if (k.decor.tvFirstSeconds < 0) d.Fail("tvFirstSeconds", "must be >= 0");
    eng::JsonReader z = d.At("newDishZoom");
    k.decor.zoomSize = z.Float("size");
    k.decor.zoomToward = z.Float("toward");
    if (k.decor.zoomSize <= 0) z.Fail("size", "must be > 0");
    if (k.decor.zoomToward < 0 || k.decor.zoomToward > 1) z.Fail("toward", "must be in [0, 1]");
  }

  // Every station must be reachable from where the chef starts, and the chef must
  // be able to walk back: a one-way dead end would strand it.
  const size_t n = k.nodes.size();
  // Following the reversed edges from the start finds the nodes that can walk to the start, so two
  // searches answer both questions for all stations. With the start at A and only a one-way edge A
  // to B, fwd reaches B but back does not, and a station at B is refused.
  std::vector<std::vector<size_t>> fwd(n), back(n);
  for (auto& [a, b] : k.edges) {
    fwd[nodeIndex[a]].push_back(nodeIndex[b]);
    back[nodeIndex[b]].push_back(nodeIndex[a]);
  }
  auto reach = [&](const std::vector<std::vector<size_t>>& adj) {
    std::vector<bool> seen(n, false);
    std::deque<size_t> q{nodeIndex[k.chefStart]};
    seen[q.front()] = true;
    while (!q.empty()) {
      size_t at = q.front();
      q.pop_front();
      for (size_t m : adj[at])
        if (!seen[m]) seen[m] = true, q.push_back(m);
    }
    return seen;
  };
  auto there = reach(fwd), home = reach(back);
  // Only waypoints that serve a station are tested; a plain waypoint may be cut off without a
  // report.
  for (size_t i = 0; i < k.stations.size(); ++i) {
    size_t at = nodeIndex[k.stations[i].node];
    eng::JsonReader r = root.Element("stations", i);
    if (!there[at])
      r.Fail("node", "\"" + k.stations[i].node + "\" cannot be reached from the start");
    if (!home[at]) r.Fail("node", "\"" + k.stations[i].node + "\" has no way back to the start");
  }
}

// Needs the dishes and the stations already in out. The reader wraps an empty object because
// nothing is read here: it only lends Fail the kitchen file's name. A station that bears the
// dish's name but has another type fails as well, since station names are unique.
void CheckDishStations(Res1Content& out) {
  eng::JsonReader root(eng::Json::object(), kKitchenFile);
  for (size_t i = 0; i < out.dishes.size(); ++i) {
    const StationDef* s = out.Station(out.dishes[i].name);
    if (!s || s->type != ItemManager::Picking)
      root.Fail("stations", "has no picking station named \"" + out.dishes[i].name + "\" (dishes[" +
                                std::to_string(i) + "])");
  }
}

void ParseCustomers(const eng::Json& j, Res1Content& out) {
  eng::JsonReader root(j, kCustomersFile);
  CustomersDef& c = out.customers;
  const size_t n = root.ArraySize("templates");
  if (n < 2) root.Fail("templates", "needs at least 2 customer templates");
  for (size_t i = 0; i < n; ++i) {
    eng::JsonReader r = root.Element("templates", i);
    // A template without a CustomerIndex takes its position in the list, counted from 0.
    CustomerTemplateDef t{r.String("name"), r.String("sprite"), r.Float("DecreasingFactor"),
                          r.Int("CustomerIndex", static_cast<int>(i))};
    // Patience must drain, and slower than the special customer's 0.1 per tick.
    if (t.DecreasingFactor <= 0.f || t.DecreasingFactor >= 0.1f)
      r.Fail("DecreasingFactor", "must be > 0 and < 0.1");
    c.templates.push_back(std::move(t));
  }
  c.entry = ReadVec(root, "entry");
  {
    eng::JsonReader cheer = root.At("cheer");
    c.coinsAt = ReadVec(cheer, "coinsAt");
    c.heartAt = ReadVec(cheer, "heartAt");
  }
  if (root.ArraySize("places") != 3) root.Fail("places", "must list the 3 counter places");
  for (size_t i = 0; i < 3; ++i) {
    eng::JsonReader r = root.Element("places", i);
    c.places[i] = {r.Float("x"), r.Float("y")};
  }
  c.walkSeconds = root.Float("walkSeconds");
  if (c.walkSeconds <= 0.f) root.Fail("walkSeconds", "must be > 0");
  c.arrivalSeconds = root.Float("arrivalSeconds");
  if (!(c.arrivalSeconds >= 1.f && c.arrivalSeconds <= 600.f))
    root.Fail("arrivalSeconds", "must be 1 to 600");
  for (size_t i = 0; i < root.ArraySize("dishesPerOrder"); ++i) {
    eng::JsonReader r = root.Element("dishesPerOrder", i);
    CustomersDef::OrderSize o{r.Int("from"), r.Int("to"), r.Int("most")};
    if (o.from < 1) r.Fail("from", "must be a level, 1 or more");
    if (o.to < o.from) r.Fail("to", "must not come before from");
    if (o.most < 1 || o.most > 3) r.Fail("most", "must be 1 to 3 (the order bubble's rows)");
    // Both ends of a range belong to it, so 1 to 3 and 3 to 5 clash on level 3 while 4 to 5 is
    // fine. Without overlaps the order of the entries does not matter to MostDishes. Gaps are
    // allowed.
    for (const auto& e : c.dishesPerOrder)
      if (o.from <= e.to && e.from <= o.to) r.Fail("from", "overlaps an earlier entry");
    c.dishesPerOrder.push_back(o);
  }
  c.hurriedPatience = root.Float("hurriedPatience");
  if (!(c.hurriedPatience > 0.f && c.hurriedPatience <= 1.f))
    root.Fail("hurriedPatience", "must be > 0 and at most 1");
  c.angryBelow = root.Float("angryBelow");
  if (!(c.angryBelow >= 0.f && c.angryBelow < 1.f)) root.Fail("angryBelow", "must be 0 to below 1");
  // The list may be left out; c.levels then stays empty and Patience answers 1 for every level.
  if (root.Has("levels")) {
    for (size_t i = 0; i < root.ArraySize("levels"); ++i) {
      eng::JsonReader r = root.Element("levels", i);
      CustomersDef::LevelPatience p{r.Float("firstPlay"), r.Float("replay")};
      if (!(p.firstPlay >= 0.1f && p.firstPlay <= 20.f)) r.Fail("firstPlay", "must be 0.1 to 20");
      if (!(p.replay >= 0.1f && p.replay <= 20.f)) r.Fail("replay", "must be 0.1 to 20");
      c.levels.push_back(p);
    }
  }
  {
    eng::JsonReader t = root.At("levelCustomers");
    const size_t n = t.ArraySize("steps");
    if (n == 0) t.Fail("steps", "must list at least one step");
    // The steps cover the levels without gaps: each begins one level after the previous one's end,
    // so only the ends are written in the file.
    int first = 1;  // the first level of the step being read
    for (size_t i = 0; i < n; ++i) {
      eng::JsonReader s = t.Element("steps", i);
      // The last step stores 0 as its end, which stands for no end; the check below refuses a
      // written one.
      CustomersDef::TargetStep step{i + 1 < n ? s.Int("to") : 0, s.Int("minus")};
      if (i + 1 == n && s.Has("to"))
        s.Fail("to", "the last step has no end: it holds every later level");
      if (i + 1 < n && step.to < first)
        s.Fail("to", "must be " + std::to_string(first) + " or more");
      // A level's count to serve is the level less minus. It grows within a step, so testing the
      // first level is enough: a step starting at level 6 may have minus 5, leaving one customer,
      // but not 6.
      if (step.minus < 0 || first - step.minus < 1)
        s.Fail("minus", "must be 0 or more and leave level " + std::to_string(first) +
                            " at least one customer to serve");
      c.targetSteps.push_back(step);
      first = step.to + 1;
    }
    c.extraShare = t.Float("extraShare");
    if (!(c.extraShare >= 0.f && c.extraShare <= 10.f)) t.Fail("extraShare", "must be 0 to 10");
    c.extraAtLeast = t.Int("extraAtLeast");
    if (c.extraAtLeast < 0 || c.extraAtLeast > 100) t.Fail("extraAtLeast", "must be 0 to 100");
    c.firstLevelSends = t.Int("firstLevelSends");
    if (c.firstLevelSends < 1 || c.firstLevelSends > 100)
      t.Fail("firstLevelSends", "must be 1 to 100");
  }
  {
    eng::JsonReader b = root.At("patienceBar");
    c.greenFrom = b.Float("greenFrom");
    c.yellowFrom = b.Float("yellowFrom");
    // One chain tests both limits, so a greenFrom above 1 is also reported under yellowFrom.
    if (!(c.yellowFrom >= 0.f && c.yellowFrom <= c.greenFrom && c.greenFrom <= 1.f))
      b.Fail("yellowFrom", "must be 0 to greenFrom, which must be at most 1");
  }
}

}  // namespace

// Ranges include both ends. A level that no entry covers gets orders of one dish.
int CustomersDef::MostDishes(int level) const {
  for (const OrderSize& o : dishesPerOrder)
    if (level >= o.from && level <= o.to) return o.most;
  return 1;
}

// The empty case must return first: std::clamp needs its lower bound not above its upper one, and
// with no entries the bounds would be 1 and 0.
float CustomersDef::Patience(int level, bool replay) const {
  if (levels.empty()) return 1.f;
  // Levels count from 1 and the list from 0. Levels outside the list use its nearest end: with
  // three entries, level 7 reads the third and level 0 the first.
  const LevelPatience& p =
      levels[static_cast<size_t>(std::clamp(level, 1, static_cast<int>(levels.size())) - 1)];
  return replay ? p.replay : p.firstPlay;
}

namespace {

void ParseCaptions(const eng::Json& j, Res1Content& out) {
  eng::JsonReader root(j, kCaptionsFile);
  const size_t tips = root.ArraySize("loadingTips");
  if (tips < 3) root.Fail("loadingTips", "needs at least 3 tips");
  for (size_t i = 0; i < tips; ++i) {
    const eng::Json& t = root.json()["loadingTips"][i];
    // The type is tested first because get<std::string>() throws on a value that is not a string.
    if (!t.is_string() || t.get<std::string>().empty())
      root.Fail("loadingTips[" + std::to_string(i) + "]", "must be a non-empty string");
    out.loadingTips.push_back(t.get<std::string>());
  }
  eng::JsonReader texts = root.At("texts");
  // Only the required keys are copied. A further text in the file is not kept, and Caption answers
  // it with an empty string.
  for (const std::string& key : RequiredCaptions()) out.captions[key] = texts.String(key);
}

}  // namespace

// This list decides both what the captions file must hold and what is loaded from it, so a new
// caption needs its key here as well as its text in the file. It is built once, and the returned
// reference stays valid for the rest of the run.
const std::vector<std::string>& RequiredCaptions() {
  // clang-format off
  static const std::vector<std::string> keys = {
      "paused", "resume", "restart", "menu", "next", "completed", "failed", "skip", "giftTitle",
      "giftTime", "giftCook", "ok", "doubleTitle", "close", "rateTitle", "rateYes", "rateNo",
      "storeTitle", "freeCoins", "objective", "served", "servedCount", "newDish", "boosterTime", "boosterCook",
      "tipLabel", "coinsLabel", "upgrade", "loading", "xp", "recipeHelp", "recipes", "shop",
      "stationCutting", "stationMarinate", "stationCooker", "stationKarahi", "stationPan",
      "doubleLabel", "doubleWatch", "storeFreeCoins", "freeCoinsWatch", "sorryTitle", "sorryText", "sorryOk",
      "congratsTitle", "freeCoinsGranted", "tutorialCounter", "tutorialBox",
      "tutorialChopping", "tutorialChoppingDone", "tutorialMarinate", "tutorialMarinateDone",
      "tutorialCooker", "tutorialCookerDone", "tutorialPan", "tutorialPanDone",
      "tutorialKarahi", "tutorialKarahiDone", "coinsGot"};
  // clang-format on
  return keys;
}

const std::string& Res1Content::Caption(const std::string& key) const {
  // The function returns a reference, so the empty answer has to outlive the call; a temporary
  // string would leave it dangling.
  static const std::string none;
  auto it = captions.find(key);
  return it == captions.end() ? none : it->second;
}

// Returns null when no station has the name, so callers must test the result. The pointer leads
// into kitchen.stations and holds only while that vector is unchanged and alive.
const StationDef* Res1Content::Station(const std::string& name) const {
  for (auto& s : kitchen.stations)
    if (s.name == name) return &s;
  return nullptr;
}

Res1Content ParseRes1Content(const eng::Json& dishes, const eng::Json& kitchen,
                             const eng::Json& customers, const eng::Json& captions) {
  Res1Content out;
  ParseDishes(dishes, out);
  ParseKitchen(kitchen, out);
  // Has to follow both parsers above, because it looks up each parsed dish among the parsed
  // stations.
  CheckDishStations(out);
  ParseCustomers(customers, out);
  ParseCaptions(captions, out);
  return out;
}

const Res1Content& Res1Data() {
  // The static is set up on the first call, even if several threads arrive together, and later
  // edits to the files are not seen until a restart. If loading or parsing throws, it stays unset
  // and the next call tries again.
  static const Res1Content data = ParseRes1Content(
      eng::LoadContentJson("res1/dishes.json"), eng::LoadContentJson("res1/kitchen.json"),
      eng::LoadContentJson("res1/customers.json"), eng::LoadContentJson("res1/captions.json"));
  return data;
}

}  // namespace r1
