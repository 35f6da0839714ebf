// The story's tables as the running game shares them: read once, the first time one is asked
// for. Apart from the readers in StoryTexts.cpp, which need nothing of the engine.
#include <string>

#include "platform/Engine.h"
#include "story/StoryTexts.h"

namespace kamar {

namespace {
struct SharedTexts {
    StoryTexts texts;
    bool tried = false;
    std::string error;
};
SharedTexts& shared_texts() {
    static SharedTexts s;
    if (!s.tried) {
        s.tried = true;
        if (!s.texts.load(s.error)) s.texts = StoryTexts{};
    }
    return s;
}
}  // namespace

bool StoryTexts::load_shared(std::string& error) {
    error = shared_texts().error;
    return error.empty();
}

const StoryTexts& StoryTexts::shared(Engine& engine) {
    const StoryTexts& texts = shared_texts().texts;
    const std::string& error = shared_texts().error;
    // Told to every engine that asks, so a broken install never plays a silent story.
    if (!error.empty()) engine.fail(3, "the story's texts are broken: " + error);
    return texts;
}

}  // namespace kamar
