#pragma once

// Whether the write-ahead log beside a save ("PATH-wal") can be the save's
// own, told from the two files' bytes before SQLite reads either: SQLite
// lays every page of a log whose header is sound over the database, so a
// log that another save left (a crash, a copied file) would replace the
// progress without a word.
//
// What can be told: a log whose pages are of another size than the save's,
// and a log carrying a first page with another save id (the id each save
// keeps in its header's application id). What cannot: a log from a copy of
// the same save, and a log that never rewrote the first page.

#include <cstdint>
#include <optional>
#include <string>

namespace zp {

// The reason the log is another database's, or nothing (no log, an empty
// one, one SQLite would pass over, or one that fits).
std::optional<std::string> ForeignLogReason(const std::string& databasePath);

}  // namespace zp
