#pragma once
// Running time of a sound file read from its header, for backends that do not decode
// (the null backend keeps time with it). WAV (PCM or any format with a byte rate) and Ogg
// (Vorbis or Opus) are understood; anything else reports failure.
#include <cstddef>

namespace qmxsound {

// Seconds in the WAV data chunk; false when the bytes are not a usable WAV file.
bool ReadWavLength(const unsigned char* data, size_t size, double& seconds);
// Seconds from the last page's granule position and the stream's sample rate.
bool ReadOggLength(const unsigned char* data, size_t size, double& seconds);
// Tries both by their magic bytes.
bool ReadSoundFileLength(const unsigned char* data, size_t size, double& seconds);

}  // namespace qmxsound
