// Opening, recovering and writing through the preference file; the in-memory mirror answers every read.
#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <system_error>

#include "engine/core/BitCast.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

// Type codes of the `type` column; the value column keeps the matching SQLite storage class.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kSelectForward = "SELECT key, type, value FROM prefs ORDER BY key";
constexpr const char* kSelectBackward = "SELECT key, type, value FROM prefs ORDER BY key DESC";
constexpr const char* kSelectBackwardAfter =
    "SELECT key, type, value FROM prefs WHERE key > ?1 ORDER BY key DESC";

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

bool SameValue(const auto& a, const auto& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return engine::BitCast<uint32_t>(*fa) == engine::BitCast<uint32_t>(std::get<float>(b));
    if (const int* ia = std::get_if<int>(&a)) return *ia == std::get<int>(b);
    if (const std::string* sa = std::get_if<std::string>(&a)) return *sa == std::get<std::string>(b);
    return false;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path p = file;
    p += std::string(suffix);
    return p;
}

// The system lets us write the file and create its log beside it (root passes unless the disk is read-only).
bool SystemAllowsWriting(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    return ::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

void RemoveWithSidecars(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(WithSuffix(file, suffix), ec);
}

// Hands `take` every row of `prefs` that still reads: in key order up to the first page that fails, then
// backwards from the last key down to that point, so one bad page costs only the rows it held.
int ForEachReadableRow(sqlite3* db, const std::function<void(sqlite3_stmt*)>& take) {
    int count = 0;
    std::string last;
    bool any = false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, kSelectForward, -1, &statement, nullptr) != SQLITE_OK) return 0;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        last = ColumnString(statement, 0);
        any = true;
        take(statement);
        ++count;
    }
    sqlite3_finalize(statement);
    if (rc == SQLITE_DONE) return count;
    statement = nullptr;
    if (sqlite3_prepare_v2(db, any ? kSelectBackwardAfter : kSelectBackward, -1, &statement, nullptr) != SQLITE_OK)
        return count;
    if (any) BindText(statement, 1, last);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        take(statement);
        ++count;
    }
    sqlite3_finalize(statement);
    return count;
}

// Opens a copy of the file and its log in a private scratch folder and hands over the rows that read. Reading
// through a copy leaves the original byte for byte as it was and creates nothing beside it (a read-only
// connection would still leave -shm and -wal files, and a read-only folder refuses them). Without room for a
// copy the original is read in place. Returns the number of rows, or -1 when nothing could be opened.
int ReadRowsOf(const std::filesystem::path& file, const std::function<void(sqlite3_stmt*)>& take) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "restaurant-prefs-XXXXXX").string();
    fs::path scratch = !ec && ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    fs::path source = file;
    int flags = SQLITE_OPEN_READONLY;
    if (!scratch.empty()) {
        fs::path copy = scratch / "prefs.sqlite";
        bool copied = fs::copy_file(file, copy, ec);
        if (copied && fs::exists(WithSuffix(file, "-wal"), ec))
            copied = fs::copy_file(WithSuffix(file, "-wal"), WithSuffix(copy, "-wal"), ec);
        if (copied) {
            source = copy;
            // Writable so SQLite can rebuild the log index; the copy is thrown away.
            flags = SQLITE_OPEN_READWRITE;
        }
    }
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(source.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        // A file cut short reads as wholly damaged unless SQLite trusts its length over the page count in its
        // header; this connection only reads.
        sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
        count = ForEachReadableRow(db, take);
    }
    sqlite3_close_v2(db);
    if (!scratch.empty()) fs::remove_all(scratch, ec);
    return count;
}

// RESTAURANT_PREFS_TRACE names a file that gets a line before and after every write to a file store, handed
// straight to the kernel so a killed process loses none of it: scripts/kill-test.py checks the store against it.
int TraceFd() {
    static const int fd = [] {
        const char* file = std::getenv("RESTAURANT_PREFS_TRACE");
        return file && *file ? ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) out.append({kDigits[c >> 4], kDigits[c & 15]});
    return out.empty() ? "-" : out;
}

void Trace(std::string line) {
    if (TraceFd() < 0) return;
    line.push_back('\n');
    [[maybe_unused]] ssize_t written = ::write(TraceFd(), line.data(), line.size());
}

// Built by appending: g++ 12 at -O3 raises a false -Wrestrict on "literal" + std::string.
std::string Quoted(std::string_view key) {
    std::string quoted(1, '\'');
    quoted.append(key).push_back('\'');
    return quoted;
}

