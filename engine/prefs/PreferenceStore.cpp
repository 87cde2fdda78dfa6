// Opening, recovering and writing through the preference file; the in-memory mirror answers every read.
#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

// Type codes of the `type` column; the value column keeps the matching SQLite storage class.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with, and the loader checks that class against the type code. The codes are saved in the
// file: renumbering them would make existing rows unreadable or misread.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
// Replaces the type together with the value, so a key may change from one type to another. The
// numbered parameters match the bind positions in Write.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

bool IsCorruption(int rc) {
    // The connection reports extended result codes, which keep the primary code in the low byte:
    // 267, a special form of SQLITE_CORRUPT, gives 267 & 255 = 11.
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL instead of "".
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the text must stay alive
    // until Step has cleared the bindings.
    return sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

std::string ColumnString(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count, because fetching may convert the cell and change
    // its size. Using the count keeps any zero bytes inside the string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// The held type counts too, so int 1 over float 1.0 is a change. Floats are compared by their
// bits, which makes 0.0 and -0.0 different values.
bool SameValue(const auto& a, const auto& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    if (const int* ia = std::get_if<int>(&a)) return *ia == std::get<int>(b);
    if (const std::string* sa = std::get_if<std::string>(&a)) return *sa == std::get<std::string>(b);
    return false;
}

// Built by appending: g++ 12 at -O3 raises a false -Wrestrict on "literal" + std::string.
std::string Quoted(std::string_view key) {
    std::string quoted(1, '\'');
    quoted.append(key).push_back('\'');
    return quoted;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

// Only a result of Corrupt leads to a second attempt, on the name MoveAside has freed. Any other
// failure, or a failed retry, leaves the store without a connection, and it then works from the
// mirror alone.
PreferenceStore::PreferenceStore(const std::filesystem::path& file) : path_(file) {
    OpenResult result = TryOpen();
    if (result == OpenResult::Corrupt) {
        if (MoveAside()) {
            Log::Error("prefs: " + path_.string() + " is damaged or not a preference store; moved it to " +
                       movedAside_.string() + " and started a fresh store");
            result = TryOpen();
        } else {
            result = OpenResult::Unavailable;
        }
    }
    if (result != OpenResult::Ok) {
        values_.clear();
        Log::Error("prefs: cannot use " + path_.string() + "; this session keeps preferences in memory only");
    }
}

PreferenceStore::~PreferenceStore() {
    CloseDatabase();
    Prefs::Forget(this);
}

// Also cleans up after an open that stopped halfway, since SQLite accepts null for both calls, and
// the reset pointers make a repeated call harmless. Statements go first because close_v2 keeps the
// connection alive until they are finalized.
void PreferenceStore::CloseDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Opens and checks the file, prepares the statements, then loads every row into the mirror. Each
// failing path closes the connection before returning, which MoveAside relies on when it renames
// the file.
PreferenceStore::OpenResult PreferenceStore::TryOpen() {
    values_.clear();
    auto fail = [this](std::string_view step, int rc) {
        // Read before CloseDatabase, as the message belongs to the connection.
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Log::Error("prefs: " + path_.string() + ": " + std::string(step) + " failed: " + message);
        CloseDatabase();
        values_.clear();
        return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    };
    // A sound database that holds something else: as unusable for us as a damaged one, and just as worth keeping.
    auto foreign = [this]() {
        Log::Error("prefs: " + path_.string() + " is a database of another program or shape");
        CloseDatabase();
        return OpenResult::Corrupt;
    };

    // SQLite would take an empty name as a private temporary file, which would look saved but never be.
    if (path_.empty()) {
        Log::Error("prefs: no file name given");
        return OpenResult::Unavailable;
    }
    // SQLite usually hands back a connection even when opening fails, so the failure path takes
    // its message from it and still has to close it.
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    if (rc != SQLITE_OK) return fail("open", rc);
    // SQLite may quietly open a write-protected file for reading only; without this check the
    // trouble would surface only at a later write.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Log::Error("prefs: " + path_.string() + " is read-only");
        CloseDatabase();
        return OpenResult::Unavailable;
    }
    // Waits up to two seconds for another connection's lock before giving up with a busy error.
    sqlite3_busy_timeout(db_, 2000);

    // Runs one statement and keeps its first text cell: the pragmas below answer with one row.
    auto query = [this](const char* sql, std::string* firstCell) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        if (code != SQLITE_OK) return code;
        // Steps through to the end even after the first cell is kept, so the statement completes
        // and late errors are noticed.
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            if (firstCell && firstCell->empty()) *firstCell = ColumnString(statement, 0);
        }
        sqlite3_finalize(statement);
        return code == SQLITE_DONE ? SQLITE_OK : code;
    };

    // Nothing before the journal switch writes to a file that holds anything, so a file we end up moving aside
    // keeps its exact bytes.
    std::string check;
    if ((rc = query("PRAGMA integrity_check", &check)) != SQLITE_OK) return fail("integrity check", rc);
    if (check != "ok") {
        Log::Error("prefs: " + path_.string() + " failed its integrity check: " + check);
        CloseDatabase();
        return OpenResult::Corrupt;
    }
    std::string ours, tables;
    if ((rc = query("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &ours)) !=
            SQLITE_OK ||
        (rc = query("SELECT count(*) FROM sqlite_schema", &tables)) != SQLITE_OK)
        return fail("reading the schema", rc);
    // The second count covers every schema entry, indexes and views included. A new file gives 0
    // and 0 and gets the table; 0 and 3 means somebody else's data.
    if (ours == "0" && tables != "0") return foreign();
    if (ours == "0" && (rc = query(kCreateTable, nullptr)) != SQLITE_OK) return fail("creating the table", rc);

    // Preparing checks the columns and the key constraint the upsert needs; a table of another shape fails here.
    for (auto [sql, statement] : {std::pair{kUpsert, &upsert_}, {kDelete, &delete_}, {kDeleteAll, &deleteAll_}}) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        // The plain error code means the SQL does not fit the table, such as a missing column.
        // Other codes, a lock for instance, say nothing about whose file it is.
        if (rc == SQLITE_ERROR) return foreign();
        if (rc != SQLITE_OK) return fail("preparing statements", rc);
    }

    std::string mode;
    if ((rc = query("PRAGMA journal_mode = WAL", &mode)) != SQLITE_OK) return fail("switching to WAL", rc);
    // SQLite answers with the mode actually in force and may keep the old one without reporting an
    // error. The store works in that mode too, so this is only a warning.
    if (mode != "wal") Log::Warning("prefs: " + path_.string() + " cannot use WAL (journal mode " + mode + ")");
    // Under WAL this setting can lose the latest commits in a power cut but does not damage the
    // file.
    if ((rc = query("PRAGMA synchronous = NORMAL", nullptr)) != SQLITE_OK) return fail("setting synchronous", rc);

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) return fail("reading", rc);
    int unreadable = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnString(select, 0);
        int type = sqlite3_column_int(select, 1);
        int storage = sqlite3_column_type(select, 2);
        // A row whose type, storage class or range does not fit keeps this marker. It still enters
        // the mirror, so HasKey reports the key while the getters return their default.
        Value value = Unreadable{};
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(select, 2);
            // A stored 2147483648 does not fit an int and stays unreadable instead of wrapping
            // round.
            if (v >= INT_MIN && v <= INT_MAX) value = static_cast<int>(v);
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            double v = sqlite3_column_double(select, 2);
            // Converting a finite double beyond the float range is undefined in C++, so such
            // values are left out, while infinities convert cleanly.
            if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) value = static_cast<float>(v);
        } else if (type == kTypeString && storage == SQLITE_TEXT) {
            value = ColumnString(select, 2);
        }
        // Only the first ten bad rows are logged, so a badly spoiled file cannot flood the log.
        if (std::holds_alternative<Unreadable>(value) && ++unreadable <= 10)
            Log::Warning("prefs: value of " + Quoted(key) + " cannot be read; it reads as the default");
        values_.insert_or_assign(std::move(key), std::move(value));
    }
    // This statement is local and CloseDatabase does not know it, so it is finalized before any
    // failure is handled.
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail("reading", rc);
    return OpenResult::Ok;
}

