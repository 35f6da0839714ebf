/*
 * Collects the picture paths of the folders once and hands them to Texture::decode_ahead as a
 * single list, after a wait counted in unscaled time, so slowed or paused game time does not hold
 * it up.
 */
#include "frontend/PicturesAhead.h"

#include "platform/Assets.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/render/Texture.h"

namespace kamar {

void PicturesAhead::update() {
    waited_ += time().unscaled_delta_time;
    if (asked_ || waited_ < after) return;
    // Set before the headless test, so a run that draws nothing gives up here for good.
    asked_ = true;
    if (engine().backend().headless()) return;
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        std::vector<std::string> more = pictures_in(folder);
        files.insert(files.end(), more.begin(), more.end());
    }
    Texture::decode_ahead(std::move(files));
}

std::vector<std::string> PicturesAhead::pictures_in(const std::string& folder) {
    // Found as Assets::path finds each, so the paths are the ones the scenes load.
    std::vector<std::string> out;
    for (const std::string& name : Assets::files_in(folder, {".png", ".jpg", ".jpeg"}))
        if (std::string p = Assets::path(name); !p.empty()) out.push_back(std::move(p));
    return out;
}

}  // namespace kamar
