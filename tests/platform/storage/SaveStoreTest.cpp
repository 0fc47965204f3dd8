/*
 * Tests a key-value save kept in an SQLite file. Values go in as records, lists, integers or
 * date-times, are stored as JSON text in the table "store", and are parsed again on reading. Text
 * that does not fit the requested type is logged, copied under a ".corrupt" key and answered with
 * the caller's default. The SaveStoreTest fixture works on one open store and collects its saved
 * notifications, while the SaveStoreOpen fixture opens files of its own to see which are accepted
 * or refused. Many tests clear the shared log or the collected keys first, because their counts
 * cover everything since the last clearing.
 */
#include "platform/storage/SaveStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/EnvironmentOverride.h"
#include "support/FreshRun.h"
#include "support/TempSave.h"
#include "support/WholeRecord.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

// Test records live in a named namespace so that argument-dependent lookup
// finds their field lists and, through the using-declarations, the record
// converters of platform/JsonRecord.h.
namespace zp::save_store_test {

using zp::from_json;
using zp::to_json;

// Serves both as a single field and as a list element of Progress, so the tests reach nested
// fields as well as top-level ones.
struct Medal {
    std::string name = "none";
    int stars = 0;
};

// The strings given here are the JSON field names. The damage cases below search for them
// literally, such as "stars", so a renamed field needs its cases changed too.
template <typename V>
void VisitFields(Medal& r, V&& v) {
    v("name", r.name);
    v("stars", r.stars);
}

// SampleProgress differs from these defaults in every field, so a field lost on the way to the
// file and back shows up in a comparison.
struct Progress {
    int playerLevel = 101;
    int coins = 0;
    bool sound = true;
    Medal best;
    std::vector<Medal> medals;
    std::vector<int> weapons;
};

template <typename V>
void VisitFields(Progress& r, V&& v) {
    v("playerLevel", r.playerLevel);
    v("coins", r.coins);
    v("sound", r.sound);
    v("best", r.best);
    v("medals", r.medals);
    v("weapons", r.weapons);
}

bool operator==(const Medal& a, const Medal& b) { return a.name == b.name && a.stars == b.stars; }
// Must compare every field of the record. One left out here could be lost in a round trip while
// the tests still passed.
bool operator==(const Progress& a, const Progress& b) {
    return a.playerLevel == b.playerLevel && a.coins == b.coins && a.sound == b.sound && a.best == b.best &&
           a.medals == b.medals && a.weapons == b.weapons;
}

}  // namespace zp::save_store_test

namespace zp {
namespace {

namespace fs = std::filesystem;
using save_store_test::Medal;
using save_store_test::Progress;
using std::chrono::system_clock;

system_clock::time_point FromUnix(long long seconds) { return system_clock::time_point(std::chrono::seconds(seconds)); }

// Reads in binary mode so that line endings and zero bytes come back unchanged. A file that cannot
// be opened gives an empty string, so a test comparing contents before and after has to know that
// the file exists.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole contents. The stream is closed on return, so a store opened next sees the
// complete bytes.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Runs SQL on the file through a connection of the test's own.
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // SQLite owns the message, so it is copied before being freed. The check on rc comes last
    // because a failing ASSERT returns from this function at once, and an earlier one would leave
    // the connection open.
    std::string error = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error;
}

// Counts lines of level Error and skips the others. The total runs from the last Log::Clear(), so
// loops that expect exactly one line clear the log first.
std::size_t ErrorLines() {
    std::size_t n = 0;
    for (const LogLine& line : Log::Lines()) n += line.level == LogLevel::Error ? 1 : 0;
    return n;
}

// Holds one open store for a test together with the keys it announces. Members are built from top
// to bottom and destroyed in reverse, so run is ready before save exists and outlives it.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Appends keys in the order they are announced, duplicates included, so tests can check
        // both the number and the order of the notifications. The connection is kept so that a
        // test can end it.
        savedListener = save.store().saved.Connect([this](const std::string& key) { savedKeys.push_back(key); });
    }

    // Asks save on each call instead of keeping a reference, so that a test calling save.Reopen()
    // goes on with the store that save holds afterwards.
    SaveStore& store() { return save.store(); }

    testing::FreshRuntimeRun run;
    testing::TempSave save;
    // Grows during the whole test; a test that is interested in one step clears it just before
    // that step.
    std::vector<std::string> savedKeys;
    Connection savedListener;
};

// A record with nothing left at its default. The quotes and the non-ASCII letter in the second
// medal's name make the round trip depend on correct escaping and on UTF-8 being kept.
Progress SampleProgress() {
    Progress p;
    p.playerLevel = 104;
    p.coins = 2500;
    p.sound = false;
    p.best = Medal{"gold", 3};
    p.medals = {Medal{"bronze", 1}, Medal{"silver \"quoted\" ü", 2}};
    p.weapons = {1007, 1014, 1001};
    return p;
}

