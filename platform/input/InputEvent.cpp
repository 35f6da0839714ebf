/*
 * Turns input events and a recording's first line into single lines of JSON, and reads such lines
 * back. Writing appends the members by hand to a string. Reading goes in two steps: Reader cuts
 * the line into a map of typed values and refuses bad syntax, then the parse functions look up the
 * keys they need and check types and ranges. No member names an event's kind: the key that is
 * present decides it, tried in a fixed order. Keys that are not looked up are ignored.
 */
#include "platform/input/InputEvent.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <map>
#include <vector>

#include "platform/NumberText.h"
#include "platform/Trace.h"  // its JSON strings

namespace kamar {

namespace {

// A flat JSON object of the recording's kinds of values: texts, numbers, true and false, and
// short lists of numbers.
struct Value {
    enum class Type { Text, Number, Bool, List } type = Type::Number;
    std::string text;
    double number = 0;
    std::optional<std::int64_t> whole;  // a number written without a point or exponent, exactly
    bool boolean = false;
    std::vector<double> list;
};

// Walks the text once with a single position, i_. It keeps a view, not a copy, so the line has to
// outlive the reader. It serves one call of object(): a second call would go on where the first
// stopped.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    // Members read before a fault stay in out, so a caller must drop the map on false. An empty
    // object {} passes here; the parse functions refuse it later for want of a time or a version.
    bool object(std::map<std::string, Value, std::less<>>& out, std::string& error) {
        skip();
        if (!eat('{')) return fail(error, "not a JSON object");
        skip();
        if (eat('}')) return end(error);
        for (;;) {
            std::string key;
            skip();
            if (!text(key)) return fail(error, "a key is not a quoted name");
            skip();
            if (!eat(':')) return fail(error, "no ':' after \"" + key + "\"");
            Value v;
            if (!value(v)) return fail(error, "the value of \"" + key + "\" is not one this file uses");
            // emplace keeps the first value and reports the second, so a repeated key is an error
            // and not a silent choice between the two.
            if (!out.emplace(key, std::move(v)).second) return fail(error, "\"" + key + "\" twice");
            skip();
            if (eat('}')) return end(error);
            if (!eat(',')) return fail(error, "no ',' or '}' after \"" + key + "\"");
        }
    }

private:
    bool end(std::string& error) {
        skip();
        return i_ == s_.size() || fail(error, "text after the object");
    }
    static bool fail(std::string& error, std::string why) {
        error = std::move(why);
        return false;
    }
    void skip() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
    }
    bool eat(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    bool text(std::string& out) {
        if (!eat('"')) return false;
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            if (c == '\\') {
                if (i_ >= s_.size()) return false;
                const char e = s_[i_++];
                if (e == 'n') c = '\n';
                else if (e == 't') c = '\t';
                else if (e == '"' || e == '\\' || e == '/') c = e;
                else return false;  // names in this file are plain
            } else if (static_cast<unsigned char>(c) < 0x20) {
                // Raw control bytes are refused. The cast in the test matters: where char is
                // signed, bytes of 0x80 and up would count as negative and be refused too, and
                // UTF-8 names with them.
                return false;
            }
            out += c;
        }
        return eat('"');
    }
    bool number(double& out) {
        const char* b = s_.data() + i_;
        const char* end = read_number_prefix(b, s_.data() + s_.size(), out);
        // A null end is taken as no number. Refusing infinities and NaN here lets the range checks
        // further on use plain comparisons, which a NaN would slip through.
        if (!end || !std::isfinite(out)) return false;
        i_ += size_t(end - b);
        return true;
    }
    bool value(Value& v) {
        skip();
        if (i_ >= s_.size()) return false;
        if (s_[i_] == '"') {
            v.type = Value::Type::Text;
            return text(v.text);
        }
        if (word("true") || word("false")) {
            v.type = Value::Type::Bool;
            // The word just read ends in "ue" or "se", so the letter before the last tells true
            // from false.
            v.boolean = s_[i_ - 1] == 'e' && s_[i_ - 2] == 'u';
            return true;
        }
        if (eat('[')) {
            v.type = Value::Type::List;
            skip();
            if (eat(']')) return true;
            for (;;) {
                double n = 0;
                skip();
                if (!number(n) || v.list.size() >= 4) return false;
                v.list.push_back(n);
                skip();
                if (eat(']')) return true;
                if (!eat(',')) return false;
            }
        }
        v.type = Value::Type::Number;
        const size_t start = i_;
        if (!number(v.number)) return false;
        // Finger ids are 64-bit: more digits than a double keeps.
        std::int64_t n = 0;
        // Reads the same characters again as an integer, which counts only if it uses all of them:
        // 12.5 stops at the point and 1e3 at the e, so whole stays empty. A number too big for 64
        // bits also leaves whole empty, while number keeps the rounded double.
        const auto r = std::from_chars(s_.data() + start, s_.data() + i_, n);
        if (r.ec == std::errc() && r.ptr == s_.data() + i_) v.whole = n;
        return true;
    }

