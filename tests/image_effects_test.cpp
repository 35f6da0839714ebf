// The four image effects without a GPU: which pass each one makes of its camera's image, and
// what they hand their materials from frame to frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "effects/EmbossEffect.h"
#include "effects/PosterizeEffect.h"
#include "effects/RGBShiftEffect.h"
#include "effects/TraceEdgesEffect.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/SavedStore.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderImage.h"
#include "platform/render/Shaders.h"

namespace kamar {
namespace {

class EffectOnCamera : public ::testing::Test {
protected:
    // A scene with one camera carrying an effect of type T, its material set, started.
    template <class T>
    T& build() {
        T* made = nullptr;
        engine.add_scene("t", [&](Scene& s) {
            GameObject& o = s.create("cameranya");
            camera = &o.add<Camera>();
            made = &o.add<T>();
            made->on = true;
            made->material = std::make_shared<Material>("mat_effect", Color{}, T::kShader);
        });
        EXPECT_TRUE(engine.load_scene_now("t"));
        return *made;
    }
    // Runs the camera's image steps on fresh images, as the renderer does after the camera drew.
    const RenderImage& result() {
        a = std::make_unique<RenderImage>(8, 8);
        b = std::make_unique<RenderImage>(8, 8);
        return run_image_steps(*camera, *a, *b);
    }

    HeadlessBackend backend{60};
    SavedStore store;
    Engine engine{backend, store};
    Camera* camera = nullptr;
    std::unique_ptr<RenderImage> a, b;
};

template <class T>
class EveryEffect : public EffectOnCamera {};
using Effects = ::testing::Types<EmbossEffect, PosterizeEffect, RGBShiftEffect, TraceEdgesEffect>;
TYPED_TEST_SUITE(EveryEffect, Effects);

TYPED_TEST(EveryEffect, DrawsThroughItsShaderWhileOnAndCopiesPlainlyWhileOff) {
    // Its program ships with the game.
    EXPECT_FALSE(image_shaders::find(TypeParam::kShader).empty()) << TypeParam::kShader;

    TypeParam& effect = this->template build<TypeParam>();
    this->engine.step();
    ASSERT_TRUE(effect.on);
    const RenderImage* r = &this->result();
    EXPECT_EQ(r, this->b.get());  // the step wrote the free image, which is now the camera's
    EXPECT_EQ(r->last_pass(), TypeParam::kShader);
    EXPECT_EQ(r->passes(), 1);

    effect.on = false;
    this->engine.step();
    r = &this->result();
    EXPECT_EQ(r, this->b.get());
    EXPECT_EQ(r->last_pass(), "copy");  // one plain copy, not left out
    EXPECT_EQ(r->passes(), 1);

    effect.on = true;
    this->engine.step();
    EXPECT_EQ(this->result().last_pass(), TypeParam::kShader);

    // Without a material there is nothing to draw through: the image passes unchanged.
    effect.material.reset();
    this->engine.step();
    EXPECT_EQ(this->result().last_pass(), "copy");
}

TEST_F(EffectOnCamera, EmbossAndTraceEdgesGiveTheirMaterialsNothing) {
    EmbossEffect& emboss = build<EmbossEffect>();
    auto trace = std::make_shared<Material>("mat_trace", Color{}, TraceEdgesEffect::kShader);
    auto& traced = camera->game_object().add<TraceEdgesEffect>();
    traced.material = trace;
    traced.on = true;
    for (int i = 0; i < 3; ++i) engine.step();
    EXPECT_TRUE(emboss.material->floats().empty());
    EXPECT_TRUE(trace->floats().empty());
    // Both steps ran, one after the other.
    EXPECT_EQ(result().passes(), 1);
    EXPECT_EQ(a->last_pass(), "TraceEdges");
    EXPECT_EQ(b->last_pass(), "Emboss");
}

TEST_F(EffectOnCamera, PosterizeHandsItsLevelOverEveryFrameWhileOn) {
    PosterizeEffect& p = build<PosterizeEffect>();
    EXPECT_FALSE(p.material->has_float("_Level"));  // nothing before the first frame
    engine.step();
    EXPECT_EQ(p.material->get_float("_Level"), 4.0f);
    p.level = 7;
    engine.step();
    EXPECT_EQ(p.material->get_float("_Level"), 7.0f);

    // Off: the material keeps its last value whatever the level does meanwhile.
    p.on = false;
    p.level = 2;
    engine.step();
    engine.step();
    EXPECT_EQ(p.material->get_float("_Level"), 7.0f);

    // On again: the current level from the next frame.
    p.on = true;
    EXPECT_EQ(p.material->get_float("_Level"), 7.0f);
    engine.step();
    EXPECT_EQ(p.material->get_float("_Level"), 2.0f);
}

TEST_F(EffectOnCamera, RgbShiftResumesWithTheCurrentAmountAndSpeedAfterBeingOff) {
    RGBShiftEffect& s = build<RGBShiftEffect>();
    engine.step();
    EXPECT_FLOAT_EQ(s.material->get_float("_Amount"), 0.05f);
    EXPECT_FLOAT_EQ(s.material->get_float("_Speed"), 5.0f);

    s.on = false;
    s.amount = 0.1f;
    s.speed = 0;
    engine.step();
    EXPECT_FLOAT_EQ(s.material->get_float("_Amount"), 0.05f);
    EXPECT_FLOAT_EQ(s.material->get_float("_Speed"), 5.0f);
    EXPECT_EQ(result().last_pass(), "copy");

    s.on = true;
    engine.step();
    EXPECT_FLOAT_EQ(s.material->get_float("_Amount"), 0.1f);
    EXPECT_FLOAT_EQ(s.material->get_float("_Speed"), 0.0f);
    EXPECT_EQ(result().last_pass(), "RGBShift");

    // A disabled component gets no frames, so it writes nothing either.
    s.set_enabled(false);
    s.amount = 0.02f;
    engine.step();
    EXPECT_FLOAT_EQ(s.material->get_float("_Amount"), 0.1f);
}

}  // namespace
}  // namespace kamar