TEST_F(SaveStoreTest, RecordRoundTripKeepsNestedRecordAndLists) {
    const Progress p = SampleProgress();
    store().Set("PlayerInfo", p);
    // The fallback Progress{} differs from p, so a read that quietly fell back to it would fail
    // here.
    EXPECT_EQ(store().Get("PlayerInfo", Progress{}), p);
    // Looks at the stored text itself: the nested record has to be a JSON object inside the outer
    // one, not a string or a flattened field.
    EXPECT_EQ(Json::parse(*store().GetText("PlayerInfo"))["best"]["name"], "gold");
    EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(SaveStoreTest, IntegerListsAndIntegersRoundTrip) {
    // Covers no element, one element, and negative, zero and largest int values together. The
    // fallback {-1} used below is not among the lists, so it cannot pass for a stored one.
    const std::vector<std::vector<int>> lists = {{}, {1007}, {1007, -3, 0, 2147483647}};
    for (const auto& list : lists) {
        store().Set("WeaponList", list);
        EXPECT_EQ(store().Get("WeaponList", std::vector<int>{-1}), list);
        EXPECT_EQ(*store().GetText("WeaponList"), Json(list).dump());
    }
    for (int coins : {0, 42, -7, 2147483647}) {
        store().Set("OfflineCoins", coins);
        EXPECT_EQ(store().Get("OfflineCoins", -1), coins);
    }
    // The loop's last write was 2147483647, and a plain integer is stored as its bare digits.
    EXPECT_EQ(*store().GetText("OfflineCoins"), "2147483647");
}

TEST_F(SaveStoreTest, DateTimesAreKeptAsUtcTextWithSeconds) {
    struct Case {
        const char* text;
        long long unixSeconds;
    };
    // Besides an ordinary date these are the epoch, the second before it, a leap day in a century
    // year, and 2147483648, the first second that a signed 32-bit count cannot hold.
    const Case cases[] = {
        {"2026-12-23T09:41:07Z", 1798018867},
        {"1970-01-01T00:00:00Z", 0},
        {"1969-12-31T23:59:59Z", -1},
        {"2000-02-29T23:59:59Z", 951868799},
        {"2038-01-19T03:14:08Z", 2147483648},
    };
    for (const Case& c : cases) {
        const std::string stored = std::string("\"") + c.text + "\"";
        store().SetDateTime("time", FromUnix(c.unixSeconds));
        // The stored text is a JSON string, so the quotes are part of the expected value.
        EXPECT_EQ(store().GetText("time"), stored) << c.text;
        // The fallback of 5 seconds is none of the cases, which tells a parsed time from a
        // defaulted one.
        EXPECT_EQ(store().GetDateTime("time", FromUnix(5)), FromUnix(c.unixSeconds)) << c.text;

        // Text written by someone else in the same form reads back exactly.
        store().SetText("written", stored);
        EXPECT_EQ(store().GetDateTime("written", FromUnix(5)), FromUnix(c.unixSeconds)) << c.text;
    }
    // Fractions of a second are dropped, rounding towards the past.
    store().SetDateTime("time", FromUnix(1798018867) + std::chrono::milliseconds(999));
    EXPECT_EQ(store().GetText("time"), "\"2026-12-23T09:41:07Z\"");
    // This is half a second before the epoch, -0.5 s. Rounding towards the past gives -1, or
    // 23:59:59 on the last day of 1969; cutting towards zero would give the epoch itself.
    store().SetDateTime("time", FromUnix(-1) + std::chrono::milliseconds(500));
    EXPECT_EQ(store().GetText("time"), "\"1969-12-31T23:59:59Z\"");
    EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(SaveStoreTest, AbsentKeyReadsAsTheDefaultSilently) {
    const Progress defaults = SampleProgress();
    EXPECT_EQ(store().Get("PlayerInfo", defaults), defaults);
    EXPECT_EQ(store().Get("WeaponList", std::vector<int>{4, 5}), (std::vector<int>{4, 5}));
    EXPECT_EQ(store().Get("OfflineCoins", 17), 17);
    EXPECT_EQ(store().GetDateTime("time", FromUnix(99)), FromUnix(99));
    EXPECT_FALSE(store().Has("PlayerInfo"));
    EXPECT_EQ(store().GetText("PlayerInfo"), std::nullopt);
    // Stricter than counting errors: a key that is simply absent must not produce a log line of
    // any level, nor a saved notification or a stored value.
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_TRUE(savedKeys.empty());
    EXPECT_TRUE(store().All().empty());
}

// The game writes every record whole: a field missing, misspelt by a
// damaged byte or not one of the record's is damage, never an older layout
// to fill from the defaults (that would reset the progress without a word).
TEST_F(SaveStoreTest, AMissingMisspeltOrUnknownFieldMakesTheRecordDamaged) {
    const Progress defaults = SampleProgress();
    // Differs from the defaults in coins alone, 42 against 2500, so the reads below show whether
    // the stored record or the fallback came back.
    Progress saved = defaults;
    saved.coins = 42;
    const std::string whole = Json(saved).dump();
    // Changes the first occurrence only. For "stars" and "name" that is the one inside "best",
    // which the expected messages rely on, and for "{" it is the brace opening the whole record.
    // The searched text must be present, since replace throws when find gives npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = whole;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct Case {
        std::string text;
        const char* reason;
    } cases[] = {
        {replaced("\"coins\"", "\"coinz\""), "field \"coins\": missing"},
        {replaced("\"stars\"", "\"starz\""), "field \"best\", field \"stars\": missing"},
        {replaced("{", "{\"futureField\":1,"), "field \"futureField\": not a field of this record"},
        {replaced("\"name\"", "\"name\":\"x\",\"nome\""), "field \"nome\": not a field"},
        {replaced("{", "{\"" + std::string(100000, 'k') + "\":1,"), "not a field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 120));
        Log::Clear();
        // Removes the previous case's text so that each case starts without a stored record.
        store().Remove("PlayerInfo");
        store().SetText("PlayerInfo", c.text);
        EXPECT_EQ(store().Get("PlayerInfo", defaults), defaults);
        ASSERT_EQ(ErrorLines(), 1u);
        EXPECT_NE(Log::Lines().back().text.find(c.reason), std::string::npos) << Log::Lines().back().text;
        // Matters for the case with a name of 100000 characters: the log line has to stay short
        // although the damaged text is kept in full below.
        EXPECT_LT(Log::Lines().back().text.size(), 400u);
        EXPECT_EQ(store().GetText("PlayerInfo.corrupt"), c.text);
        // Frees the first copy's name. With the copy still there, the next case's different text
        // would be kept under "PlayerInfo.corrupt.2" and the check above would read the old one.
        store().Remove("PlayerInfo.corrupt");
    }
    store().SetText("PlayerInfo", whole);
    EXPECT_EQ(store().Get("PlayerInfo", defaults), saved);
}

TEST_F(SaveStoreTest, DamagedValueIsReportedKeptAndReadAsTheDefault) {
    // Selects the reader a text is given to, because damage depends on the type asked for:
    // 1798018867 is a valid integer but not a date-time, which has to be a string.
    enum class Kind { Record, List, Integer, DateTime };
    struct Case {
        Kind kind;
        const char* text;
    };
    const Case cases[] = {
        {Kind::Record, R"({"playerLevel": 10)"},             // cut short
        {Kind::Record, R"([1, 2, 3])"},                      // a list where a record belongs
        {Kind::Record, R"({"coins": "many"})"},              // a field of the wrong type
        {Kind::Record, R"({"best": {"stars": 1.5}})"},       // a nested field of the wrong type
        {Kind::Record, R"({"medals": [{"stars": 1}, 2]})"},  // a list element of the wrong type
        {Kind::Record, ""},
        {Kind::List, R"({"a": 1})"},
        {Kind::List, R"([1, "two"])"},
        {Kind::Integer, R"("seven")"},
        {Kind::Integer, "7 8"},
        {Kind::DateTime, R"("yesterday")"},
        {Kind::DateTime, "1798018867"},
        {Kind::DateTime, R"("2026-02-30T00:00:00Z")"},
        {Kind::DateTime, R"("2026-12-23 09:41:07")"},
        {Kind::DateTime, R"("2026-12-23T24:00:00Z")"},
        {Kind::DateTime, R"("2026-12-23T09:41:07Z)"},
    };
    const Progress defaults = SampleProgress();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::Clear();
        savedKeys.clear();
        // Uses the position in the table as the key's number, Key0 for the first case, so no case
        // meets a copy left by an earlier one.
        const std::string key = "Key" + std::to_string(&c - cases);
        store().SetText(key, c.text);
        switch (c.kind) {
            case Kind::Record:
                EXPECT_EQ(store().Get(key, defaults), defaults);
                break;
            case Kind::List:
                EXPECT_EQ(store().Get(key, std::vector<int>{9}), std::vector<int>{9});
                break;
            case Kind::Integer:
                EXPECT_EQ(store().Get(key, 9), 9);
                break;
            case Kind::DateTime:
                EXPECT_EQ(store().GetDateTime(key, FromUnix(9)), FromUnix(9));
                break;
        }
        // Stops the test when no line was logged, since the next statement takes the last line.
        ASSERT_EQ(ErrorLines(), 1u);
        const std::string& line = Log::Lines().back().text;
        EXPECT_NE(line.find("\"" + key + "\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"" + key + ".corrupt\""), std::string::npos) << line;
        EXPECT_EQ(store().GetText(key + ".corrupt"), c.text);
        EXPECT_EQ(store().GetText(key), c.text);  // left for the game's next save to replace
        // The first key comes from SetText above. The second shows that keeping the copy is itself
        // a write and is announced like one, although it was a read that caused it.
        EXPECT_EQ(savedKeys, (std::vector<std::string>{key, key + ".corrupt"}));
    }
}

TEST_F(SaveStoreTest, ValuesSurviveClosingAndReopening) {
    const Progress p = SampleProgress();
    store().Set("PlayerInfo", p);
    store().Set("WeaponList", std::vector<int>{1007, 1002});
    store().Set("OfflineCoins", 120);
    store().SetDateTime("time", FromUnix(1798018867));
    // Puts an integer where a record was and then the record again: a key is not tied to the type
    // of its first value.
    store().Set("PlayerInfo", 5);
    store().Set("PlayerInfo", p);  // the last write wins
    store().Remove("OfflineCoins");
    save.Reopen();
    EXPECT_EQ(store().Get("PlayerInfo", Progress{}), p);
    EXPECT_EQ(store().Get("WeaponList", std::vector<int>{}), (std::vector<int>{1007, 1002}));
    EXPECT_FALSE(store().Has("OfflineCoins"));
    EXPECT_EQ(store().GetDateTime("time", FromUnix(0)), FromUnix(1798018867));
    // Four keys were written and OfflineCoins was removed, leaving PlayerInfo, WeaponList and
    // time.
    EXPECT_EQ(store().All().size(), 3u);
}

TEST_F(SaveStoreTest, TheFileIsAnSqliteDatabaseInWriteAheadLogMode) {
    store().Set("OfflineCoins", 3);
    sqlite3* db = nullptr;
    // Opens a second, read-only connection while the store still has the file open. It can
    // therefore see only what the store has already committed, and it cannot alter the journal
    // mode it asks about.
    ASSERT_EQ(sqlite3_open_v2(save.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement and is valid until it is stepped again or finalized, so it
    // is compared before the finalize below.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM store WHERE key = 'OfflineCoins'", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);  // committed, visible to another connection
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "3");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(SaveStoreTest, SavedIsRaisedOncePerWriteWithTheKey) {
    store().Set("PlayerInfo", SampleProgress());
    store().SetText("WeaponList", "[1007]");
    store().Set("PlayerInfo", Progress{});
    store().SetDateTime("time", FromUnix(0));
    store().Remove("WeaponList");
    store().Remove("WeaponList");  // nothing left to remove, nothing written
    (void)store().Get("PlayerInfo", Progress{});
    (void)store().GetText("PlayerInfo");
    (void)store().All();
    // Five of the calls changed something: three for PlayerInfo and WeaponList, the date-time, and
    // the first Remove. The second Remove and the reads add nothing.
    EXPECT_EQ(savedKeys, (std::vector<std::string>{"PlayerInfo", "WeaponList", "PlayerInfo", "time", "WeaponList"}));

    savedListener.Disconnect();
    store().Set("OfflineCoins", 1);
    // Still the five from before: after the disconnect the write of OfflineCoins no longer reaches
    // the list.
    EXPECT_EQ(savedKeys.size(), 5u);
}

TEST_F(SaveStoreTest, ListenerMayReadTheValueItWasToldAbout) {
    std::optional<std::string> seen;
    // The listener calls back into the store while Set is still running. The value must already be
    // readable at that moment, and the notification must not block or upset the nested read.
    store().saved.Add([&](const std::string& key) { seen = store().GetText(key); });
    store().Set("OfflineCoins", 12);
    EXPECT_EQ(seen, "12");
}

TEST_F(SaveStoreTest, AllListsEveryKeyInOrderWithParsedValues) {
    store().Set("WeaponList", std::vector<int>{1007});
    store().Set("PlayerInfo", SampleProgress());
    store().Set("OfflineCoins", 7);
    store().SetDateTime("time", FromUnix(1798018867));
    // Text that does not parse as JSON must not spoil the whole listing; it appears as a plain
    // string, as the last check shows.
    store().SetText("AllWeaponConfig", "not json at all");
    const Json all = store().All();
    std::vector<std::string> keys;
    for (const auto& [key, value] : all.items()) keys.push_back(key);
    // Keys come in byte order, where capitals sort before small letters, so "time" follows
    // "WeaponList".
    EXPECT_EQ(keys, (std::vector<std::string>{"AllWeaponConfig", "OfflineCoins", "PlayerInfo", "WeaponList", "time"}));
    EXPECT_EQ(all["WeaponList"], Json::array({1007}));
    EXPECT_EQ(all["PlayerInfo"]["best"]["stars"], 3);
    EXPECT_EQ(all["OfflineCoins"], 7);
    EXPECT_EQ(all["time"], "2026-12-23T09:41:07Z");
    EXPECT_EQ(all["AllWeaponConfig"], "not json at all");
}

TEST_F(SaveStoreTest, HasAndRemove) {
    store().Set("OfflineCoins", 0);
    // A stored 0 counts as present: Has asks whether the key exists and not what its value is.
    EXPECT_TRUE(store().Has("OfflineCoins"));
    EXPECT_FALSE(store().Has("offlinecoins"));  // keys are exact
    store().Remove("OfflineCoins");
    store().Remove("OfflineCoins");  // twice is harmless
    EXPECT_FALSE(store().Has("OfflineCoins"));
    EXPECT_EQ(store().Get("OfflineCoins", 4), 4);
    EXPECT_EQ(ErrorLines(), 0u);
}

// Compare with the read-error test below: a failed write costs that one value, and the store
// accepts writes again as soon as the cause is gone.
TEST_F(SaveStoreTest, FailedWriteIsLoggedWithKeyAndReasonAndChangesNothing) {
    store().Set("OfflineCoins", 1);
    // Another connection makes every write fail the way a full disk would.
    RunSql(save.path(),
           "CREATE TRIGGER refuseInsert BEFORE INSERT ON store BEGIN SELECT RAISE(ABORT, 'no room left'); END;"
           "CREATE TRIGGER refuseUpdate BEFORE UPDATE ON store BEGIN SELECT RAISE(ABORT, 'no room left'); END;");
    savedKeys.clear();
    store().Set("OfflineCoins", 2);
    store().Set("PlayerInfo", SampleProgress());
    // One line per refused write, the first for a key that already has a value and the second for
    // a new one. The triggers cover both, so neither way of writing can slip past.
    ASSERT_EQ(ErrorLines(), 2u);
    EXPECT_NE(Log::Lines()[0].text.find("\"OfflineCoins\""), std::string::npos) << Log::Lines()[0].text;
    EXPECT_NE(Log::Lines()[0].text.find("no room left"), std::string::npos) << Log::Lines()[0].text;
    EXPECT_NE(Log::Lines()[1].text.find("\"PlayerInfo\""), std::string::npos) << Log::Lines()[1].text;
    EXPECT_TRUE(savedKeys.empty());
    // The earlier value 1 is still there, and the refused record has left no row behind.
    EXPECT_EQ(store().Get("OfflineCoins", 0), 1);
    EXPECT_FALSE(store().Has("PlayerInfo"));

    RunSql(save.path(), "DROP TRIGGER refuseInsert; DROP TRIGGER refuseUpdate;");
    store().Set("OfflineCoins", 3);
    EXPECT_EQ(store().Get("OfflineCoins", 0), 3);
}

// Shows that a read which SQLite itself refuses is treated differently from a missing key or a
// damaged text. The caller still gets its default, but the store remembers the error and turns
// down later writes, so defaults cannot replace progress that may still be in the file.
TEST_F(SaveStoreTest, ReadErrorIsNotAnAbsentKeyAndStopsEveryWrite) {
    store().SetText("PlayerInfo", R"({"unlockLevel": 7})");
    std::vector<std::string> failed;
    store().saveFailed.Add([&](const std::string& key) { failed.push_back(key); });
    // The table vanishes under the store: every read now fails.
    RunSql(save.path(), "DROP TABLE store;");
    // Drops earlier lines and notifications, so what follows is due to the reads and writes after
    // the table has gone.
    Log::Clear();
    savedKeys.clear();
    EXPECT_EQ(store().Get("PlayerInfo", 3), 3);
    ASSERT_TRUE(store().ReadError().has_value());
    EXPECT_NE(store().ReadError()->find(save.path()), std::string::npos) << *store().ReadError();
    // The error has to name both the file and the key whose read failed.
    EXPECT_NE(store().ReadError()->find("\"PlayerInfo\""), std::string::npos) << *store().ReadError();
    // Even once the table is back, nothing is written over what could not be read.
    RunSql(save.path(), "CREATE TABLE store(key TEXT PRIMARY KEY, value TEXT NOT NULL);");
    EXPECT_FALSE(store().Set("PlayerInfo", 1));
    // WeaponList was not the key that failed to read, and Remove is not a Set; both are refused
    // all the same and announced through saveFailed.
    store().Remove("WeaponList");
    EXPECT_TRUE(savedKeys.empty());
    EXPECT_EQ(failed, (std::vector<std::string>{"PlayerInfo", "WeaponList"}));
    // The new table is empty because the refused Set wrote nothing, although the table could now
    // have taken it.
    EXPECT_FALSE(store().Has("PlayerInfo"));
}

TEST_F(SaveStoreTest, BatchIsWrittenWholeOrNotAtAll) {
    std::vector<std::string> failed;
    store().saveFailed.Add([&](const std::string& key) { failed.push_back(key); });
    SaveStore::Batch both;
    both.Set("NewUnLockWeaponList", std::vector<int>{1003});
    both.Set("WeaponList", std::vector<int>{1007, 1003});
    EXPECT_TRUE(store().Commit(both));
    // One notification per key, in the order the keys were added to the batch.
    EXPECT_EQ(savedKeys, (std::vector<std::string>{"NewUnLockWeaponList", "WeaponList"}));

    // The second write of the next batch fails: the first must not stay either.
    RunSql(save.path(),
           "CREATE TRIGGER refuse BEFORE UPDATE ON store WHEN new.key = 'WeaponList' "
           "BEGIN SELECT RAISE(ABORT, 'no room left'); END;");
    // The trigger refuses updates of WeaponList alone. The first key's write therefore goes
    // through inside the transaction and has to be undone when the second is refused.
    savedKeys.clear();
    SaveStore::Batch again;
    again.Set("NewUnLockWeaponList", std::vector<int>{1003, 1004});
    again.Set("WeaponList", std::vector<int>{1007, 1003, 1004});
    EXPECT_FALSE(store().Commit(again));
    EXPECT_TRUE(savedKeys.empty());
    // Both keys are announced as failed, also the one whose own write was accepted, because
    // neither new value remains.
    EXPECT_EQ(failed, (std::vector<std::string>{"NewUnLockWeaponList", "WeaponList"}));
    // The first batch's values are back: {1003} and not {1003, 1004}.
    EXPECT_EQ(store().Get("NewUnLockWeaponList", std::vector<int>{}), std::vector<int>{1003});
    EXPECT_EQ(store().Get("WeaponList", std::vector<int>{}), (std::vector<int>{1007, 1003}));
    // The store goes on working after the rolled-back batch.
    EXPECT_TRUE(store().Set("OfflineCoins", 4));
    EXPECT_EQ(store().Get("OfflineCoins", 0), 4);
}

// Copies are numbered in the order damage is found: the first has no number, the second ends in
// ".2" and the third in ".3". A new text gets a new copy, so later damage does not overwrite the
// evidence of earlier damage.
TEST_F(SaveStoreTest, EachDamagedReadKeepsItsOwnCopy) {
    store().SetText("PlayerInfo", "{broken");
    EXPECT_EQ(store().Get("PlayerInfo", 1), 1);
    store().SetText("PlayerInfo", "{broken again");
    EXPECT_EQ(store().Get("PlayerInfo", 1), 1);
    EXPECT_EQ(store().Get("PlayerInfo", 1), 1);  // the same text a second time: no new copy
    store().SetText("PlayerInfo", "[");
    EXPECT_EQ(store().Get("PlayerInfo", 1), 1);
    EXPECT_EQ(store().GetText("PlayerInfo.corrupt"), "{broken");
    EXPECT_EQ(store().GetText("PlayerInfo.corrupt.2"), "{broken again");
    EXPECT_EQ(store().GetText("PlayerInfo.corrupt.3"), "[");
    // Four reads found damage but only three different texts were read, so there is no fourth
    // copy.
    EXPECT_FALSE(store().Has("PlayerInfo.corrupt.4"));
}

TEST_F(SaveStoreTest, ValidJsonThatNoFieldCanHoldIsDamaged) {
    const Progress defaults = SampleProgress();
    using testing::WholeRecord;
    // Each text is a complete record with one thing altered, so it cannot be refused for a missing
    // field instead. A silent conversion to 32 bits would turn 4294967296 into 0 and
    // 18446744073709551615 into -1, both of which look like ordinary values.
    const std::string texts[] = {
        WholeRecord(defaults, R"({"coins": 4294967296})"),  // wraps to 0 in 32 bits
        WholeRecord(defaults, R"({"coins": -2147483649})"),
        WholeRecord(defaults, R"({"coins": 18446744073709551615})"),
        WholeRecord(defaults, R"({"weapons": [1007, 2147483648]})"),
        WholeRecord(defaults, "{}") + '\0' + "junk",  // JSON ends at the NUL for the parser
        WholeRecord(defaults, R"({"best": {"name": "go\u0000ld"}})"),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Log::Clear();
        const std::string key = "Key" + std::to_string(&text - texts);
        store().SetText(key, text);
        EXPECT_EQ(store().Get(key, defaults), defaults);
        EXPECT_EQ(ErrorLines(), 1u);
        // One text contains a zero byte followed by more characters. Comparing std::string values
        // covers these too, so the copy must not end at the zero.
        EXPECT_EQ(store().GetText(key + ".corrupt"), text);
    }
    // A plain list or number outside a record follows the same rules.
    for (const char* text : {"[1007, 1e100]", "[1007, 2.5]", "[4294967296]", "[-2147483649]"}) {
        SCOPED_TRACE(text);
        store().SetText("WeaponList", text);
        EXPECT_EQ(store().Get("WeaponList", std::vector<int>{9}), std::vector<int>{9});
        // Clears the copy so that the next text starts from the same state.
        store().Remove("WeaponList.corrupt");
    }
    // These are valid JSON numbers, but an int cannot hold them: the first two are too large and
    // 2.5 would lose its fraction.
    for (const char* text : {"1e100", "4294967296", "2.5"}) {
        SCOPED_TRACE(text);
        store().SetText("OfflineCoins", text);
        EXPECT_EQ(store().Get("OfflineCoins", 9), 9);
        store().Remove("OfflineCoins.corrupt");
    }
    // The edges of the range still read.
    store().SetText("Edge", WholeRecord(defaults, R"({"coins": -2147483648, "playerLevel": 2147483647})"));
    const Progress edge = store().Get("Edge", defaults);
    // Written as a subtraction because 2147483648 does not fit in an int, so the minus sign would
    // be applied to a wider type.
    EXPECT_EQ(edge.coins, -2147483647 - 1);
    EXPECT_EQ(edge.playerLevel, 2147483647);
}

// A check runs on a record that has already been parsed and returns a reason when it objects. Its
// objection is handled like damage: an error line with the reason, a copy of the text and the
// caller's default.
TEST_F(SaveStoreTest, CheckTurnsAWellFormedValueIntoADamagedOne) {
    const std::string debt = testing::WholeRecord(Progress{}, R"({"coins": -5})");
    store().SetText("PlayerInfo", debt);
    const SaveStore::Check<Progress> noDebt = [](const Progress& p) -> std::optional<std::string> {
        if (p.coins < 0) return "coins below 0";
        return std::nullopt;
    };
    Log::Clear();
    // The result is 0, the coins of the Progress{} fallback, and not the stored -5.
    EXPECT_EQ(store().Get("PlayerInfo", Progress{}, noDebt).coins, 0);
    ASSERT_EQ(ErrorLines(), 1u);
    EXPECT_NE(Log::Lines().back().text.find("coins below 0"), std::string::npos) << Log::Lines().back().text;
    EXPECT_EQ(store().GetText("PlayerInfo.corrupt"), debt);
    store().SetText("PlayerInfo", testing::WholeRecord(Progress{}, R"({"coins": 5})"));
    // The same check lets a good record through, so passing a check does not by itself cause the
    // default.
    EXPECT_EQ(store().Get("PlayerInfo", Progress{}, noDebt).coins, 5);
}

TEST_F(SaveStoreTest, FailedWriteIsAnnounced) {
    std::vector<std::string> failed;
    store().saveFailed.Add([&](const std::string& key) { failed.push_back(key); });
    RunSql(save.path(),
           "CREATE TRIGGER refuseInsert BEFORE INSERT ON store BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    // Set reports the failure through its result as well as through saveFailed. For SetDateTime
    // the test relies on the signal alone.
    EXPECT_FALSE(store().Set("PlayerInfo", 1));
    store().SetDateTime("time", FromUnix(0));
    EXPECT_EQ(failed, (std::vector<std::string>{"PlayerInfo", "time"}));
    EXPECT_TRUE(savedKeys.empty());
}

// The instance is a plain process-wide pointer that SetInstance replaces. Destroying the store it
// points to must reset it, or later callers would follow a dangling pointer.
TEST_F(SaveStoreTest, InstanceIsClearedWhenItsStoreIsDestroyed) {
    EXPECT_EQ(SaveStore::Instance(), &store());
    {
        SaveStore::OpenResult other = SaveStore::Open((save.dir() / "other.db").string());
        ASSERT_TRUE(other.store) << other.error;
        SaveStore::SetInstance(other.store.get());
        EXPECT_EQ(SaveStore::Instance(), other.store.get());
    }
    // The pointer becomes null; it does not go back to the store that was the instance before.
    EXPECT_EQ(SaveStore::Instance(), nullptr);
    // Makes the fixture's store the instance again, as it was at the start of the test.
    SaveStore::SetInstance(&store());
}

// For tests that open files themselves. The store inside save stays out of the way; its folder
// gives a place for files under other names.
class SaveStoreOpen : public ::testing::Test {
protected:

    testing::FreshRuntimeRun run;
    testing::TempSave save;  // only for its folder
    const fs::path& dir() { return save.dir(); }
};

TEST_F(SaveStoreOpen, CreatesMissingFoldersAndTheFile) {
    // Neither "a" nor "b" exists yet, so more than one level of folders has to be created.
    const fs::path path = dir() / "a" / "b" / "save.db";
    SaveStore::OpenResult opened = SaveStore::Open(path.string());
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_TRUE(opened.error.empty());
    EXPECT_TRUE(fs::is_regular_file(path));
    opened.store->Set("OfflineCoins", 5);
    // Closes the store first. While it is open a second Open of the same path would be refused,
    // and the read below is meant to come from the file.
    opened.store.reset();
    SaveStore::OpenResult again = SaveStore::Open(path.string());
    ASSERT_TRUE(again.store) << again.error;
    EXPECT_EQ(again.store->Get("OfflineCoins", 0), 5);
}

TEST_F(SaveStoreOpen, AnotherProgramsDatabaseIsReportedAndLeftAlone) {
    const std::string path = (dir() / "shared.db").string();
    RunSql(path, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 3);");
    // Taken after RunSql has closed its connection, so the bytes are the finished file and any
    // difference later comes from Open.
    const std::string before = ReadBytes(path);
    SaveStore::OpenResult opened = SaveStore::Open(path);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_NE(opened.error.find(path), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find("another program"), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find("scores"), std::string::npos) << opened.error;
    EXPECT_EQ(ReadBytes(path), before);  // no table added, the journal mode unchanged
    // A "-wal" file would mean that Open had switched the foreign database to write-ahead logging
    // before refusing it.
    EXPECT_FALSE(fs::exists(path + "-wal"));
}

// Changes one letter of `key` inside the page of the store's key index, the
// damage a flipped byte does: the row is there, the index no longer finds it.
void DamageKeyIndex(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // SQLite gives this name to the index it creates by itself for the text primary key of the
    // table store. The root page is the page holding the keys as long as the index fits into one
    // page, as it does with a few short keys.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_store_1'", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const long page = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const long pageSize = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);  // the last connection: the log is folded into the file

    std::string bytes = ReadBytes(path);
    // SQLite numbers pages from 1, so page 3 of 4096 bytes starts at offset 8192.
    const std::size_t start = static_cast<std::size_t>((page - 1) * pageSize);
    const std::size_t at = bytes.find(key, start);
    // The key's text is also in the table's own page. The match has to lie inside the index page,
    // or the wrong copy would be changed; a search that finds nothing gives npos and stops here
    // too.
    ASSERT_LT(at, start + static_cast<std::size_t>(pageSize));
    // Flips the lowest bit of the last letter, so PlayerInfo becomes PlayerInfn in the index. The
    // length stays the same and the page remains well formed, which leaves the mismatch between
    // table and index as the only damage.
    bytes[at + key.size() - 1] ^= 0x01;
    WriteBytes(path, bytes);
}

TEST_F(SaveStoreOpen, DamagedFileIsReportedAndLeftAlone) {
    const std::string path = (dir() / "damaged.db").string();
    {
        SaveStore::OpenResult first = SaveStore::Open(path);
        ASSERT_TRUE(first.store) << first.error;
        first.store->SetText("PlayerInfo", R"({"unlockLevel": 7})");
        first.store->SetText("WeaponList", "[1007]");
    }
    // The block above has ended and its store is closed, so the data is in the main file and
    // nobody holds it while its bytes are changed.
    DamageKeyIndex(path, "PlayerInfo");
    const std::string before = ReadBytes(path);
    SaveStore::OpenResult opened = SaveStore::Open(path);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_NE(opened.error.find(path), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find("damaged"), std::string::npos) << opened.error;
    // This is the wording of SQLite's own integrity check for a row without its index entry, so
    // the message passes on what SQLite found.
    EXPECT_NE(opened.error.find("missing from index"), std::string::npos) << opened.error;
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(SaveStoreOpen, SecondCopyOnTheSameSaveIsRefusedUntilTheFirstCloses) {
    const std::string path = (dir() / "shared.db").string();
    SaveStore::OpenResult first = SaveStore::Open(path);
    ASSERT_TRUE(first.store) << first.error;
    first.store->Set("OfflineCoins", 5);

    // The refusal also works within one process, which is how the test can play both copies.
    SaveStore::OpenResult second = SaveStore::Open(path);
    EXPECT_EQ(second.store, nullptr);
    EXPECT_NE(second.error.find(path), std::string::npos) << second.error;
    EXPECT_NE(second.error.find("another copy of the game"), std::string::npos) << second.error;
    // The refused copy changed nothing for the first.
    first.store->Set("OfflineCoins", 6);
    EXPECT_EQ(first.store->Get("OfflineCoins", 0), 6);

    // Closing the first store has to release its hold on the save; the third Open would fail
    // otherwise.
    first.store.reset();
    SaveStore::OpenResult third = SaveStore::Open(path);
    ASSERT_TRUE(third.store) << third.error;
    EXPECT_EQ(third.store->Get("OfflineCoins", 0), 6);
}

TEST_F(SaveStoreOpen, FileThatIsNoDatabaseIsReportedAndLeftAlone) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The header case passes the length 16 explicitly because the literal contains a zero byte, at
    // which a string built from the pointer alone would end.
    const Case cases[] = {
        {"notes.db", "this is not a database\n"},
        {"long.txt", std::string(10000, 'x')},
        {"header.db", std::string("SQLite format 3\0", 16) + std::string(200, '\x7f')},  // the magic, then junk
        {"json.db", R"({"PlayerInfo": {"playerLevel": 101}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir() / c.name;
        WriteBytes(path, c.bytes);
        SaveStore::OpenResult opened = SaveStore::Open(path.string());
        EXPECT_EQ(opened.store, nullptr);
        EXPECT_NE(opened.error.find(path.string()), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find("not a database"), std::string::npos) << opened.error;
        EXPECT_EQ(ReadBytes(path), c.bytes);
        // Neither kind of SQLite side file may be left next to a file that is not a database.
        EXPECT_FALSE(fs::exists(path.string() + "-wal"));
        EXPECT_FALSE(fs::exists(path.string() + "-journal"));
    }
}

TEST_F(SaveStoreOpen, StoreTableOfAnotherShapeIsReportedAndLeftAlone) {
    // These have the right name but differ in columns, key or kind. The fourth is spelled "Store"
    // since SQLite compares table names without regard to case, and its key is an integer. In the
    // last one "store" is a view.
    const char* schemas[] = {
        "CREATE TABLE store(id INTEGER PRIMARY KEY, data BLOB); INSERT INTO store VALUES(1, x'00ff');",
        "CREATE TABLE store(key TEXT, value TEXT NOT NULL);",  // no primary key: upserts could not work
        "CREATE TABLE store(key TEXT PRIMARY KEY, value TEXT NOT NULL, extra INTEGER);",
        "CREATE TABLE Store(key INTEGER PRIMARY KEY, value TEXT NOT NULL);",
        "CREATE TABLE other(x); CREATE VIEW store AS SELECT x FROM other;",
    };
    // Bound by reference so that &schema points into the array; subtracting the array's start then
    // gives a number for the file name.
    for (const char* const& schema : schemas) {
        SCOPED_TRACE(schema);
        const fs::path path = dir() / ("shape" + std::to_string(&schema - schemas) + ".db");
        RunSql(path.string(), schema);
        const std::string before = ReadBytes(path);
        SaveStore::OpenResult opened = SaveStore::Open(path.string());
        EXPECT_EQ(opened.store, nullptr);
        EXPECT_NE(opened.error.find(path.string()), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find("\"store\""), std::string::npos) << opened.error;
        EXPECT_EQ(ReadBytes(path), before);
    }
}

// A save holds its table and that table's key index only: a trigger (a
// slow one would hang the game at its first write), a view, another table
// or index is refused at open, the file left exactly as it was.
TEST_F(SaveStoreOpen, ASaveHoldingMoreThanItsTableIsRefusedUntouched) {
    // Accepted on its own shape and holding a row, so a refusal below can only come from the extra
    // object added to it.
    const char* table = "CREATE TABLE store(key TEXT PRIMARY KEY, value TEXT NOT NULL); "
                        "INSERT INTO store VALUES('PlayerInfo', '{}');";
    const struct Case {
        const char* extra;
        const char* named;
    } cases[] = {
        {"CREATE TRIGGER slow AFTER UPDATE ON store BEGIN SELECT count(*) FROM store a, store b, store c; END;",
         "trigger \"slow\""},
        {"CREATE TRIGGER stamp AFTER INSERT ON store BEGIN UPDATE store SET value = '[]'; END;", "trigger \"stamp\""},
        {"CREATE VIEW everything AS SELECT * FROM store;", "view \"everything\""},
        {"CREATE TABLE notes(text TEXT);", "table \"notes\""},
        {"CREATE INDEX byValue ON store(value);", "index \"byValue\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        const fs::path path = dir() / ("extra" + std::to_string(&c - cases) + ".db");
        RunSql(path.string(), (std::string(table) + c.extra).c_str());
        // Read after the extra object has been created, so the comparison below covers that object
        // as well.
        const std::string before = ReadBytes(path);
        SaveStore::OpenResult opened = SaveStore::Open(path.string());
        EXPECT_EQ(opened.store, nullptr);
        EXPECT_NE(opened.error.find(c.named), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find("beside the save table"), std::string::npos) << opened.error;
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_FALSE(fs::exists(path.string() + "-wal"));
    }
}

// A write-ahead log that another save left beside this one (the same name
// after a crash, a copied file): refused at open, both files untouched,
// where its page size or the save id on its first page tells it.
TEST_F(SaveStoreOpen, AWriteAheadLogFromAnotherSaveIsRefusedUntouched) {
    const std::string mine = (dir() / "mine.db").string();
    const std::string other = (dir() / "other.db").string();
    // Made with plain SQL and pages of 8192 bytes, so the foreign log with its pages of 4096 bytes
    // cannot belong to it.
    const std::string large = (dir() / "large.db").string();
    {
        auto opened = SaveStore::Open(mine);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetText("PlayerInfo", "1");
    }
    RunSql(large, "PRAGMA page_size = 8192; CREATE TABLE store(key TEXT PRIMARY KEY, value TEXT NOT NULL); "
                  "INSERT INTO store VALUES('PlayerInfo', '3');");
    {
        // The store stays open until the log has been copied, because closing the last connection
        // folds the log into the file and removes it.
        auto opened = SaveStore::Open(other);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetText("PlayerInfo", "2");
        // The other save's log as a crash leaves it.
        fs::copy_file(other + "-wal", dir() / "foreign-wal");
    }
    for (const auto& [path, reason] : {std::pair{mine, "belongs to another save"}, {large, "pages of 4096 bytes"}}) {
        SCOPED_TRACE(path);
        // SQLite finds a log by name, the database's path plus "-wal", so this copy is what an
        // unguarded open would apply to the save.
        fs::copy_file(dir() / "foreign-wal", path + "-wal");
        const std::string before = ReadBytes(path), logBefore = ReadBytes(path + "-wal");
        SaveStore::OpenResult opened = SaveStore::Open(path);
        EXPECT_EQ(opened.store, nullptr);
        EXPECT_NE(opened.error.find(reason), std::string::npos) << opened.error;
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(ReadBytes(path + "-wal"), logBefore);
        fs::remove(path + "-wal");
        // Without it the save opens as it was last checkpointed.
        auto reopened = SaveStore::Open(path);
        ASSERT_TRUE(reopened.store) << reopened.error;
        // The value 2 exists only in the foreign log. The saves themselves hold 1 and 3, so
        // reading a 2 would mean that the log had been applied.
        EXPECT_NE(reopened.store->GetText("PlayerInfo"), "2");
    }
    // Its own log, left by a crash, is the save's: it opens with it.
    {
        // Both files are copied while the store is open, which gives the pair a crash would leave:
        // a main file and a log that has not been folded in.
        auto opened = SaveStore::Open(other);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetText("PlayerInfo", "4");
        fs::copy_file(other + "-wal", dir() / "own-wal");
        fs::copy_file(other, dir() / "own.db");
    }
    // The log takes the copy's new name. The save opens under a path it was not written at, so
    // what ties a log to its save is the contents and not the file name.
    fs::copy_file(dir() / "own-wal", dir() / "own.db-wal");
    auto opened = SaveStore::Open((dir() / "own.db").string());
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.store->GetText("PlayerInfo"), "4");
}

TEST_F(SaveStoreOpen, ParentThatIsAFileIsReported) {
    // A regular file stands where the save's folder would have to be, so the folder cannot be
    // created and the file must not be replaced by one.
    const fs::path file = dir() / "plain";
    WriteBytes(file, "x");
    const std::string path = (file / "save.db").string();
    SaveStore::OpenResult opened = SaveStore::Open(path);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_NE(opened.error.find(path), std::string::npos) << opened.error;
    EXPECT_EQ(ReadBytes(file), "x");
}

TEST_F(SaveStoreOpen, PlaceWithoutPermissionIsReportedAndLeftAlone) {
    // The cases depend on the system denying access, which it does not do for root.
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    struct Case {
        const char* name;
        // Without an existing store filePerms is not used, and the test checks instead that no
        // file has appeared.
        bool existingStore;     // a working save is there before the permissions change
        fs::perms folderPerms;  // of the folder holding save.db
        fs::perms filePerms;
    };
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
    const fs::perms rwx = fs::perms::owner_all;
    const fs::perms rx = fs::perms::owner_read | fs::perms::owner_exec;
    const Case cases[] = {
        {"folder without write permission", false, rx, rw},
        {"folder without any permission", false, fs::perms::none, rw},
        {"save without any permission", true, rwx, fs::perms::none},
        {"read-only save", true, rwx, fs::perms::owner_read},
        {"save in a read-only folder", true, rx, rw},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir() / ("case" + std::to_string(&c - cases));
        const fs::path path = folder / "save.db";
        fs::create_directories(folder);
        if (c.existingStore) {
            SaveStore::OpenResult first = SaveStore::Open(path.string());
            ASSERT_TRUE(first.store) << first.error;
            first.store->Set("OfflineCoins", 5);
        }
        // The bytes are read before the permissions change, since one case takes away the right to
        // read them.
        const std::string before = c.existingStore ? ReadBytes(path) : "";
        if (c.existingStore) fs::permissions(path, c.filePerms);
        fs::permissions(folder, c.folderPerms);

        SaveStore::OpenResult opened = SaveStore::Open(path.string());

        // Access is given back before anything is checked: the comparisons have to read the file,
        // and the temporary folder has to be removable afterwards. The folder comes first, as a
        // file inside a closed folder cannot be reached.
        fs::permissions(folder, rwx);
        if (c.existingStore) fs::permissions(path, rw);
        EXPECT_EQ(opened.store, nullptr);
        EXPECT_NE(opened.error.find(path.string()), std::string::npos) << opened.error;
        if (c.existingStore) {
            EXPECT_EQ(ReadBytes(path), before);
        } else {
            EXPECT_FALSE(fs::exists(path));
        }
    }
}

TEST(SaveStoreDefaultPath, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdgDataHome;  // nullptr: unset
        const char* home;
        const char* expect;
    };
    // A trailing slash must not be doubled, and an empty XDG_DATA_HOME counts as unset, as the XDG
    // base directory rules ask. In both the empty and the unset case the path falls back to
    // .local/share under HOME.
    const Case cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/zpost/save.db"},
        {"/data/xdg/", "/home/ann", "/data/xdg/zpost/save.db"},
        {"", "/home/ann", "/home/ann/.local/share/zpost/save.db"},
        {nullptr, "/home/ann", "/home/ann/.local/share/zpost/save.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        // Created inside the loop so that each case sets both variables on an override of its own.
        testing::EnvironmentOverride env;
        env.Set("XDG_DATA_HOME", c.xdgDataHome);
        env.Set("HOME", c.home);
        EXPECT_EQ(SaveStore::DefaultPath(), c.expect);
    }
}

}  // namespace
}  // namespace zp
