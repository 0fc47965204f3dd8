#include "platform/storage/SaveStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Excerpt.h"
#include "platform/core/Log.h"
#include "platform/storage/SaveLogCheck.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace zp {

namespace fs = std::filesystem;
using std::chrono::system_clock;

namespace {

SaveStore* gInstance = nullptr;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, value TEXT NOT NULL, checksum INTEGER, previous TEXT, "
    "previousChecksum INTEGER)";
constexpr const char* kExpectedShape =
    "key TEXT PRIMARY KEY, value TEXT NOT NULL, checksum INTEGER, previous TEXT, previousChecksum INTEGER";
// A save written before the checksums and the earlier copies gets them at open.
constexpr const char* kAddCopies =
    "BEGIN IMMEDIATE; ALTER TABLE store ADD COLUMN checksum INTEGER; ALTER TABLE store ADD COLUMN previous TEXT; "
    "ALTER TABLE store ADD COLUMN previousChecksum INTEGER; COMMIT";
constexpr const char* kChecksumMismatch = "its text does not match its checksum: it was changed outside the game";

// SQLite's message for the last failure, with the system's reason when a
// file operation failed ("unable to open database file (Permission denied)").
std::string Reason(sqlite3* db) {
    if (!db) return "out of memory";
    std::string reason = sqlite3_errmsg(db);
    // SQLite records the system's error only for these and never clears it.
    const int primary = sqlite3_errcode(db) & 0xff;
    const int systemError = sqlite3_system_errno(db);
    if ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) && systemError != 0) {
        reason += fmt::format(" ({})", std::strerror(systemError));
    }
    return reason;
}

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Resets a kept statement when a call is done with it, so it holds no read
// lock between calls and can be bound afresh.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Binds without copying: the text outlives the statement's use.
int Bind(sqlite3_stmt* statement, int index, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return std::string();
    const auto length = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
    return std::string(reinterpret_cast<const char*>(text), length);
}

// Runs `sql` and collects its rows as text; false with `error` set on failure.
bool Query(sqlite3* db, const char* sql, std::vector<std::vector<std::string>>& rows, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        error = Reason(db);
        return false;
    }
    StatementHandle statement(raw);
    rows.clear();
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::vector<std::string> row;
        row.reserve(static_cast<std::size_t>(sqlite3_column_count(raw)));
        for (int i = 0; i < sqlite3_column_count(raw); ++i) row.push_back(ColumnText(raw, i));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        error = Reason(db);
        return false;
    }
    return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Checks an existing "store" object against the table this class creates.
// Rows of PRAGMA table_info: cid, name, type, notnull, dflt_value, pk.
bool StoreTableFits(sqlite3* db, std::string& error) {
    std::vector<std::vector<std::string>> rows;
    if (!Query(db, "SELECT type FROM sqlite_schema WHERE name = 'store' COLLATE NOCASE", rows, error)) return false;
    if (rows.empty()) return true;
    if (rows[0][0] != "table") {
        error = fmt::format("it holds a {} named \"store\" where the save table belongs", rows[0][0]);
        return false;
    }
    if (!Query(db, "PRAGMA table_info(store)", rows, error)) return false;
    auto column = [&](std::size_t i, const char* name, const char* type) {
        return rows[i][1] == name && EqualsIgnoringCase(rows[i][2], type);
    };
    // A key declared NOT NULL as well fits too; the last three columns may be
    // missing (a save from before them) but not be half there.
    const bool keyValue = rows.size() >= 2 && column(0, "key", "TEXT") && rows[0][5] == "1" &&
                          column(1, "value", "TEXT") && rows[1][3] == "1" && rows[1][5] == "0";
    const bool copies = rows.size() == 5 && column(2, "checksum", "INTEGER") && column(3, "previous", "TEXT") &&
                        column(4, "previousChecksum", "INTEGER") && rows[2][5] == "0" && rows[3][5] == "0" &&
                        rows[4][5] == "0";
    const bool fits = keyValue && (rows.size() == 2 || copies);
    if (!fits) {
        std::string columns;
        for (const auto& row : rows) {
            columns += (columns.empty() ? "" : ", ") + row[1] + (row[2].empty() ? "" : " " + row[2]);
        }
        error = fmt::format("its table \"store\" has the columns ({}), not ({})", Excerpt(columns, 200),
                            kExpectedShape);
    }
    return fits;
}

