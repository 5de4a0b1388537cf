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

PrefTransaction::PrefTransaction() : PrefTransaction(PlayerPrefs::store()) {}

// The transaction opens here and is ended exactly once, by Commit, Cancel or the destructor,
// whichever comes first. Only a reference is kept, so the store must outlive this object.
PrefTransaction::PrefTransaction(PrefStore& store) : store_(store) { store_.BeginTransaction(); }

// Leaving the scope without Commit or Cancel keeps the changes: true asks the store to commit,
// false to discard.
PrefTransaction::~PrefTransaction() {
  if (open_) store_.EndTransaction(true);
}

// open_ is cleared before the store is called, so the destructor won't end the transaction twice.
// A call after the end returns false and leaves the store alone.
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
// Looked up on each call, so the functions below follow whichever engine is current.
PrefStore& store() { return Engine::current().prefs(); }
bool HasKey(const std::string& key) { return store().HasKey(key); }
int GetInt(const std::string& key) { return store().GetInt(key, 0); }
int GetInt(const std::string& key, int def) { return store().GetInt(key, def); }
void SetInt(const std::string& key, int value) { store().SetInt(key, value); }
float GetFloat(const std::string& key, float def) { return store().GetFloat(key, def); }
void SetFloat(const std::string& key, float value) { store().SetFloat(key, value); }
void DeleteKey(const std::string& key) { store().DeleteKey(key); }
}  // namespace PlayerPrefs

}  // namespace eng
