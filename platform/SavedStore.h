#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace kamar {

class StoreFile;

// The game's saved settings and progress: integers and texts by key.
// Reads come from memory; every write goes to the file before it returns.
// An absent integer reads 0 and an absent text reads "" (an entry of the other kind counts
// as absent for that read).
class SavedStore {
public:
    using Value = std::variant<int, std::string>;
    // Told of every write, after it was made durable: (key, value) or a reset (nullptr).
    using Observer = std::function<void(std::string_view key, const Value* value)>;
    // Told of every write that could not be kept on disk: the key, or "" for a reset.
    using FailureObserver = std::function<void(std::string_view key)>;
    // Lines for the player's log: what happened to the file.
    using Report = std::function<void(const std::string& line)>;

    // Why progress is not being saved, in words the player can be told.
    enum class Problem {
        None,
        DiskFull,  // the disk has no room left
        ReadOnly,  // the folder or the file cannot be written
        InUse,     // another program holds the file
        Failed,    // the disk refused the write for another reason
    };

    // A store that lives only as long as the process (tests). It has no problem: it was never
    // meant to last.
    SavedStore();
    // The store in `dir` (created if needed). A damaged file is set aside and a fresh one
    // started; a directory that cannot be written gives an in-memory store with a problem.
    // Each such event is told through `report` once.
    static std::unique_ptr<SavedStore> open(const std::string& dir, const Report& report);
    ~SavedStore();

    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    int get_int(std::string_view key) const;
    std::string get_text(std::string_view key) const;
    void set_int(std::string_view key, int value);
    void set_text(std::string_view key, std::string_view value);
    void delete_all();

    // Moves on with every write and reset: while it stays, every read gives what it gave.
    std::uint64_t writes() const { return writes_; }

    void set_observer(Observer o) { observer_ = std::move(o); }
    void set_failure_observer(FailureObserver o) { failure_observer_ = std::move(o); }
    // Where the first failed write of the run is told (once), from then on.
    void set_report(Report r) { report_ = std::move(r); }
    bool persistent() const { return file_ != nullptr; }
    const std::string& file_path() const;
    std::size_t size() const { return values_.size(); }

    // None while every write so far is on disk (or for a store never meant to last). A write
    // that failed is tried again with the next one; once all are on disk the problem is gone.
    Problem problem() const { return problem_; }
    // The system's words for the problem ("database or disk is full"), for the log.
    const std::string& problem_detail() const { return problem_detail_; }
    // How many written keys (and a reset) are kept only in memory for now.
    std::size_t unsaved() const { return unsaved_.size() + (unsaved_reset_ ? 1 : 0); }

    static constexpr const char* kFileName = "kamar.sqlite";

private:
    void write(std::string_view key, Value value);
    // Tries to put every unsaved change on disk; false (problem set) if one failed.
    bool flush();
    void set_problem(Problem p, std::string detail);
    void tell_failure(std::string_view key);

    std::map<std::string, Value, std::less<>> values_;
    std::unique_ptr<StoreFile> file_;
    Observer observer_;
    FailureObserver failure_observer_;
    Report report_;
    Problem problem_ = Problem::None;
    std::string problem_detail_;
    std::set<std::string, std::less<>> unsaved_;
    bool unsaved_reset_ = false;
    bool write_failed_reported_ = false;
    std::uint64_t writes_ = 0;
};

}  // namespace kamar
