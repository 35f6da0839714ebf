#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/SavedStore.h"
#include "support/temp_dir.h"

using namespace kamar;
using kamar::testing::TempDir;

namespace {

std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool has_aside(const std::string& dir) {
    for (auto& name : files_in(dir))
        if (name.find(".damaged-") != std::string::npos) return true;
    return false;
}

std::unique_ptr<SavedStore> open_quiet(const std::string& dir, std::vector<std::string>* reports = nullptr) {
    return SavedStore::open(dir, [reports](const std::string& line) {
        if (reports) reports->push_back(line);
    });
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST(SavedStore, AbsentKeysAndKindsReadAsZeroOrEmpty) {
    SavedStore s;
    EXPECT_EQ(s.get_int("id_bahasa"), 0);
    EXPECT_EQ(s.get_text("id_player"), "");
    s.set_text("k", "hello");
    EXPECT_EQ(s.get_int("k"), 0) << "a text entry reads as an absent integer";
    s.set_int("k", 7);
    EXPECT_EQ(s.get_int("k"), 7);
    EXPECT_EQ(s.get_text("k"), "") << "the integer write replaced the text";
    s.set_int("n", -5);
    EXPECT_EQ(s.get_int("n"), -5);
    s.delete_all();
    EXPECT_EQ(s.get_int("k"), 0);
    EXPECT_EQ(s.size(), 0u);
}

TEST(SavedStore, TellsItsObserverOfEveryWriteAndReset) {
    SavedStore s;
    std::vector<std::string> seen;
    s.set_observer([&](std::string_view key, const SavedStore::Value* v) {
        if (!v) seen.push_back("reset");
        else if (auto* i = std::get_if<int>(v)) seen.push_back(std::string(key) + "=" + std::to_string(*i));
        else seen.push_back(std::string(key) + "='" + std::get<std::string>(*v) + "'");
    });
    s.set_int("a", 1);
    s.set_int("a", 1);  // the same value again is still a write
    s.set_text("b", "x");
    s.delete_all();
    EXPECT_EQ(seen, (std::vector<std::string>{"a=1", "a=1", "b='x'", "reset"}));
}

TEST(SavedStore, WritesSurviveReopeningIncludingUnusualKeysAndTexts) {
    TempDir dir;
    const std::string odd_key = "it's; DROP TABLE entries; --";
    const std::string text = "Olá, \"papai\" ! \n ça va ?";
    {
        auto s = open_quiet(dir.path);
        ASSERT_TRUE(s->persistent());
        s->set_int("mouse_sensitivity", 25);
        s->set_int("mouse_sensitivity", 40);
        s->set_text(odd_key, text);
        s->set_int("big", 2147483647);
    }
    auto s = open_quiet(dir.path);
    EXPECT_EQ(s->get_int("mouse_sensitivity"), 40);
    EXPECT_EQ(s->get_text(odd_key), text);
    EXPECT_EQ(s->get_int("big"), 2147483647);
    s->delete_all();
    auto again = open_quiet(dir.path);
    EXPECT_EQ(again->size(), 0u);
}

TEST(SavedStore, CreatesMissingFolders) {
    TempDir dir;
    const std::string nested = dir.path + "/a/b/c";
    auto s = open_quiet(nested);
    EXPECT_TRUE(s->persistent());
    EXPECT_TRUE(std::filesystem::exists(nested + "/" + SavedStore::kFileName));
}

TEST(SavedStore, DamagedFilesAreSetAsideAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::mt19937 rng(7);
    std::string noise(4096, '\0');
    for (char& c : noise) c = char(rng());
    const Case cases[] = {
        {"text garbage", "this is not a database at all, just words and more words\n"},
        {"random bytes", noise},
        {"a header and nothing after", std::string("SQLite format 3\0", 16) + std::string(84, '\x01')},
        {"an empty file", ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        write_file(dir.file(SavedStore::kFileName), c.bytes);
        std::vector<std::string> reports;
        auto s = open_quiet(dir.path, &reports);
        EXPECT_TRUE(s->persistent()) << c.what;
        EXPECT_EQ(s->size(), 0u) << c.what;
        ASSERT_EQ(reports.size(), 1u) << c.what;
        EXPECT_NE(reports[0].find("damaged"), std::string::npos) << reports[0];
        EXPECT_TRUE(has_aside(dir.path)) << c.what;
        s->set_int("x", 3);
        EXPECT_EQ(open_quiet(dir.path)->get_int("x"), 3) << c.what;
    }
}

TEST(SavedStore, CutShortFileIsSetAside) {
    TempDir dir;
    {
        auto s = open_quiet(dir.path);
        for (int i = 0; i < 200; ++i) s->set_text("key" + std::to_string(i), std::string(100, 'x'));
    }
    const std::string path = dir.file(SavedStore::kFileName);
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    const auto size = std::filesystem::file_size(path);
    ASSERT_GT(size, 4096u);
    std::filesystem::resize_file(path, size / 2 + 100);
    std::vector<std::string> reports;
    auto s = open_quiet(dir.path, &reports);
    EXPECT_TRUE(s->persistent());
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(has_aside(dir.path));
}

TEST(SavedStore, AnotherProgramsDatabaseIsNotTakenForOurs) {
    const char* foreign[] = {
        "CREATE TABLE entries(key TEXT, value); INSERT INTO entries VALUES('id_player', 'x');",  // no marker
        "CREATE TABLE scores(name TEXT, points INTEGER); PRAGMA application_id=1234;",
        "PRAGMA application_id=1263358513; PRAGMA user_version=99; CREATE TABLE entries(k, v);",  // ours, newer
    };
    for (const char* sql : foreign) {
        TempDir dir;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir.file(SavedStore::kFileName).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
        std::vector<std::string> reports;
        auto s = open_quiet(dir.path, &reports);
        EXPECT_TRUE(s->persistent()) << sql;
        EXPECT_EQ(s->get_text("id_player"), "") << sql;
        EXPECT_EQ(reports.size(), 1u) << sql;
        EXPECT_TRUE(has_aside(dir.path)) << sql;
    }
}

TEST(SavedStore, UnwritableFolderGivesAMemoryStoreAndOneReport) {
    if (::geteuid() == 0) {
        // Root writes anywhere; use a path below a regular file instead.
        TempDir dir;
        write_file(dir.file("plain"), "x");
        std::vector<std::string> reports;
        auto s = open_quiet(dir.file("plain") + "/saves", &reports);
        EXPECT_FALSE(s->persistent());
        EXPECT_EQ(reports.size(), 1u);
        s->set_int("a", 2);
        EXPECT_EQ(s->get_int("a"), 2);
        return;
    }
    TempDir dir;
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::vector<std::string> reports;
    auto s = open_quiet(dir.path, &reports);
    EXPECT_FALSE(s->persistent());
    EXPECT_EQ(reports.size(), 1u);
}

// Kills a writer process at random moments; every write it had finished must be there after,
// and the file must open without being set aside.
TEST(SavedStore, KillingTheWriterNeverLosesAFinishedWriteNorTheFile) {
    TempDir dir;
    std::mt19937 rng(2020);
    int last_acknowledged = -1;
    for (int round = 0; round < 40; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            auto s = open_quiet(dir.path);
            if (!s->persistent()) ::_exit(3);
            for (int i = s->get_int("counter") + 1;; ++i) {
                s->set_int("counter", i);
                s->set_text("counter_text", std::to_string(i));
                if (i % 50 == 0) s->set_text("bulk" + std::to_string(i % 1000), std::string(500, 'b'));
                // Tell the parent only after both writes returned.
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(fds[1]);
        ::usleep(std::uniform_int_distribution<int>(2000, 60000)(rng));
        ::kill(pid, SIGKILL);
        int value = 0;
        while (::read(fds[0], &value, sizeof value) == sizeof value) last_acknowledged = value;
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

        std::vector<std::string> reports;
        auto s = open_quiet(dir.path, &reports);
        ASSERT_TRUE(reports.empty()) << reports[0];
        ASSERT_TRUE(s->persistent());
        EXPECT_GE(s->get_int("counter"), last_acknowledged) << "round " << round;
        EXPECT_GE(std::stoi(s->get_text("counter_text").empty() ? "-1" : s->get_text("counter_text")),
                  last_acknowledged)
            << "round " << round;
    }
    EXPECT_GT(last_acknowledged, 40) << "the writer hardly wrote anything; the test proves little";
    EXPECT_FALSE(has_aside(dir.path));
}

TEST(SavedStore, LockedByAnotherCopyPlaysWithTheSavedSettingsInMemory) {
    TempDir dir;
    {
        auto s = open_quiet(dir.path);
        s->set_int("id_bahasa", 2);
        s->set_text("id_player", "asd");
    }
    // Another program holds the file in exclusive mode, so nobody else may read or write it.
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(SavedStore::kFileName).c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::vector<std::string> reports;
    auto s = open_quiet(dir.path, &reports);
    EXPECT_FALSE(s->persistent());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("playing with the settings saved there"), std::string::npos) << reports[0];
    EXPECT_EQ(s->get_int("id_bahasa"), 2);
    EXPECT_EQ(s->get_text("id_player"), "asd");
    s->set_int("id_bahasa", 1);  // kept in memory; the file is not touched
    sqlite3_exec(locker, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    EXPECT_FALSE(has_aside(dir.path)) << "a locked store is not damaged";
    EXPECT_EQ(open_quiet(dir.path)->get_int("id_bahasa"), 2);
}

TEST(SavedStore, ANewStoreIsNeverSeenHalfMade) {
    TempDir dir;
    // What a game killed while making its first store leaves behind.
    write_file(dir.file(std::string(SavedStore::kFileName) + ".new"), "half");
    std::vector<std::string> reports;
    auto s = open_quiet(dir.path, &reports);
    EXPECT_TRUE(s->persistent());
    EXPECT_TRUE(reports.empty());
    s->set_int("lanjut", 1);
    EXPECT_EQ(files_in(dir.path), (std::vector<std::string>{"kamar.sqlite", "kamar.sqlite-shm", "kamar.sqlite-wal"}));
    EXPECT_EQ(open_quiet(dir.path)->get_int("lanjut"), 1);
}
