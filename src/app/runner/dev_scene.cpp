/*
 * Registers a scene whose builder fills a three-column grid with buttons, each loading the scene
 * it names. The scene names are read when the list is built, not when it is registered, so scenes
 * registered in between appear too.
 */
#include "app/runner/dev_scene.h"

#include <algorithm>
#include <vector>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/Layout.h"

namespace app {

namespace {

void BuildDevSceneList() {
  const ui::Layout layout = ui::Layout::Load("dev_scene");
  const ui::Tree tree = layout.Build();

  std::vector<std::string> scenes;
  for (int i = 0; i < eng::SceneManager::sceneCountInBuildSettings(); ++i) {
    std::string n = eng::SceneManager::SceneNameAt(i);
    if (n != kDevSceneList && !n.empty()) scenes.push_back(n);
  }
  eng::GameObject& list = tree["DevSceneList/Scenes"];
  if (scenes.empty()) {
    tree["DevSceneList/Scenes/Empty"].SetActive(true);
    return;
  }
  eng::Destroy(tree["DevSceneList/Scenes/Empty"]);
  // Three columns; rows shrink when there are many scenes.
  const int columns = 3;
  // Division rounded up: 7 scenes give (7 + 2) / 3 = 3 rows.
  const int rows = (static_cast<int>(scenes.size()) + columns - 1) / columns;
  // Five rows of 88 fill 440 units, and more rows share that height: 8 rows are 55 apart, with
  // buttons at most 43 high.
  const float rowStep = rows <= 5 ? 88.f : 440.f / rows;
  for (size_t i = 0; i < scenes.size(); ++i) {
    int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    eng::GameObject& b = layout.Instantiate("SceneButton", list, {{"name", scenes[i]}});
    b.transform.localPosition = {-400.f + col * 400.f, 170.f - row * rowStep};
    b.transform.size.y = std::min(b.transform.size.y, rowStep - 12.f);
    b.FindPath("Label")->GetComponent<eng::Text>()->text = scenes[i];
    // The listener outlives this loop and the vector, so it captures its own copy.
    std::string scene = scenes[i];
    b.GetComponent<eng::Button>()->onClick.AddListener(
        [scene] { eng::SceneManager::LoadScene(scene); });
  }
}

}  // namespace

void RegisterDevSceneList() { eng::SceneManager::Register(kDevSceneList, BuildDevSceneList); }

}  // namespace app
