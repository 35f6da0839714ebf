#include "platform/StoreFile.h"

#include <dirent.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace kamar {

namespace {

// In a browser the files live in memory; the page copies them to its lasting storage
// (IndexedDB) when told a write has finished.
void files_written() {
#if defined(__EMSCRIPTEN__)
    EM_ASM({
        if (Module.kamarFilesWritten) Module.kamarFilesWritten();
    });
#endif
}

// "KMR1": marks a file as this game's store.
constexpr int kApplicationId = 0x4B4D5231;
constexpr int kSchemaVersion = 1;

StoreFile::Status classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return StoreFile::Status::Damaged;
        default:
            return StoreFile::Status::Unavailable;
    }
}

// SQLite's result code, with a full disk told apart: SQLite says only "disk I/O error" when
// the shared-memory file or the log cannot grow, but the system's errno says why.
int fault_code(sqlite3* db, int rc) {
    const int e = db ? sqlite3_system_errno(db) : 0;
    return e == ENOSPC || e == EDQUOT ? SQLITE_FULL : rc;
}

// The end of a write: a statement that did not finish is told in `error` and `code`; one that
// did counts as written.
bool write_done(sqlite3* db, int rc, std::string& error, int& code) {
    if (rc != SQLITE_DONE) {
        error = sqlite3_errstr(rc);
        code = fault_code(db, rc);
        return false;
    }
    files_written();
    return true;
}

bool file_size(const std::string& path, long long& size) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    size = st.st_size;
    return true;
}

// Runs a statement that yields at most one row and returns its first column as an integer.
int query_int(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    int value = 0;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            value = sqlite3_column_int(st, 0);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return value;
}

std::string query_text(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    std::string value;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            if (auto* t = sqlite3_column_text(st, 0)) value = reinterpret_cast<const char*>(t);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return value;
}

}  // namespace

namespace {

// Half-made stores that a copy of the game killed while making its first store left behind:
// "<name>.new" (older games) and "<name>.new-<pid>" of a process that is gone.
void remove_stale_new_files(const std::string& path) {
    std::remove((path + ".new").c_str());
    std::remove((path + ".new-journal").c_str());
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".new-";
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.rfind(prefix, 0) != 0) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM)) continue;  // still being made
        std::remove((dir + "/" + name).c_str());
    }
    ::closedir(d);
}

// The browser's file system has no hard links; there a page's files are its own alone, so
// moving the new store into place does the same.
int link_into_place(const std::string& fresh, const std::string& path) {
#if defined(__EMSCRIPTEN__)
    return std::rename(fresh.c_str(), path.c_str());
#else
    return ::link(fresh.c_str(), path.c_str());
#endif
}

// A new store is made complete under a name of this process's own and then linked into place,
// so a store file is never seen half made, whenever the game is killed: an empty or table-less
// "kamar.sqlite" is never ours. When two copies of the game make one at the same moment, the
// first link wins and the other copy opens that file: both then write to the same store.
bool create_store(const std::string& path, std::string& error, int& code) {
    remove_stale_new_files(path);
    const std::string fresh = path + ".new-" + std::to_string(::getpid());
    std::remove(fresh.c_str());
    std::remove((fresh + "-journal").c_str());
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        char sql[512];
        std::snprintf(sql, sizeof sql,
                      "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN;"
                      "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                      "PRAGMA application_id=%d; PRAGMA user_version=%d; COMMIT;"
                      // Made in log mode already: another copy opening it need not switch it.
                      "PRAGMA journal_mode=WAL;",
                      kApplicationId, kSchemaVersion);
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    if (rc == SQLITE_OK && link_into_place(fresh, path) != 0 && errno != EEXIST) {
        error = std::string("cannot link ") + fresh + " to " + path + ": " + std::strerror(errno);
        rc = errno == ENOSPC ? SQLITE_FULL : SQLITE_CANTOPEN;
    }
    std::remove(fresh.c_str());
    code = rc;
    return rc == SQLITE_OK;
}

}  // namespace

StoreFile::Opened StoreFile::open(const std::string& path, Values& values) {
    // Two copies opening the store at the same moment can each hold the read lock the other
    // needs to let go of: SQLite then answers "locked" at once instead of waiting. Try again for
    // up to about a second and a half before saying the store cannot be written.
    Opened out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    for (int attempt = 1;; ++attempt) {
        out = open_once(path, values);
        if (out.status != Status::Unavailable || (out.code & 0xff) != SQLITE_BUSY ||
            std::chrono::steady_clock::now() >= deadline)
            return out;
        values.clear();
        ::usleep(useconds_t(std::min(20000 * attempt, 200000)));
    }
}

StoreFile::Opened StoreFile::open_once(const std::string& path, Values& values) {
    Opened out;
    long long size = 0;
    if (!file_size(path, size)) {
        if (!create_store(path, out.error, out.code)) {
            out.status = Status::Unavailable;
            return out;
        }
    } else if (size == 0) {
        out.status = Status::Damaged;
        out.error = "the file is empty";
        return out;
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        out.status = classify(rc);
        out.error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        out.code = fault_code(db, rc);
        sqlite3_close(db);
        return out;
    }
    std::unique_ptr<StoreFile> file(new StoreFile(db, path));
    out.status = file->prepare(out.error, out.code);
    if (out.status == Status::Ok) out.status = file->load(values, out.error);
    if (out.status == Status::Ok) out.file = std::move(file);
    return out;
}

