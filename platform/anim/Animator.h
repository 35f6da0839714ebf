#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace kamar {

// An animation controller: integer parameters by name ("aksi", "aksi2") that choose which
// clip the object plays. Each set is reported to the trace (`anim`).
class Animator : public Component {
public:
    void set_integer(std::string_view name, int value);
    int get_integer(std::string_view name) const;

private:
    std::map<std::string, int, std::less<>> ints_;
};

}  // namespace kamar
