#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace kamar {

// Every observable event as one JSON object a line:
//   {"t":12.350,"f":741,"scene":"scene_game_utama","ev":"text","obj":"Text_dialognya","value":"Dad ?"}
// A line is flushed as soon as it is complete, so a killed run keeps all it had reported.
class Trace {
public:
    class Line;

    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Opens the file, truncating it. Returns false (and stays off) if it cannot be written.
    bool open(const std::string& path);
    bool enabled() const { return file_ != nullptr; }
    // True once a line could not be written (a full disk); the reason in `error()`.
    bool failed() const { return write_errno_ != 0; }
    std::string error() const;

    // The clock and scene stamped on every line.
    void set_context(double t, std::uint64_t frame, std::string_view scene) {
        t_ = t;
        frame_ = frame;
        scene_ = scene;
    }

    Line event(std::string_view ev);

    class Line {
    public:
        Line(Line&&) = delete;
        ~Line();
        Line& str(std::string_view key, std::string_view value);
        Line& num(std::string_view key, double value);
        Line& integer(std::string_view key, long long value);
        Line& boolean(std::string_view key, bool value);
        Line& vec3(std::string_view key, Vec3 v);
        Line& rgba(std::string_view key, Color c);

    private:
        friend class Trace;
        explicit Line(Trace* t) : trace_(t) {}
        void key(std::string_view k);
        Trace* trace_;
    };

    static void append_json_string(std::string& out, std::string_view s);
    static void append_number(std::string& out, double v);

private:
    std::FILE* file_ = nullptr;
    int write_errno_ = 0;
    std::string buffer_;
    double t_ = 0;
    std::uint64_t frame_ = 0;
    std::string scene_;
};

}  // namespace kamar
