/*
 * Turns JSON layouts into trees of game objects in three stages. Load or FromJson gathers
 * captions, prefabs and the shared palette and sprite tables; Reader first merges prefabs into
 * plain objects, then checks each field and yields Node values; Make turns those nodes into
 * objects and components as often as asked. Bad content therefore fails with file, path and field
 * before its objects are made. Checked data is kept between loads until a source file changes or
 * ForgetShared is called, with one mutex for the shared tables, one for kept layouts and one per
 * layout for prefab instances.
 */
#include "ui/Layout.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "platform/widgets.h"
#include "ui/SpriteBook.h"

namespace ui {

namespace {

// Counts prefab steps, not levels of children: Expand adds one each time it enters a prefab
// definition. Depth 16 still passes and 17 fails, which stops the expansion of a prefab that
// contains itself.
constexpr int kMaxPrefabDepth = 16;
const std::string kLayoutDir = "layouts/";

// Joins file, object path and field with colons, as in "content/layouts/shop.json: Panel/Title:
// fontSize: must be ...", and leaves the field out when empty. It never returns, so callers go on
// as if their check had passed.
[[noreturn]] void Fail(const std::string& file, const std::string& path, const std::string& field,
                       const std::string& message) {
  std::string where = file + ": " + (path.empty() ? std::string("(top)") : path);
  if (!field.empty()) where += ": " + field;
  throw eng::ContentError(where + ": " + message);
}

enum class Anchor { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

const std::map<std::string, Anchor>& Anchors() {
  static const std::map<std::string, Anchor> m = {{"center", Anchor::Center},
                                                  {"top", Anchor::Top},
                                                  {"bottom", Anchor::Bottom},
                                                  {"left", Anchor::Left},
                                                  {"right", Anchor::Right},
                                                  {"top-left", Anchor::TopLeft},
                                                  {"top-right", Anchor::TopRight},
                                                  {"bottom-left", Anchor::BottomLeft},
                                                  {"bottom-right", Anchor::BottomRight}};
  return m;
}

// Where the anchor lies in a parent of `size`, from the parent's centre.
eng::Vec2 AnchorPoint(Anchor a, eng::Vec2 size) {
  // y grows upwards and the origin is the centre: in a parent of 200 by 100, top-right is {100,
  // 50} and bottom-left {-100, -50}.
  float hx = size.x / 2, hy = size.y / 2;
  switch (a) {
    case Anchor::Center:
      return {0, 0};
    case Anchor::Top:
      return {0, hy};
    case Anchor::Bottom:
      return {0, -hy};
    case Anchor::Left:
      return {-hx, 0};
    case Anchor::Right:
      return {hx, 0};
    case Anchor::TopLeft:
      return {-hx, hy};
    case Anchor::TopRight:
      return {hx, hy};
    case Anchor::BottomLeft:
      return {-hx, -hy};
    case Anchor::BottomRight:
      return {hx, -hy};
  }
  return {0, 0};
}

}  // namespace

// What one object of a layout becomes, checked.
struct Node {
  std::string name;
  eng::Vec2 pos;
  // Unset keeps whatever size a new object has; Make writes only a size the layout gives.
  std::optional<eng::Vec2> size;
  Anchor anchor = Anchor::Center;
  eng::Vec2 scale{1, 1};
  float rotation = 0;
  bool active = true;
  std::string tag;

  struct Picture {
    std::string sprite;
    eng::Color color = eng::Color::White();
    bool blocksTaps = false;
    eng::FillMethod fill = eng::FillMethod::None;
    float fillAmount = 1.f;
    bool fillFromEnd = false;
  };
  struct Words {
    std::string text;
    eng::Color color = eng::Color::White();
    int fontSize = 28;
    bool bold = false, outline = false, blocksTaps = false;
    eng::Color outlineColor = eng::Color::Black();
    eng::TextAlign align = eng::TextAlign::Center;
  };
  std::optional<Picture> picture;
  std::optional<Words> words;
  bool button = false;
  // Three states: unset means no toggle at all, while false is a toggle that starts off.
  std::optional<bool> toggleOn;
  bool interactable = true;
  std::optional<int> canvasOrder;
  std::vector<Node> children;
};

// The palette, the shared prefabs and the sprite table: read once, kept until
// ForgetShared.
struct Shared {
  std::map<std::string, eng::Color> palette;
  eng::Json prefabs = eng::Json::object();
  SpriteBook sprites;
  std::set<std::string> art;  // sprite names with a drawing of their own in content/art

