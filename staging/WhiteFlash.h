#pragma once
// The white flash of the last bomb over the whole screen. When its controller's "aksi" turns 1
// the panel's white comes up and stays until the panel is hidden: at once (in `seconds`) as the
// bomb's light bursts, or, with the player's reduced flashes, slowly and only to half. Its
// brightness (the white's opacity while it is shown) goes to the trace as a `light` event
// whenever it changes.
#include "common/ImageFade.h"

namespace kamar {

class WhiteFlash : public ImageFade {
public:
    WhiteFlash() { seconds = 0.08f; }
    // With reduced flashes: over at least half a second, to at most half the white.
    float gentle_seconds = 0.6f;
    float gentle_alpha = 0.5f;

    void on_disable() override;

protected:
    // Chosen as the flash begins: it keeps its way to the end.
    Way way() const override;
    void shown(float alpha) override;

private:
    float reported_ = -1;
};

}  // namespace kamar
