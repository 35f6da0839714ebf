#pragma once
#include <string>

namespace kamar {

// The length in seconds a WebM (Matroska) file states in its segment's information (its
// duration in units of its timecode scale), read from the file's first kilobytes without any
// decoder; 0 when it is not WebM or does not say. A run that needs only the length (headless)
// asks this instead of opening the decoder and its libraries.
double webm_length(const std::string& path);

}  // namespace kamar
