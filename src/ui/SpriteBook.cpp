/*
 * Turns JSON tables into sprite definitions and resolves sprite names to them. Parsing checks each
 * definition on its own. References to backdrops and drawing files are checked in a second pass,
 * so several tables can be merged in between. Lookup tries exact names before pattern rules and
 * remembers each answer as a pointer into the book's own tables, so names and rules must not
 * change once lookups have begun.
 */
#include "ui/SpriteBook.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace ui {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The length test comes first, so an empty string never reaches s[0]. "#ffcc00" (7) and
// "#ffcc0080" (9) pass; the short form "#fc0" does not.
bool ValidHex(const std::string& s) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  return std::all_of(s.begin() + 1, s.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

eng::Color ReadColor(const eng::JsonReader& r, const std::string& field, eng::Color fallback) {
  if (!r.Has(field)) return fallback;
  std::string hex = r.String(field);
  if (!ValidHex(hex))
    r.Fail(field, "must be a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + hex + "\"");
  return eng::Color::FromHex(hex);
}

SpriteDef ReadDef(const eng::JsonReader& r) {
  if (!r.json().is_object()) r.Fail("", "must be an object");
  SpriteDef d;
  bool hasGlyph = r.Has("glyph"), hasShape = r.Has("shape"), hasArt = r.Has("art");
  // With several kinds given, the error points at art first, then glyph; with none given it points
  // at shape.
  if (int(hasGlyph) + int(hasShape) + int(hasArt) != 1)
    r.Fail(hasArt     ? "art"
           : hasGlyph ? "glyph"
                      : "shape",
           "give exactly one of art, glyph and shape");
  if (hasArt) {
    d.shape = SpriteDef::Shape::Art;
    // The name carries no extension, because CheckReferences appends ".svg": "ui/panel" passes,
    // while "panel.svg" fails on its dot.
    d.art = r.String("art");
    // A plain name or sub/folder/name inside content/art, nothing that leaves it.
    bool ok =
        !d.art.empty() && d.art.front() != '/' && d.art.find("..") == std::string::npos &&
        std::all_of(d.art.begin(), d.art.end(), [](char c) {
          return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/';
        });
    if (!ok) r.Fail("art", "must name a drawing in content/art (letters, digits, _ - /)");
  } else if (hasGlyph) {
    d.shape = SpriteDef::Shape::Glyph;
    d.glyph = r.String("glyph");
    if (d.glyph.empty()) r.Fail("glyph", "must not be empty");
  } else {
    std::string s = r.String("shape");
    if (s == "rect")
      d.shape = SpriteDef::Shape::Rect;
    else if (s == "rounded")
      d.shape = SpriteDef::Shape::Rounded;
    else if (s == "circle")
      d.shape = SpriteDef::Shape::Circle;
    else if (s == "pill")
      d.shape = SpriteDef::Shape::Pill;
    else
      r.Fail("shape", "unknown shape \"" + s + "\" (rect, rounded, circle, pill)");
  }
  // From here on, an absent field keeps the value SpriteDef starts with.
  d.color = ReadColor(r, "color", d.color);
  d.size = r.Float("size", d.size);
  // Written as a negated range so that NaN, which fails every comparison, is rejected too.
  if (!(d.size > 0 && d.size <= 4)) r.Fail("size", "must be in (0, 4]");
  d.radius = r.Float("radius", d.radius);
  if (!(d.radius >= 0)) r.Fail("radius", "must be >= 0");
  d.shadow = r.Bool("shadow", d.shadow);
  // The one key both switches the border on and gives its colour; borderWidth alone leaves it off.
  if (r.Has("border")) {
    d.border = true;
    d.borderColor = ReadColor(r, "border", d.borderColor);
  }
  d.borderWidth = r.Float("borderWidth", d.borderWidth);
  if (!(d.borderWidth >= 0)) r.Fail("borderWidth", "must be >= 0");
  d.backdrop = r.String("backdrop", "");
  if (r.Has("slice")) {
    if (d.shape != SpriteDef::Shape::Art) r.Fail("slice", "only a drawing (art) can be sliced");
    // Tests whether size was given, not its value, so even writing out the default size is an
    // error here.
    if (!d.backdrop.empty() || r.Has("size"))
      r.Fail("slice", "a sliced drawing fills its rectangle: no size or backdrop");
    const std::vector<float> v = r.Floats("slice");
    if (v.size() != 1 && v.size() != 4)
      r.Fail("slice", "must be [all] or [left, top, right, bottom]");
    for (float x : v)
      if (!(x >= 0 && x <= 1000)) r.Fail("slice", "insets must be design pixels in [0, 1000]");
    d.sliced = true;
    // [12] becomes 12 on all four sides; [8, 4, 8, 6] is left 8, top 4, right 8, bottom 6.
    d.slice = v.size() == 1 ? SpriteDef::Insets{v[0], v[0], v[0], v[0]}
                            : SpriteDef::Insets{v[0], v[1], v[2], v[3]};
  }
  return d;
}

}  // namespace

