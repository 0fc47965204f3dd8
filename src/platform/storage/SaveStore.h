#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/JsonRecordWriter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zp {

// The game's progress: named JSON values in one SQLite database file. Every
// write (or batch of writes that belong together) is one transaction and
// reaches the file at once; the database runs in write-ahead-log mode, so a
// crash leaves either the old or the new values. Failed writes and
// unreadable values are logged and announced, never thrown.
//
// One running game owns the file: a second copy is refused at Open. A file
// whose pages are damaged is refused at Open too; a value that cannot be
// read from the file later (a read error, not an absent key) stops all
// writes, so defaults can never replace progress that is there.
//
// Every value is kept with a checksum of its text and with the value it
// replaced (and that one's checksum), both written in the same statement as
// the new value. A value whose text does not match its checksum, or that is
// no readable record, is reported and kept under KEY.corrupt, and the copy
// from before its last write is used: a damaged byte costs at most the last
// write. Only a key with no good copy at all reads as its default.
class SaveStore {
public:
    // Writes that are committed together, or not at all.
    class Batch {
    public:
        template <typename T>
        void Set(const std::string& key, const T& value) {
            entries_.emplace_back(key, Json(value).dump());
        }
        void SetText(const std::string& key, std::string text) { entries_.emplace_back(key, std::move(text)); }
        // False (and nothing added) for a moment outside the years 0 to 9999.
        bool SetDateTime(const std::string& key, std::chrono::system_clock::time_point time);
        const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

    private:
        std::vector<std::pair<std::string, std::string>> entries_;
    };

    // Checks a value that parsed as JSON of the right shape; a reason when it
    // is no valid progress all the same (then it is treated as damaged).
    template <typename T>
    using Check = std::function<std::optional<std::string>(const T&)>;

    struct OpenResult {
        std::unique_ptr<SaveStore> store;  // empty when the file cannot be used
        std::string error;                 // names the path and the reason
    };

    // $XDG_DATA_HOME/zpost/save.db, or ~/.local/share/zpost/save.db.
    static std::string DefaultPath();

    // Opens the database at `path`, creating missing folders, the file and the
    // table. A file that is no database, cannot be written, fails SQLite's
    // integrity check, belongs to another program (tables but no "store"),
    // holds a "store" table of another shape, or is in use by another
    // running copy of the game is reported and left exactly as it was.
    static OpenResult Open(const std::string& path);

    // Reads `text` into `value`; a reason when the text is no readable value:
    // not JSON, a NUL byte, a record field missing, of the wrong type or not
    // one of the record's, an integer outside its field's range, or what
    // `check` finds. The game writes every record whole, so a record with a
    // field missing or misspelt is damage, never an older layout.
    template <typename T>
    static std::optional<std::string> Parse(const std::string& text, T& value, const Check<T>& check = nullptr) {
        if (text.find('\0') != std::string::npos) return std::string("the text holds a NUL byte");
        T result = value;
        try {
            // The record reader's strict field rules for plain lists and numbers
            // too: nlohmann's own conversion turns 1e100 into an int unchecked.
            if (std::optional<std::string> reason = detail::StrictField(Json::parse(text), result, "", true)) {
                return reason->rfind(": ", 0) == 0 ? "the value" + *reason : *reason;
            }
        } catch (const Json::exception& e) {
            return std::string(e.what());
        }
        if (check) {
            if (std::optional<std::string> reason = check(result)) return reason;
        }
        value = std::move(result);
        return std::nullopt;
    }

    // The store the game code saves to; the app owns it. Cleared when that
    // store is destroyed.
    static SaveStore* Instance();
    static void SetInstance(SaveStore* store);

    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    const std::string& Path() const { return path_; }

    // Raw access to the stored JSON text.
    std::optional<std::string> GetText(const std::string& key) const;
    bool SetText(const std::string& key, const std::string& text);
    bool Has(const std::string& key) const;
    void Remove(const std::string& key);

    // Every key, in order, with its parsed value (or its raw text as a JSON
    // string when the text is no JSON, or nests deeper than kMaxShownDepth).
    Json All() const;
    static constexpr int kMaxShownDepth = 64;

    // The stored value read whole (see Parse). An absent key reads as the
    // default. A damaged value (its checksum, or Parse) is logged and kept
    // under KEY.corrupt (KEY.corrupt.2, .3... when earlier copies are there);
    // the copy from before its last write is read instead when it is good,
    // else the default. Either way `damaged` is raised. After a read error
    // see ReadError.
    template <typename T>
    T Get(const std::string& key, T defaultValue, const Check<T>& check = nullptr) {
        const std::optional<std::string> text = ReadChecked(key, [&](const std::string& candidate) {
            T probe = defaultValue;
            return Parse(candidate, probe, check);
        });
        if (!text) return defaultValue;
        T result = defaultValue;
        Parse(*text, result, check);
        return result;
    }

