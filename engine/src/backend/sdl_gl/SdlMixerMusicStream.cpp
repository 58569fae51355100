/*
 * Decodes an Ogg Vorbis file from memory while it plays and writes the result over a mixer
 * channel's samples. Open must succeed first, since it makes the decoder and the converter to the
 * mixer's format. After that the mixer drives everything: Effect calls Fill, which empties the
 * converter and has Pull decode another block whenever it runs dry. The ended flag and the count
 * of bytes handed out are atomics because the mixer's callback writes them while other code reads
 * them through Ended and Position.
 */
#include "SdlMixerMusicStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qmxsound {

namespace {

// The most one ov_read may return: 8192 bytes are 2048 frames of 16-bit stereo. A read often gives
// less.
constexpr int kBlockBytes = 8192;
// A file that keeps giving nothing (a broken page loop) must not hang the audio thread.
constexpr int kMaxEmptyReads = 64;

ov_callbacks MemoryCallbacks(size_t (*read)(void*, size_t, size_t, void*),
                             int (*seek)(void*, ogg_int64_t, int), long (*tell)(void*)) {
    ov_callbacks callbacks{};
    callbacks.read_func = read;
    callbacks.seek_func = seek;
    // Nothing to close: the bytes belong to the shared pointer in SMemoryFile.
    callbacks.close_func = nullptr;
    callbacks.tell_func = tell;
    return callbacks;
}

}  // namespace

size_t CSdlMixerMusicStream::Read(void* ptr, size_t size, size_t count, void* source) {
    auto* file = static_cast<SMemoryFile*>(source);
    if (size == 0 || file->offset >= file->bytes->size()) {
        return 0;
    }
    // Whole items only, as fread does: with 10 bytes left, size 4 and count 5 this gives 2 items
    // and moves on 8 bytes. The test above also keeps size 0 from dividing.
    const size_t items = std::min(count, (file->bytes->size() - file->offset) / size);
    std::memcpy(ptr, file->bytes->data() + file->offset, items * size);
    file->offset += items * size;
    return items;
}

int CSdlMixerMusicStream::Seek(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<SMemoryFile*>(source);
    const auto size = static_cast<ogg_int64_t>(file->bytes->size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(file->offset);
    } else if (whence == SEEK_END) {
        base = size;
    }
    const ogg_int64_t to = base + offset;
    // Landing exactly on the end is allowed, as a later Read then returns 0. A refused seek leaves
    // the offset where it was.
    if (to < 0 || to > size) {
        return -1;
    }
    file->offset = static_cast<size_t>(to);
    return 0;
}

long CSdlMixerMusicStream::Tell(void* source) {
    return static_cast<long>(static_cast<SMemoryFile*>(source)->offset);
}

double CSdlMixerMusicStream::ProbeLength(const SharedBytes& bytes) {
    SMemoryFile file{bytes, 0};
    OggVorbis_File vorbis{};
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, MemoryCallbacks(Read, Seek, Tell)) != 0) {
        return -1.0;
    }
    const double length = ov_time_total(&vorbis, -1);
    ov_clear(&vorbis);
    // 0 means a Vorbis file of unknown length, which callers must tell apart from the -1 of a file
    // that does not open.
    return std::isfinite(length) && length > 0.0 ? length : 0.0;
}

CSdlMixerMusicStream::CSdlMixerMusicStream(SharedBytes bytes, bool loop) : mLoop(loop) {
    mFile.bytes = std::move(bytes);
}

CSdlMixerMusicStream::~CSdlMixerMusicStream() {
    if (mConverter != nullptr) {
        SDL_FreeAudioStream(mConverter);
    }
    if (mOpen) {
        ov_clear(&mVorbis);
    }
}

bool CSdlMixerMusicStream::Open(int rate, SDL_AudioFormat format, int channels) {
    if (ov_open_callbacks(&mFile, &mVorbis, nullptr, 0, MemoryCallbacks(Read, Seek, Tell)) != 0) {
        return false;
    }
    // Set before the checks below, so the destructor clears the decoder even when one of them
    // fails.
    mOpen = true;
    const vorbis_info* info = ov_info(&mVorbis, -1);
    if (info == nullptr || info->channels < 1 || info->channels > 8 || info->rate < 1) {
        return false;
    }
    mLength = ov_time_total(&mVorbis, -1);
    if (!std::isfinite(mLength) || mLength < 0.0) {
        mLength = 0.0;
    }
    mConverter = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels),
                                    static_cast<int>(info->rate), format,
                                    static_cast<Uint8>(channels), rate);
    // For example 44100 Hz, stereo, 16-bit: 44100 * 2 * 2 = 176400.
    mOutBytesPerSecond = rate * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    mBlock.resize(kBlockBytes);
    return mConverter != nullptr;
}

bool CSdlMixerMusicStream::Pull() {
    for (int tries = 0; tries < kMaxEmptyReads; ++tries) {
        int section = 0;
        const long got = ov_read(&mVorbis, mBlock.data(), static_cast<int>(mBlock.size()),
                                 SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
        if (got > 0) {
            SDL_AudioStreamPut(mConverter, mBlock.data(), static_cast<int>(got));
            return true;
        }
        if (got == OV_HOLE) {
            continue;  // a gap in the data: skip it, as players do
        }
        // End of file, or an error we cannot read past.
        if (!mLoop || got < 0 || ov_raw_seek(&mVorbis, 0) != 0) {
            // The converter may hold back samples for resampling; flushing lets Fill fetch them.
            SDL_AudioStreamFlush(mConverter);
            return false;
        }
    }
    SDL_AudioStreamFlush(mConverter);
    return false;
}

void CSdlMixerMusicStream::Fill(Uint8* out, int bytes) {
    int written = 0;
    while (written < bytes) {
        const int got = SDL_AudioStreamGet(mConverter, out + written, bytes - written);
        if (got > 0) {
            written += got;
            continue;
        }
        if (mEnded.load() || !Pull()) {
            // A failed Pull is not yet the end: the flushed rest is fetched on the next round, and
            // the flag is set once the converter is empty.
            mEnded.store(SDL_AudioStreamAvailable(mConverter) == 0);
            if (mEnded.load()) {
                break;
            }
        }
    }
    if (written < bytes) {
        std::memset(out + written, 0, static_cast<size_t>(bytes - written));
    }
}

void CSdlMixerMusicStream::Effect(int /*channel*/, void* stream, int bytes, void* self) {
    auto* music = static_cast<CSdlMixerMusicStream*>(self);
    if (music->mConverter == nullptr) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    music->Fill(static_cast<Uint8*>(stream), bytes);
    // Time follows what was handed to the mixer, not what was decoded ahead.
    music->mOutBytes.fetch_add(bytes);
}

double CSdlMixerMusicStream::Position() const {
    if (mOutBytesPerSecond <= 0) {
        return 0.0;
    }
    // At 176400 bytes a second, 2116800 bytes are 12 s; in a looping file of 5 s that is position
    // 2.
    const double played = static_cast<double>(mOutBytes.load()) / mOutBytesPerSecond;
    if (mLength <= 0.0) {
        return played;
    }
    return mLoop ? std::fmod(played, mLength) : std::min(played, mLength);
}

}  // namespace qmxsound
