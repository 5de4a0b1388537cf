// Scenario scripts: any bytes parse or are refused; what is accepted can run and end.
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/runner/script.h"
#include "app/runner/text.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  app::Script s = app::ParseScript(text, "fuzz.txt");
  using K = app::Command::Kind;
  for (const app::Command& c : s.commands) {
    bool bad = false;
    switch (c.kind) {
      case K::Wait:
        bad = !(c.number >= 0 && c.number <= app::kMaxWaitSeconds);
        break;
      case K::Frames:
        bad = c.count < 0 || c.count > app::kMaxFrames;
        break;
      case K::TapXY:
        bad = !std::isfinite(c.x) || !std::isfinite(c.y) || std::fabs(c.x) > app::kMaxCoordinate ||
              std::fabs(c.y) > app::kMaxCoordinate;
        break;
      case K::PrefSet:
        bad = !app::UsablePrefKey(c.name) || !std::isfinite(static_cast<float>(c.number));
        break;
      case K::PrefDel:
        bad = !app::UsablePrefKey(c.name);
        break;
      default:
        break;
    }
    if (bad) std::abort();  // a line accepted that the run would refuse or never finish
  }
  return 0;
}