    std::string_view s_;
    size_t i_ = 0;
};

using Object = std::map<std::string, Value, std::less<>>;

// What a recording can hold: points within a hundred windows of the window, motion within a
// million pixels, times within a year of play.
constexpr double kMaxPoint = 100, kMaxMotion = 1e6, kMaxTime = 3.2e7;

// Gives null both for a missing key and for one of another type; callers that must tell the two
// apart also ask count(). The pointer leads into the map and is good only while the map lives.
const Value* field(const Object& o, std::string_view key, Value::Type type) {
    auto it = o.find(key);
    return it != o.end() && it->second.type == type ? &it->second : nullptr;
}

// Two numbers no further than `limit` from 0 (a point just off the window is still a point).
bool pair_of(const Object& o, std::string_view key, Vec2& out, double limit = kMaxPoint) {
    const Value* v = field(o, key, Value::Type::List);
    if (!v || v->list.size() != 2 || std::abs(v->list[0]) > limit || std::abs(v->list[1]) > limit) return false;
    out = Vec2(float(v->list[0]), float(v->list[1]));
    return true;
}

const char* phase_name(InputEvent::Phase p) {
    return p == InputEvent::Phase::Down ? "down" : p == InputEvent::Phase::Move ? "move" : "up";
}

// A number with at most `decimals` digits after the point, without trailing zeros.
void put_number(std::string& out, double v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string n = buf;
    // 12.500 becomes 12.5 and 14.000 becomes 14. Without the test for a point, 100 written with no
    // decimals would shrink to 1. A small negative such as -0.0004 at 3 decimals prints as -0.000,
    // is cut to -0 and ends as 0.
    if (n.find('.') != std::string::npos) {
        while (n.back() == '0') n.pop_back();
        if (n.back() == '.') n.pop_back();
    }
    if (n == "-0") n = "0";
    out += n;
}

// Starts with a comma, as put_text and put_bool do, so the object must already hold a first
// member: the time in an event, the version in a header.
void put_pair(std::string& out, std::string_view key, Vec2 v, int decimals) {
    out += ",\"";
    out += key;
    out += "\":[";
    put_number(out, v.x, decimals);
    out += ',';
    put_number(out, v.y, decimals);
    out += ']';
}

void put_text(std::string& out, std::string_view key, std::string_view value) {
    out += ",\"";
    out += key;
    out += "\":";
    Trace::append_json_string(out, value);
}

void put_bool(std::string& out, std::string_view key, bool value) {
    out += ",\"";
    out += key;
    out += value ? "\":true" : "\":false";
}

}  // namespace

