#pragma once
#include <memory>
#include <string>

namespace kamar {

// A sound the game can play. `name` is the file name without its folder or extension (what
// the trace shows); `length` is its duration in seconds at pitch 1. The audio device keeps
// whatever it needs to play it in `device_data`.
class AudioClip {
public:
    AudioClip(std::string name, double length_seconds) : name_(std::move(name)), length_(length_seconds) {}
    const std::string& name() const { return name_; }
    double length() const { return length_; }

    std::shared_ptr<void> device_data;

private:
    std::string name_;
    double length_;
};

}  // namespace kamar
