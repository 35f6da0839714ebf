#pragma once

namespace kamar {

// What Daddy asks of the interaction ray once he has lit the lamp: that the keepsakes can be
// looked at. The ray drives the story from above this folder, so Daddy reaches it only through
// this; the scene hands him the ray.
class KeepsakeTagger {
public:
    virtual void rubah_tag_benda_komentar(int id) = 0;

protected:
    ~KeepsakeTagger() = default;
};

}  // namespace kamar
