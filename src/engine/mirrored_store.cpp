/*
 * Answers preference reads from the open transaction layers, innermost first, and then from the
 * committed map, so code inside a transaction sees its own changes. Sets and deletes meet in
 * Change, which records them in the innermost layer or wraps a lone change in its own transaction.
 * EndTransaction folds a layer into the one around it; for the outermost it drops entries without
 * effect, calls Persist and updates the map. Each BeginTransaction needs one matching
 * EndTransaction.
 */
#include "engine/mirrored_store.h"

#include <cmath>

#include "platform/application.h"

namespace eng {

std::string MirroredStore::ShortKey(const std::string& key) {
  return key.size() <= 48 ? key : key.substr(0, 48) + "...";
}

const PrefValue* MirroredStore::Find(const std::string& key) const {
  for (auto layer = open_.rbegin(); layer != open_.rend(); ++layer) {
    auto it = layer->find(key);
    // A nullopt entry is a pending delete: it ends the search and hides any older value further
    // out.
    if (it != layer->end()) return it->second ? &*it->second : nullptr;
  }
  auto it = mirror_.find(key);
  return it != mirror_.end() ? &it->second : nullptr;
}

bool MirroredStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

int MirroredStore::GetInt(const std::string& key, int def) const {
  const PrefValue* v = Find(key);
  // A value stored as the other type gives the default; nothing is converted.
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : def;
}

float MirroredStore::GetFloat(const std::string& key, float def) const {
  const PrefValue* v = Find(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : def;
}

std::vector<std::pair<std::string, PrefValue>> MirroredStore::entries() const {
  if (open_.empty()) return {mirror_.begin(), mirror_.end()};
  std::map<std::string, PrefValue> merged = mirror_;
  // Outermost layer first, so that inner changes override it.
  for (const auto& layer : open_)
    for (const auto& [key, value] : layer) {
      if (value)
        merged[key] = *value;
      else
        merged.erase(key);
    }
  return {merged.begin(), merged.end()};
}

bool MirroredStore::SetInt(const std::string& key, int value) { return Set(key, PrefValue(value)); }

bool MirroredStore::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    std::string line = "Preference '";
    line += ShortKey(key);
    line += "' refused: the value is not a finite number";
    Log::Error(line);
    return false;
  }
  return Set(key, PrefValue(value));
}

bool MirroredStore::Set(const std::string& key, const PrefValue& value) {
  if (key.empty() || key.size() > kMaxPrefKeyLength) {
    Log::Error("Preference key refused (empty or longer than " + std::to_string(kMaxPrefKeyLength) +
               " characters): '" + ShortKey(key) + "'");
    return false;
  }
  return Change(key, value);
}

bool MirroredStore::DeleteKey(const std::string& key) {
  if (!HasKey(key)) return false;
  return Change(key, std::nullopt);
}

bool MirroredStore::Change(const std::string& key, std::optional<PrefValue> value) {
  // Inside a transaction, true means only "recorded"; whether the change is durable shows at the
  // outermost commit.
  if (!open_.empty()) {
    open_.back()[key] = std::move(value);
    return true;
  }
  const PrefValue* now = Find(key);
  if (value ? (now && *now == *value) : !now) return true;  // nothing changes
  BeginTransaction();
  open_.back()[key] = std::move(value);
  return EndTransaction(true);
}

bool MirroredStore::EndTransaction(bool commit) {
  if (open_.empty()) return false;
  PrefChanges layer = std::move(open_.back());
  open_.pop_back();
  if (!commit) return true;
  if (!open_.empty()) {  // joins the enclosing transaction
    for (auto& [key, value] : layer) open_.back()[key] = std::move(value);
    return true;
  }
  // Only what differs from the map is written.
  for (auto it = layer.begin(); it != layer.end();) {
    auto m = mirror_.find(it->first);
    // A key that holds 5 and is set to 7 and back to 5 in one transaction is the same, so it is
    // not written.
    bool same = it->second ? (m != mirror_.end() && m->second == *it->second) : m == mirror_.end();
    it = same ? layer.erase(it) : std::next(it);
  }
  if (layer.empty()) return true;
  // During Persist the map still holds the old values. They are replaced afterwards even if it
  // returns false.
  bool durable = Persist(layer);
  for (auto& [key, value] : layer) {
    if (value)
      mirror_[key] = *value;
    else
      mirror_.erase(key);
  }
  return durable;
}

}  // namespace eng
