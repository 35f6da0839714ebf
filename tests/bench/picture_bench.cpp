// What reading the game's pictures costs a scene's load: decoded from the file, served from the
// cache of decoded pictures (a scene that comes back), and the size alone (headless).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

using namespace kamar;

void BM_LoadEveryGamePicture(benchmark::State& state) {
    const auto how = state.range(0);  // 0 decoded, 1 from the cache, 2 size only
    std::vector<std::string> files;
    for (const char* folder : {"/textures", "/lightmaps"})
        for (const auto& e : std::filesystem::directory_iterator(std::string(KAMAR_SOURCE_ASSETS) + folder))
            if (e.is_regular_file() && e.path().extension() == ".png") files.push_back(e.path().string());
    const Texture::Read read = how == 2 ? Texture::Read::size_only : Texture::Read::pixels;
    Texture::forget_decoded();
    for (auto _ : state) {
        if (how == 0) Texture::forget_decoded();
        for (const std::string& f : files) {
            std::string error;
            auto t = Texture::load(f, error, read);
            if (!t) {
                state.SkipWithError(error.c_str());
                return;
            }
            benchmark::DoNotOptimize(t->width);
        }
    }
    Texture::forget_decoded();
    state.counters["files"] = double(files.size());
}
BENCHMARK(BM_LoadEveryGamePicture)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
