#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace kamar {

// The SQLite file behind the saved store: one table of key → integer or text, written in WAL
// mode so that a write that returned survives the process being killed at any moment. Several
// copies of the game may have it open at once; each one's writes are kept.
class StoreFile {
public:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    enum class Status {
        Ok,
        Damaged,      // not a database, corrupt, or not one of ours: set it aside
        Unavailable,  // cannot be created, opened or written here (read-only, locked): leave it be
    };

    struct Opened {
        std::unique_ptr<StoreFile> file;  // set when status is Ok
        Status status = Status::Unavailable;
        std::string error;
        int code = 0;  // SQLite's result code when it failed
    };

    // Opens or creates the store at `path` and reads every entry into `values`.
    static Opened open(const std::string& path, Values& values);
    ~StoreFile();

    // False with SQLite's message and result code when the write did not reach the log.
    bool put(std::string_view key, const Value& value, std::string& error, int& code);
    bool clear(std::string& error, int& code);

    // How many commits the log holds at most before it is folded back into the file: a damaged
    // log loses the commits made since the last fold, so this is the most a damaged log can cost.
    static constexpr int kLogPages = 8;
    const std::string& path() const { return path_; }

    // Reads the entries of a store that cannot be opened for writing (locked, read-only disk),
    // without taking any lock. False if there is none or it is not ours.
    static bool read_snapshot(const std::string& path, Values& values);

    // Moves a damaged file (and its write-ahead log) aside; returns the new name, or "" if it failed.
    static std::string set_aside(const std::string& path);

private:
    StoreFile(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    static Opened open_once(const std::string& path, Values& values);
    Status prepare(std::string& error, int& code);
    Status load(Values& values, std::string& error);

    sqlite3* db_;
    std::string path_;
    sqlite3_stmt* put_int_ = nullptr;
    sqlite3_stmt* put_text_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
};

}  // namespace kamar
