/*
 * Turns relative asset names into full paths by trying a fixed list of folders, then loads the
 * contents through SDL. The order of the folders decides which copy of a file is used, so listing
 * and reading share the same list. A file that cannot be found shows as an empty path, which makes
 * read return false.
 */
#include "platform/Assets.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kamar {

namespace {

std::string program_dir() {
    char buf[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. If it
    // fails, "." makes the search start from the working directory.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string p(buf, size_t(n));
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

bool is_file(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::vector<std::string> Assets::search_dirs() {
    const std::string exe = program_dir();
    return {exe + "/assets", exe + "/../assets", exe + "/../share/kamar/assets", KAMAR_INSTALLED_ASSETS};
}

std::vector<std::string> Assets::files_in(const std::string& folder, const std::vector<std::string>& extensions) {
    std::vector<std::string> out;
    for (const std::string& dir : search_dirs()) {
        std::error_code ec;
        // With the error code passed in, a folder that cannot be opened gives an empty loop
        // instead of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(dir + "/" + folder, ec)) {
            std::string ext = entry.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
                out.push_back(folder + "/" + entry.path().filename().string());
        }
    }
    // Sorting comes first because unique drops only neighbouring duplicates. A name found in two
    // search folders stays once, and path() later picks the copy.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::string Assets::path(std::string_view relative) {
    // Only plain relative names inside the asset folder.
    if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string_view::npos) return "";
    for (const std::string& dir : search_dirs()) {
        std::string p = dir + "/" + std::string(relative);
        if (is_file(p)) return p;
    }
    return "";
}

bool Assets::read_text_at(const std::string& full_path, std::string& out) {
    size_t size = 0;
    void* data = SDL_LoadFile(full_path.c_str(), &size);
    if (!data) return false;
    out.assign(static_cast<const char*>(data), size);
    SDL_free(data);
    return true;
}

bool Assets::read(std::string_view relative, std::vector<std::uint8_t>& out) {
    const std::string p = path(relative);
    if (p.empty()) return false;
    SDL_RWops* rw = SDL_RWFromFile(p.c_str(), "rb");
    if (!rw) return false;
    const Sint64 size = SDL_RWsize(rw);
    if (size < 0) {
        SDL_RWclose(rw);
        return false;
    }
    out.resize(size_t(size));
    // An empty file skips the read and still succeeds, as 0 equals 0. After a short read `out` is
    // already resized, so callers must check the result first.
    const size_t got = size ? SDL_RWread(rw, out.data(), 1, size_t(size)) : 0;
    SDL_RWclose(rw);
    return got == size_t(size);
}

}  // namespace kamar