std::string InputEvent::to_json() const {
    // Down to the millisecond: the frame that first reaches the written time is the one the
    // event came in, at any frame rate under a thousand.
    char head[40];
    // Rounds down, since a time rounded up could lie after the frame that took the event: 12.5168
    // must give 12.516, not 12.517. The added 1e-6 saves whole milliseconds that come out a hair
    // low in binary, such as 12515.9999999999, from losing one.
    std::snprintf(head, sizeof head, "{\"t\":%.3f", std::floor(t * 1000.0 + 1e-6) / 1000.0);
    std::string out = head;
    switch (kind) {
        case Kind::Key:
            put_text(out, "key", name);
            put_bool(out, "down", down);
            break;
        case Kind::Mouse: put_pair(out, "mouse", motion, 3); break;
        case Kind::Wheel: put_pair(out, "wheel", motion, 3); break;
        case Kind::Button:
            put_text(out, "button", name);
            put_bool(out, "down", down);
            break;
        case Kind::Touch:
            out += ",\"touch\":" + std::to_string(finger);
            put_text(out, "phase", phase_name(phase));
            break;
        case Kind::Pad:
            put_text(out, "pad", name);
            put_bool(out, "down", down);
            break;
        case Kind::Axis:
            put_text(out, "axis", name);
            out += ",\"value\":";
            // The clamp keeps the line readable: parse_input_event refuses an axis value outside
            // -1 to 1.
            put_number(out, std::clamp(value, -1.0f, 1.0f), 4);
            break;
        case Kind::Focus: put_bool(out, "focus", down); break;
        case Kind::Controller: put_text(out, "controller", down ? "added" : "removed"); break;
        case Kind::End: put_bool(out, "end", true); break;
    }
    if (at) put_pair(out, "at", *at, 6);
    out += '}';
    return out;
}

// Takes the first kind whose key fits, in the order below, so an object with a text "key" and a
// "mouse" is a key event. A syntax error leaves e untouched, but a later failure leaves it reset
// and partly filled, so use e only on true.
bool parse_input_event(std::string_view line, InputEvent& e, std::string& error) {
    Object o;
    if (!Reader(line).object(o, error)) return false;
    e = InputEvent{};
    const Value* t = field(o, "t", Value::Type::Number);
    if (!t || t->number < 0 || t->number > kMaxTime) {
        error = "no time \"t\" of 0 or more (and less than a year)";
        return false;
    }
    e.t = t->number;
    Vec2 at;
    // A missing point is fine at this stage and is asked for later by the kinds that need it, but
    // a point that is there and malformed is refused for every kind.
    if (pair_of(o, "at", at)) e.at = at;
    else if (o.count("at")) {
        error = "\"at\" is not two fractions of the window";
        return false;
    }
    auto flag = [&](const char* key) -> bool {
        const Value* d = field(o, key, Value::Type::Bool);
        if (!d) error = std::string("no true or false \"") + key + "\"";
        else e.down = d->boolean;
        return d != nullptr;
    };
    // Sets kind and name only when the key holds text. Otherwise it changes nothing and sets no
    // error, so that the next kind can be tried.
    auto named = [&](const char* key, InputEvent::Kind kind) {
        const Value* v = field(o, key, Value::Type::Text);
        if (!v) return false;
        e.kind = kind;
        e.name = v->text;
        return true;
    };
    if (named("key", InputEvent::Kind::Key) || named("pad", InputEvent::Kind::Pad)) return flag("down");
    if (named("button", InputEvent::Kind::Button)) {
        if (e.name != "left" && e.name != "right" && e.name != "middle") {
            error = "a mouse button is left, right or middle, not \"" + e.name + "\"";
            return false;
        }
        if (!e.at) {
            error = "a mouse button without \"at\"";
            return false;
        }
        return flag("down");
    }
    if (named("axis", InputEvent::Kind::Axis)) {
        const Value* v = field(o, "value", Value::Type::Number);
        if (!v || v->number < -1 || v->number > 1) {
            error = "an axis without a \"value\" from -1 to 1";
            return false;
        }
        e.value = float(v->number);
        return true;
    }
    if (o.count("mouse")) {
        e.kind = InputEvent::Kind::Mouse;
        if (!pair_of(o, "mouse", e.motion, kMaxMotion)) {
            error = "\"mouse\" is not two numbers";
            return false;
        }
        return true;
    }
    if (const Value* f = field(o, "touch", Value::Type::Number)) {
        e.kind = InputEvent::Kind::Touch;
        // The id is taken from whole, not number: a double would merge large neighbouring ids such
        // as 9007199254740992 and 9007199254740993.
        if (!f->whole) {
            error = "a touch's finger id is a whole number";
            return false;
        }
        e.finger = *f->whole;
        const Value* p = field(o, "phase", Value::Type::Text);
        if (!p || (p->text != "down" && p->text != "move" && p->text != "up")) {
            error = "a touch's \"phase\" is down, move or up";
            return false;
        }
        e.phase = p->text == "down" ? InputEvent::Phase::Down
                  : p->text == "move" ? InputEvent::Phase::Move
                                      : InputEvent::Phase::Up;
        if (!e.at) {
            error = "a touch without \"at\"";
            return false;
        }
        return true;
    }
    if (o.count("wheel")) {
        e.kind = InputEvent::Kind::Wheel;
        if (!pair_of(o, "wheel", e.motion, kMaxMotion)) {
            error = "\"wheel\" is not two numbers";
            return false;
        }
        return true;
    }
    if (named("controller", InputEvent::Kind::Controller)) {
        if (e.name != "added" && e.name != "removed") {
            error = "a controller is \"added\" or \"removed\", not \"" + e.name + "\"";
            return false;
        }
        // The word moves into down and name is emptied, so the event read equals one made with
        // only down set, and to_json gets the word back from down.
        e.down = e.name == "added";
        e.name.clear();
        return true;
    }
    if (o.count("focus")) {
        e.kind = InputEvent::Kind::Focus;
        return flag("focus");
    }
    if (o.count("end")) {
        e.kind = InputEvent::Kind::End;
        return true;
    }
    error = "no key, mouse, wheel, button, touch, pad, axis, controller, focus or end";
    return false;
}