// The table must stand alone here: a backdrop has to be named in the same JSON.
SpriteBook SpriteBook::FromJson(const eng::Json& j, const std::string& file) {
  SpriteBook b = Parse(j, file);
  b.CheckReferences(file);
  return b;
}

// Leaves references unchecked, because a part's table may use a backdrop that only the shared
// table defines.
SpriteBook SpriteBook::Parse(const eng::Json& j, const std::string& file) {
  SpriteBook b;
  eng::JsonReader root(j, file);
  if (!j.is_object()) root.Fail("", "must be an object with \"sprites\" and \"rules\"");
  if (root.Has("sprites")) {
    const eng::Json& s = j.at("sprites");
    if (!s.is_object()) root.Fail("sprites", "must be an object of name -> definition");
    for (auto it = s.begin(); it != s.end(); ++it)
      b.names_[it.key()] = ReadDef(eng::JsonReader(it.value(), file + ": sprites." + it.key()));
  }
  for (size_t i = 0, n = root.Has("rules") ? root.ArraySize("rules") : 0; i < n; ++i) {
    eng::JsonReader r = root.Element("rules", i);
    Rule rule;
    // Patterns are lowered because Find compares them with a lowered name. Keys in names_ keep
    // their case and match exactly.
    rule.prefix = Lower(r.String("prefix", ""));
    rule.suffix = Lower(r.String("suffix", ""));
    rule.contains = Lower(r.String("contains", ""));
    // A rule without patterns would match every name and hide all rules after it.
    if (rule.prefix.empty() && rule.suffix.empty() && rule.contains.empty())
      r.Fail("prefix", "a rule needs a prefix, suffix or contains");
    rule.def = ReadDef(r);
    b.rules_.push_back(std::move(rule));
  }
  // Remembers the source file of each name, so errors found after a merge still point at the right
  // table.
  for (auto& [name, d] : b.names_) b.origin_[name] = file;
  return b;
}

void SpriteBook::CheckReferences(const std::string& file) const {
  auto check = [&](const SpriteDef& d, const std::string& where) {
    // A backdrop must be an exact key of names_; the rules and the last-part lookup of Find don't
    // apply.
    if (!d.backdrop.empty() && !names_.count(d.backdrop))
      throw eng::ContentError(where + ".backdrop: no sprite named \"" + d.backdrop + "\"");
    // With an error code, a failed file query returns false and ends as the ContentError below
    // instead of a filesystem exception.
    std::error_code ec;
    if (d.shape == SpriteDef::Shape::Art &&
        !std::filesystem::is_regular_file(eng::contentDir() + "/art/" + d.art + ".svg", ec))
      throw eng::ContentError(where + ".art: no drawing content/art/" + d.art + ".svg");
  };
  for (auto& [name, d] : names_) {
    auto o = origin_.find(name);
    check(d, (o != origin_.end() ? o->second : file) + ": sprites." + name);
  }
  for (size_t i = 0; i < rules_.size(); ++i)
    check(rules_[i].def, file + ": rules[" + std::to_string(i) + "]");
}