    // False when the write failed (logged and announced by saveFailed). A
    // record is written through a buffer the store keeps (the player record
    // is written at every coin).
    template <typename T>
    bool Set(const std::string& key, const T& value) {
        if constexpr (Record<T>) {
            return SetText(key, recordWriter_.Write(value));
        } else {
            return SetText(key, Json(value).dump());
        }
    }

    // All of the batch in one transaction: every key is written, or none.
    bool Commit(const Batch& batch);

    // The first failure to read the file (not an absent key): the reason,
    // naming the file. Once set, every write is refused.
    const std::optional<std::string>& ReadError() const { return readError_; }

    // Date-times are kept as UTC text with whole seconds, "2026-12-23T09:41:07Z";
    // writing drops the fraction of a second.
    std::chrono::system_clock::time_point GetDateTime(const std::string& key,
                                                      std::chrono::system_clock::time_point defaultValue);
    void SetDateTime(const std::string& key, std::chrono::system_clock::time_point time);

    // Raised with the key after every successful write: Set, SetText,
    // SetDateTime, a Remove that removed something, and the KEY.corrupt copy
    // of an unreadable value.
    Event<SaveStore, const std::string&> saved;
    // Raised with the key after every write that failed; the game goes on
    // with what it holds in memory.
    Event<SaveStore, const std::string&> saveFailed;
    // How many keys failed to be written so far (for listeners that come late).
    std::size_t FailedWrites() const { return failedWrites_; }
    // Raised with the key for every damaged value read, and whether the copy
    // from before its last write took its place (false: the default did).
    Event<SaveStore, const std::string&, bool> damaged;
    // Damaged values read so far, replaced by their earlier copy and by the
    // default (for listeners that come late).
    std::size_t RestoredReads() const { return restoredReads_; }
    std::size_t LostReads() const { return lostReads_; }

    // The checksum kept beside each value: 64-bit FNV-1a of its text.
    static std::int64_t Checksum(const std::string& text);

private:
    SaveStore(sqlite3* db, std::string path, int lockFd);

    // Prepares the statements kept for the store's lifetime; false with
    // `error` set when one fails.
    bool Prepare(std::string& error);

    // The upsert behind every write; logs a failure and returns false.
    bool Write(const std::string& key, const std::string& text);
    // Counts a failed write of `key` and raises saveFailed.
    void Failed(const std::string& key);
    // False, logged, once a read has failed.
    bool WriteAllowed(const std::string& key) const;
    // Records a failed read of `key` (or of the listing) and logs it.
    void ReadFailed(const std::string& what) const;

    // Logs an unreadable value and copies its text to the first free
    // KEY.corrupt name, unless a copy already holds that very text; `outcome`
    // says what is read instead.
    void KeepUnreadable(const std::string& key, const std::string& text, const std::string& reason,
                        const char* outcome);

    // A reason when a candidate text is no readable value of the key's type.
    using TextCheck = std::function<std::optional<std::string>(const std::string&)>;
    // The text Get reads for `key`: the value, or the copy from before its
    // last write when the value is damaged and the copy good; nothing for an
    // absent key or when neither is good (see Get).
    std::optional<std::string> ReadChecked(const std::string& key, const TextCheck& valid);

    sqlite3* db_ = nullptr;
    std::string path_;
    int lockFd_ = -1;  // holds the exclusive lock that keeps a second copy of the game out
    mutable std::optional<std::string> readError_;
    std::size_t failedWrites_ = 0;
    std::size_t restoredReads_ = 0;
    std::size_t lostReads_ = 0;
    // Keys read damaged: their next write keeps the earlier copy as it is
    // instead of moving the damaged text into its place.
    std::set<std::string> damagedKeys_;
    JsonRecordWriter recordWriter_;
    sqlite3_stmt* get_ = nullptr;     // value of one key
    sqlite3_stmt* row_ = nullptr;     // value, earlier copy and their checksums of one key
    sqlite3_stmt* set_ = nullptr;     // upsert of one key, the replaced value kept as the earlier copy
    sqlite3_stmt* setKeep_ = nullptr; // upsert of one key, the earlier copy left as it is
    sqlite3_stmt* remove_ = nullptr;  // deletion of one key
    sqlite3_stmt* all_ = nullptr;     // every row, ordered by key
    sqlite3_stmt* begin_ = nullptr;   // a batch's transaction
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace zp