// A save holds its table and the table's own key index, nothing else: a
// trigger would run the writer's code at every write of the game, a view or
// another table is no part of it.
bool HoldsOnlyTheStore(sqlite3* db, std::string& error) {
    std::vector<std::vector<std::string>> rows;
    if (!Query(db,
               "SELECT type, name FROM sqlite_schema WHERE NOT (type = 'table' AND lower(name) = 'store') "
               "AND NOT (type = 'index' AND lower(name) = 'sqlite_autoindex_store_1' AND sql IS NULL) "
               "ORDER BY type, name",
               rows, error)) {
        return false;
    }
    if (rows.empty()) return true;
    std::string found;
    for (std::size_t i = 0; i < rows.size() && i < 5; ++i) {
        found += fmt::format("{}{} \"{}\"", i ? ", " : "", rows[i][0], Excerpt(rows[i][1]));
    }
    if (rows.size() > 5) found += ", ...";
    error = fmt::format("beside the save table it holds {}; a save holds nothing else", found);
    return false;
}

// Each save keeps an id of its own in the database header, so that a
// write-ahead log another save left beside it can be told (SaveLogCheck).
bool GiveSaveId(sqlite3* db, std::string& error) {
    std::vector<std::vector<std::string>> rows;
    if (!Query(db, "PRAGMA application_id", rows, error)) return false;
    if (!rows.empty() && !rows[0].empty() && rows[0][0] != "0") return true;
    std::random_device device;
    std::uniform_int_distribution<std::int32_t> ids(1, INT32_MAX);
    const std::string sql = fmt::format("PRAGMA application_id = {}", ids(device));
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = Reason(db);
        return false;
    }
    return true;
}

// A save from before the checksums gets their columns (an empty database
// gets the whole table).
bool AddCopyColumns(sqlite3* db, std::string& error) {
    std::vector<std::vector<std::string>> rows;
    if (!Query(db, "PRAGMA table_info(store)", rows, error)) return false;
    if (rows.size() != 2) return true;
    if (sqlite3_exec(db, kAddCopies, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = Reason(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

// How deep the JSON text nests, strings skipped; stops counting past `limit`.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// A database with tables but no "store" table is another program's: the
// game does not move in beside them.
bool BelongsToTheGame(sqlite3* db, std::string& error) {
    std::vector<std::vector<std::string>> rows;
    if (!Query(db,
               "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
               "AND lower(name) <> 'store' ORDER BY name",
               rows, error)) {
        return false;
    }
    if (rows.empty()) return true;
    std::vector<std::vector<std::string>> store;
    if (!Query(db, "SELECT 1 FROM sqlite_schema WHERE name = 'store' COLLATE NOCASE", store, error)) return false;
    if (!store.empty()) return true;
    std::string names;
    for (std::size_t i = 0; i < rows.size() && i < 5; ++i) names += (i ? ", " : "") + rows[i][0];
    if (rows.size() > 5) names += ", ...";
    error = fmt::format("it is another program's database (it holds {} and no \"store\" table)", names);
    return false;
}

// SQLite's full check: the quick check does not compare indexes with their
// tables, and a damaged index answers "no such row" for a key that is there.
bool PassesIntegrityCheck(sqlite3* db, std::string& error) {
    std::vector<std::vector<std::string>> rows;
    if (!Query(db, "PRAGMA integrity_check(5)", rows, error)) {
        error = "it is damaged (" + error + ")";
        return false;
    }
    if (rows.size() == 1 && !rows[0].empty() && rows[0][0] == "ok") return true;
    std::string findings;
    for (const auto& row : rows) findings += (findings.empty() ? "" : "; ") + (row.empty() ? "" : row[0]);
    error = fmt::format("it is damaged (SQLite's integrity check: {})", findings);
    return false;
}

// An exclusive advisory lock on the save file itself, kept while the store
// is open, so that a second copy of the game cannot play on the same save.
// (flock locks are apart from the record locks SQLite takes on the file.)
struct LockHandle {
    int fd = -1;
    ~LockHandle() {
        if (fd >= 0) close(fd);
    }
    int Release() { return std::exchange(fd, -1); }
};

// Why SQLite could not open the file at all, told from the file system:
// SQLite's own reason comes from its last attempt, a read-only open, which
// hides a missing write permission as "No such file or directory".
std::string CannotOpenReason(sqlite3* db, const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "it is a folder";
    if (fs::exists(path, ec)) {
        if (faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) != 0) {
            return fmt::format("the file cannot be read and written ({})", std::strerror(errno));
        }
    } else if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return fmt::format("the file cannot be created in \"{}\" ({})", folder.string(), std::strerror(errno));
    }
    return Reason(db);
}

// SQLite keeps its log and lock files beside the database, so a folder it
// may not write to makes even an existing, writable file unusable.
std::string WithFolderNote(std::string reason, const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        reason += fmt::format("; the folder \"{}\" cannot be written ({})", folder.string(), std::strerror(errno));
    }
    return reason;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    return ".";
}

constexpr std::string_view kDateTimeShape = "dddd-dd-ddTdd:dd:ddZ";

std::optional<std::string> FormatUtc(system_clock::time_point time) {
    using namespace std::chrono;
    const sys_seconds whole = floor<seconds>(time);
    const sys_days date = floor<days>(whole);
    const year_month_day ymd{date};
    const hh_mm_ss<seconds> clock{whole - date};
    const int y = static_cast<int>(ymd.year());
    if (y < 0 || y > 9999) return std::nullopt;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", y, static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()), clock.hours().count(), clock.minutes().count(),
                       clock.seconds().count());
}