SpriteBook SpriteBook::LoadAll() {
  SpriteBook b = Parse(eng::LoadContentJson("sprites.json"), "content/sprites.json");
  // Each part of the game may keep its own table, content/sprites_<part>.json: its names
  // add to (and override) the shared table, and its rules are tried before the shared ones.
  std::vector<std::string> parts;
  // If the directory can't be opened, the loop sees no entries and only the shared table is used.
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(eng::contentDir(), ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("sprites_", 0) == 0 && entry.path().extension() == ".json")
      parts.push_back(name);
  }
  // Directory order is unspecified, so sorting makes clashes repeatable. If sprites_a.json and
  // sprites_b.json define the same name, the later file, b, wins; among rules, those of a are
  // tried first.
  std::sort(parts.begin(), parts.end());
  std::vector<Rule> partRules;
  for (auto& f : parts) {
    SpriteBook p = Parse(eng::LoadContentJson(f), "content/" + f);
    for (auto& [name, d] : p.names_) {
      b.names_[name] = d;
      b.origin_[name] = "content/" + f;
    }
    partRules.insert(partRules.end(), p.rules_.begin(), p.rules_.end());
  }
  // Find takes the first matching rule, so position is priority. Collecting the part rules first
  // keeps the parts in sorted order.
  b.rules_.insert(b.rules_.begin(), partRules.begin(), partRules.end());
  b.CheckReferences("content/sprites.json");
  return b;
}

SpriteBook SpriteBook::Load(const std::string& relativePath) {
  return FromJson(eng::LoadContentJson(relativePath), "content/" + relativePath);
}

// Returns nullptr when nothing matches, and caches that too, so a repeated miss skips the search.
const SpriteDef* SpriteBook::Find(const std::string& name) const {
  if (auto c = cache_.find(name); c != cache_.end()) return c->second;
  const SpriteDef* found = nullptr;
  if (auto it = names_.find(name); it != names_.end()) {
    found = &it->second;
  } else {
    // Resource paths ("Sprites/Samosa") are looked up by their last part too.
    std::string base =
        name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    if (auto b = names_.find(base); b != names_.end()) found = &b->second;
    // Rules see only the lowered last part: "Sprites/Samosa" is tested as "samosa", so a pattern
    // can't match on the folder.
    std::string low = Lower(base);
    for (size_t i = 0; !found && i < rules_.size(); ++i) {
      const Rule& r = rules_[i];
      // Every pattern given must match, and they may overlap: "btn_on" satisfies prefix "btn_"
      // with suffix "_on". The size test keeps the subtraction from wrapping when the name is
      // shorter than the suffix.
      bool ok = (r.prefix.empty() || low.rfind(r.prefix, 0) == 0) &&
                (r.suffix.empty() ||
                 (low.size() >= r.suffix.size() &&
                  low.compare(low.size() - r.suffix.size(), r.suffix.size(), r.suffix) == 0)) &&
                (r.contains.empty() || low.find(r.contains) != std::string::npos);
      if (ok) found = &r.def;
    }
  }
  cache_[name] = found;
  return found;
}

// The set drops duplicates and sorts. Drawings used by rules count even if no name has matched
// them yet.
std::vector<std::string> SpriteBook::ArtNames() const {
  std::set<std::string> a;
  for (auto& [n, d] : names_)
    if (d.shape == SpriteDef::Shape::Art) a.insert(d.art);
  for (auto& r : rules_)
    if (r.def.shape == SpriteDef::Shape::Art) a.insert(r.def.art);
  return {a.begin(), a.end()};
}

// Returns whole glyph strings as written in the tables, not split into characters.
std::vector<std::string> SpriteBook::Glyphs() const {
  std::set<std::string> g;
  for (auto& [n, d] : names_)
    if (d.shape == SpriteDef::Shape::Glyph) g.insert(d.glyph);
  for (auto& r : rules_)
    if (r.def.shape == SpriteDef::Shape::Glyph) g.insert(r.def.glyph);
  return {g.begin(), g.end()};
}

}  // namespace ui
