// Recordings: any bytes parse or are refused; an accepted recording written back
// reads back as the same recording.
#include <cstdlib>
#include <string>

#include "app/runner/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  app::Recording r;
  std::string error;
  if (!app::ParseRecording(text, r, error)) return 0;
  const std::string written = app::WriteRecording(r);
  app::Recording back;
  if (!app::ParseRecording(written, back, error)) std::abort();  // written, not readable
  if (app::WriteRecording(back) != written) std::abort();        // read back differently
  return 0;
}
