#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace kamar {

// Once `after` seconds of the scene have passed, has every picture file in `folders` (asset
// folders, such as "textures") decoded on a thread of its own, so that the scenes to come only
// copy them while they load. Not in a run that draws nothing, which reads only pictures' sizes.
// The wait keeps the work off the program's first frame and out of a run that quits at once.
class PicturesAhead : public Behaviour {
public:
    std::vector<std::string> folders;
    float after = 0.5f;

    void update() override;

    // The picture files (PNG, JPEG) directly in an asset folder, in name order, each path as
    // Assets::path gives it; none where the folder cannot be listed (inside an Android package).
    static std::vector<std::string> pictures_in(const std::string& folder);

private:
    bool asked_ = false;
    float waited_ = 0;
};

}  // namespace kamar
