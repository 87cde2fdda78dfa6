// Typed values under string keys, mirrored in memory and written through to one SQLite file on every change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Reads never touch the file: they answer from the mirror loaded at open. Each Set/Delete is its own committed
// SQLite transaction (WAL, synchronous=NORMAL) before it returns, so a process killed at any moment keeps every
// call that returned. A value of another type than the one asked for, or one stored in a form we cannot read,
// answers the default. Not thread-safe: the game calls it from the main thread only.
//
// Write failures (disk full, the file vanished) are logged; the mirror still takes the value so the session
// stays consistent, and the call returns false. A store built without a path, or one whose file could not be
// opened for writing, keeps everything in memory (persistent() is false); the latter starts with the file's values.
class PreferenceStore {
public:
    // In memory only: test fixtures and the fallback when no file can be used.
    PreferenceStore();
    // Opens or creates the file. A file that is damaged (not a database, fails its integrity check) or that SQLite
    // can read but not write (a newer file format) is renamed to "<name>.corrupt-<n>", and every row that still
    // reads is carried into a fresh store in its place. A file the system will not let us write (read-only file or
    // folder, locked) is left untouched: its values are loaded and the session runs in memory. All are logged.
    explicit PreferenceStore(const std::filesystem::path& file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Setting the value a key already holds (same type, same bits) writes nothing. NaN is refused with a log
    // line (SQLite would store it as NULL); the key keeps its old value.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    // True for any stored key, also one whose value reads as the default because it cannot be parsed.
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    bool persistent() const { return db_ != nullptr; }
    // The file this store writes to; empty for a memory store. Kept also after a fallback to memory.
    const std::filesystem::path& path() const { return path_; }
    // Where a bad file was moved at open; empty when nothing was moved.
    const std::filesystem::path& movedAsidePath() const { return movedAside_; }
    int size() const { return static_cast<int>(values_.size()); }

private:
    // Unreadable marks a row kept in the file whose value cannot be used (unknown type code, wrong storage
    // class, integer out of range). It answers every read with the default and is replaced by the next Set.
    struct Unreadable {};
    using Value = std::variant<Unreadable, int, float, std::string>;
    // Damaged and Unwritable files are salvaged, Foreign ones moved aside, Unavailable ones loaded read-only.
    enum class OpenResult { Ok, Damaged, Unwritable, Foreign, Unavailable };

    OpenResult TryOpen();
    void CloseDatabase();
    bool MoveAside();
    bool Salvage(int& carried);
    void AdoptInterruptedSalvage();
    int LoadReadOnly();
    bool Write(std::string_view key, const Value& value);
    bool Step(sqlite3_stmt* statement, std::string_view what, const std::string_view* key);

    std::filesystem::path path_;
    std::filesystem::path movedAside_;
    std::map<std::string, Value, std::less<>> values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
