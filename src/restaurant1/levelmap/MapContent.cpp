/*
 * Reads the level map's content file and turns it into a MapContent, checking each value on the
 * way. LoadMapContent fetches the JSON and passes it to ParseMapContent, which walks the levels
 * first, then the looks, then the rules. A bad value ends the parse through the reader's Fail, so
 * a caller gets a complete result or an error, never a half-filled struct.
 */
#include "restaurant1/levelmap/MapContent.h"

#include <cmath>

#include "core/Keys.h"
#include "platform/json.h"

namespace r1 {

namespace {

const char* kMapFile = "content/res1/level_map.json";

int AtLeast(const eng::JsonReader& r, const std::string& field, int least) {
  const int v = r.Int(field);
  // Nothing here handles a value that is too low, so the code relies on Fail throwing.
  if (v < least) r.Fail(field, "must be at least " + std::to_string(least));
  return v;
}

std::string Named(const eng::JsonReader& r, const std::string& field) {
  std::string s = r.String(field);
  if (s.empty()) r.Fail(field, "must not be empty");
  return s;
}

}  // namespace

MapContent LoadMapContent() { return ParseMapContent(eng::LoadContentJson("res1/level_map.json")); }

MapContent ParseMapContent(const eng::Json& j) {
  eng::JsonReader root(j, kMapFile);
  MapContent out;
  const size_t n = root.ArraySize("levels");
  // An empty list is refused as well, and the upper limit is the number of levels the game's keys
  // allow.
  if (n == 0 || n > static_cast<size_t>(core::kRes1Levels))
    root.Fail("levels", "must list 1 to " + std::to_string(core::kRes1Levels) + " levels, not " +
                            std::to_string(n));
  for (size_t i = 0; i < n; ++i) {
    eng::JsonReader e = root.Element("levels", i);
    // On the board, which lies inside the screen.
    const eng::Json& pos = e.Has("pos") ? e.json()["pos"] : eng::Json();
    auto within = [&pos](size_t axis, float half) {
      // The type test must come first, since get<double> on a string or null would throw the JSON
      // library's own error without the field name.
      return pos[axis].is_number() && std::fabs(pos[axis].get<double>()) <= half;
    };
    // Array and size are tested before any element is read. A missing "pos" arrives as null and
    // fails here too. [640, -360] passes, [641, 0] does not.
    if (!pos.is_array() || pos.size() != 2 || !within(0, eng::kDesignWidth / 2) ||
        !within(1, eng::kDesignHeight / 2))
      e.Fail("pos", "must be [x, y] inside the screen (x -640 to 640, y -360 to 360)");
    MapLevelDef level;
    level.pos = {pos[0].get<float>(), pos[1].get<float>()};
    level.scroll = e.Float("scroll");
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(level.scroll >= 0.f && level.scroll <= 1.f)) e.Fail("scroll", "must be from 0 to 1");
    out.levels.push_back(level);
  }
  eng::JsonReader looks = root.At("looks");
  out.playedSprite = Named(looks, "playedSprite");
  out.playedOutline = Named(looks, "playedOutline");
  out.currentSprite = Named(looks, "currentSprite");
  out.currentOutline = Named(looks, "currentOutline");
  out.currentFill = Named(looks, "currentFill");
  out.timeBoosterFromLevel = AtLeast(root, "timeBoosterFromLevel", 1);
  out.cookBoosterFromLevel = AtLeast(root, "cookBoosterFromLevel", 1);
  out.upgradesFromLevel = AtLeast(root, "upgradesFromLevel", 1);
  out.coinsPerCustomer = AtLeast(root, "coinsPerCustomer", 0);
  out.storeVideoCoins = AtLeast(root, "storeVideoCoins", 1);
  out.videoCoins = AtLeast(root, "videoCoins", 1);
  out.loadingSeconds = root.Float("loadingSeconds");
  // Zero is refused and 60 is accepted.
  if (!(out.loadingSeconds > 0.f && out.loadingSeconds <= 60.f))
    root.Fail("loadingSeconds", "must be above 0 and at most 60");
  return out;
}

std::string WithNumber(const std::string& text, int n) {
  std::string out = text;
  // Only the first "{0}" is replaced: "Level {0}" with 7 gives "Level 7". A text without the
  // marker comes back unchanged.
  if (size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(n));
  return out;
}

}  // namespace r1