std::string InputHeader::to_json() const {
    std::string out = "{\"kamar_input\":1";
    put_text(out, "device", device);
    out += ",\"window\":[" + std::to_string(width) + "," + std::to_string(height) + "]";
    if (seed) out += ",\"seed\":" + std::to_string(*seed);
    if (!scene.empty()) put_text(out, "scene", scene);
    if (notices) out += ",\"notices\":true";
    out += '}';
    return out;
}

// Only the syntax and the version are required. The other members keep the defaults of InputHeader
// when they are missing or of another type. h is untouched until the version has passed.
bool parse_input_header(std::string_view line, InputHeader& h, std::string& error) {
    Object o;
    if (!Reader(line).object(o, error)) return false;
    const Value* version = field(o, "kamar_input", Value::Type::Number);
    if (!version || version->number != 1) {
        error = "not a recording of this game's input (its first line has no \"kamar_input\":1)";
        return false;
    }
    h = InputHeader{};
    if (const Value* d = field(o, "device", Value::Type::Text)) h.device = d->text;
    Vec2 window;
    // The limit of 16384 replaces the much smaller one for points. The conversion to int cuts off
    // any fraction.
    if (pair_of(o, "window", window, 16384)) {
        h.width = int(window.x);
        h.height = int(window.y);
    }
    if (const Value* s = field(o, "seed", Value::Type::Number); s && s->whole && *s->whole >= 0)
        h.seed = std::uint64_t(*s->whole);
    if (const Value* s = field(o, "scene", Value::Type::Text)) h.scene = s->text;
    if (const Value* n = field(o, "notices", Value::Type::Bool)) h.notices = n->boolean;
    return true;
}

}  // namespace kamar