// Renames the file to the first free name from .corrupt-1 to .corrupt-1000, so earlier rescued
// files are not overwritten. The connection must already be closed.
bool PreferenceStore::MoveAside() {
    std::error_code ec;
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        target = path_;
        target += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(target, ec) && !ec) break;
        if (ec || n >= 1000) {
            Log::Error("prefs: no free name to move " + path_.string() + " aside; leaving it untouched");
            return false;
        }
    }
    std::filesystem::rename(path_, target, ec);
    if (ec) {
        Log::Error("prefs: could not move " + path_.string() + " aside: " + ec.message() + "; leaving it untouched");
        return false;
    }
    movedAside_ = target;
    // The log belongs to the damaged file; the shared-memory index is rebuilt from the log and can go.
    auto wal = path_, walTarget = target, shm = path_;
    wal += "-wal";
    walTarget += "-wal";
    shm += "-shm";
    // Errors from here on do not change the result: the main file has moved, so its name is free
    // for the retry.
    if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, walTarget, ec);
    std::filesystem::remove(shm, ec);
    return true;
}

// Answers from the mirror without touching the database. The held type must match exactly: a key
// saved as a float gives the default here, with no conversion.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

// True for a key of any type, including one whose stored value could not be read.
bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PreferenceStore::SetInt(std::string_view key, int value) { return Write(key, value); }

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite stores a bound NaN as NULL, which the loader would mark unreadable at the next start.
    // Infinities are allowed and load back.
    if (std::isnan(value)) {
        Log::Error("prefs: refused to store NaN under " + Quoted(key));
        return false;
    }
    return Write(key, value);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) { return Write(key, std::string(value)); }

