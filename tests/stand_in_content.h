#pragma once
// A scene's content for tests without a sound system: each clip a silent stand-in of its name,
// as long as the test says (two seconds unless told), so that waits on a clip's length are
// the test's own. The scene's builders find it as the scene's content when it is made first.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "scenes/SceneContent.h"

namespace kamar::testing {

class StandInContent : public SceneContent {
public:
    AudioClip* clip(std::string_view name) override {
        auto& c = clips_[std::string(name)];
        if (!c) {
            const auto length = lengths.find(std::string(name));
            c = std::make_unique<AudioClip>(std::string(name), length == lengths.end() ? 2.0 : length->second);
        }
        return c.get();
    }

    std::map<std::string, double> lengths;  // seconds, by clip name

private:
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
};

// Makes the stand-in the content of `scene`; call it before anything asks for the content.
inline StandInContent& stand_in_content(Scene& scene, std::map<std::string, double> lengths = {}) {
    StandInContent& c = scene.create("scene_content").add<StandInContent>();
    c.lengths = std::move(lengths);
    return c;
}

}  // namespace kamar::testing