  bool KnownSprite(const std::string& s) const {
    // The empty name passes because it stands for a plain rectangle of colour.
    return s.empty() || sprites.Find(s) != nullptr || art.count(s) > 0;
  }

  static std::shared_ptr<const Shared> Get();
  static void Forget();

 private:
  static std::shared_ptr<const Shared> Read();
};

namespace {

// Guards the pointer only. The tables are const once read, so holders use them without the lock.
std::mutex sharedMutex;
std::shared_ptr<const Shared> sharedTables;

}  // namespace

std::shared_ptr<const Shared> Shared::Get() {
  std::lock_guard<std::mutex> lock(sharedMutex);
  // Reading under the lock makes a second thread wait for the first one's result instead of
  // reading again. If Read throws, the pointer stays empty and the next call tries once more.
  if (!sharedTables) sharedTables = Read();
  return sharedTables;
}

void Shared::Forget() {
  std::lock_guard<std::mutex> lock(sharedMutex);
  // Drops this reference alone: layouts built earlier hold the old tables through Data::shared and
  // go on using them.
  sharedTables.reset();
}

std::shared_ptr<const Shared> Shared::Read() {
  auto s = std::make_shared<Shared>();
  const std::string paletteFile = "content/" + kLayoutDir + "palette.json";
  eng::Json p = eng::LoadContentJson(kLayoutDir + "palette.json");
  if (!p.is_object() || !p.contains("colors") || !p["colors"].is_object())
    Fail(paletteFile, "", "colors", "must be an object of name -> \"#rrggbb\"");
  for (auto& [name, v] : p["colors"].items()) {
    if (!v.is_string() || !eng::Color::IsHex(v.get<std::string>()))
      Fail(paletteFile, "colors." + name, "", "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
    s->palette[name] = eng::Color::FromHex(v.get<std::string>());
  }
  const std::string prefabFile = "content/" + kLayoutDir + "prefabs.json";
  eng::Json f = eng::LoadContentJson(kLayoutDir + "prefabs.json");
  if (!f.is_object() || !f.contains("prefabs") || !f["prefabs"].is_object())
    Fail(prefabFile, "", "prefabs", "must be an object of name -> object");
  s->prefabs = f["prefabs"];
  s->sprites = SpriteBook::LoadAll();
  std::error_code ec;
  // With the error code a missing art folder gives an empty walk instead of an exception, leaving
  // the set empty.
  for (auto& e : std::filesystem::recursive_directory_iterator(eng::contentDir() + "/art", ec)) {
    if (e.path().extension() != ".png") continue;
    auto rel = std::filesystem::relative(e.path(), eng::contentDir() + "/art", ec);
    // "art/ui/star.png" becomes "ui/star": the extension goes and generic_string writes forward
    // slashes on every platform, so layouts need only one spelling.
    s->art.insert(rel.replace_extension().generic_string());
  }
  return s;
}

void Layout::ForgetShared() {
  Shared::Forget();
  // Kept layouts hold the old tables, so without this line Load would go on handing out layouts
  // with the old palette and prefabs.
  ForgetKeptLayouts();
}

std::optional<eng::Color> Layout::PaletteColor(const std::string& name) {
  // Holding the pointer here keeps the map alive while the iterator is in use, even if another
  // thread calls ForgetShared.
  const auto shared = Shared::Get();
  auto it = shared->palette.find(name);
  if (it == shared->palette.end()) return std::nullopt;
  return it->second;
}

bool Layout::KnownSprite(const std::string& name) { return Shared::Get()->KnownSprite(name); }

// ---------------------------------------------------------------- reading

struct Layout::Data {
  // The tables this layout was checked against. Instantiate, Step and Color use these and not
  // newer ones, so one layout stays consistent after ForgetShared.
  std::shared_ptr<const Shared> shared;
  eng::Json prefabs = eng::Json::object();  // the file's own
  std::map<std::string, std::string> captions;
  std::vector<std::string> captionFiles;
  std::vector<Node> roots;
  // Prefab instances checked before, by prefab and overrides: a kitchen built again makes
  // its stations and customers without expanding and checking their prefabs again.
  mutable std::mutex instancesMutex;
  // Keyed by the dumped JSON of the request. Mutable because Instantiate is const yet adds to it,
  // always under instancesMutex.
  mutable std::map<std::string, std::shared_ptr<const Node>> instances;
};

namespace {

// Reads one layout's objects: expands prefabs, then checks every field.
class Reader {
 public:
  Reader(const std::string& file, const eng::Json& local, const Shared& shared,
         const std::map<std::string, std::string>& captions,
         const std::vector<std::string>& captionFiles)
      : file_(file),
        local_(local),
        shared_(shared),
        captions_(captions),
        captionFiles_(captionFiles) {}

  // An object with its prefab (and the prefabs of its children) merged in.
  eng::Json Expand(const eng::Json& obj, const std::string& path, int depth) const {
    if (!obj.is_object()) Fail(file_, path, "", "must be an object");
    if (depth > kMaxPrefabDepth) Fail(file_, path, "prefab", "prefabs nest too deep (a cycle?)");
    eng::Json out = eng::Json::object();
    if (obj.contains("prefab")) {
      const eng::Json& p = obj["prefab"];
      if (!p.is_string()) Fail(file_, path, "prefab", "must be a prefab name");
      const std::string name = p.get<std::string>();
      const eng::Json* def = nullptr;
      // The file's own prefabs come first, so one of them hides a shared prefab of the same name.
      if (local_.contains(name))
        def = &local_[name];
      else if (shared_.prefabs.contains(name))
        def = &shared_.prefabs[name];
      if (!def) Fail(file_, path, "prefab", "no prefab named \"" + name + "\"");
      // The definition is expanded first and becomes the base that the object's own fields then
      // overwrite: a prefab with fontSize 28 used with fontSize 40 gives 40. The path stays that
      // of the using object, so errors in the definition name the place of use.
      out = Expand(*def, path, depth + 1);
    }
    for (auto& [k, v] : obj.items()) {
      // These three are instructions for merging, handled around this loop, and must not be copied
      // over the base: "children" would replace the prefab's list instead of adding to it.
      if (k == "prefab" || k == "set" || k == "children") continue;
      Assign(out, k, v);
    }
    if (obj.contains("children")) AddChildren(out, obj["children"], path, depth);
    // Runs after the children are in place, so a path may reach children from the prefab as well
    // as those this object adds. The fields land on children already expanded, and a path that
    // leads nowhere fails.
    if (obj.contains("set")) {
      const eng::Json& set = obj["set"];
      if (!set.is_object()) Fail(file_, path, "set", "must be an object of child path -> fields");
      for (auto& [childPath, fields] : set.items()) {
        eng::Json* target = Walk(out, childPath);
        if (!target) Fail(file_, path, "set." + childPath, "no child with that path");
        if (!fields.is_object()) Fail(file_, path, "set." + childPath, "must be an object");
        for (auto& [k, v] : fields.items()) {
          // A list given here is appended to the child's own: two children and one more make
          // three.
          if (k == "children")
            AddChildren(*target, v, path + "/" + childPath, depth);
          else if (k == "set" || k == "prefab")
            Fail(file_, path, "set." + childPath + "." + k, "cannot be set on a child");
          else
            Assign(*target, k, v);
        }
      }
    }
    return out;
  }

  // Checks one expanded object and returns its Node, children included through ParseList. The
  // first bad field throws, so Make can use a returned Node without checking it again.
  Node Parse(const eng::Json& j, const std::string& parentPath) const {
    Node n;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
      Fail(file_, parentPath.empty() ? "(unnamed)" : parentPath + "/(unnamed)", "name",
           "every object needs a name");
    n.name = j["name"].get<std::string>();
    // The slash separates names in "set" paths and in Tree::Find, so a name holding one could not
    // be reached.
    if (n.name.find('/') != std::string::npos)
      Fail(file_, parentPath, "name", "\"" + n.name + "\" must not contain '/'");
    const std::string path = parentPath.empty() ? n.name : parentPath + "/" + n.name;
    auto fail = [&](const std::string& field, const std::string& message) {
      Fail(file_, path, field, message);
    };
    // "prefab" and "set" are absent because Expand has used them up by now.
    static const std::set<std::string> known = {
        "name",         "pos",    "size",     "anchor",       "scale", "rotation", "active",
        "tag",          "sprite", "color",    "blocksTaps",   "fill",  "caption",  "text",
        "fontSize",     "bold",   "outline",  "outlineColor", "align", "button",   "toggle",
        "interactable", "canvas", "children", "step"};
    // Misspelt fields are refused rather than ignored. A key that starts with '_' passes unread,
    // which leaves room for notes.
    for (auto& [k, v] : j.items())
      if (!known.count(k) && k.rfind('_', 0) != 0) fail(k, "unknown field");

    auto vec = [&](const char* field, eng::Vec2 fallback) {
      if (!j.contains(field)) return fallback;
      const eng::Json& v = j[field];
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        fail(field, "must be [x, y]");
      return eng::Vec2{v[0].get<float>(), v[1].get<float>()};
    };
    auto flag = [&](const char* field, bool fallback) {
      if (!j.contains(field)) return fallback;
      if (!j[field].is_boolean()) fail(field, "must be true or false");
      return j[field].get<bool>();
    };
    auto color = [&](const char* field) {
      const eng::Json& v = j[field];
      if (!v.is_string()) fail(field, "must be a palette name");
      auto it = shared_.palette.find(v.get<std::string>());
      if (it == shared_.palette.end())
        fail(field, "unknown palette name \"" + v.get<std::string>() + "\"");
      return it->second;
    };

    n.pos = vec("pos", {0, 0});
    vec("step", {0, 0});  // read by Layout::Step for rows that code lays out
    // Tested apart from vec, since a fallback of {0, 0} would shrink the object to nothing instead
    // of leaving its size alone.
    if (j.contains("size")) n.size = vec("size", {0, 0});
    if (j.contains("anchor")) {
      auto it = j["anchor"].is_string() ? Anchors().find(j["anchor"].get<std::string>())
                                        : Anchors().end();
      if (it == Anchors().end())
        fail("anchor",
             "must be one of center, top, bottom, left, right, top-left, top-right, "
             "bottom-left, bottom-right");
      n.anchor = it->second;
    }
    // A single number scales both axes, so 1.5 gives {1.5, 1.5}; anything else must be a pair, or
    // vec reports it.
    if (j.contains("scale") && j["scale"].is_number()) {
      float s = j["scale"].get<float>();
      n.scale = {s, s};
    } else {
      n.scale = vec("scale", {1, 1});
    }
    if (j.contains("rotation")) {
      if (!j["rotation"].is_number()) fail("rotation", "must be a number of degrees");
      n.rotation = j["rotation"].get<float>();
    }
    n.active = flag("active", true);
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) fail("tag", "must be a string");
      n.tag = j["tag"].get<std::string>();
    }

    const bool hasText = j.contains("caption") || j.contains("text");
    if (j.contains("caption") && j.contains("text"))
      fail("text", "give a caption or a text, not both");
    if (j.contains("sprite") && hasText)
      fail("sprite", "an object draws a sprite or a text; put the text in a child");
    n.button = flag("button", false);
    if (j.contains("toggle")) {
      const eng::Json& t = j["toggle"];
      if (!t.is_object() || !t.contains("on") || !t["on"].is_boolean())
        fail("toggle", "must be {\"on\": true or false}");
      n.toggleOn = t["on"].get<bool>();
    }
    if (j.contains("interactable")) {
      if (!n.button && !n.toggleOn) fail("interactable", "only buttons and toggles take it");
      n.interactable = flag("interactable", true);
    }
    const bool tappable = n.button || n.toggleOn.has_value();

    // A colour on its own asks for a picture, but next to a caption or text it does not: there it
    // tints the words.
    if (j.contains("sprite") || (j.contains("color") && !hasText) || j.contains("fill")) {
      Node::Picture p;
      if (j.contains("sprite")) {
        if (!j["sprite"].is_string()) fail("sprite", "must be a sprite name");
        p.sprite = j["sprite"].get<std::string>();
        if (!shared_.KnownSprite(p.sprite)) fail("sprite", "unknown sprite \"" + p.sprite + "\"");
      }
      if (j.contains("color")) p.color = color("color");
      // Buttons and toggles take taps unless the layout says otherwise; plain pictures let them
      // through.
      p.blocksTaps = flag("blocksTaps", tappable);
      if (j.contains("fill")) {
        const eng::Json& f = j["fill"];
        if (!f.is_object()) fail("fill", "must be {\"method\", \"amount\", \"from\"}");
        static const std::map<std::string, eng::FillMethod> methods = {
            {"horizontal", eng::FillMethod::Horizontal},
            {"vertical", eng::FillMethod::Vertical},
            {"radial", eng::FillMethod::Radial360}};
        // A missing method, a value that is no string and an unknown name all end at end() and
        // share one message. Unlike amount and from, method has no default.
        auto m = f.contains("method") && f["method"].is_string()
                     ? methods.find(f["method"].get<std::string>())
                     : methods.end();
        if (m == methods.end()) fail("fill.method", "must be horizontal, vertical or radial");
        p.fill = m->second;
        if (f.contains("amount")) {
          if (!f["amount"].is_number() || f["amount"].get<float>() < 0 ||
              f["amount"].get<float>() > 1)
            fail("fill.amount", "must be a number from 0 to 1");
          p.fillAmount = f["amount"].get<float>();
        }
        if (f.contains("from")) {
          std::string from = f["from"].is_string() ? f["from"].get<std::string>() : "";
          if (from != "start" && from != "end") fail("fill.from", "must be start or end");
          p.fillFromEnd = from == "end";
        }
      }
      n.picture = p;
    } else if (tappable) {
      // Reached when a button or toggle has no picture: a button made of a caption alone is
      // refused here, and its text goes in a child.
      fail(n.button ? "button" : "toggle", "a tappable object needs a sprite or a colour");
    }

    if (hasText) {
      Node::Words w;
      if (j.contains("caption")) {
        if (!j["caption"].is_string()) fail("caption", "must be a caption key");
        const std::string key = j["caption"].get<std::string>();
        auto it = captions_.find(key);
        if (it == captions_.end()) {
          std::string files;
          for (auto& f : captionFiles_) files += (files.empty() ? "" : ", ") + f;
          fail("caption", "no caption \"" + key + "\" in " +
                              (files.empty() ? std::string("(no caption files)") : files));
        }
        w.text = it->second;
      } else {
        if (!j["text"].is_string()) fail("text", "must be a string");
        w.text = j["text"].get<std::string>();
      }
      if (j.contains("color")) w.color = color("color");
      if (j.contains("fontSize")) {
        if (!j["fontSize"].is_number_integer() || j["fontSize"].get<int>() <= 0)
          fail("fontSize", "must be a whole number above 0");
        w.fontSize = j["fontSize"].get<int>();
      }
      w.bold = flag("bold", false);
      w.outline = flag("outline", false);
      if (j.contains("outlineColor")) w.outlineColor = color("outlineColor");
      w.blocksTaps = flag("blocksTaps", false);
      if (j.contains("align")) {
        std::string a = j["align"].is_string() ? j["align"].get<std::string>() : "";
        if (a == "center")
          w.align = eng::TextAlign::Center;
        else if (a == "left")
          w.align = eng::TextAlign::Left;
        else if (a == "right")
          w.align = eng::TextAlign::Right;
        else
          fail("align", "must be center, left or right");
      }
      n.words = w;
    } else {
      // Without a text these would have no effect, so they are reported instead of dropped.
      for (const char* f : {"fontSize", "bold", "outline", "outlineColor", "align"})
        if (j.contains(f)) fail(f, "only texts take it");
    }
    if (!n.picture && !n.words && j.contains("blocksTaps"))
      fail("blocksTaps", "needs a sprite, a colour or a text");

    if (j.contains("canvas")) {
      if (!j["canvas"].is_number_integer()) fail("canvas", "must be a whole sorting order");
      n.canvasOrder = j["canvas"].get<int>();
    }
    // Goes back into Parse for each child, with this object's path as the prefix for errors.
    if (j.contains("children")) n.children = ParseList(j["children"], path, "children");
    return n;
  }

  std::vector<Node> ParseList(const eng::Json& list, const std::string& path,
                              const std::string& field) const {
    if (!list.is_array()) Fail(file_, path, field, "must be a list of objects");
    std::vector<Node> out;
    // Sibling names must differ because "set" paths and Tree::Find pick objects by name. The same
    // name under different parents is fine.
    std::set<std::string> names;
    for (const auto& c : list) {
      Node n = Parse(c, path);
      if (!names.insert(n.name).second)
        Fail(file_, path.empty() ? n.name : path + "/" + n.name, "name",
             "duplicate sibling name \"" + n.name + "\"");
      out.push_back(std::move(n));
    }
    return out;
  }

 private:
  // A caption given over a prefab's text replaces it, and a text a caption.
  static void Assign(eng::Json& obj, const std::string& field, const eng::Json& value) {
    // Without these two lines a prefab with a caption, used with a text, would merge into an
    // object holding both, which Parse refuses.
    if (field == "caption") obj.erase("text");
    if (field == "text") obj.erase("caption");
    obj[field] = value;
  }

  void AddChildren(eng::Json& out, const eng::Json& list, const std::string& path,
                   int depth) const {
    if (!list.is_array()) Fail(file_, path, "children", "must be a list of objects");
    eng::Json& children = out["children"];
    if (!children.is_array()) children = eng::Json::array();
    for (const auto& c : list) {
      std::string name = c.is_object() && c.contains("name") && c["name"].is_string()
                             ? c["name"].get<std::string>()
                             : "(unnamed)";
      // Each child may name a prefab of its own. Depth passes on unchanged here, as nesting alone
      // cannot form a cycle.
      children.push_back(Expand(c, path + "/" + name, depth));
    }
  }

  // The child of `obj` at "a/b/c" through the children lists, or nullptr.
  static eng::Json* Walk(eng::Json& obj, const std::string& path) {
    eng::Json* at = &obj;
    size_t start = 0;
    // The test includes the end of the string, so "" or "a/" looks for a child with an empty name
    // instead of settling for the parent. For "a/b" the loop runs with start 0 and then 2.
    while (start <= path.size()) {
      size_t end = path.find('/', start);
      std::string part = path.substr(start, end == std::string::npos ? end : end - start);
      if (!at->contains("children") || !(*at)["children"].is_array()) return nullptr;
      eng::Json* next = nullptr;
      // Without a break the last match wins; siblings of equal names are refused later by
      // ParseList.
      for (auto& c : (*at)["children"])
        if (c.is_object() && c.contains("name") && c["name"] == part) next = &c;
      if (!next) return nullptr;
      at = next;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return at;
  }

  // Only references are held, so a Reader must not outlive its arguments; it is made and used
  // within a single call.
  const std::string& file_;
  const eng::Json& local_;
  const Shared& shared_;
  const std::map<std::string, std::string>& captions_;
  const std::vector<std::string>& captionFiles_;
};

// ---------------------------------------------------------------- building

eng::GameObject& Make(const Node& n, eng::GameObject* parent) {
  eng::GameObject& o = parent ? parent->AddChild(n.name) : eng::CreateObject(n.name);
  // Comes before the children are made, because each child's anchor is worked out from this size.
  if (n.size) o.transform.size = *n.size;
  eng::Vec2 parentSize =
      parent ? parent->transform.size : eng::Vec2{eng::kDesignWidth, eng::kDesignHeight};
  // In a parent of 400 by 200, anchor "top-right" with pos [-30, -20] gives {200, 100} + {-30,
  // -20} = {170, 80}. Without a parent the design size stands in.
  o.transform.localPosition = AnchorPoint(n.anchor, parentSize) + n.pos;
  o.transform.localScale = n.scale;
  o.transform.localRotation = n.rotation;
  if (!n.tag.empty()) o.tag = n.tag;
  if (n.canvasOrder) o.AddComponent<eng::Canvas>().sortingOrder = *n.canvasOrder;
  if (n.picture) {
    auto& img = o.AddComponent<eng::Image>();
    img.sprite = n.picture->sprite;
    img.color = n.picture->color;
    img.raycastTarget = n.picture->blocksTaps;
    img.fillMethod = n.picture->fill;
    img.fillAmount = n.picture->fillAmount;
    img.fillOrigin = n.picture->fillFromEnd;
  }
  if (n.words) {
    auto& t = o.AddComponent<eng::Text>();
    t.text = n.words->text;
    t.color = n.words->color;
    t.fontSize = n.words->fontSize;
    t.bold = n.words->bold;
    t.outline = n.words->outline;
    t.outlineColor = n.words->outlineColor;
    t.alignment = n.words->align;
    t.raycastTarget = n.words->blocksTaps;
  }
  if (n.button) o.AddComponent<eng::Button>().interactable = n.interactable;
  if (n.toggleOn) {
    auto& t = o.AddComponent<eng::Toggle>();
    t.SetIsOnWithoutNotify(*n.toggleOn);
    t.interactable = n.interactable;
  }
  for (const Node& c : n.children) Make(c, &o);
  if (!n.active) o.SetActive(false);
  return o;
}

}  // namespace

// ---------------------------------------------------------------- Layout

Layout::Layout() : d_(std::make_shared<Data>()) {}
Layout::Layout(Layout&&) noexcept = default;
Layout& Layout::operator=(Layout&&) noexcept = default;
Layout::~Layout() = default;

namespace {

// When a file was last written and how long it is; a changed file differs in one or both.
struct Stamp {
  std::filesystem::file_time_type written;
  std::uintmax_t size = 0;
  bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> StampOf(const std::string& relativePath) {
  // Error codes instead of exceptions: a file that is missing or cannot be asked for its time or
  // size gives no stamp.
  std::error_code ec;
  const std::filesystem::path p = eng::contentDir() + "/" + relativePath;
  Stamp s;
  s.written = std::filesystem::last_write_time(p, ec);
  if (ec) return std::nullopt;
  s.size = std::filesystem::file_size(p, ec);
  if (ec) return std::nullopt;
  return s;
}

// Guards the map from KeptLayouts(); Load holds it while comparing stamps and while storing, not
// while reading a layout.
std::mutex keptMutex;

}  // namespace

// A loaded layout and the stamps of the files it was read from (the layout first, then
// its caption files). The shared tables are not stamped: ForgetShared forgets both.
struct Layout::Kept {
  std::shared_ptr<const Data> data;
  std::string file;
  std::vector<std::pair<std::string, Stamp>> sources;
};

std::map<std::string, Layout::Kept>& Layout::KeptLayouts() {
  static std::map<std::string, Kept> kept;
  return kept;
}

void Layout::ForgetKeptLayouts() {
  std::lock_guard<std::mutex> lock(keptMutex);
  KeptLayouts().clear();
}

Layout Layout::Load(const std::string& name) {
  const std::string relative = kLayoutDir + name + ".json";
  // The content directory is part of the key, so pointing the engine at another folder does not
  // bring back layouts of the first.
  const std::string key = eng::contentDir() + "/" + relative;
  {
    std::lock_guard<std::mutex> lock(keptMutex);
    auto it = KeptLayouts().find(key);
    if (it != KeptLayouts().end()) {
      const Kept& k = it->second;
      bool same = true;
      // A file that has vanished gives no stamp, which differs from every stored one, so the
      // layout counts as changed.
      for (const auto& [source, stamp] : k.sources) same = same && StampOf(source) == stamp;
      if (same) return Layout(k.file, k.data);
      // Dropped before the new read, so if that throws, the outdated layout is not left behind.
      KeptLayouts().erase(it);
    }
  }
  // The layout is stamped before it is read, so an edit made meanwhile is seen next time.
  const std::optional<Stamp> stamp = StampOf(relative);
  Layout l = FromJson(eng::LoadContentJson(relative), "content/" + relative);
  // Without a stamp a later change could not be noticed, so the layout is returned but not kept.
  if (!stamp) return l;
  std::vector<std::pair<std::string, Stamp>> sources{{relative, *stamp}};
  for (const auto& f : l.d_->captionFiles) {
    auto s = StampOf(f);
    if (!s) return l;  // not kept: a caption file that cannot be stamped is read every time
    sources.emplace_back(f, *s);
  }
  std::lock_guard<std::mutex> lock(keptMutex);
  // Two threads may both have read the file; the later one replaces the entry and both layouts
  // stay usable through their own pointers.
  KeptLayouts()[key] = Kept{l.d_, l.file_, std::move(sources)};
  return l;
}

Layout Layout::FromJson(const eng::Json& j, const std::string& file) {
  Layout l;
  l.file_ = file;
  auto data = std::make_shared<Data>();
  l.d_ = data;
  Data& d = *data;
  d.shared = Shared::Get();
  if (!j.is_object()) Fail(file, "", "", "must be an object with \"objects\"");
  static const std::set<std::string> known = {"captions", "prefabs", "objects"};
  for (auto& [k, v] : j.items())
    if (!known.count(k) && k.rfind('_', 0) != 0) Fail(file, "", k, "unknown field");
  if (j.contains("captions")) {
    const eng::Json& c = j["captions"];
    if (c.is_string())
      d.captionFiles.push_back(c.get<std::string>());
    else if (c.is_array())
      for (const auto& f : c) {
        if (!f.is_string()) Fail(file, "", "captions", "must list caption files of content/");
        d.captionFiles.push_back(f.get<std::string>());
      }
    else
      Fail(file, "", "captions", "must be a caption file of content/ or a list of them");
    for (const auto& f : d.captionFiles) {
      // Paths are relative to content/; two dots anywhere in the name are refused, not only "../".
      if (f.find("..") != std::string::npos || (!f.empty() && f.front() == '/'))
        Fail(file, "", "captions", "\"" + f + "\" must be a file inside content/");
      eng::Json cj = eng::LoadContentJson(f);
      const char* field = cj.contains("captions") ? "captions" : "texts";
      if (!cj.contains(field) || !cj[field].is_object())
        Fail("content/" + f, "", "captions", "a caption file holds \"captions\" or \"texts\"");
      // A later file wins when two define the same key, and entries that are no strings are
      // skipped without an error.
      for (auto& [k, v] : cj[field].items())
        if (v.is_string()) d.captions[k] = v.get<std::string>();
    }
  }
  if (j.contains("prefabs")) {
    if (!j["prefabs"].is_object()) Fail(file, "", "prefabs", "must be an object of name -> object");
    d.prefabs = j["prefabs"];
  }
  if (!j.contains("objects")) Fail(file, "", "objects", "missing");
  Reader r(file, d.prefabs, *d.shared, d.captions, d.captionFiles);
  if (!j["objects"].is_array()) Fail(file, "", "objects", "must be a list of objects");
  eng::Json expanded = eng::Json::array();
  for (const auto& o : j["objects"]) {
    std::string name = o.is_object() && o.contains("name") && o["name"].is_string()
                           ? o["name"].get<std::string>()
                           : "(unnamed)";
    // Merging goes through the whole list before the field checks, so those see the final fields.
    // A prefab that no object uses is not checked here; Step or Instantiate does that when it is
    // first asked for.
    expanded.push_back(r.Expand(o, name, 0));
  }
  d.roots = r.ParseList(expanded, "", "objects");
  return l;
}

Tree Layout::BuildAt(eng::GameObject* parent) const {
  std::vector<eng::GameObject*> roots;
  // Nodes are only read, so each call makes a separate set of objects. A null parent puts them at
  // the top level.
  for (const Node& n : d_->roots) roots.push_back(&Make(n, parent));
  return Tree(file_, std::move(roots));
}

eng::GameObject& Layout::Instantiate(const std::string& prefab, eng::GameObject& parent,
                                     const eng::Json& overrides) const {
  eng::Json inst = overrides.is_object() ? overrides : eng::Json::object();
  // Written after the overrides, so the argument wins over a "prefab" key among them.
  inst["prefab"] = prefab;
  if (!inst.contains("name")) inst["name"] = prefab;
  // The parent names the instance only in errors, so what is made depends on the
  // prefab and the overrides alone; an instance that failed its checks is not kept.
  const std::string key = inst.dump();
  std::shared_ptr<const Node> node;
  {
    std::lock_guard<std::mutex> lock(d_->instancesMutex);
    if (auto it = d_->instances.find(key); it != d_->instances.end()) node = it->second;
  }
  if (!node) {
    Reader r(file_, d_->prefabs, *d_->shared, d_->captions, d_->captionFiles);
    const std::string parentPath = parent.path();
    std::string name = inst["name"].is_string() ? inst["name"].get<std::string>() : "(unnamed)";
    node = std::make_shared<const Node>(
        r.Parse(r.Expand(inst, parentPath + "/" + name, 0), parentPath));
    // The lock covers only the map and not the expansion above. Should two threads check the same
    // instance, emplace keeps the first and each goes on with an equal node.
    std::lock_guard<std::mutex> lock(d_->instancesMutex);
    d_->instances.emplace(key, node);
  }
  return Make(*node, &parent);
}

eng::Vec2 Layout::Step(const std::string& prefab) const {
  Reader r(file_, d_->prefabs, *d_->shared, d_->captions, d_->captionFiles);
  const eng::Json p = r.Expand({{"prefab", prefab}, {"name", prefab}}, "prefab " + prefab, 0);
  if (!p.contains("step")) Fail(file_, "prefab " + prefab, "step", "missing");
  // Must run before the numbers are read: Parse is what makes sure "step" is a pair of numbers.
  r.Parse(p, "");  // the same checks as an instance
  return {p["step"][0].get<float>(), p["step"][1].get<float>()};
}

const std::string& Layout::Caption(const std::string& key) const {
  auto it = d_->captions.find(key);
  if (it == d_->captions.end()) Fail(file_, "", "captions", "no caption \"" + key + "\"");
  return it->second;
}

eng::Color Layout::Color(const std::string& name) const {
  auto it = d_->shared->palette.find(name);
  if (it == d_->shared->palette.end())
    Fail("content/" + kLayoutDir + "palette.json", "", "colors",
         "no colour named \"" + name + "\"");
  return it->second;
}

std::vector<std::string> LayoutNames() {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(eng::contentDir() + "/" + kLayoutDir, ec)) {
    if (e.path().extension() != ".json") continue;
    std::string stem = e.path().stem().string();
    if (stem == "palette" || stem == "prefabs") continue;
    out.push_back(stem);
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// ---------------------------------------------------------------- Tree

eng::GameObject* Tree::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (eng::GameObject* r : roots_) {
    if (r->name != first) continue;
    if (slash == std::string_view::npos) return r;
    // A root that matches by name but lacks the rest does not end the search; the next one is
    // tried.
    if (eng::GameObject* o = r->FindPath(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

eng::GameObject& Tree::operator[](std::string_view path) const {
  // For objects the caller cannot do without: Missing throws a ContentError naming file and path,
  // where Find returns null.
  if (eng::GameObject* o = Find(path)) return *o;
  Missing(path, "object");
}

void Tree::Missing(std::string_view path, const char* what) const {
  throw eng::ContentError(file_ + ": " + std::string(path) + ": no such " + what +
                          " (the scene's code expects it)");
}

}  // namespace ui