// Saves to the file first and then updates the mirror, which takes the value even if saving
// failed. Reads in this session therefore see it, and the result tells whether this call's save
// succeeded. Without a connection only the mirror changes.
bool PreferenceStore::Write(std::string_view key, const Value& value) {
    auto it = values_.find(key);
    // An unchanged value costs no disk write.
    if (it != values_.end() && SameValue(it->second, value)) return true;
    bool ok = true;
    if (db_) {
        BindText(upsert_, 1, key);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert_, 2, kTypeInt);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert_, 2, kTypeFloat);
            // Every float fits a double exactly, so the value loads back as the same float.
            sqlite3_bind_double(upsert_, 3, *f);
        } else {
            sqlite3_bind_int(upsert_, 2, kTypeString);
            BindText(upsert_, 3, std::get<std::string>(value));
        }
        ok = Step(upsert_, "save", &key);
    }
    // The iterator from the lookup above is still valid, because nothing has touched the map
    // since.
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
    return ok;
}

// A key that is not there counts as deleted and needs no database call. Otherwise the key leaves
// the mirror even if the file could not be changed.
bool PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return true;
    bool ok = true;
    if (db_) {
        BindText(delete_, 1, key);
        ok = Step(delete_, "delete", &key);
    }
    values_.erase(it);
    return ok;
}

bool PreferenceStore::DeleteAll() {
    // Every loaded row is in the mirror, so an empty mirror has nothing to delete. If the
    // statement fails, the mirror is emptied anyway, but the rows remain in the file and load
    // again at the next start.
    bool ok = !db_ || values_.empty() || Step(deleteAll_, "delete all keys", nullptr);
    values_.clear();
    return ok;
}

// Runs one of the prepared statements, with its parameters already bound. None of them returns
// rows, so SQLITE_DONE is the one successful answer; key only serves the error text and may be
// null.
bool PreferenceStore::Step(sqlite3_stmt* statement, std::string_view what, const std::string_view* key) {
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE;
    if (!ok) {
        std::string target = key ? std::string(" ").append(Quoted(*key)) : std::string();
        Log::Error("prefs: could not " + std::string(what) + target + " in " + path_.string() + ": " +
                   sqlite3_errmsg(db_));
    }
    // Needed after failures as well: SQLite refuses new bindings on a statement that has been
    // stepped and not reset.
    sqlite3_reset(statement);
    // Unbinding drops the pointers to the caller's key and text before they go out of scope.
    sqlite3_clear_bindings(statement);
    return ok;
}

}  // namespace engine
