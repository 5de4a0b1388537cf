// The preference stores the engine can be given.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs.h"

namespace eng {

// Keys and values in memory only (tests, and the fallback when no folder is writable).
std::shared_ptr<PrefStore> MakeMemoryStore();

// The durable store: SQLite file at `path`. Only a damaged file (not a database,
// corrupt pages, not a store of ours) is moved aside under a timestamped name and a
// fresh store started. A disk in the way (full, read-only, unopenable, failing) keeps
// the file: the store reads it read-only when it can, says so in one log line, keeps
// progress in memory and saves it once the disk allows. A file that could not be read
// at all is never written this run.
std::shared_ptr<PrefStore> OpenSqliteStore(const std::string& path);

}  // namespace eng
