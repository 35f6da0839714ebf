// The player's data folder, and the store that earlier builds kept one folder deeper
// (kamar/kamar/), moved up on the first start without losing a setting.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "platform/SavedStore.h"
#include "support/temp_dir.h"

using namespace kamar;
using kamar::testing::TempDir;
namespace fs = std::filesystem;

namespace {

void write_settings(const std::string& dir, int language, const std::string& player) {
    auto store = SavedStore::open(dir, nullptr);
    ASSERT_FALSE(store->file_path().empty()) << dir;
    store->set_int("id_bahasa", language);
    store->set_text("id_player", player);
    store->set_int("sudah_tamat", 1);
}

void expect_settings(const std::string& dir, int language, const std::string& player) {
    auto store = SavedStore::open(dir, nullptr);
    EXPECT_EQ(store->get_int("id_bahasa"), language) << dir;
    EXPECT_EQ(store->get_text("id_player"), player) << dir;
    EXPECT_EQ(store->get_int("sudah_tamat"), 1) << dir;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

}  // namespace

TEST(DataFolder, IsTheGamesOwnFolderInTheDataHome) {
    TempDir home;
    const char* before = ::getenv("XDG_DATA_HOME");
    const std::string saved = before ? before : "";
    ::setenv("XDG_DATA_HOME", home.path.c_str(), 1);
    EXPECT_EQ(DataFolder::default_path(), home.path + "/kamar/");
    if (before) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
}

// A store closed as the game closes, with a damaged copy set aside once: all of it moves up and
// the doubled folder is gone.
TEST(DataFolder, MovesTheDoubledStoreUpWithEverythingBesideIt) {
    TempDir data;
    const std::string old_dir = data.file("kamar");
    write_settings(old_dir, 2, "rina");
    std::ofstream(old_dir + "/kamar.sqlite.damaged-20261201-101010") << "kept bytes";

    std::vector<std::string> reports;
    DataFolder::move_doubled_store(data.path, reports);

    EXPECT_FALSE(fs::exists(old_dir));
    expect_settings(data.path, 2, "rina");
    std::ifstream aside(data.file("kamar.sqlite.damaged-20261201-101010"));
    std::string kept;
    std::getline(aside, kept);
    EXPECT_EQ(kept, "kept bytes");
    ASSERT_EQ(reports.size(), 1u) << joined(reports);
    EXPECT_NE(reports[0].find("moved the saved settings from " + old_dir + "/ to " + data.path), std::string::npos)
        << reports[0];

    // The next start finds nothing more to move and says nothing.
    reports.clear();
    DataFolder::move_doubled_store(data.path, reports);
    EXPECT_TRUE(reports.empty()) << joined(reports);
    expect_settings(data.path, 2, "rina");
}

// The game was killed with the last writes still only in the store's log: moving the file alone
// would lose them.
TEST(DataFolder, WritesStillInTheLogOfAKilledGameMoveToo) {
    TempDir data, running;
    write_settings(running.path, 0, "first");
    auto store = SavedStore::open(running.path, nullptr);
    store->set_int("id_bahasa", 1);
    store->set_text("id_player", "after the kill");
    // The files as a kill leaves them, taken while the store is open.
    const std::string old_dir = data.file("kamar");
    fs::create_directories(old_dir);
    for (const char* name : {"kamar.sqlite", "kamar.sqlite-wal", "kamar.sqlite-shm"})
        if (fs::exists(running.file(name))) fs::copy_file(running.file(name), old_dir + "/" + name);
    store.reset();
    ASSERT_TRUE(fs::exists(old_dir + "/kamar.sqlite-wal"));
    ASSERT_GT(fs::file_size(old_dir + "/kamar.sqlite-wal"), 0u) << "the fixture must hold writes in the log";

    std::vector<std::string> reports;
    DataFolder::move_doubled_store(data.path, reports);

    EXPECT_FALSE(fs::exists(old_dir)) << joined(reports);
    EXPECT_FALSE(fs::exists(data.file("kamar.sqlite-wal")));
    auto moved = SavedStore::open(data.path, nullptr);
    EXPECT_EQ(moved->get_int("id_bahasa"), 1);
    EXPECT_EQ(moved->get_text("id_player"), "after the kill");
}

// Nothing is overwritten and nothing is lost when the folder cannot simply move.
TEST(DataFolder, LeavesTheOldStoreWhereItCannotMoveSafely) {
    struct Case {
        const char* what;
        bool new_store;    // the data folder has a store of its own
        bool old_is_open;  // another copy of the game has the old store open
        const char* told;  // part of the last report, or "" for no report
    };
    const Case cases[] = {
        {"both folders have a store", true, false, ""},
        {"the old store is open elsewhere", false, true, "is open in another copy of the game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        const std::string old_dir = data.file("kamar");
        write_settings(old_dir, 2, "old");
        if (c.new_store) write_settings(data.path, 1, "new");
        std::unique_ptr<SavedStore> other_copy;
        if (c.old_is_open) other_copy = SavedStore::open(old_dir, nullptr);

        std::vector<std::string> reports;
        DataFolder::move_doubled_store(data.path, reports);

        if (*c.told) {
            ASSERT_FALSE(reports.empty());
            EXPECT_NE(reports.back().find(c.told), std::string::npos) << joined(reports);
        } else {
            EXPECT_TRUE(reports.empty()) << joined(reports);
        }
        EXPECT_TRUE(fs::exists(old_dir + "/kamar.sqlite"));
        if (c.old_is_open) {
            EXPECT_FALSE(fs::exists(data.file("kamar.sqlite")));
            other_copy->set_text("id_player", "still writing");
            other_copy.reset();
            expect_settings(old_dir, 2, "still writing");
        } else {
            expect_settings(old_dir, 2, "old");
            expect_settings(data.path, 1, "new");
        }
    }
}

TEST(DataFolder, NoDoubledFolderNothingToDo) {
    TempDir data;
    write_settings(data.path, 1, "here");
    std::vector<std::string> reports;
    DataFolder::move_doubled_store(data.path, reports);
    EXPECT_TRUE(reports.empty()) << joined(reports);
    expect_settings(data.path, 1, "here");
}
