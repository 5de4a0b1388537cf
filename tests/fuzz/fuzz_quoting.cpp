// Any word, written as a script or a recording writes it, reads back as that word.
#include <cstdlib>
#include <string>

#include "app/runner/text.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const std::string word(reinterpret_cast<const char*>(data), size);
  if (word.find('\r') != std::string::npos) return 0;  // lines end at CR LF too
  for (const std::string& written : {app::QuoteWord(word), app::Quoted(word)}) {
    app::Words w = app::SplitWords(written + " next");
    if (!w.error.empty() || w.words.size() != 2 || w.words[0] != word) std::abort();
  }
  return 0;
}
