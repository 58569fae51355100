#pragma once
// An Ogg Vorbis file decoded while it plays. SDL_mixer streams only one music at a time,
// but the game keeps two going (a track fading out under the next one, a cut-scene's
// music over the kept chapter music), so each streamed voice plays a silent looping chunk
// on an ordinary channel and this stream writes its samples over the chunk's as a channel
// effect. Channel volume, fades, pan and pause then work as for any sound.
// LIMITATIONS: Ogg Vorbis only (streamed WAV is loaded whole by the backend).
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <memory>
#include <vector>

namespace qmxsound {

using SharedBytes = std::shared_ptr<const std::vector<unsigned char>>;

class CSdlMixerMusicStream {
public:
    // Seconds of the file, or a negative value when the bytes are not Ogg Vorbis.
    static double ProbeLength(const SharedBytes& bytes);

    CSdlMixerMusicStream(SharedBytes bytes, bool loop);
    ~CSdlMixerMusicStream();
    CSdlMixerMusicStream(const CSdlMixerMusicStream&) = delete;
    CSdlMixerMusicStream& operator=(const CSdlMixerMusicStream&) = delete;

    // Prepares output in the mixer's format; false when the file or the converter fails.
    bool Open(int rate, SDL_AudioFormat format, int channels);

    // The channel effect: overwrites `bytes` of the chunk's samples with the stream's.
    static void Effect(int channel, void* stream, int bytes, void* self);

    bool Ended() const { return mEnded.load(); }
    // Seconds into the file (wraps when looping).
    double Position() const;

private:
    // Decodes one block into the converter; false at the end of a non-looping stream.
    bool Pull();
    void Fill(Uint8* out, int bytes);

    struct SMemoryFile {
        SharedBytes bytes;
        size_t offset = 0;
    };
    static size_t Read(void* ptr, size_t size, size_t count, void* source);
    static int Seek(void* source, ogg_int64_t offset, int whence);
    static long Tell(void* source);

    SMemoryFile mFile;
    bool mLoop = false;
    bool mOpen = false;
    OggVorbis_File mVorbis{};
    SDL_AudioStream* mConverter = nullptr;
    double mLength = 0.0;
    std::atomic<bool> mEnded{false};
    int mOutBytesPerSecond = 0;
    std::atomic<long long> mOutBytes{0};  // handed to the mixer since the start
    std::vector<char> mBlock;
};

}  // namespace qmxsound
