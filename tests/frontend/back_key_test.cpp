// The back key presses the one uncovered back button of the screen.
#include <gtest/gtest.h>

#include "frontend/BackKey.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace {

// The click listeners hold references to these counters, so a Screen must stay in place and must
// not be copied or go away while its buttons can still be clicked.
struct Screen {
  int pauses = 0, resumes = 0;
  eng::GameObject* panel = nullptr;

  void Build() {
    auto& root = eng::CreateObject("Canvas");
    auto button = [&](eng::GameObject& parent, const char* name, eng::Vec2 pos, int& count) {
      auto& b = parent.AddChild(name);
      b.transform.localPosition = pos;
      b.AddComponent<eng::Image>();
      b.AddComponent<eng::Button>().onClick.AddListener([&count] { ++count; });
      b.AddComponent<fe::BackKey>();
    };
    button(root, "Pause", {500, 300}, pauses);
    auto& p = root.AddChild("PausePanel");
    p.transform.size = {eng::kDesignWidth, eng::kDesignHeight};
    p.AddComponent<eng::Image>();  // covers everything under it
    button(p, "Resume", {0, 0}, resumes);
    // Hidden at first, which leaves the pause button uncovered.
    p.SetActive(false);
    panel = &p;
  }
};

// The key goes down and up with a frame after each, so a later call is seen as a new press and not
// as a key still held.
void PressBack(eng::Engine& e) {
  e.KeyDown(eng::Key::Escape);
  e.Frame(1.f / 60);
  e.KeyUp(eng::Key::Escape);
  e.Frame(1.f / 60);
}

}  // namespace

TEST(BackKey, PressesTheUncoveredBackButtonOnly) {
  eng::Engine e;
  Screen s;
  s.Build();
  e.Frame(1.f / 60);
  PressBack(e);
  EXPECT_EQ(s.pauses, 1);
  s.panel->SetActive(true);  // the pause panel now covers the pause button
  PressBack(e);
  EXPECT_EQ(s.pauses, 1);
  EXPECT_EQ(s.resumes, 1);
  // Resume is the panel's first child. Disabled, it must not react, and the press must not pass
  // through to the covered pause button either.
  s.panel->GetChild(0)->GetComponent<eng::Button>()->interactable = false;
  PressBack(e);
  EXPECT_EQ(s.resumes, 1);
  EXPECT_EQ(s.pauses, 1);
}
