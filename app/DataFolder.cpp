#include "app/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/SavedStore.h"

namespace kamar {

namespace fs = std::filesystem;

namespace {

constexpr const char* kGame = "kamar";

bool has_store(const fs::path& dir) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (fs::exists(dir / (std::string(SavedStore::kFileName) + suffix), ec)) return true;
    return false;
}

}  // namespace

std::string DataFolder::default_path() {
    // $XDG_DATA_HOME, or ~/.local/share where it is not set; the store makes the folder.
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && *data_home) return std::string(data_home) + "/" + kGame + "/";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/" + kGame + "/";
    return "";
}

void DataFolder::move_doubled_store(const std::string& dir, std::vector<std::string>& reports) {
    const fs::path to = fs::path(dir);
    const fs::path from = to / kGame;
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return;
    const std::string where = from.string() + "/";
    // The data folder has a store of its own: it is the one in use, and an older build run
    // again since keeps its own. Both stay as they are, and every start would say so: say nothing.
    if (has_store(to)) return;

    // A store the game was killed in has writes that are still only in its log: opening and
    // closing it once folds them into the file itself, which then moves in one rename.
    const fs::path store = from / SavedStore::kFileName;
    if (fs::exists(store, ec)) {
        SavedStore::open(from.string(), [&](const std::string& line) {
            reports.push_back("while moving the older store: " + line);
        }).reset();
        if (fs::exists(from / (std::string(SavedStore::kFileName) + "-wal"), ec)) {
            reports.push_back("saved store: the older store in " + where +
                              " is open in another copy of the game; it stays there for now");
            return;
        }
    }

    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        const fs::path target = to / entry.path().filename();
        std::error_code exists_error;
        if (fs::exists(fs::symlink_status(target, exists_error))) {
            left.push_back(entry.path().filename().string());
            continue;
        }
        std::error_code move_error;
        fs::rename(entry.path(), target, move_error);
        if (move_error) left.push_back(entry.path().filename().string() + " (" + move_error.message() + ")");
    }
    if (ec) {
        reports.push_back("saved store: cannot read the older folder " + where + " (" + ec.message() + ")");
        return;
    }
    if (left.empty()) {
        fs::remove(from, ec);
        reports.push_back("saved store: moved the saved settings from " + where + " to " + to.string());
    } else {
        std::string names;
        for (const std::string& n : left) names += (names.empty() ? "" : ", ") + n;
        reports.push_back("saved store: moved the saved settings from " + where + " to " + to.string() +
                          "; left there: " + names);
    }
}

}  // namespace kamar
