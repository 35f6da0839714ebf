#include "frontend/PicturesAhead.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/Assets.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/render/Texture.h"

namespace kamar {

void PicturesAhead::update() {
    waited_ += time().unscaled_delta_time;
    if (asked_ || waited_ < after) return;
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
    // By name, found as Assets::path finds each, so the paths are the ones the scenes load.
    std::vector<std::string> names;
    for (const std::string& dir : Assets::search_dirs()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir + "/" + folder, ec)) {
            std::string ext = entry.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<std::string> out;
    for (const std::string& name : names)
        if (std::string p = Assets::path(folder + "/" + name); !p.empty()) out.push_back(std::move(p));
    return out;
}

}  // namespace kamar