// Reads exactly the form FormatUtc writes.
std::optional<system_clock::time_point> ParseUtc(std::string_view text) {
    using namespace std::chrono;
    if (text.size() != kDateTimeShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool fits = kDateTimeShape[i] == 'd' ? text[i] >= '0' && text[i] <= '9' : text[i] == kDateTimeShape[i];
        if (!fits) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const year_month_day ymd{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                             day{static_cast<unsigned>(number(8, 2))}};
    const int h = number(11, 2), m = number(14, 2), s = number(17, 2);
    if (!ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
    const sys_seconds whole = sys_days{ymd} + hours{h} + minutes{m} + seconds{s};
    // The clock's ticks span a narrower range than four-digit years.
    const sys_seconds earliest = ceil<seconds>(system_clock::time_point::min());
    const sys_seconds latest = floor<seconds>(system_clock::time_point::max());
    if (whole < earliest || whole > latest) return std::nullopt;
    return time_point_cast<system_clock::duration>(whole);
}

}  // namespace

std::string SaveStore::DefaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    fs::path base = dataHome && *dataHome ? fs::path(dataHome) : fs::path(HomeFolder()) / ".local" / "share";
    return (base / "zpost" / "save.db").string();
}

SaveStore::OpenResult SaveStore::Open(const std::string& path) {
    auto fail = [&](const std::string& reason) {
        return OpenResult{nullptr, fmt::format("cannot open the save store \"{}\": {}", Excerpt(path), reason)};
    };
    if (path.empty()) return fail("no path given");

    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return fail(fmt::format("cannot create the folder \"{}\" ({})", Excerpt(folder.string()), ec.message()));
    }

    // Declared before the database so that it is released after it: closing
    // any descriptor of the file drops the record locks SQLite holds on it.
    LockHandle lock;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DatabaseHandle db(raw);
    if (rc == SQLITE_CANTOPEN) return fail(CannotOpenReason(raw, path));
    if (rc != SQLITE_OK) return fail(Reason(raw));
    // Before any statement: another program may hold a lock for a moment.
    sqlite3_busy_timeout(raw, 1000);
    // SQLite falls back to reading only when it may not write; progress could not be saved.
    if (sqlite3_db_readonly(raw, "main") == 1) return fail("the file is read-only");

    lock.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (lock.fd < 0) return fail(fmt::format("the file cannot be read ({})", std::strerror(errno)));
    if (flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return fail("another copy of the game is playing on it; close that one first");
        return fail(fmt::format("the file cannot be locked ({})", std::strerror(errno)));
    }

    // Before SQLite's first read, which lays the log over the database.
    if (std::optional<std::string> foreign = ForeignLogReason(path)) return fail(*foreign);
    // Everything up to the journal-mode switch only reads, so a file that is
    // no database, a damaged one or another program's is left exactly as it was.
    std::string error;
    auto failInside = [&](const std::string& reason) { return fail(WithFolderNote(reason, path)); };
    if (sqlite3_exec(raw, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failInside(Reason(raw));
    }
    if (!BelongsToTheGame(raw, error)) return fail(error);
    if (!StoreTableFits(raw, error)) return fail(error);
    if (!HoldsOnlyTheStore(raw, error)) return fail(error);
    if (!PassesIntegrityCheck(raw, error)) return fail(error);

    std::vector<std::vector<std::string>> rows;
    if (!Query(raw, "PRAGMA journal_mode=WAL", rows, error)) return failInside(error);
    const std::string mode = rows.empty() || rows[0].empty() ? "" : rows[0][0];
    if (mode != "wal" && mode != "memory") {
        return failInside(fmt::format("cannot switch to write-ahead logging (the journal mode stays \"{}\")", mode));
    }
    // A commit goes to the log without waiting for the disk: a killed game
    // loses nothing committed, and a head shot's coin costs no flash write of
    // its own. The log reaches the disk at each checkpoint, every 20 pages
    // (about a dozen writes, half a minute of play): what a power cut can
    // take is the writes since then.
    if (sqlite3_exec(raw, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=20", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        return failInside(Reason(raw));
    }
    if (sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) return failInside(Reason(raw));
    if (!AddCopyColumns(raw, error) || !GiveSaveId(raw, error)) return failInside(error);

    std::unique_ptr<SaveStore> store(new SaveStore(db.release(), path, lock.Release()));
    if (!store->Prepare(error)) return fail(error);
    return OpenResult{std::move(store), std::string()};
}

SaveStore* SaveStore::Instance() { return gInstance; }

void SaveStore::SetInstance(SaveStore* store) { gInstance = store; }

SaveStore::SaveStore(sqlite3* db, std::string path, int lockFd) : db_(db), path_(std::move(path)), lockFd_(lockFd) {}

SaveStore::~SaveStore() {
    if (gInstance == this) gInstance = nullptr;
    for (sqlite3_stmt* statement : {get_, row_, set_, setKeep_, remove_, all_, begin_, commit_, rollback_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db_);
    // Only now: the database's own locks must not be dropped while it is open.
    if (lockFd_ >= 0) close(lockFd_);
}

bool SaveStore::Prepare(std::string& error) {
    struct Kept {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Kept kept[] = {
        {&get_, "SELECT value FROM store WHERE key = ?1"},
        {&row_, "SELECT value, checksum, previous, previousChecksum FROM store WHERE key = ?1"},
        // A single statement outside BEGIN is one transaction of its own; the
        // right-hand sides read the row as it was.
        {&set_,
         "INSERT INTO store(key, value, checksum) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET "
         "previous = value, previousChecksum = checksum, value = excluded.value, checksum = excluded.checksum"},
        {&setKeep_,
         "INSERT INTO store(key, value, checksum) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET "
         "value = excluded.value, checksum = excluded.checksum"},
        {&remove_, "DELETE FROM store WHERE key = ?1"},
        {&all_, "SELECT key, value FROM store ORDER BY key"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const Kept& k : kept) {
        if (sqlite3_prepare_v3(db_, k.sql, -1, SQLITE_PREPARE_PERSISTENT, k.statement, nullptr) != SQLITE_OK) {
            error = Reason(db_);
            return false;
        }
    }
    return true;
}

std::optional<std::string> SaveStore::GetText(const std::string& key) const {
    StatementUse use(get_);
    int rc = Bind(get_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) return ColumnText(get_, 0);
    if (rc != SQLITE_DONE) ReadFailed(fmt::format("value \"{}\"", Excerpt(key)));
    return std::nullopt;
}

void SaveStore::ReadFailed(const std::string& what) const {
    const std::string reason = fmt::format("the save store \"{}\" cannot be read: {} ({})", Excerpt(path_), what, Reason(db_));
    Log::Error("{}; nothing more is written to it.", reason);
    if (!readError_) readError_ = reason;
}

bool SaveStore::WriteAllowed(const std::string& key) const {
    if (!readError_) return true;
    Log::Error("Save value \"{}\" was not written (the save store could not be read, so it is left as it is).", Excerpt(key));
    return false;
}

bool SaveStore::Has(const std::string& key) const {
    StatementUse use(get_);
    int rc = Bind(get_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReadFailed(fmt::format("value \"{}\"", Excerpt(key)));
    return rc == SQLITE_ROW;
}

std::int64_t SaveStore::Checksum(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return static_cast<std::int64_t>(hash);
}

bool SaveStore::Write(const std::string& key, const std::string& text) {
    if (!WriteAllowed(key)) return false;
    sqlite3_stmt* statement = damagedKeys_.count(key) ? setKeep_ : set_;
    StatementUse use(statement);
    int rc = Bind(statement, 1, key);
    if (rc == SQLITE_OK) rc = Bind(statement, 2, text);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, 3, Checksum(text));
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    Log::Error("Save value \"{}\" was not written ({}).", Excerpt(key),
               rc == SQLITE_TOOBIG ? "too long" : Reason(db_));
    return false;
}

bool SaveStore::SetText(const std::string& key, const std::string& text) {
    if (!Write(key, text)) {
        Failed(key);
        return false;
    }
    damagedKeys_.erase(key);
    saved.Raise(key);
    return true;
}

void SaveStore::Failed(const std::string& key) {
    ++failedWrites_;
    saveFailed.Raise(key);
}

bool SaveStore::Commit(const Batch& batch) {
    const auto& entries = batch.entries();
    if (entries.empty()) return true;
    if (entries.size() == 1) return SetText(entries[0].first, entries[0].second);
    auto step = [&](sqlite3_stmt* statement) {
        StatementUse use(statement);
        return sqlite3_step(statement) == SQLITE_DONE;
    };
    bool written = WriteAllowed(entries[0].first) && step(begin_);
    if (!written) {
        if (!readError_) Log::Error("Save value \"{}\" was not written ({}).", Excerpt(entries[0].first), Reason(db_));
    } else {
        for (const auto& [key, text] : entries) {
            if (!Write(key, text)) {
                written = false;
                break;
            }
        }
        if (written && !step(commit_)) {
            Log::Error("Save values from \"{}\" on were not written ({}).", Excerpt(entries[0].first), Reason(db_));
            written = false;
        }
        // A failed COMMIT may leave the transaction open; nothing of it stays.
        if (!written && !sqlite3_get_autocommit(db_)) step(rollback_);
    }
    for (const auto& entry : entries) {
        if (written) {
            damagedKeys_.erase(entry.first);
            saved.Raise(entry.first);
        } else {
            Failed(entry.first);
        }
    }
    return written;
}

void SaveStore::Remove(const std::string& key) {
    bool removed = false;
    bool failed = false;
    {
        StatementUse use(remove_);
        int rc = Bind(remove_, 1, key);
        if (!WriteAllowed(key)) {
            rc = SQLITE_ABORT;
        } else if (rc == SQLITE_OK) {
            rc = sqlite3_step(remove_);
        }
        if (rc == SQLITE_DONE) {
            removed = sqlite3_changes(db_) > 0;
        } else if (rc != SQLITE_ABORT || !readError_) {
            Log::Error("Save value \"{}\" was not removed ({}).", Excerpt(key), Reason(db_));
        }
        if (rc != SQLITE_DONE) failed = true;
    }
    if (failed) Failed(key);
    // Removing an absent key writes nothing, so nothing is announced.
    if (removed) saved.Raise(key);
}

Json SaveStore::All() const {
    Json all = Json::object();
    StatementUse use(all_);
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
        std::string text = ColumnText(all_, 1);
        // Deeper values stay text: copying and printing a JSON value recurses.
        if (NestingDepth(text, kMaxShownDepth) > kMaxShownDepth) {
            all[ColumnText(all_, 0)] = Json(std::move(text));
            continue;
        }
        Json value = Json::parse(text, nullptr, false);
        all[ColumnText(all_, 0)] = value.is_discarded() ? Json(std::move(text)) : std::move(value);
    }
    if (rc != SQLITE_DONE) ReadFailed("the list of values");
    return all;
}

system_clock::time_point SaveStore::GetDateTime(const std::string& key, system_clock::time_point defaultValue) {
    auto read = [](const std::string& text, system_clock::time_point& time) -> std::optional<std::string> {
        try {
            Json value = Json::parse(text);
            if (!value.is_string()) return fmt::format("expected a date-time text, found {}", value.type_name());
            if (auto parsed = ParseUtc(value.get_ref<const std::string&>())) {
                time = *parsed;
                return std::nullopt;
            }
            return std::string("expected a date-time such as \"2026-12-23T09:41:07Z\"");
        } catch (const Json::exception& e) {
            return std::string(e.what());
        }
    };
    const std::optional<std::string> text = ReadChecked(key, [&](const std::string& candidate) {
        system_clock::time_point probe;
        return read(candidate, probe);
    });
    system_clock::time_point time = defaultValue;
    if (text) read(*text, time);
    return time;
}

std::optional<std::string> SaveStore::ReadChecked(const std::string& key, const TextCheck& valid) {
    std::string value;
    std::optional<std::string> previous;
    std::optional<std::string> reason, previousReason;
    {
        StatementUse use(row_);
        int rc = Bind(row_, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(row_);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE) ReadFailed(fmt::format("value \"{}\"", Excerpt(key)));
            return std::nullopt;
        }
        // A value written before the checksums has none and is read as it is.
        auto intact = [&](const std::string& text, int checksumColumn) {
            return sqlite3_column_type(row_, checksumColumn) == SQLITE_NULL ||
                   sqlite3_column_int64(row_, checksumColumn) == Checksum(text);
        };
        value = ColumnText(row_, 0);
        if (!intact(value, 1)) reason = kChecksumMismatch;
        if (sqlite3_column_type(row_, 2) != SQLITE_NULL) {
            previous = ColumnText(row_, 2);
            if (!intact(*previous, 3)) previousReason = kChecksumMismatch;
        }
    }
    if (!reason) reason = valid(value);
    if (previous && !previousReason) previousReason = valid(*previous);
    if (!reason) {
        if (previous && previousReason) {
            Log::Error("Save value \"{}\": the copy kept from before its last write is damaged ({}); the next "
                       "write replaces it.", Excerpt(key), *previousReason);
        }
        return value;
    }
    damagedKeys_.insert(key);
    if (previous && !previousReason) {
        KeepUnreadable(key, value, *reason, "using the copy from before its last write");
        ++restoredReads_;
        damaged.Raise(key, true);
        return previous;
    }
    KeepUnreadable(key, value, *reason,
                   previous ? "its earlier copy is damaged too, so it starts from the default"
                            : "no earlier copy is kept, so it starts from the default");
    ++lostReads_;
    damaged.Raise(key, false);
    return std::nullopt;
}

bool SaveStore::Batch::SetDateTime(const std::string& key, system_clock::time_point time) {
    std::optional<std::string> text = FormatUtc(time);
    if (!text) return false;
    SetText(key, Json(*text).dump());
    return true;
}

void SaveStore::SetDateTime(const std::string& key, system_clock::time_point time) {
    std::optional<std::string> text = FormatUtc(time);
    if (!text) {
        Log::Error("Save value \"{}\" was not written (the date-time lies outside the years 0 to 9999).", Excerpt(key));
        Failed(key);
        return;
    }
    SetText(key, Json(*text).dump());
}

void SaveStore::KeepUnreadable(const std::string& key, const std::string& text, const std::string& reason,
                               const char* outcome) {
    const std::string shownKey = Excerpt(key);
    // A copy kept by an earlier read stays: the next free number takes this one,
    // unless a copy already holds the very same text.
    std::string copyKey;
    for (int n = 1;; ++n) {
        const std::string candidate = key + ".corrupt" + (n == 1 ? "" : "." + std::to_string(n));
        std::optional<std::string> kept = GetText(candidate);
        if (readError_) return;  // the copy would be written over what cannot be read
        if (kept == text) {
            Log::Error("Save value \"{}\" cannot be read ({}); {}. Its text is kept under \"{}\".", shownKey,
                       reason, outcome, Excerpt(candidate));
            return;
        }
        if (!kept) {
            copyKey = candidate;
            break;
        }
    }
    if (Write(copyKey, text)) {
        Log::Error("Save value \"{}\" cannot be read ({}); {}. Its text is kept under \"{}\".", shownKey, reason,
                   outcome, Excerpt(copyKey));
        saved.Raise(copyKey);
    } else {
        Log::Error("Save value \"{}\" cannot be read ({}); {}. Its text could not be kept.", shownKey, reason,
                   outcome);
        Failed(copyKey);
    }
}

}  // namespace zp
