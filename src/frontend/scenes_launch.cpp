#include "core/PlayerRecord.h"
#include "frontend/menu/MenuScene.h"
#include "frontend/scenes.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace fe {
namespace {

// The launch scene: writes the first-run defaults when it initialises and moves on
// to the main menu.
class LaunchDefaults : public eng::Behaviour<LaunchDefaults> {
 public:
  std::string nextScene = kMainMenuScene;
  void Awake() override { core::WriteFirstRunDefaults(); }
  void Start() override { eng::SceneManager::LoadScene(nextScene); }
};

}  // namespace

void RegisterLaunchScenes() {
  eng::SceneManager::Register("UserConsent", [] {
    eng::CreateObject("UserConsentManager").AddComponent<LaunchDefaults>();
  });
  eng::SceneManager::Register(kMainMenuScene, [] { BuildMainMenu(); });
}

}  // namespace fe
