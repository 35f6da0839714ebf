#pragma once
#include <array>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

class GameObject;
class Label;

// The language panel marks the language in use: a bar beside its button, and its words in the
// marked colour. Follows the saved language as soon as a button changes it.
class LanguageMark : public Behaviour {
public:
    // English, Indonesian, Brazilian Portuguese: the buttons' labels and the bars beside them.
    std::array<Label*, 3> labels{};
    std::array<GameObject*, 3> marks{};
    Color text{1, 1, 1, 1};
    Color marked_text{1, 1, 1, 1};

    void start() override;
    void update() override;

private:
    void show();
    int shown_ = -1;
    bool started_ = false;
};

}  // namespace kamar
