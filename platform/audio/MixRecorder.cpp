/*
 * Opens a WAV file and hangs write() on the loopback device as its capture sink, so the blocks the
 * device renders go straight to the file until finish() takes the sink away.
 */
#include "platform/audio/MixRecorder.h"

#include <sndfile.h>

#include "platform/audio/OpenAlDevice.h"

namespace kamar {

MixRecorder::~MixRecorder() { finish(); }

bool MixRecorder::start(OpenAlDevice& device, const std::string& path, std::string& error) {
    finish();
    if (!device.loopback()) {
        error = "only the loopback device's mix can be recorded";
        return false;
    }
    SF_INFO info{};
    info.samplerate = device.sample_rate();
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    file_ = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file_) {
        error = "cannot write " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    device_ = &device;
    frames_ = 0;
    failed_ = false;
    device.set_capture_sink([this](const float* stereo, int frames) { write(stereo, frames); });
    return true;
}

void MixRecorder::write(const float* stereo, int frames) {
    if (!file_ || frames <= 0) return;
    const sf_count_t got = sf_writef_float(file_, stereo, frames);
    // A short write, on a full disk for one, is remembered until finish() reports it.
    if (got != frames) failed_ = true;
    frames_ += got;
}

bool MixRecorder::finish() {
    // The sink goes first: it holds this recorder's address and must not be called later. The
    // device therefore has to outlive the recording.
    if (device_) device_->set_capture_sink(nullptr);
    device_ = nullptr;
    if (!file_) return !failed_;
    if (sf_close(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

}  // namespace kamar
