// The Restaurant 1 level's HUD and its level screens: read-outs, top-bar buttons,
// pause, completion, failure, gift, double reward, rate prompt, store and free coins.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/widgets.h"

namespace r1 {

struct Res1Content;
class GameManager;
class UINController;

// Builds the HUD's children under `hud` for `level`, wiring them to the game manager
// and the level's UI controller.
void BuildHud(eng::GameObject& hud, const Res1Content& data, GameManager& gm, UINController& ui,
              int level);

// A top-bar button at `x`: a picture over a short caption that fits its width.
eng::Button& HudBtn(eng::GameObject& p, const std::string& n, float x, const std::string& icon,
                    const std::string& caption, std::function<void()> fn, eng::Color c);

}  // namespace r1
