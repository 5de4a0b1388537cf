// The in-memory preference store and the PlayerPrefs entry points.
#include "engine/mirrored_store.h"
#include "engine/stores.h"
#include "platform/application.h"
#include "platform/engine.h"

namespace eng {

namespace {

// Keys and values in memory only: the mirror is the store.
class MemoryStore final : public MirroredStore {};

}  // namespace

std::shared_ptr<PrefStore> MakeMemoryStore() { return std::make_shared<MemoryStore>(); }

PrefTransaction::PrefTransaction() : PrefTransaction(PlayerPrefs::Store()) {}

PrefTransaction::PrefTransaction(PrefStore& store) : store_(store) { store_.BeginTransaction(); }

PrefTransaction::~PrefTransaction() {
  if (open_) store_.EndTransaction(true);
}

bool PrefTransaction::Commit() {
  if (!open_) return false;
  open_ = false;
  return store_.EndTransaction(true);
}

void PrefTransaction::Cancel() {
  if (!open_) return;
  open_ = false;
  store_.EndTransaction(false);
}

namespace PlayerPrefs {
PrefStore& Store() { return Engine::Current().prefs(); }
bool HasKey(const std::string& key) { return Store().HasKey(key); }
int GetInt(const std::string& key) { return Store().GetInt(key, 0); }
int GetInt(const std::string& key, int def) { return Store().GetInt(key, def); }
void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
float GetFloat(const std::string& key, float def) { return Store().GetFloat(key, def); }
void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
}  // namespace PlayerPrefs

}  // namespace eng
