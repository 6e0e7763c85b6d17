#pragma once
// The desktop's preference store: a SQLite file. Only hosts (and their tests)
// link it; the behaviours see the PrefStore interface alone.
#include <functional>
#include <memory>
#include <string>

#include "platform/pref_store.h"

namespace duelboard {

// How a file store behaves once it is open.
struct SqliteStoreSetup {
    // Receives one line for every write that could not be saved (the host
    // puts its program's name in front). Standard error when empty.
    std::function<void(const std::string& line)> report;
    // How long a read or a write waits for another program that holds the
    // file's lock (another copy of the app committing) before it fails.
    int lockWaitMs = 5000;
};

// A store in a SQLite file, created when absent. A file that cannot be used as
// a store (not a database, damaged, a table of another shape) is renamed to
// "<file>.unusable-YYYYMMDD-HHMMSS" beside it (never deleted, never over an
// existing file) and a fresh store is created in its place; `notice` then
// receives one line naming both paths. Only a regular file (or a path where
// nothing is yet) is ever opened, moved or created: anything else there (a
// device, a FIFO, a folder) is left untouched, as is a place where no store
// can be made (a missing or unwritable folder); the store then falls back to
// memory for this run and `notice` says so. A file that can be read but not
// written (a read-only medium) is opened read-only: its settings apply,
// changes hold for this run, and `notice` says so. `notice` may be null;
// otherwise it is emptied when all went well.
std::unique_ptr<PrefStore> OpenSqliteStore(const std::string& path, std::string* notice, SqliteStoreSetup setup = {});

}  // namespace duelboard
