#include "frontend/SoundsAhead.h"

#include <algorithm>
#include <filesystem>

#include "platform/Assets.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"

namespace kamar {

void SoundsAhead::update() {
    waited_ += time().unscaled_delta_time;
    if (asked_ || waited_ < after) return;
    asked_ = true;
    if (AudioSystem* audio = engine().audio(); audio && !engine().backend().headless())
        audio->decode_ahead(clips_in(folder));
}

std::vector<std::string> SoundsAhead::clips_in(const std::string& folder) {
    std::vector<std::string> out;
    for (const std::string& dir : Assets::search_dirs()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir + "/" + folder, ec))
            if (entry.path().extension() == ".ogg") out.push_back(folder + "/" + entry.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace kamar
