/*
 * Checks a key and value store kept in a SQLite file, mainly in the ways it can go wrong: damaged,
 * foreign, locked, read-only or half-made files, and writers killed in the middle of their work.
 * Tests prepare a temporary folder, open the store on it, and then look at the values, the
 * reports, and the files left behind. A store that cannot use its file goes on in memory, and a
 * damaged or foreign file is set aside under another name before a fresh one starts. Several tests
 * fork, because a killed process or a different user cannot be imitated within one process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/SavedStore.h"
#include "platform/StoreFile.h"
#include "support/temp_dir.h"

using namespace kamar;
using kamar::testing::TempDir;

namespace {

// Directory order is unspecified, so the names are sorted to let tests compare the whole list.
std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A file that was set aside is recognised by the .damaged- part of its name.
bool has_aside(const std::string& dir) {
    for (auto& name : files_in(dir))
        if (name.find(".damaged-") != std::string::npos) return true;
    return false;
}

// Reports go into the given list, or are dropped when there is none. The callback keeps a pointer
// to the list, so the list has to outlive any report the store may still make.
std::unique_ptr<SavedStore> open_quiet(const std::string& dir, std::vector<std::string>* reports = nullptr) {
    return SavedStore::open(dir, [reports](const std::string& line) {
        if (reports) reports->push_back(line);
    });
}

void write_file(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller goes on to open it.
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
        // A null value stands for a reset of the whole store; otherwise the variant holds an
        // integer or a text.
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
    // The quote and the semicolon would break a statement that was pasted together from the key.
    const std::string odd_key = "it's; DROP TABLE entries; --";
    const std::string text = "Olá, \"papai\" ! \n ça va ?";
    {
        auto s = open_quiet(dir.path);
        ASSERT_TRUE(s->persistent());
        s->set_int("mouse_sensitivity", 25);
        s->set_int("mouse_sensitivity", 40);
        s->set_text(odd_key, text);
        // The largest 32-bit int, to show that the value is not narrowed on its way through the
        // file.
        s->set_int("big", 2147483647);
    }
    // The first store was closed at the end of the block above, so these values come from the
    // file.
    auto s = open_quiet(dir.path);
    EXPECT_EQ(s->get_int("mouse_sensitivity"), 40);
    EXPECT_EQ(s->get_text(odd_key), text);
    EXPECT_EQ(s->get_int("big"), 2147483647);
    s->delete_all();
    // Opened while the first store is still open, so the reset must have reached the file without
    // waiting for a close.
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
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string noise(4096, '\0');
    for (char& c : noise) c = char(rng());
    // The third case is SQLite's 16-byte signature, its zero byte included, followed by 84 bytes
    // of filler, which makes exactly the 100 bytes of a database header. SQLite itself would take
    // the empty file for a new database, but the store is expected to report it as damaged.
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
        // A second store reads the value while the first is still open, which shows that the fresh
        // store writes to the file and not just to memory.
        EXPECT_EQ(open_quiet(dir.path)->get_int("x"), 3) << c.what;
    }
}

TEST(SavedStore, CutShortFileIsSetAside) {
    TempDir dir;
    {
        auto s = open_quiet(dir.path);
        // Two hundred texts of 100 bytes fill several pages, so the cut below removes real data.
        for (int i = 0; i < 200; ++i) s->set_text("key" + std::to_string(i), std::string(100, 'x'));
    }
    const std::string path = dir.file(SavedStore::kFileName);
    // A log left beside the file could supply the pages that are about to be cut off, so the file
    // has to stand alone.
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    const auto size = std::filesystem::file_size(path);
    ASSERT_GT(size, 4096u);
    // The extra 100 bytes make the cut fall inside a page instead of on its edge.
    std::filesystem::resize_file(path, size / 2 + 100);
    std::vector<std::string> reports;
    auto s = open_quiet(dir.path, &reports);
    EXPECT_TRUE(s->persistent());
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(has_aside(dir.path));
}

TEST(SavedStore, AnotherProgramsDatabaseIsNotTakenForOurs) {
    // The cases differ in what gives them away: no application id, another program's id, and the
    // store's own id with a version newer than it knows.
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
        // The first foreign file has a row for this very key, so an empty answer shows that its
        // rows were not taken over.
        EXPECT_EQ(s->get_text("id_player"), "") << sql;
        EXPECT_EQ(reports.size(), 1u) << sql;
        EXPECT_TRUE(has_aside(dir.path)) << sql;
    }
}

TEST(SavedStore, UnwritableFolderGivesAMemoryStoreAndOneReport) {
    if (::geteuid() == 0) {
        // Root writes anywhere; use a path below a regular file instead.
        TempDir dir;
        // A folder cannot be made below a regular file, and that holds for root too.
        write_file(dir.file("plain"), "x");
        std::vector<std::string> reports;
        auto s = open_quiet(dir.file("plain") + "/saves", &reports);
        EXPECT_FALSE(s->persistent());
        EXPECT_EQ(reports.size(), 1u);
        // A store without a file must still take writes and answer from them.
        s->set_int("a", 2);
        EXPECT_EQ(s->get_int("a"), 2);
        return;
    }
    TempDir dir;
    // Reading and entering the folder stay allowed; creating files in it does not.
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
    // Kept across the rounds, since the counter goes on from the saved value. It starts at -1,
    // below any number that can be stored, for a first round killed before it told the parent
    // anything.
    int last_acknowledged = -1;
    for (int round = 0; round < 40; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            // The child opens its own store, because a SQLite connection must not be carried
            // across a fork.
            auto s = open_quiet(dir.path);
            if (!s->persistent()) ::_exit(3);
            // An absent counter reads as 0, so the first round starts at 1 and later rounds go on
            // after the last saved number.
            for (int i = s->get_int("counter") + 1;; ++i) {
                s->set_int("counter", i);
                s->set_text("counter_text", std::to_string(i));
                // Every fiftieth step also writes 500 bytes to one of 20 rotating keys (bulk0,
                // bulk50, up to bulk950), so some kills fall among larger writes.
                if (i % 50 == 0) s->set_text("bulk" + std::to_string(i % 1000), std::string(500, 'b'));
                // Tell the parent only after both writes returned.
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(fds[1]);
        ::usleep(std::uniform_int_distribution<int>(2000, 60000)(rng));
        ::kill(pid, SIGKILL);
        // The loop below drains the pipe until its end. That end comes because the parent has
        // closed its own write side and the child is dead; with either still open the last read
        // would block.
        int value = 0;
        while (::read(fds[0], &value, sizeof value) == sizeof value) last_acknowledged = value;
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // An ordinary exit means the child gave up: 3 for a store without a file, 4 for a failed
        // message to the parent.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

        std::vector<std::string> reports;
        // This store closes at the end of the round, before the next fork, so no child inherits it
        // open.
        auto s = open_quiet(dir.path, &reports);
        ASSERT_TRUE(reports.empty()) << reports[0];
        ASSERT_TRUE(s->persistent());
        // The saved number may be ahead of the acknowledged one: a child killed after saving 57
        // but before telling the parent leaves 57 in the file and 56 here.
        EXPECT_GE(s->get_int("counter"), last_acknowledged) << "round " << round;
        // The text is written after the counter and may still be absent after an early kill; an
        // empty text would make stoi throw, so it counts as -1.
        EXPECT_GE(std::stoi(s->get_text("counter_text").empty() ? "-1" : s->get_text("counter_text")),
                  last_acknowledged)
            << "round " << round;
    }
    // Forty rounds ran, so this asks for more than one finished step per round on average.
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
    // The exclusive transaction stays open until the COMMIT below, so the store meets the lock
    // during its whole opening.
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
    // Still 2 and not 1: the change made while the file was locked did not reach it, even after
    // the lock was released.
    EXPECT_EQ(open_quiet(dir.path)->get_int("id_bahasa"), 2);
}

TEST(SavedStore, ANewStoreIsNeverSeenHalfMade) {
    TempDir dir;
    // What a game killed while making its first store leaves behind.
    write_file(dir.file(std::string(SavedStore::kFileName) + ".new"), "half");
    std::vector<std::string> reports;
    auto s = open_quiet(dir.path, &reports);
    EXPECT_TRUE(s->persistent());
    // A leftover of an unfinished start is no damage and holds no saved data, so it is not
    // reported.
    EXPECT_TRUE(reports.empty());
    s->set_int("lanjut", 1);
    // The .new file must be gone. The -shm and -wal files belong to the log mode and are present
    // because the store is still open.
    EXPECT_EQ(files_in(dir.path), (std::vector<std::string>{"kamar.sqlite", "kamar.sqlite-shm", "kamar.sqlite-wal"}));
    EXPECT_EQ(open_quiet(dir.path)->get_int("lanjut"), 1);
}

namespace {

// Runs `body` in a child process as a user who is not root (root writes any file), and returns
// its exit status; the parent's own user when it is not root already.
int as_plain_user(const std::function<int()>& body) {
    // The child leaves through _exit, so it does not run the parent's exit handlers or continue
    // with the remaining tests.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group has to change first: once the user is no longer root, changing the group would
        // be refused. Status 90 marks a failed change, apart from the small codes the test bodies
        // return.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Death by a signal becomes 100 plus its number, so a crash with signal 11 gives 111 and is
    // not mistaken for a code returned by the body.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// ASSERT needs a function that returns void, and it leaves this helper alone: the failure is
// recorded, but the calling test runs on.
void exec_sql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << "\n" << sql;
    sqlite3_close(db);
}

}  // namespace

TEST(SavedStore, AFailedWriteIsToldOnceAndKeptUntilTheFileTakesItAgain) {
    TempDir dir;
    std::vector<std::string> reports;
    auto s = open_quiet(dir.path);
    // Replaces the callback given on opening, so that failures during play land in this list.
    s->set_report([&](const std::string& line) { reports.push_back(line); });
    std::vector<std::string> saved, refused;
    s->set_observer([&](std::string_view key, const SavedStore::Value*) { saved.emplace_back(key); });
    s->set_failure_observer([&](std::string_view key) { refused.emplace_back(key); });
    s->set_int("id_bahasa", 1);

    // Another program takes the write lock and keeps it: the next writes cannot reach the file.
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(SavedStore::kFileName).c_str(), &locker), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, while
    // reading stays possible.
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    s->set_int("sudah_tamat", 1);
    s->set_text("id_player", "asd");
    EXPECT_EQ(s->problem(), SavedStore::Problem::InUse);
    // The two refused writes are counted by key and wait in memory for the next chance.
    EXPECT_EQ(s->unsaved(), 2u);
    EXPECT_EQ(refused, (std::vector<std::string>{"sudah_tamat", "id_player"}));
    EXPECT_EQ(reports.size(), 1u) << "the failure is told once, when it happens";
    EXPECT_EQ(s->get_int("sudah_tamat"), 1) << "the game plays on with what it was told";
    EXPECT_EQ(saved, (std::vector<std::string>{"id_bahasa"})) << "a refused write is not told as saved";

    ASSERT_EQ(sqlite3_exec(locker, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(locker);
    // A new write is what brings the waiting ones along; nothing else asks the store to try again.
    s->set_int("mouse_sensitivity", 40);
    EXPECT_EQ(s->problem(), SavedStore::Problem::None);
    EXPECT_EQ(s->unsaved(), 0u);
    // id_bahasa from before the lock, the two kept writes, and mouse_sensitivity make four.
    EXPECT_EQ(saved.size(), 4u) << "the kept writes are told as saved once they are";
    // Closes the store first, so the values read next can come from the file alone.
    s.reset();
    auto again = open_quiet(dir.path);
    EXPECT_EQ(again->get_int("sudah_tamat"), 1);
    EXPECT_EQ(again->get_text("id_player"), "asd");
    EXPECT_EQ(again->get_int("mouse_sensitivity"), 40);
}

TEST(SavedStore, AReadOnlyStoreInLogModeIsFoundOnOpening) {
    struct Case {
        const char* what;
        bool folder_read_only;
    };
    for (const Case c : {Case{"the file is read-only", false}, Case{"the file and its folder are read-only", true}}) {
        TempDir dir;
        {
            auto s = open_quiet(dir.path);
            s->set_int("id_bahasa", 2);
        }
        // Back in log mode with the log and its index there, as a game that was killed leaves it.
        exec_sql(dir.file(SavedStore::kFileName), "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                                  "INSERT OR REPLACE INTO entries VALUES('sudah_tamat', 1);");
        ::chmod(dir.path.c_str(), c.folder_read_only ? 0555 : 0777);
        ::chmod(dir.file(SavedStore::kFileName).c_str(), 0444);
        // File modes do not bind root, so the store is opened as a plain user. Each check returns
        // its own number, and the exit status tells which one failed: 4, for example, means the
        // saved value could not be read.
        const int status = as_plain_user([&] {
            std::vector<std::string> reports;
            auto s = open_quiet(dir.path, &reports);
            if (s->persistent()) return 1;
            if (s->problem() != SavedStore::Problem::ReadOnly) return 2;
            if (reports.size() != 1 || reports[0].find("cannot write") == std::string::npos) return 3;
            if (s->get_int("id_bahasa") != 2) return 4;
            if (has_aside(dir.path)) return 5;
            return 0;
        });
        EXPECT_EQ(status, 0) << c.what;
    }
}

TEST(SavedStore, RowsOutOfKeyOrderAreDamageAndNeverGiveTwoAnswers) {
    struct Case {
        const char* what;
        const char* after;  // run on the damaged file before the game opens it
    };
    const Case cases[] = {
        {"rows out of key order", ""},
        {"a second row for a key, written through the wrong order",
         "INSERT INTO entries(key, value) VALUES('B', 9) ON CONFLICT(key) DO UPDATE SET value = 9;"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file(SavedStore::kFileName);
        // Rows laid down in one order and the table then declared with another: what a damaged
        // page looks like to SQLite.
        exec_sql(path,
                 "CREATE TABLE entries(key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                 "INSERT INTO entries VALUES('a', 1), ('B', 2), ('c', 3), ('D', 4);"
                 "PRAGMA application_id=1263358513; PRAGMA user_version=1;"
                 "PRAGMA writable_schema=ON;"
                 "UPDATE sqlite_master SET sql='CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID'"
                 " WHERE name='entries';");
        // Runs on a new connection, which reads the changed declaration when it loads the schema.
        if (*c.after) exec_sql(path, c.after);
        std::vector<std::string> reports;
        auto s = open_quiet(dir.path, &reports);
        ASSERT_EQ(reports.size(), 1u) << c.what;
        EXPECT_NE(reports[0].find("damaged"), std::string::npos) << reports[0];
        EXPECT_TRUE(has_aside(dir.path)) << c.what;
        // None of the four rows is carried over from a table whose order cannot be relied on.
        EXPECT_EQ(s->size(), 0u) << c.what;
        EXPECT_TRUE(s->persistent()) << c.what;
    }
}

// Two copies of the game start at once on a fresh data folder, again and again: both keep
// every write.
TEST(SavedStore, TwoCopiesOnAFreshFolderBothKeepTheirWrites) {
    int lost = 0;
    for (int round = 0; round < 40; ++round) {
        TempDir dir;
        // This pipe is the starting signal: both children wait in read, and closing its last write
        // end releases them at nearly the same moment. Each child closes its own copy of that end
        // first, or it would wait for itself.
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t pids[2];
        for (int copy = 0; copy < 2; ++copy) {
            pids[copy] = ::fork();
            ASSERT_GE(pids[copy], 0);
            if (pids[copy] == 0) {
                ::close(go[1]);
                char c;
                if (::read(go[0], &c, 1) != 0) ::_exit(5);  // both start when the pipe closes
                std::vector<std::string> reports;
                auto s = open_quiet(dir.path, &reports);
                if (!s->persistent() || !reports.empty()) {
                    // The parent sees no more than the exit status, so the child prints the
                    // reasons itself.
                    for (const auto& r : reports) std::fprintf(stderr, "copy %d: %s\n", copy, r.c_str());
                    ::_exit(3);
                }
                // The copy's number is part of the key, as in copy0_7 and copy1_7, so the two
                // processes do not overwrite each other and a missing value means a lost write.
                for (int i = 0; i < 30; ++i) s->set_int("copy" + std::to_string(copy) + "_" + std::to_string(i), i);
                ::_exit(s->problem() == SavedStore::Problem::None ? 0 : 4);
            }
        }
        ::close(go[0]);
        ::close(go[1]);
        // Both children must have ended before the file is opened for counting, or writes still
        // under way would be taken for lost ones.
        for (pid_t pid : pids) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ": " << status;
        }
        auto s = open_quiet(dir.path);
        for (int copy = 0; copy < 2; ++copy)
            for (int i = 0; i < 30; ++i)
                if (s->get_int("copy" + std::to_string(copy) + "_" + std::to_string(i)) != i) ++lost;
        // Three files are the database with its -wal and -shm companions, which exist while this
        // store is open; a fourth would be a leftover of the race.
        EXPECT_EQ(files_in(dir.path).size(), 3u) << "round " << round << ": a half-made store was left behind";
    }
    EXPECT_EQ(lost, 0);
}

// A damaged log drops the commits after the damage; the log is folded back into the file often,
// so that is at most the last few writes, and the file itself is never set aside for it.
TEST(SavedStore, ADamagedLogCostsAtMostTheLastFewWrites) {
    struct Case {
        const char* what;
        long offset;  // from the start of the log; negative: from its end
    };
    // SQLite's log begins with a 32-byte header, and each frame is a 24-byte header followed by
    // one page, here 4096 bytes. The middle case therefore lands at 32 + 3 * 4120 + 30 = 12422,
    // six bytes into the page of the fourth frame.
    const long header = 32, frame = 24 + 4096;
    const Case cases[] = {
        {"the log's header", 8},
        {"its first frame", header + 24 + 100},
        {"a frame in the middle", header + 3 * frame + 30},
        {"its last frame", -100},
    };
    for (const Case& c : cases) {
        TempDir dir;
        constexpr int kWrites = 203;
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto s = open_quiet(dir.path);
            // The counter equals the number of writes made so far, so the value read back later
            // tells how many survived.
            for (int i = 1; i <= kWrites; ++i) s->set_int("counter", i);
            ::kill(::getpid(), SIGKILL);  // no orderly close: the log stays as it was
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::string wal = dir.file(std::string(SavedStore::kFileName) + "-wal");
        ASSERT_TRUE(std::filesystem::exists(wal)) << c.what;
        const long size = long(std::filesystem::file_size(wal));
        // A negative offset counts from the end: -100 in a log of 8272 bytes gives 8172, inside
        // the page of the last frame.
        const long at = c.offset < 0 ? size + c.offset : c.offset;
        // A position past the end would lengthen the log instead of damaging it.
        ASSERT_LT(at, size) << c.what;
        {
            // Opening for both reading and writing keeps the content; opening for writing alone
            // would empty the log.
            std::fstream f(wal, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(at);
            f.put('\x5a').put('\xa5').put('\x5a');
        }
        std::vector<std::string> reports;
        // The stream above was closed with its block, so the damage is in the file before the
        // store reads the log.
        auto s = open_quiet(dir.path, &reports);
        EXPECT_TRUE(reports.empty()) << c.what << ": " << reports[0];
        EXPECT_FALSE(has_aside(dir.path)) << c.what;
        // A counter of 200, for example, means that the last 3 of the 203 writes are gone.
        const int lost = kWrites - s->get_int("counter");
        // A negative loss would mean a number that was not yet written.
        EXPECT_GE(lost, 0) << c.what;
        // Each committed write adds at least one page to the log, so a log folded back after this
        // many pages cannot hold more unfolded writes than that.
        EXPECT_LE(lost, StoreFile::kLogPages) << c.what;
    }
}
