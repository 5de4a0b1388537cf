// Screens as data: a scene's object tree is read from content/layouts/<scene>.json,
// checked, and built into the scene. Objects carry a name, a position and a size in
// design coordinates (optionally measured from an edge of the parent), a sprite or a
// text, a colour from content/layouts/palette.json, a caption by key, tap blocking,
// buttons and their interactable state, and whether they start active. Reusable
// pieces ("prefabs", from content/layouts/prefabs.json or the file's own list) are
// instantiated with overrides, by the file or by the behaviour code for lists that
// content decides.
//
// Every error names the file, the object path and the field:
//   content/layouts/menu.json: Canvas/Panel/PlayButton: sprite: unknown sprite "btn_gren"
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/json.h"
#include "platform/object.h"
#include "platform/types.h"

namespace ui {

struct Node;
struct Shared;

// The objects a layout built, found by their paths from the scene root
// ("Canvas/Panel/PlayButton").
class Tree {
 public:
  Tree() = default;
  Tree(std::string file, std::vector<eng::GameObject*> roots)
      : file_(std::move(file)), roots_(std::move(roots)) {}

  // nullptr when no object has that path.
  eng::GameObject* Find(std::string_view path) const;
  // The object at `path`; throws eng::ContentError naming the file and the path.
  eng::GameObject& operator[](std::string_view path) const;
  // A component of the object at `path`; throws when the object or component is missing.
  template <class T>
  T& Get(std::string_view path) const {
    eng::GameObject& o = (*this)[path];
    if (T* t = o.GetComponent<T>()) return *t;
    Missing(path, "component");
  }
  eng::Handle<eng::GameObject> Handle(std::string_view path) const {
    return (*this)[path].handle();
  }
  const std::vector<eng::GameObject*>& roots() const { return roots_; }

 private:
  [[noreturn]] void Missing(std::string_view path, const char* what) const;
  std::string file_;
  std::vector<eng::GameObject*> roots_;
};

class Layout {
 public:
  // Reads and checks content/layouts/<name>.json. Throws eng::ContentError. A layout
  // read before is kept and shared while its file, its caption files and the shared
  // tables are unchanged, so a scene entered again does not read and check it again.
  static Layout Load(const std::string& name);
  // Checks a parsed layout; `file` is the name used in errors.
  static Layout FromJson(const eng::Json& j, const std::string& file);
  // Forgets the palette, the shared prefabs, the sprite table and every kept layout, so
  // that the next load reads them from disk again (the development reload).
  static void ForgetShared();
  // For look files outside the layouts: a colour of the palette (nullopt when it has no
  // such name) and whether a sprite name is known to the sprite table or the art.
  static std::optional<eng::Color> PaletteColor(const std::string& name);
  static bool KnownSprite(const std::string& name);

  // Creates the layout's root objects in the scene being built.
  Tree Build() const { return BuildAt(nullptr); }
  // Creates the layout's root objects as children of `parent`.
  Tree BuildUnder(eng::GameObject& parent) const { return BuildAt(&parent); }

  // Creates an instance of a prefab as the last child of `parent`. `overrides` holds
  // the same fields as an object of the file (name, pos, caption, "set": {...}).
  // Throws eng::ContentError naming the prefab and the field when an override is wrong.
  eng::GameObject& Instantiate(const std::string& prefab, eng::GameObject& parent,
                               const eng::Json& overrides = eng::Json::object()) const;

  // The distance from one instance of a prefab to the next where the code lays out a
  // row of them (the prefab's "step": [x, y]); throws when the prefab has none.
  eng::Vec2 Step(const std::string& prefab) const;

  // A caption of the layout's caption files; throws naming the file and key.
  const std::string& Caption(const std::string& key) const;
  // A colour of the palette; throws naming the palette and the name.
  eng::Color Color(const std::string& name) const;
  const std::string& file() const { return file_; }

  Layout(Layout&&) noexcept;
  Layout& operator=(Layout&&) noexcept;
  ~Layout();

 private:
  struct Data;
  struct Kept;
  Layout();
  Layout(std::string file, std::shared_ptr<const Data> d)
      : file_(std::move(file)), d_(std::move(d)) {}
  static std::map<std::string, Kept>& KeptLayouts();
  static void ForgetKeptLayouts();
  Tree BuildAt(eng::GameObject* parent) const;
  std::string file_;
  std::shared_ptr<const Data> d_;  // shared with the kept copy of a loaded layout
};

// Every layout name under content/layouts (without ".json"), sorted; the palette and
// the prefab files excluded.
std::vector<std::string> LayoutNames();

}  // namespace ui
