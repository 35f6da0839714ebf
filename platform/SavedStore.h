#pragma once
#include <functional>
#include <map>
#include <memory>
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
    // Lines for the player's log: what happened to the file.
    using Report = std::function<void(const std::string& line)>;

    // A store that lives only as long as the process (tests, or when no file can be written).
    SavedStore();
    // The store in `dir` (created if needed). A damaged file is set aside and a fresh one
    // started; a directory that cannot be written gives an in-memory store. Each such
    // event is told through `report` once.
    static std::unique_ptr<SavedStore> open(const std::string& dir, const Report& report);
    ~SavedStore();

    int get_int(std::string_view key) const;
    std::string get_text(std::string_view key) const;
    void set_int(std::string_view key, int value);
    void set_text(std::string_view key, std::string_view value);
    void delete_all();

    void set_observer(Observer o) { observer_ = std::move(o); }
    bool persistent() const { return file_ != nullptr; }
    const std::string& file_path() const;
    std::size_t size() const { return values_.size(); }

    static constexpr const char* kFileName = "kamar.sqlite";

private:
    void write(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
    std::unique_ptr<StoreFile> file_;
    Observer observer_;
    Report report_;
    bool write_failed_reported_ = false;
};

}  // namespace kamar
