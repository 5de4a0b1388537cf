// A small line at the top of every screen while the disk refuses to save progress
// (full, read-only, failing). The store keeps the progress in memory meanwhile and the
// line goes once it is saved.
#pragma once

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/widgets.h"

namespace fe {

class SaveNotice : public eng::Behaviour<SaveNotice> {
 public:
  eng::Handle<eng::GameObject> line;  // shown while progress cannot be saved

  static eng::Handle<SaveNotice> instance;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

// Creates the notice once from its layout, kept across scene loads; later calls do nothing.
void EnsureSaveNotice();

}  // namespace fe
