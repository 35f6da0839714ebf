// The labels filled from interface.txt keep their words between frames, and show new ones in
// the next frame after whatever they are made from changed, however long nothing did before.
#include <gtest/gtest.h>

#include <string>

#include "common/KeyBindings.h"
#include "common/KeyHints.h"
#include "common/SavedSettings.h"
#include "frontend/LabelTexts.h"
#include "platform/ui/Label.h"
#include "tests/scene_fixture.h"

namespace kamar::testing {
namespace {

// Builds a scene with one LabelTexts that fills two labels: next, whose row has a key slot and so
// is added with an action, and resume, which is plain words. Language 2 is saved before the load,
// so both start in Portuguese.
struct HintScene : SceneFixture {
    HintScene() {
        saved::create_defaults(store);
        store.set_int(saved::id_bahasa, 2);
        load([this](Scene& s) {
            texts = &s.create("texts").add<LabelTexts>();
            next = &s.create("Text_next_dialog").add<Label>();
            resume = &s.create("Text_resume").add<Label>();
            texts->add(*next, interface_text::next_hint, &hints::kNext);
            texts->add(*resume, interface_text::resume);
        });
    }
    // Null until the load callback sets them. A case may point resume at another label, and the
    // checks then read that one.
    LabelTexts* texts = nullptr;
    Label* next = nullptr;
    Label* resume = nullptr;
};

// Dereferences the lookup unchecked, so the name and language must have a text.
const std::string& row(const char* name, int language) { return *LabelTexts::text(name, language); }

TEST(LabelTexts, ShowTheChangeOfWhatTheyAreMadeFromAfterQuietFrames) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can capture nothing and reach everything
        // through s.
        void (*change)(HintScene& s);
        std::string next, resume;  // what the two labels show in the frame after
    };
    // Resetting the store drops the saved language too, so both labels go from language 2 to 0:
    // "[Espaço] Próximo" becomes "[Space] Next".
    const Case cases[] = {
        {"the key rebound", [](HintScene& s) { s.store.set_text(bindings::saved_key(hints::kNext), "Return"); },
         "[Enter] Próximo", row(interface_text::resume, 2)},
        {"the language changed", [](HintScene& s) { s.store.set_int(saved::id_bahasa, 1); }, "[Spasi] Lanjut",
         row(interface_text::resume, 1)},
        {"the store reset", [](HintScene& s) { s.store.delete_all(); }, "[Space] Next", row(interface_text::resume, 0)},
        {"a pad took over", [](HintScene& s) { s.input().set_control_scheme(Input::kGamepad); }, "[A] Próximo",
         row(interface_text::resume, 2)},
        {"a label written over", [](HintScene& s) { s.next->set_text("stale"); }, "[Espaço] Próximo",
         row(interface_text::resume, 2)},
        {"another label taken in",
         [](HintScene& s) {
             s.resume = &s.engine.scene()->create("Text_pause").add<Label>();
             // Added after the quiet frames, so the new label has to be filled without any change
             // to the store or the input.
             s.texts->add(*s.resume, interface_text::pause_title);
         },
         "[Espaço] Próximo", row(interface_text::pause_title, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case keeps one change, such as the emptied store, out of the next.
        HintScene s;
        s.frames(5);
        ASSERT_EQ(s.next->text(), "[Espaço] Próximo");
        ASSERT_EQ(s.resume->text(), row(interface_text::resume, 2));
        c.change(s);
        // One frame only: a label refreshed any later fails the case.
        s.frames(1);
        EXPECT_EQ(s.next->text(), c.next);
        EXPECT_EQ(s.resume->text(), c.resume);
    }
}

}  // namespace
}  // namespace kamar::testing
