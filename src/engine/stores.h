// The preference stores the engine can be given.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs.h"

namespace eng {

// Keys and values in memory only (tests, and the fallback when no folder is writable).
std::shared_ptr<PrefStore> MakeMemoryStore();

// The durable store: SQLite file at `path`. A damaged or unreadable file is moved
// aside under a timestamped name (logged once) and a fresh store is started.
std::shared_ptr<PrefStore> OpenSqliteStore(const std::string& path);

}  // namespace eng