StoreFile::Status StoreFile::prepare(std::string& error, int& code) {
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db_, 500);
    int rc = SQLITE_OK;
    auto fail = [&](int rc_failed) {
        error = sqlite3_errmsg(db_);
        code = fault_code(db_, rc_failed);
        return classify(rc_failed);
    };

    // Reading the schema is the first real look at the file: garbage fails here.
    const int tables = query_int(db_, "SELECT count(*) FROM sqlite_master", rc);
    if (rc != SQLITE_OK) return fail(rc);
    const int app_id = query_int(db_, "PRAGMA application_id", rc);
    if (rc != SQLITE_OK) return fail(rc);
    const int version = query_int(db_, "PRAGMA user_version", rc);
    if (rc != SQLITE_OK) return fail(rc);
    // SQLite opens a file it may not write read-only without a word, and a store already in
    // log mode then reads as usual: every write would fail later. It cannot be written: say so now.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        code = SQLITE_READONLY;
        return Status::Unavailable;
    }

    const std::string mode = query_text(db_, "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
        error = "cannot switch to write-ahead logging (" + mode + ")";
        code = SQLITE_CANTOPEN;
        return Status::Unavailable;
    }
    // NORMAL in WAL mode: a commit is in the log before it returns, so killing the process
    // never loses it; only a power cut may lose the last commits, never the file.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // A damaged log drops every commit after the damage: fold it back often so that is only
    // the last few writes.
    const std::string fold = "PRAGMA wal_autocheckpoint=" + std::to_string(kLogPages);
    rc = sqlite3_exec(db_, fold.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    if (tables == 0 || app_id != kApplicationId || version != kSchemaVersion) {
        error = "the file is not a saved store of this game";
        return Status::Damaged;
    }

    // The full check: the quick one misses rows out of key order, and a key looked up in the
    // wrong place then gets a second row.
    const std::string check = query_text(db_, "PRAGMA integrity_check(1)", rc);
    if (rc != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        error = "integrity check failed: " + check;
        return Status::Damaged;
    }

    const char* put =
        "INSERT INTO entries(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    rc = sqlite3_prepare_v3(db_, put, -1, SQLITE_PREPARE_PERSISTENT, &put_int_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, put, -1, SQLITE_PREPARE_PERSISTENT, &put_text_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, "DELETE FROM entries", -1, SQLITE_PREPARE_PERSISTENT, &clear_, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        code = fault_code(db_, rc);
        // A table that cannot take our statements is not our schema.
        return (rc & 0xff) == SQLITE_ERROR ? Status::Damaged : classify(rc);
    }
    return Status::Ok;
}

bool StoreFile::read_snapshot(const std::string& path, Values& values) {
    long long size = 0;
    if (!file_size(path, size) || size == 0) return false;
    // immutable: no locks and no log files needed, which is what a locked or read-only store allows.
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", (unsigned char)c);
            uri += buf;
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    std::unique_ptr<StoreFile> file(new StoreFile(db, path));
    int rc = SQLITE_OK;
    const int app_id = query_int(db, "PRAGMA application_id", rc);
    if (rc != SQLITE_OK || app_id != kApplicationId) return false;
    std::string error;
    Values read;
    if (file->load(read, error) != Status::Ok) return false;
    values = std::move(read);
    return true;
}

StoreFile::Status StoreFile::load(Values& values, std::string& error) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM entries", -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!text) continue;
        // The whole key, a zero byte and all, copied: the row's text lives only until the
        // statement moves on.
        const std::string k(text, size_t(sqlite3_column_bytes(st, 0)));
        if (values.count(k)) {
            // Only a damaged file holds two rows for one key; neither can be trusted to be the last.
            sqlite3_finalize(st);
            error = "two rows for the key \"" + k + "\"";
            values.clear();
            return Status::Damaged;
        }
        switch (sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(st, 1);
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                    values[k] = int(v);
                break;
            }
            case SQLITE_TEXT:
                values[k] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                        size_t(sqlite3_column_bytes(st, 1)));
                break;
            default:
                break;  // not something we write: read as absent
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        values.clear();
        return classify(rc);
    }
    return Status::Ok;
}

StoreFile::~StoreFile() {
    sqlite3_finalize(put_int_);
    sqlite3_finalize(put_text_);
    sqlite3_finalize(clear_);
    sqlite3_close(db_);
}

bool StoreFile::put(std::string_view key, const Value& value, std::string& error, int& code) {
    sqlite3_stmt* st = std::holds_alternative<int>(value) ? put_int_ : put_text_;
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(st, 2, *i);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(st, 2, s.data(), int(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return write_done(db_, rc, error, code);
}

bool StoreFile::clear(std::string& error, int& code) {
    const int rc = sqlite3_step(clear_);
    sqlite3_reset(clear_);
    return write_done(db_, rc, error, code);
}

std::string StoreFile::set_aside(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string aside = path + ".damaged-" + stamp;
    long long taken = 0;
    for (int n = 2; file_size(aside, taken); ++n)
        aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) return "";
    std::rename((path + "-wal").c_str(), (aside + "-wal").c_str());
    std::remove((path + "-shm").c_str());
    return aside;
}

}  // namespace kamar
