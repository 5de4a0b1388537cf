// Scenes: registered by name in build order, loaded synchronously (at the frame
// boundary; the handler that asked finishes on the old scene) or asynchronously
// (the old scene runs until activation; several requests complete in order).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {

// Builds a scene's objects; the engine then creates, enables and starts them.
using SceneBuilder = std::function<void()>;

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

class AsyncOperation {
 public:
  struct State {
    std::string scene;
    bool allowSceneActivation = true;
    bool isDone = false;
    float progress = 0;
    int framesLeft = 2;  // a load takes a couple of frames before it may activate
  };
  AsyncOperation() = default;
  explicit AsyncOperation(std::shared_ptr<State> s) : s_(std::move(s)) {}
  bool valid() const { return static_cast<bool>(s_); }
  bool isDone() const { return s_ && s_->isDone; }
  float progress() const { return s_ ? s_->progress : 0.f; }  // reaches 0.9 before activation
  void SetAllowSceneActivation(bool allow) {
    if (s_) s_->allowSceneActivation = allow;
  }
  bool allowSceneActivation() const { return s_ && s_->allowSceneActivation; }

 private:
  std::shared_ptr<State> s_;
};

namespace SceneManager {
void Register(const std::string& name, SceneBuilder builder);  // build index = order
void LoadScene(const std::string& name);
void LoadScene(int buildIndex);
AsyncOperation LoadSceneAsync(const std::string& name);
AsyncOperation LoadSceneAsync(int buildIndex);
SceneInfo activeScene();
int sceneCountInBuildSettings();
std::string SceneNameAt(int buildIndex);  // "" when out of range
bool Exists(const std::string& name);
}  // namespace SceneManager

}  // namespace eng
