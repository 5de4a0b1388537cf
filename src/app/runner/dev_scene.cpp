#include "app/runner/dev_scene.h"

#include <algorithm>
#include <vector>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace app {

namespace {

eng::Text& AddText(eng::GameObject& parent, const std::string& name, const std::string& text,
                   eng::Vec2 pos, eng::Vec2 size, int fontSize) {
  auto& o = parent.AddChild(name);
  o.transform.localPosition = pos;
  o.transform.size = size;
  auto& t = o.AddComponent<eng::Text>();
  t.text = text;
  t.fontSize = fontSize;
  return t;
}

void BuildDevSceneList() {
  auto& root = eng::CreateObject(kDevSceneList);
  root.transform.size = {eng::kDesignWidth, eng::kDesignHeight};
  root.AddComponent<eng::Canvas>();

  auto& bg = root.AddChild("Background");
  bg.transform.size = {eng::kDesignWidth, eng::kDesignHeight};
  auto& bgImage = bg.AddComponent<eng::Image>();
  bgImage.sprite = "dev_background";
  bgImage.raycastTarget = false;

  const eng::Color ink = eng::Color::FromHex("#4a2c17");
  auto& title = AddText(root, "Title", "Development scenes", {0, 300}, {1000, 64}, 44);
  title.bold = true;
  title.color = ink;
  AddText(root, "Subtitle", "Tap a scene to load it", {0, 252}, {1000, 36}, 22).color = ink;

  auto& food = root.AddChild("Food");
  food.transform.localPosition = {0, -292};
  const char* dishes[] = {"food_samosa", "food_chai",  "food_biryani", "food_naan",
                          "food_kebab",  "food_lassi", "food_chili",   "food_onion"};
  for (int i = 0; i < 8; ++i) {
    auto& d = food.AddChild(dishes[i]);
    d.transform.localPosition = {-455.f + i * 130.f, 0};
    d.transform.size = {84, 84};
    auto& img = d.AddComponent<eng::Image>();
    img.sprite = dishes[i];
    img.raycastTarget = false;
  }

  std::vector<std::string> scenes;
  for (int i = 0; i < eng::SceneManager::sceneCountInBuildSettings(); ++i) {
    std::string n = eng::SceneManager::SceneNameAt(i);
    if (n != kDevSceneList && !n.empty()) scenes.push_back(n);
  }
  auto& list = root.AddChild("Scenes");
  if (scenes.empty()) {
    AddText(list, "Empty", "No game scenes are registered yet", {0, 60}, {1000, 40}, 28).color =
        ink;
    return;
  }
  // Three columns; rows shrink when there are many scenes.
  const int columns = 3;
  const int rows = (static_cast<int>(scenes.size()) + columns - 1) / columns;
  const float rowStep = rows <= 5 ? 88.f : 440.f / rows;
  for (size_t i = 0; i < scenes.size(); ++i) {
    int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    auto& b = list.AddChild(scenes[i]);
    b.transform.localPosition = {-400.f + col * 400.f, 170.f - row * rowStep};
    b.transform.size = {370, std::min(70.f, rowStep - 12.f)};
    b.AddComponent<eng::Image>().sprite = "dev_button";
    std::string scene = scenes[i];
    b.AddComponent<eng::Button>().onClick.AddListener(
        [scene] { eng::SceneManager::LoadScene(scene); });
    auto& label = AddText(b, "Label", scene, {0, 0}, {350, 60}, 26);
    label.bold = true;
  }
}

}  // namespace

void RegisterDevSceneList() { eng::SceneManager::Register(kDevSceneList, BuildDevSceneList); }

}  // namespace app