// The mirror's value for one row; a row we cannot use is kept as Unreadable and logged (at most ten lines).
template <class Value, class Unreadable>
Value DecodeRow(sqlite3_stmt* row, const std::string& key, int& unreadable) {
    int type = sqlite3_column_int(row, 1);
    int storage = sqlite3_column_type(row, 2);
    Value value = Unreadable{};
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (v >= INT_MIN && v <= INT_MAX) value = static_cast<int>(v);
    } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        double v = sqlite3_column_double(row, 2);
        if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) value = static_cast<float>(v);
    } else if (type == kTypeString && storage == SQLITE_TEXT) {
        value = ColumnString(row, 2);
    }
    if (std::holds_alternative<Unreadable>(value) && ++unreadable <= 10)
        Log::Warning("prefs: value of " + Quoted(key) + " cannot be read; it reads as the default");
    return value;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::filesystem::path& file) : path_(file) {
    AdoptInterruptedSalvage();
    OpenResult result = TryOpen();
    if (result == OpenResult::Foreign) {
        if (MoveAside()) {
            Log::Error("prefs: " + path_.string() + " is not a preference store; moved it to " +
                       movedAside_.string() + " and started a fresh store");
            result = TryOpen();
        } else {
            result = OpenResult::Unavailable;
        }
    } else if (result == OpenResult::Damaged || result == OpenResult::Unwritable) {
        const char* why = result == OpenResult::Damaged ? " is damaged" : " can be read but not written by SQLite";
        int carried = 0;
        if (Salvage(carried)) {
            Log::Error("prefs: " + path_.string() + why + "; moved it to " + movedAside_.string() + " and carried " +
                       std::to_string(carried) + " rows that still read into a fresh store");
            result = TryOpen();
        } else {
            result = OpenResult::Unavailable;
        }
    }
    if (result != OpenResult::Ok) {
        CloseDatabase();
        int loaded = LoadReadOnly();
        std::string what = loaded > 0 ? " (" + std::to_string(loaded) + " saved values loaded from it)" : "";
        Log::Error("prefs: cannot use " + path_.string() +
                   "; this session keeps preferences in memory only, progress will not be saved" + what);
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

PreferenceStore::OpenResult PreferenceStore::TryOpen() {
    values_.clear();
    // SQLite refusing to write a file the system would let us write means the file itself says no (a format
    // version newer than ours): salvage it. Otherwise the folder or the file's mode says no: leave it alone.
    auto unwritable = [this]() {
        return SystemAllowsWriting(path_) ? OpenResult::Unwritable : OpenResult::Unavailable;
    };
    auto fail = [this, unwritable](std::string_view step, int rc) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Log::Error("prefs: " + path_.string() + ": " + std::string(step) + " failed: " + message);
        CloseDatabase();
        values_.clear();
        if (IsCorruption(rc)) return OpenResult::Damaged;
        // The extended read-only codes (a read-only folder, a log we cannot recover, a lock) are the system's.
        return rc == SQLITE_READONLY ? unwritable() : OpenResult::Unavailable;
    };
    // A sound database that holds something else: as unusable for us as a damaged one, and just as worth keeping.
    auto foreign = [this]() {
        Log::Error("prefs: " + path_.string() + " is a database of another program or shape");
        CloseDatabase();
        return OpenResult::Foreign;
    };

    // SQLite would take an empty name as a private temporary file, which would look saved but never be.
    if (path_.empty()) {
        Log::Error("prefs: no file name given");
        return OpenResult::Unavailable;
    }
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    if (rc != SQLITE_OK) return fail("open", rc);
    // Closing the last connection folds the log into the file; a file we may move aside must keep its bytes.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Log::Error("prefs: " + path_.string() + " is read-only");
        CloseDatabase();
        return OpenResult::Unavailable;
    }
    sqlite3_busy_timeout(db_, 2000);

    // Runs one statement and keeps its first text cell: the pragmas below answer with one row.
    auto query = [this](const char* sql, std::string* firstCell) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        if (code != SQLITE_OK) return code;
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
        return OpenResult::Damaged;
    }
    // The header's write version is only read with the first page, so only now can SQLite tell it cannot write.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Log::Error("prefs: " + path_.string() + " cannot be written by this SQLite");
        CloseDatabase();
        return unwritable();
    }
    std::string ours, tables;
    if ((rc = query("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &ours)) !=
            SQLITE_OK ||
        (rc = query("SELECT count(*) FROM sqlite_schema", &tables)) != SQLITE_OK)
        return fail("reading the schema", rc);
    if (ours == "0" && tables != "0") return foreign();
    if (ours == "0" && (rc = query(kCreateTable, nullptr)) != SQLITE_OK) return fail("creating the table", rc);

    // Preparing checks the columns and the key constraint the upsert needs; a table of another shape fails here.
    for (auto [sql, statement] : {std::pair{kUpsert, &upsert_}, {kDelete, &delete_}, {kDeleteAll, &deleteAll_}}) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc == SQLITE_ERROR) return foreign();
        if (rc != SQLITE_OK) return fail("preparing statements", rc);
    }

    std::string mode;
    if ((rc = query("PRAGMA journal_mode = WAL", &mode)) != SQLITE_OK) return fail("switching to WAL", rc);
    if (mode != "wal") Log::Warning("prefs: " + path_.string() + " cannot use WAL (journal mode " + mode + ")");
    if ((rc = query("PRAGMA synchronous = NORMAL", nullptr)) != SQLITE_OK) return fail("setting synchronous", rc);
    // Taking the write lock once proves the session's writes can land (not locked by another process, nothing
    // that only refuses at the first write), instead of every save failing later.
    if ((rc = query("BEGIN IMMEDIATE", nullptr)) != SQLITE_OK) return fail("taking the write lock", rc);
    if ((rc = query("ROLLBACK", nullptr)) != SQLITE_OK) return fail("taking the write lock", rc);

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) return fail("reading", rc);
    int unreadable = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnString(select, 0);
        Value value = DecodeRow<Value, Unreadable>(select, key, unreadable);
        values_.insert_or_assign(std::move(key), std::move(value));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail("reading", rc);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

