// Sprite definitions (content/sprites.json): every sprite name the game draws maps
// to a drawing of content/art (SVG), a glyph of the emoji font or a flat shape, with a
// tint colour. Names not in
// the table go through the pattern rules in file order; a name that matches nothing
// is drawn as a placeholder by the renderer.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/json.h"
#include "platform/types.h"

namespace ui {

struct SpriteDef {
  enum class Shape { Glyph, Rect, Rounded, Circle, Pill, Art };
  Shape shape = Shape::Rounded;
  std::string glyph;                       // UTF-8, for Shape::Glyph
  std::string art;                         // Shape::Art: the drawing content/art/<art>.svg
  eng::Color color = eng::Color::White();  // multiplied with the drawn colour
  float size = 1.f;                        // a glyph's or drawing's share of the rectangle
  float radius = 14.f;                     // corner radius of Rounded, design pixels
  bool shadow = false;                     // a soft drop shadow under the shape
  bool border = false;
  eng::Color borderColor = eng::Color::Black();
  float borderWidth = 3.f;
  std::string backdrop;  // Glyph or Art: a sprite name drawn under it ("" = none)
  // Art only: a stretchable drawing. It fills the whole rectangle; its corners keep their
  // size (these insets, in the drawing's own units, which are design pixels), its edges
  // stretch along their length and its middle both ways.
  struct Insets {
    float l = 0, t = 0, r = 0, b = 0;
  };
  bool sliced = false;
  Insets slice;
};

class SpriteBook {
 public:
  // Validates a parsed sprites file; errors name the file, entry and field.
  static SpriteBook FromJson(const eng::Json& j, const std::string& file);
  static SpriteBook Load(const std::string& relativePath = "sprites.json");
  // The shared table merged with every content/sprites_<part>.json.
  static SpriteBook LoadAll();

  // The definition of a name (exact, then the rules); nullptr when none applies.
  const SpriteDef* Find(const std::string& name) const;
  // Every distinct glyph, for building the atlas once.
  std::vector<std::string> Glyphs() const;
  // Every drawing named by a definition (the art names, without ".svg").
  std::vector<std::string> ArtNames() const;
  size_t size() const { return names_.size(); }

 private:
  struct Rule {
    std::string prefix, suffix, contains;  // lower case; every given part must match
    SpriteDef def;
  };
  std::unordered_map<std::string, SpriteDef> names_;
  static SpriteBook Parse(const eng::Json& j, const std::string& file);
  // Backdrops name a sprite of the table; drawings exist in content/art.
  void CheckReferences(const std::string& file) const;
  std::vector<Rule> rules_;
  std::unordered_map<std::string, std::string> origin_;  // the file that defined each name
  mutable std::unordered_map<std::string, const SpriteDef*> cache_;
};

}  // namespace ui
