#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/storage/JsonRecord.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zp {

// The game's progress: named JSON values in one SQLite database file. Every
// write is its own transaction and reaches the file at once; the database
// runs in write-ahead-log mode, so a crash leaves either the old or the new
// value. Failed writes and unreadable values are logged, never thrown.
class SaveStore {
public:
    struct OpenResult {
        std::unique_ptr<SaveStore> store;  // empty when the file cannot be used
        std::string error;                 // names the path and the reason
    };

    // $XDG_DATA_HOME/zpost/save.db, or ~/.local/share/zpost/save.db.
    static std::string DefaultPath();

    // Opens the database at `path`, creating missing folders, the file and the
    // table. A file that is no database, cannot be written or holds a "store"
    // table of another shape is reported and left exactly as it was.
    static OpenResult Open(const std::string& path);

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
    void SetText(const std::string& key, const std::string& text);
    bool Has(const std::string& key) const;
    void Remove(const std::string& key);

    // Every key, in order, with its parsed value (or its raw text as a JSON
    // string when the text is no JSON).
    Json All() const;

    // The stored value laid over a copy of `defaultValue`: fields the text
    // lacks keep their defaults and unknown fields are ignored. An absent key
    // reads as the default; an unreadable value is logged, kept under
    // KEY.corrupt, and also reads as the default.
    template <typename T>
    T Get(const std::string& key, T defaultValue) {
        std::optional<std::string> text = GetText(key);
        if (!text) return defaultValue;
        T result = defaultValue;
        try {
            Json::parse(*text).get_to(result);
            return result;
        } catch (const Json::exception& e) {
            KeepUnreadable(key, *text, e.what());
            return defaultValue;
        }
    }

    template <typename T>
    void Set(const std::string& key, const T& value) {
        SetText(key, Json(value).dump());
    }

    // Date-times are kept as UTC text with whole seconds, "2026-12-23T09:41:07Z";
    // writing drops the fraction of a second.
    std::chrono::system_clock::time_point GetDateTime(const std::string& key,
                                                      std::chrono::system_clock::time_point defaultValue);
    void SetDateTime(const std::string& key, std::chrono::system_clock::time_point time);

    // Raised with the key after every successful write: Set, SetText,
    // SetDateTime, a Remove that removed something, and the KEY.corrupt copy
    // of an unreadable value.
    Event<SaveStore, const std::string&> saved;

private:
    SaveStore(sqlite3* db, std::string path);

    // Prepares the statements kept for the store's lifetime; false with
    // `error` set when one fails.
    bool Prepare(std::string& error);

    // The upsert behind every write; logs a failure and returns false.
    bool Write(const std::string& key, const std::string& text);

    // Logs an unreadable value and copies its text to KEY.corrupt.
    void KeepUnreadable(const std::string& key, const std::string& text, const std::string& reason);

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* get_ = nullptr;     // value of one key
    sqlite3_stmt* set_ = nullptr;     // upsert of one key
    sqlite3_stmt* remove_ = nullptr;  // deletion of one key
    sqlite3_stmt* all_ = nullptr;     // every row, ordered by key
};

}  // namespace zp