// The fresh store is built beside the bad file under a temporary name and only takes the real name once it holds
// every row, so a kill during the salvage leaves either the bad file (salvaged again next time) or the full
// fresh store (adopted by the next open).
bool PreferenceStore::Salvage(int& carried) {
    const std::filesystem::path fresh = WithSuffix(path_, ".salvage");
    RemoveWithSidecars(fresh);
    sqlite3* out = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_open_v2(fresh.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              sqlite3_exec(out, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(out, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(out, kUpsert, -1, &insert, nullptr) == SQLITE_OK;
    if (ok) {
        // Values go over as SQLite holds them, so a row the mirror cannot use stays as it was, too.
        ReadRowsOf(path_, [&](sqlite3_stmt* row) {
            for (int column = 0; column < 3; ++column)
                sqlite3_bind_value(insert, column + 1, sqlite3_column_value(row, column));
            if (sqlite3_step(insert) == SQLITE_DONE) ++carried;
            sqlite3_reset(insert);
        });
        ok = sqlite3_exec(out, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (!ok) Log::Error("prefs: cannot build a fresh store at " + fresh.string() + ": " + sqlite3_errmsg(out));
    sqlite3_finalize(insert);
    sqlite3_close_v2(out);
    if (!ok || !MoveAside()) {
        RemoveWithSidecars(fresh);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(fresh, path_, ec);
    if (ec) {
        // Left in place: the next open adopts it.
        Log::Error("prefs: could not move " + fresh.string() + " to " + path_.string() + ": " + ec.message());
        return false;
    }
    return true;
}

void PreferenceStore::AdoptInterruptedSalvage() {
    const std::filesystem::path fresh = WithSuffix(path_, ".salvage");
    std::error_code ec;
    // A journal beside it means its one transaction never committed; then it is not the finished store.
    if (path_.empty() || std::filesystem::exists(path_, ec) || !std::filesystem::is_regular_file(fresh, ec) ||
        std::filesystem::exists(WithSuffix(fresh, "-journal"), ec))
        return;
    std::filesystem::rename(fresh, path_, ec);
    if (!ec) Log::Warning("prefs: finished an interrupted salvage: " + fresh.string() + " is now " + path_.string());
}

int PreferenceStore::LoadReadOnly() {
    values_.clear();
    std::error_code ec;
    if (path_.empty() || !std::filesystem::is_regular_file(path_, ec)) return 0;
    int unreadable = 0;
    ReadRowsOf(path_, [&](sqlite3_stmt* row) {
        std::string key = ColumnString(row, 0);
        Value value = DecodeRow<Value, Unreadable>(row, key, unreadable);
        values_.insert_or_assign(std::move(key), std::move(value));
    });
    return size();
}

bool PreferenceStore::MoveAside() {
    std::error_code ec;
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        target = WithSuffix(path_, ".corrupt-" + std::to_string(n));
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

bool PreferenceStore::Write(std::string_view key, const Value& value) {
    auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second, value)) return true;
    bool ok = true;
    if (db_) {
        BindText(upsert_, 1, key);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert_, 2, kTypeInt);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert_, 2, kTypeFloat);
            sqlite3_bind_double(upsert_, 3, *f);
        } else {
            sqlite3_bind_int(upsert_, 2, kTypeString);
            BindText(upsert_, 3, std::get<std::string>(value));
        }
        if (TraceFd() >= 0) {
            std::string shown;
            if (const int* i = std::get_if<int>(&value))
                shown = "i " + std::to_string(*i);
            else if (const float* f = std::get_if<float>(&value))
                shown = "f " + std::to_string(engine::BitCast<uint32_t>(*f));
            else
                shown = "s " + Hex(std::get<std::string>(value));
            Trace("set " + Hex(key) + " " + shown);
        }
        ok = Step(upsert_, "save", &key);
        Trace(ok ? "ok" : "fail");
    }
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
    return ok;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return true;
    bool ok = true;
    if (db_) {
        BindText(delete_, 1, key);
        Trace("del " + Hex(key));
        ok = Step(delete_, "delete", &key);
        Trace(ok ? "ok" : "fail");
    }
    values_.erase(it);
    return ok;
}

bool PreferenceStore::DeleteAll() {
    bool ok = true;
    if (db_ && !values_.empty()) {
        Trace("delall");
        ok = Step(deleteAll_, "delete all keys", nullptr);
        Trace(ok ? "ok" : "fail");
    }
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
