// Fuzzes the saved store's reader with whole files: the bytes are written as kamar.sqlite in a
// fresh folder and the store is opened as the game opens it. Whatever the bytes, opening never
// crashes, and the store it gives works: every key it read, written anew, reads back anew after
// reopening (a stale second row for a key would answer instead), and so does a new key.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/SavedStore.h"
#include "platform/StoreFile.h"

using namespace kamar;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // On a memory file system where there is one: the store syncs its files, and a disk makes that slow.
    char tmpl[] = "/dev/shm/kamar-store-fuzz-XXXXXX";
    if (::access("/dev/shm", W_OK) != 0) std::snprintf(tmpl, sizeof tmpl, "/tmp/kamar-store-fuzzXXXXXX");
    const char* made = ::mkdtemp(tmpl);
    if (!made) return 0;
    const std::string dir = made;
    if (std::FILE* f = std::fopen((dir + "/" + SavedStore::kFileName).c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        auto store = SavedStore::open(dir, nullptr);
        if (store->persistent()) {
            // The keys as the store read them (the game's own reader, without a copy of its own).
            StoreFile::Values read;
            {
                auto peek = StoreFile::open(store->file_path(), read);
                check(peek.status == StoreFile::Status::Ok);
            }
            for (const auto& entry : read) store->set_int(entry.first, 7);
            store->set_int("fuzz_check", 43);
            check(store->problem() == SavedStore::Problem::None);
            store.reset();
            auto again = SavedStore::open(dir, nullptr);
            check(again->persistent());
            for (const auto& entry : read) check(again->get_int(entry.first) == 7);
            check(again->get_int("fuzz_check") == 43);
        } else {
            store->set_int("fuzz_check", 42);
            check(store->get_int("fuzz_check") == 42);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
