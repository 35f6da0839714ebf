// Fuzzes the reader of recorded input (--replay) with single lines. Whatever the bytes, reading
// never crashes; a line it takes for an event or a first line writes out again as a line that
// reads back as the very same event, so a replay of a replay's recording stays the same run.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/input/InputEvent.h"

using namespace kamar;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::string error;
    InputEvent e;
    if (parse_input_event(line, e, error)) {
        InputEvent again, third;
        check(parse_input_event(e.to_json(), again, error));
        // Times and points are rounded once, on the first writing; from there on they hold.
        check(parse_input_event(again.to_json(), third, error));
        check(third == again);
        check(again.kind == e.kind && again.name == e.name && again.finger == e.finger);
    } else {
        check(!error.empty());
    }
    InputHeader h;
    if (parse_input_header(line, h, error)) {
        InputHeader back;
        check(parse_input_header(h.to_json(), back, error));
        check(back.to_json() == h.to_json());
    }
    return 0;
}
