#include "platform/video/VideoSource.h"

#ifdef KAMAR_VIDEO_MODULE
#include <SDL.h>
#include <dlfcn.h>

#include <mutex>
#else
#include "platform/video/VideoDecoder.h"
#endif

namespace kamar {

#ifdef KAMAR_VIDEO_MODULE

namespace {

using OpenFn = VideoSource* (*)(const char* path, std::string* error);

struct Module {
    OpenFn open = nullptr;
    std::string error;  // why it could not be loaded
};

// Beside the program (a build folder or a portable copy), one folder up (the test programs),
// then where an installed game keeps its libraries.
Module load_module() {
    Module m;
    std::vector<std::string> places;
    if (char* base = SDL_GetBasePath()) {
        places.push_back(std::string(base) + KAMAR_VIDEO_MODULE);
        places.push_back(std::string(base) + "../" KAMAR_VIDEO_MODULE);
        SDL_free(base);
    }
    places.push_back(KAMAR_VIDEO_MODULE_DIR "/" KAMAR_VIDEO_MODULE);
    std::string tried;
    for (const std::string& place : places) {
        void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            // A file that is there but will not load says more than the ones that are missing.
            if (why && std::string(why).find("No such file") == std::string::npos) tried = why;
            continue;
        }
        // Kept loaded for the rest of the run: its decoding threads may outlive one video.
        m.open = reinterpret_cast<OpenFn>(dlsym(handle, "kamar_open_video"));
        if (m.open) return m;
        tried = place + " has no video decoder in it";
    }
    m.error = "cannot load the video decoder " KAMAR_VIDEO_MODULE;
    if (!tried.empty()) m.error += " (" + tried + ")";
    return m;
}

}  // namespace

std::unique_ptr<VideoSource> open_video(const std::string& path, std::string& error) {
    static std::once_flag once;
    static Module module;
    std::call_once(once, [] { module = load_module(); });
    if (!module.open) {
        error = module.error;
        return nullptr;
    }
    return std::unique_ptr<VideoSource>(module.open(path.c_str(), &error));
}

#else

std::unique_ptr<VideoSource> open_video(const std::string& path, std::string& error) {
    return VideoDecoder::open(path, error);
}

#endif

}  // namespace kamar
