/*
 * Builds each event as a line of JSON and writes it to a file. Starting an event puts the clock,
 * scene and event name into a buffer and hands out a builder; chained calls append fields, and the
 * builder's destructor closes the object, writes it and flushes. With no file open the builder
 * holds null and its calls do nothing. The lines share one buffer, so a builder must be gone
 * before the next event starts.
 */
#include "platform/Trace.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/NumberText.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace kamar {

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

std::string Trace::error() const { return write_errno_ ? std::strerror(write_errno_) : ""; }

// A failed open leaves file_ null, which is what event() tests to stay off.
bool Trace::open(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Trace::append_json_string(std::string& out, std::string_view s) {
    out += '"';
    // Unsigned, because where char is signed the bytes of a UTF-8 sequence would be negative and
    // fall under the 0x20 test below.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
}

void Trace::append_number(std::string& out, double v) {
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[32];
    // Game values are 32-bit floats: print those as the float they are (0.651, not 0.6510000228881836).
    const float f = float(v);
    // The float form is used only if widening it gives back exactly v; a double such as 0.1 does
    // not survive that and is printed as a double.
    out.append(buf, double(f) == v ? write_shortest(buf, buf + sizeof buf, f) : write_shortest(buf, buf + sizeof buf, v));
}

Trace::Line Trace::event(std::string_view ev) {
    if (!file_) return Line(nullptr);
    buffer_.clear();
    char head[64];
    std::snprintf(head, sizeof head, "{\"t\":%.3f,\"f\":%llu,\"scene\":", t_, (unsigned long long)frame_);
    buffer_ += head;
    append_json_string(buffer_, scene_);
    buffer_ += ",\"ev\":";
    append_json_string(buffer_, ev);
    // Line cannot be moved, so it is built directly in the caller's place and its destructor
    // writes the line once.
    return Line(this);
}

Trace::Line::~Line() {
    if (!trace_) return;
    trace_->buffer_ += "}\n";
    const size_t n = trace_->buffer_.size();
    // A short write skips the flush. Only the first failure is kept, and EIO stands in when errno
    // is 0 so that failed() still turns true.
    if ((std::fwrite(trace_->buffer_.data(), 1, n, trace_->file_) != n || std::fflush(trace_->file_) != 0) &&
        !trace_->write_errno_)
        trace_->write_errno_ = errno ? errno : EIO;
#if defined(__EMSCRIPTEN__)
    // In a browser the file is out of reach: the console gets each line as it happens.
    trace_->buffer_.back() = '\0';
    EM_ASM({ console.log("TRACE " + UTF8ToString($0)); }, trace_->buffer_.c_str());
#endif
}

// Callers check trace_ first. The comma needs no condition, since event() has already written the
// leading fields.
void Trace::Line::key(std::string_view k) {
    trace_->buffer_ += ',';
    append_json_string(trace_->buffer_, k);
    trace_->buffer_ += ':';
}

Trace::Line& Trace::Line::str(std::string_view k, std::string_view v) {
    if (trace_) {
        key(k);
        append_json_string(trace_->buffer_, v);
    }
    return *this;
}

Trace::Line& Trace::Line::num(std::string_view k, double v) {
    if (trace_) {
        key(k);
        append_number(trace_->buffer_, v);
    }
    return *this;
}

Trace::Line& Trace::Line::integer(std::string_view k, long long v) {
    if (trace_) {
        key(k);
        trace_->buffer_ += std::to_string(v);
    }
    return *this;
}

Trace::Line& Trace::Line::boolean(std::string_view k, bool v) {
    if (trace_) {
        key(k);
        trace_->buffer_ += v ? "true" : "false";
    }
    return *this;
}

Trace::Line& Trace::Line::vec3(std::string_view k, Vec3 v) {
    if (trace_) {
        key(k);
        auto& b = trace_->buffer_;
        b += '[';
        append_number(b, v.x);
        b += ',';
        append_number(b, v.y);
        b += ',';
        append_number(b, v.z);
        b += ']';
    }
    return *this;
}

Trace::Line& Trace::Line::rgba(std::string_view k, Color c) {
    if (trace_) {
        key(k);
        // Clamping keeps out-of-range colours within 0 to 255; 0.5 becomes 127.5 and rounds to
        // 128.
        auto to8 = [](float f) { return std::to_string(int(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f))); };
        trace_->buffer_ += '[' + to8(c.r) + ',' + to8(c.g) + ',' + to8(c.b) + ',' + to8(c.a) + ']';
    }
    return *this;
}

}  // namespace kamar
