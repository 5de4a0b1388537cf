/*
 * Two independent aids: one reloads the active scene through the session, the other adds items to
 * a copy of a draw list and changes no object.
 */
#include "app/runner/dev_tools.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/runner/session.h"
#include "platform/application.h"
#include "platform/scene.h"
#include "ui/Layout.h"

namespace app {

std::string ReloadLayouts(Session& session) {
  // The shared layouts are dropped first so that the loads below read the files again. Loading
  // them all before touching the scene lets an error return with the scene still standing.
  ui::Layout::ForgetShared();
  try {
    for (const auto& name : ui::LayoutNames()) ui::Layout::Load(name);
  } catch (const eng::ContentError& e) {
    eng::Log::Error(std::string("layout reload: ") + e.what());
    return e.what();
  }
  const std::string scene = eng::SceneManager::activeScene().name;
  eng::Log::Info("layout reload: " + scene);
  session.LoadScene(scene);
  return "";
}

std::vector<eng::DrawItem> WithOutlines(const std::vector<eng::DrawItem>& items) {
  std::vector<eng::DrawItem> out = items;
  const eng::Color line{1.f, 0.f, 0.85f, 0.9f};
  constexpr float kLine = 2.f;
  // An object drawn by several items is outlined once, around its first item; items without an
  // object get no outline.
  std::set<const eng::GameObject*> seen;
  for (const auto& it : items) {
    if (!it.object || !seen.insert(it.object).second) continue;
    const eng::Rect r = it.rect;
    // A rectangle may have a negative size, which would put the bars on the wrong sides.
    const float w = std::abs(r.size.x), h = std::abs(r.size.y);
    auto bar = [&](eng::Vec2 c, eng::Vec2 s) {
      eng::DrawItem b;
      b.rect = {c, s};
      b.color = line;
      out.push_back(b);
    };
    bar({r.center.x, r.center.y + h / 2}, {w, kLine});
    bar({r.center.x, r.center.y - h / 2}, {w, kLine});
    bar({r.center.x - w / 2, r.center.y}, {kLine, h});
    bar({r.center.x + w / 2, r.center.y}, {kLine, h});
    eng::DrawItem label;
    label.kind = eng::DrawItem::Kind::Text;
    // The label is 18 high and centred 9 below the top edge, so it sits just inside the outline.
    label.rect = {{r.center.x, r.center.y + h / 2 - 9}, {std::max(w, 60.f), 18}};
    label.text = it.object->name;
    label.fontSize = 12;
    label.color = line;
    label.align = eng::TextAlign::Left;
    out.push_back(label);
  }
  return out;
}

}  // namespace app
