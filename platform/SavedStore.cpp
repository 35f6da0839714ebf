#include "platform/SavedStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/StoreFile.h"

namespace kamar {

namespace {

// Creates `dir` and its parents; true if it exists afterwards.
bool make_dirs(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || (dir[i] == '/' && i > 0)) {
            partial = dir.substr(0, i);
            if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
        }
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

SavedStore::SavedStore() = default;
SavedStore::~SavedStore() = default;

std::unique_ptr<SavedStore> SavedStore::open(const std::string& dir, const Report& report) {
    auto store = std::make_unique<SavedStore>();
    store->report_ = report;
    auto tell = [&](const std::string& line) {
        if (report) report(line);
    };
    if (!make_dirs(dir)) {
        tell("saved store: cannot create the folder " + dir + " (" + std::strerror(errno) +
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
            store->values_.clear();
            return store;
        }
        tell("saved store: " + path + " is damaged (" + opened.error + "); kept it as " + aside +
             " and started a fresh store");
        store->values_.clear();
        opened = StoreFile::open(path, store->values_);
    }
    if (opened.status != StoreFile::Status::Ok) {
        // Locked by another copy of the game, or on a read-only disk: play with what was saved,
        // and keep changes until the game closes.
        store->values_.clear();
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

void SavedStore::write(std::string_view key, Value value) {
    if (file_) {
        std::string error;
        if (!file_->put(key, value, error) && !write_failed_reported_) {
            write_failed_reported_ = true;
            if (report_) report_("saved store: cannot write " + file_->path() + " (" + error + "); keeping changes in memory");
        }
    }
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    if (observer_) observer_(key, &it->second);
}

void SavedStore::delete_all() {
    if (file_) {
        std::string error;
        if (!file_->clear(error) && !write_failed_reported_) {
            write_failed_reported_ = true;
            if (report_) report_("saved store: cannot write " + file_->path() + " (" + error + "); keeping changes in memory");
        }
    }
    values_.clear();
    if (observer_) observer_({}, nullptr);
}

}  // namespace kamar
