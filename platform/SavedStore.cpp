/*
 * Keeps settings in a map in memory and copies each change to a SQLite-backed file. open() yields
 * a usable store even when the file cannot be used: it then has no file_ and has a problem set.
 * Changes go through write() or delete_all(), which alter memory first, note what is unsaved and
 * call flush(). What flush() cannot put on disk stays noted and is tried again with the next
 * change, and the observers hear which way it went.
 */
#include "platform/SavedStore.h"

#include <sys/stat.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include "platform/StoreFile.h"

namespace kamar {

namespace {

// Creates `dir` and its parents; true if it exists afterwards.
bool make_dirs(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    // Runs one past the last character so that the final folder is made too, while i > 0 skips a
    // leading slash: "/a/b" makes "/a", then "/a/b".
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || (dir[i] == '/' && i > 0)) {
            partial = dir.substr(0, i);
            if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
        }
    }
    struct stat st {};
    // EEXIST also comes back when a plain file has the name, so the result is checked to be a
    // folder.
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

SavedStore::Problem problem_of(int sqlite_code) {
    // Extended SQLite codes carry the primary code in their low byte: SQLITE_BUSY_RECOVERY is 261,
    // and 261 & 0xff is 5, SQLITE_BUSY.
    switch (sqlite_code & 0xff) {
        case SQLITE_FULL: return SavedStore::Problem::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH: return SavedStore::Problem::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return SavedStore::Problem::InUse;
        default: return SavedStore::Problem::Failed;
    }
}

SavedStore::Problem problem_of_errno(int e) {
    return e == ENOSPC || e == EDQUOT ? SavedStore::Problem::DiskFull : SavedStore::Problem::ReadOnly;
}

}  // namespace

// Defined here and not in the header, where StoreFile is only declared: unique_ptr needs the whole
// type to destroy it.
SavedStore::SavedStore() = default;
SavedStore::~SavedStore() = default;

std::unique_ptr<SavedStore> SavedStore::open(const std::string& dir, const Report& report) {
    auto store = std::make_unique<SavedStore>();
    store->report_ = report;
    auto tell = [&](const std::string& line) {
        if (report) report(line);
    };
    if (!make_dirs(dir)) {
        // Copied at once, as the calls that follow may change errno.
        const int e = errno;
        store->set_problem(problem_of_errno(e), std::strerror(e));
        tell("saved store: cannot create the folder " + dir + " (" + std::strerror(e) +
             "); settings will last only until the game closes");
        return store;
    }
    std::string path = dir;
    if (path.back() != '/') path += '/';
    path += kFileName;

    StoreFile::Opened opened = StoreFile::open(path, store->values_);
    if (opened.status == StoreFile::Status::Damaged) {
        const std::string aside = StoreFile::set_aside(path);
        if (aside.empty()) {
            tell("saved store: " + path + " is damaged (" + opened.error +
                 ") and cannot be moved aside; settings will last only until the game closes");
            store->set_problem(Problem::ReadOnly, opened.error);
            store->values_.clear();
            return store;
        }
        tell("saved store: " + path + " is damaged (" + opened.error + "); kept it as " + aside +
             " and started a fresh store");
        // Drops whatever the damaged file left in values_ before the fresh one is opened into it.
        store->values_.clear();
        opened = StoreFile::open(path, store->values_);
    }
    // Catches a first open that failed for a reason other than damage, and also a failed second
    // open after the damaged file was set aside.
    if (opened.status != StoreFile::Status::Ok) {
        // Locked by another copy of the game, or on a read-only disk: play with what was saved,
        // and keep changes until the game closes.
        store->values_.clear();
        store->set_problem(problem_of(opened.code), opened.error);
        const bool read = StoreFile::read_snapshot(path, store->values_);
        tell("saved store: cannot write " + path + " (" + opened.error + "); " +
             (read ? "playing with the settings saved there; changes" : "settings") +
             " will last only until the game closes");
        return store;
    }
    store->file_ = std::move(opened.file);
    return store;
}

const std::string& SavedStore::file_path() const {
    // Static because a reference is returned, which must outlive the call.
    static const std::string none;
    return file_ ? file_->path() : none;
}

int SavedStore::get_int(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : 0;
}

std::string SavedStore::get_text(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

void SavedStore::set_int(std::string_view key, int value) { write(key, value); }
void SavedStore::set_text(std::string_view key, std::string_view value) { write(key, std::string(value)); }

void SavedStore::set_problem(Problem p, std::string detail) {
    problem_ = p;
    problem_detail_ = std::move(detail);
}

void SavedStore::tell_failure(std::string_view key) {
    // A store without a file_ had its line from open(), so only the observer hears of its failed
    // writes.
    if (!write_failed_reported_ && file_) {
        // Once a run: the notice in the menu and the pause panel tells the rest.
        write_failed_reported_ = true;
        if (report_)
            report_("saved store: cannot write " + file_->path() + " (" + problem_detail_ +
                    "); keeping changes in memory and trying again with each write");
    }
    if (failure_observer_) failure_observer_(key);
}

// Without a file_ this fails before touching problem_, so the problem found by open() stays for
// the life of the store.
bool SavedStore::flush() {
    if (!file_) return false;
    std::string error;
    int code = 0;
    // The reset has to come before the keys: clearing afterwards would wipe the values just put.
    // Keys still in unsaved_ were written after the reset, since delete_all() empties the set.
    if (unsaved_reset_) {
        if (!file_->clear(error, code)) {
            set_problem(problem_of(code), error);
            return false;
        }
        unsaved_reset_ = false;
    }
    while (!unsaved_.empty()) {
        auto key = unsaved_.begin();
        auto it = values_.find(*key);
        if (it != values_.end() && !file_->put(*key, it->second, error, code)) {
            set_problem(problem_of(code), error);
            return false;
        }
        // Taken off only after its put succeeded, so a failure leaves this key and those behind it
        // for the next try. The value comes from values_, so a key changed twice meanwhile is put
        // once, with its latest value.
        unsaved_.erase(key);
    }
    set_problem(Problem::None, {});
    return true;
}

void SavedStore::write(std::string_view key, Value value) {
    ++writes_;
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    if (problem_ == Problem::None && !file_) {
        // A store never meant to last keeps everything it is asked to.
        if (observer_) observer_(key, &it->second);
        return;
    }
    // Earlier writes that failed go first, so the file never holds a newer value beside an older one lost.
    std::set<std::string> retried;
    // Copied before flush() empties unsaved_, so the observer can be told of them too. If "a"
    // failed earlier and "b" is written now, success reports "a" and then "b"; k != key keeps "b"
    // from being told twice when it was itself waiting.
    if (file_) retried.insert(unsaved_.begin(), unsaved_.end());
    unsaved_.emplace(key);
    if (flush()) {
        for (const std::string& k : retried) {
            auto r = values_.find(k);
            if (observer_ && r != values_.end() && k != key) observer_(k, &r->second);
        }
        if (observer_) observer_(key, &it->second);
    } else {
        tell_failure(key);
    }
}

void SavedStore::delete_all() {
    ++writes_;
    values_.clear();
    // Keys still waiting are overtaken by the reset and need not reach the file.
    unsaved_.clear();
    if (problem_ == Problem::None && !file_) {
        if (observer_) observer_({}, nullptr);
        return;
    }
    unsaved_reset_ = true;
    if (flush()) {
        if (observer_) observer_({}, nullptr);
    } else {
        tell_failure({});
    }
}

}  // namespace kamar
