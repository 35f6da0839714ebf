/*
 * Turns the command line into an Options value or a one-line error, and holds the help and version
 * texts. The parser goes through the arguments once from left to right; an option with a value
 * takes the next argument through a local helper that also moves the index on. Numbers pass
 * through two strict converters before their range is checked. Rules that join two options wait
 * until the loop is over, so the order on the command line does not matter. The first mistake ends
 * the parsing.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/NumberText.h"

namespace kamar {

namespace {

// The whole string must be the number: for "12x" the conversion stops at the x, short of the end,
// and this returns false although out already holds 12. Callers therefore test the result before
// they look at the value. Empty text, a leading space or plus sign, and numbers too large for long
// long are refused too.
bool to_int(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Infinity and NaN are refused here, so the range checks of the callers need not think of them; a
// NaN would slip through a test such as "<= 0".
bool to_double(const std::string& s, double& out) {
    return read_number(s, out) && std::isfinite(out);
}

}  // namespace

// Nothing ties this text to the parser: a new option, limit or default has to be changed here by
// hand as well.
const char* usage_text() {
    return "Usage: kamar [options]\n"
           "\n"
           "A short first-person story: one night in a child's bedroom, in February 2020.\n"
           "\n"
           "Options:\n"
           "  --headless             no window and no sound device; fixed time step, as fast as it goes\n"
           "  --fps N                frames per second of the headless or fixed step (default 60)\n"
           "  --fixed-step           in a window too, the game clock advances exactly 1/fps a frame,\n"
           "                         however long the frame took (repeatable screenshots)\n"
           "  --window WxH           the window's size at the start, for example 720x1560 (default 1280x720)\n"
           "  --render-scale S       draw the room at S times the window's size, 0.25 to 1 (default 1),\n"
           "                         stretched over it: softer, and cheaper on a software GL\n"
           "  --device KIND          the device kind the game sees: desktop (default), handheld, console\n"
           "  --data-dir DIR         where the saved settings live (default: ~/.local/share/kamar)\n"
           "  --scene NAME           start at this scene instead of the splash scene\n"
           "  --autoplay             a built-in player plays the whole story and ends once the menu is back\n"
           "  --lang 0|1|2           the language the autoplay picks: 0 English, 1 Indonesian, 2 Portuguese\n"
           "  --answers XXXXX        the autoplay's five answers, letters A to C (default CABAA)\n"
           "  --rounds N             the autoplay plays the story N times in one run (default 1)\n"
           "  --max-seconds S        stop after S seconds of unscaled time\n"
           "  --trace FILE           write every observable event to FILE as JSON lines\n"
           "  --screenshot T:FILE    save a PNG of the window at unscaled time T (may repeat)\n"
           "  --seed N               seed the random numbers (default: a new seed each run)\n"
           "  --mix FILE             no sound card: mix the sound frame by frame on the game's clock and\n"
           "                         write it to FILE (WAV, stereo, 32-bit float), with --headless too\n"
           "  --mix-groups LIST      only these groups in the mix: music, voice, effects, ambience,\n"
           "                         comma-separated (the others muted; ducking as in the full mix)\n"
           "  --verbose              print the game's diagnostic log lines\n"
           "  --fps-overlay          show the frame rate from the start (F3 shows and hides it)\n"
           "  --flash-warning WHEN   the flashing-lights warning of a first start: \"on\" under --autoplay\n"
           "                         and --replay too; \"off\" never (default: to a person, and in the\n"
           "                         replay of a recording that had it)\n"
           "  --record FILE          write the player's keys, mouse, touches and pad to FILE while playing\n"
           "  --replay FILE          play a recorded FILE through the real input paths, ignoring the\n"
           "                         player's own; the run ends where the recording did\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n";
}

std::string version_text() {
    return std::string("kamar ") + KAMAR_VERSION +
           "\n"
           "Code under the MIT licence; the game's own pictures, sounds, video and texts under\n"
           "Creative Commons Attribution 4.0 International (CC BY 4.0). The DejaVu fonts and the\n"
           "soundfont of the music keep their own licences (see assets/LICENSE).\n";
}

// The list must come without the program's name, since the loop starts at its first entry and
// would report that name as an unknown option. A repeated option replaces its earlier value,
// except --screenshot, which adds one more.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // It captures the loop's index by reference, so taking a value also makes the loop skip
        // it. Whatever follows is taken, dashes or not: "--trace --headless" traces to a file
        // called "--headless" and leaves headless off.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            if (out.empty()) {
                error = a + " wants a value, not an empty one";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--fps-overlay") {
            o.fps_overlay = true;
        } else if (a == "--flash-warning") {
            if (!value(v)) return std::nullopt;
            if (v != "on" && v != "off") {
                error = "--flash-warning wants on or off, not \"" + v + "\"";
                return std::nullopt;
            }
            // Written only when the option is given; without it the field keeps its initial value,
            // which stands for the default behaviour told in the help.
            o.flash_warning = v == "on" ? 1 : 0;
        } else if (a == "--record" || a == "--replay") {
            // Both options share this branch; the reference picks the field, and the helper writes
            // straight into it.
            std::string& file = a == "--record" ? o.record : o.replay;
            if (!value(file)) return std::nullopt;
            if (file.empty()) {
                error = a + " wants a file";
                return std::nullopt;
            }
        } else if (a == "--help" || a == "-h") {
            // Only a flag: parsing goes on, so a mistake after --help still ends in an error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--lang") {
            if (!value(v)) return std::nullopt;
            if (v != "0" && v != "1" && v != "2") {
                error = "--lang wants 0, 1 or 2, not \"" + v + "\"";
                return std::nullopt;
            }
            // Only one of three single digits gets this far, so "2" gives '2' - '0' = 2.
            o.lang = v[0] - '0';
        } else if (a == "--answers") {
            if (!value(v)) return std::nullopt;
            // Autoplay subtracts 'A' from each letter to index tables of three entries, so a
            // letter outside A to C must not get through. "CABAD" fails on its last letter.
            if (v.size() != 5 || v.find_first_not_of("ABC") != std::string::npos) {
                error = "--answers wants five letters A to C, for example CABAA, not \"" + v + "\"";
                return std::nullopt;
            }
            o.answers = v;
        } else if (a == "--rounds") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            // The conversion is tested first, so n is compared only when it holds a full number.
            // The upper limit also keeps the narrowing to int below lossless.
            if (!to_int(v, n) || n < 1 || n > 10000) {
                error = "--rounds wants a whole number from 1 to 10000, not \"" + v + "\"";
                return std::nullopt;
            }
            o.rounds = int(n);
        } else if (a == "--fps") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            // The fixed step is 1/fps of a second, so zero must stay out.
            if (!to_int(v, n) || n < 1 || n > 1000) {
                error = "--fps wants a whole number from 1 to 1000, not \"" + v + "\"";
                return std::nullopt;
            }
            o.fps = int(n);
        } else if (a == "--fixed-step") {
            o.fixed_step = true;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            long long w = 0, h = 0;
            // The first x splits the text: "720x1560" gives 720 and 1560, while "720x15x60" leaves
            // "15x60" for the height, which to_int refuses. The missing x is tested before the
            // position is used to cut.
            if (x == std::string::npos || !to_int(v.substr(0, x), w) || !to_int(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 16384 || h > 16384) {
                error = "--window wants WIDTHxHEIGHT from 64 to 16384, for example 720x1560, not \"" + v + "\"";
                return std::nullopt;
            }
            o.window_width = int(w);
            o.window_height = int(h);
            // Tells a size the player asked for from the default, even when the two are equal.
            o.window_given = true;
        } else if (a == "--render-scale") {
            double scale = 0;
            if (!value(v)) return std::nullopt;
            if (!to_double(v, scale) || !(scale >= 0.25 && scale <= 1)) {
                error = "--render-scale wants a number from 0.25 to 1, not \"" + v + "\"";
                return std::nullopt;
            }
            o.render_scale = float(scale);
        } else if (a == "--device") {
            if (!value(v)) return std::nullopt;
            // Set before the kind is known to be valid, which does no harm: a wrong kind returns
            // without handing out the options.
            o.device_given = true;
            if (v == "desktop") o.device = DeviceKind::Desktop;
            else if (v == "handheld") o.device = DeviceKind::Handheld;
            else if (v == "console") o.device = DeviceKind::Console;
            else {
                error = "--device wants desktop, handheld or console, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(o.data_dir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--max-seconds") {
            if (!value(v)) return std::nullopt;
            if (!to_double(v, o.max_seconds) || o.max_seconds <= 0) {
                error = "--max-seconds wants a number of seconds above 0, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--trace") {
            if (!value(o.trace)) return std::nullopt;
        } else if (a == "--mix") {
            if (!value(o.mix)) return std::nullopt;
            if (o.mix.empty()) {
                error = "--mix wants a file";
                return std::nullopt;
            }
        } else if (a == "--mix-groups") {
            if (!value(v)) return std::nullopt;
            // A second --mix-groups replaces the first list instead of adding to it.
            o.mix_groups.clear();
            // For "music,voice" (11 characters) the pieces start at 0 and 6; the last one finds no
            // comma, so the end counts as one and the next start, 12, ends the loop. The "<=" lets
            // an empty last piece be looked at: "music," comes round once more at 6 and is
            // refused.
            for (std::size_t from = 0; from <= v.size();) {
                const std::size_t comma = std::min(v.find(',', from), v.size());
                const std::string g = v.substr(from, comma - from);
                if (g != "music" && g != "voice" && g != "effects" && g != "ambience") {
                    error = "--mix-groups wants music, voice, effects or ambience, comma-separated, not \"" + v + "\"";
                    return std::nullopt;
                }
                o.mix_groups.push_back(g);
                from = comma + 1;
            }
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            // The number is read as signed, so the largest seed is 9223372036854775807; anything
            // above fails in to_int.
            if (!to_int(v, n) || n < 0) {
                error = "--seed wants a whole number from 0, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = std::uint64_t(n);
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            const auto colon = v.find(':');
            Screenshot s;
            // The first colon splits, so the file name may hold more of them: "2.5:a:b.png" is
            // "a:b.png" at 2.5 seconds. Time 0 is allowed, a missing file name is not.
            if (colon == std::string::npos || !to_double(v.substr(0, colon), s.at) || s.at < 0 ||
                colon + 1 >= v.size()) {
                error = "--screenshot wants TIME:FILE, for example 2.5:shot.png, not \"" + v + "\"";
                return std::nullopt;
            }
            s.file = v.substr(colon + 1);
            // Kept in the order given, not sorted by time.
            o.screenshots.push_back(s);
        } else {
            // Names are compared whole, so "--fps=60" ends up here too; the value has to be an
            // argument of its own.
            error = "unknown option \"" + a + "\" (try --help)";
            return std::nullopt;
        }
    }
    // Without the test for an empty name, a run with neither option would count as naming the same
    // file twice.
    if (!o.record.empty() && o.record == o.replay) {
        error = "--record and --replay name the same file";
        return std::nullopt;
    }
    // An accepted --mix-groups leaves at least one group in the list, so a filled list shows that
    // the option was given.
    if (!o.mix_groups.empty() && o.mix.empty()) {
        error = "--mix-groups needs --mix FILE";
        return std::nullopt;
    }
    return o;
}

}  // namespace kamar
