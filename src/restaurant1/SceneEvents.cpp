#include "restaurant1/SceneEvents.h"

#include "restaurant1/ItemManager.h"

namespace r1 {

void StationLook::LateUpdate() {
  auto* s = GetComponent<ItemManager>();
  eng::GameObject* pic = itemPicture.get();
  if (!s || !pic) return;
  const bool show = !s->pickableName.empty();
  if (pic->activeSelf() != show) pic->SetActive(show);
  if (show)
    if (auto* img = pic->GetComponent<eng::Image>()) img->sprite = "Sprites/" + s->pickableName;
}

}  // namespace r1
