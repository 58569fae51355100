/*
 * Plays the pictures of an Ogg or Matroska clip as RGBA frames chosen by time. Opening runs in a
 * fixed order: find the picture stream, read through all packets to build a time-sorted frame
 * index, check that the file is whole, open the decoder, then decode the first picture. After that
 * a requested time is looked up in the index, and the clip either decodes the next frame or first
 * seeks to a keyframe. The demuxer position, the decoder state and the index of the frame last
 * decoded must move together, which is why a seek resets all of them.
 */
#include "FfmpegVideoClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

#include "FfmpegInput.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"

namespace qmxvideo {

namespace {

constexpr const char* kFfmpegVideoClipSource = "backend/sdl_gl/FfmpegVideoClip";
constexpr int kMaxSide = 4096;
constexpr size_t kMaxFrames = 1 << 20;   // about ten hours at 30 frames a second
constexpr double kMaxLength = 86400.0;   // a day: anything longer is a broken header
constexpr int kMaxPacketsPerFrame = 64;  // a decoder that wants more is fed garbage
// The largest possible page: a 27 byte header, 255 table entries and 255 segments of 255 bytes,
// 65307 bytes in all.
constexpr size_t kOggMaxPage = 27 + 255 + 255 * 255;

std::wstring AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return qmxcore::FromUtf8(text);
}

bool IsPictureCodec(AVCodecID id) {
    return id == AV_CODEC_ID_THEORA || id == AV_CODEC_ID_VP8 || id == AV_CODEC_ID_VP9;
}

// The result can still be AV_NOPTS_VALUE when the packet has neither time, so callers check for
// it.
int64_t PacketTime(const AVPacket* packet) {
    return packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
}

// True when the bytes end with a whole Ogg page that closes its stream. A file cut short
// ends inside a page, or after a page that is not the last of its stream.
bool EndsWithOggEndPage(const std::vector<uint8_t>& tail) {
    if (tail.size() < 27) {
        return false;
    }
    // Searches backwards from the last place a 27 byte header fits. The decrement sits in the
    // condition so that offset 0 is tried too and the unsigned index never goes below it.
    for (size_t at = tail.size() - 27 + 1; at-- > 0;) {
        if (std::memcmp(tail.data() + at, "OggS", 4) != 0) {
            continue;
        }
        const uint8_t segments = tail[at + 26];
        if (at + 27 + segments > tail.size()) {
            continue;
        }
        // The body length is the sum of the segment table. Entries 255 and 10 make a body of 265
        // and a page of 27 + 2 + 265 = 294 bytes.
        size_t body = 0;
        for (int i = 0; i < segments; ++i) {
            body += tail[at + 27 + size_t(i)];
        }
        // The page must end exactly where the bytes end, so a chance "OggS" inside picture data is
        // passed over. Byte 4 is the format version and bit 0x04 of byte 5 marks the last page of
        // a stream.
        if (at + 27 + segments + body == tail.size()) {
            return tail[at + 4] == 0 && (tail[at + 5] & 0x04) != 0;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<CFfmpegVideoClip> CFfmpegVideoClip::Open(std::unique_ptr<CFfmpegInput> input,
                                                         std::wstring& error) {
    if (input == nullptr || input->Context() == nullptr) {
        error = L"no input";
        return nullptr;
    }
    std::unique_ptr<CFfmpegVideoClip> clip(new CFfmpegVideoClip());
    clip->mInput = std::move(input);
    // The order matters: CheckComplete compares against the length and rate IndexPackets worked
    // out, and IndexPackets leaves the demuxer at the end of the file, hence the seek below. On
    // failure the destructor frees whatever was made so far.
    if (!clip->OpenStream(error) || !clip->IndexPackets(error) || !clip->CheckComplete(error) ||
        !clip->OpenDecoder(error)) {
        return nullptr;
    }
    // The first picture must decode, or the clip is as good as missing.
    if (!clip->SeekToFrame(0)) {
        error = L"cannot return to the first frame";
        return nullptr;
    }
    // Convert also sets the width and height in mInfo, so GetInfo is complete once Open returns.
    // The picture is kept, and a first request for this frame needs no second decode.
    clip->mDecoded = clip->DecodeNext();
    if (clip->mDecoded < 0 || !clip->Convert()) {
        error = L"the first frame does not decode";
        return nullptr;
    }
    clip->mConverted = clip->mDecoded;
    return clip;
}

// These calls accept null, so a half-opened clip can be destroyed too. mInput is a member and goes
// after this body, so its I/O context is still there while the demuxer closes.
CFfmpegVideoClip::~CFfmpegVideoClip() {
    sws_freeContext(mScaler);
    av_packet_free(&mPacket);
    av_frame_free(&mFrame);
    avcodec_free_context(&mCodec);
    // The input owns the I/O context; the demuxer must not free it.
    avformat_close_input(&mFormat);
}

bool CFfmpegVideoClip::OpenStream(std::wstring& error) {
    mFormat = avformat_alloc_context();
    mPacket = av_packet_alloc();
    if (mFormat == nullptr || mPacket == nullptr) {
        error = L"out of memory";
        return false;
    }
    mFormat->pb = mInput->Context();
    mFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Only the containers clips come in: no other demuxer sees the bytes.
    mFormat->format_whitelist = av_strdup("ogg,matroska");
    const int opened = avformat_open_input(&mFormat, nullptr, nullptr, nullptr);
    if (opened < 0) {
        // avformat_open_input freed the context on failure.
        error = L"not an Ogg or WebM clip (" + AvError(opened) + L")";
        return false;
    }
    // The first stream with a supported picture codec wins. The others are marked for discard,
    // though packet readers still compare the stream index.
    for (unsigned i = 0; i < mFormat->nb_streams; ++i) {
        AVStream* stream = mFormat->streams[i];
        if (mStream < 0 && stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
            IsPictureCodec(stream->codecpar->codec_id)) {
            mStream = static_cast<int>(i);
        } else {
            stream->discard = AVDISCARD_ALL;
        }
    }
    if (mStream < 0) {
        error = L"no Theora, VP8 or VP9 picture stream";
        return false;
    }
    const AVRational base = mFormat->streams[mStream]->time_base;
    if (base.num <= 0 || base.den <= 0) {
        error = L"bad time base";
        return false;
    }
    // Seconds per timestamp unit: with a base of 1/1000, a pts of 40 means 0.04 s.
    mTimeBase = av_q2d(base);
    return true;
}

// Reads every packet without decoding any. This fills mFrames with one entry per picture packet,
// and gives the clip's length and rate.
bool CFfmpegVideoClip::IndexPackets(std::wstring& error) {
    int64_t lastDuration = 0;
    int read = 0;
    while ((read = av_read_frame(mFormat, mPacket)) >= 0) {
        if (mPacket->stream_index == mStream) {
            SFrameEntry entry;
            entry.pts = PacketTime(mPacket);
            if (entry.pts == AV_NOPTS_VALUE) {
                // A packet without a time is placed after the one before it: after pts 80 with
                // duration 40 it gets 120. The step is at least 1, so the two never share a time.
                entry.pts =
                    mFrames.empty() ? 0 : mFrames.back().pts + std::max<int64_t>(lastDuration, 1);
            }
            entry.key = (mPacket->flags & AV_PKT_FLAG_KEY) != 0;
            lastDuration = mPacket->duration;
            mFrames.push_back(entry);
        }
        av_packet_unref(mPacket);
        if (mFrames.size() > kMaxFrames) {
            error = L"too many frames";
            return false;
        }
    }
    // The loop ends on any negative code, and only the end of the file is a normal one.
    if (read != AVERROR_EOF) {
        error = L"the packets cannot be read (" + AvError(read) + L")";
        return false;
    }
    if (mFrames.empty()) {
        error = L"no pictures";
        return false;
    }
    // Packets come in decoding order, which may differ from showing order. The binary searches in
    // FrameAt and DecodeNext need the entries sorted by time.
    std::stable_sort(mFrames.begin(), mFrames.end(),
                     [](const SFrameEntry& a, const SFrameEntry& b) { return a.pts < b.pts; });
    // Seeking walks back from a frame to its keyframe and stops at index 0, so index 0 has to be
    // one.
    if (!mFrames.front().key) {
        error = L"the first picture is not a keyframe";
        return false;
    }
    // Times count from the first picture, so a clip whose pts starts at 40 still begins at 0.0 s.
    const double first = static_cast<double>(mFrames.front().pts);
    for (SFrameEntry& entry : mFrames) {
        entry.time = (static_cast<double>(entry.pts) - first) * mTimeBase;
    }
    const AVStream* stream = mFormat->streams[mStream];
    AVRational rate = stream->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) {
        rate = stream->r_frame_rate;
    }
    double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    const double lastTime = mFrames.back().time;
    // Without a stated rate it comes from the frame times: 51 frames with the last at 2.0 s give
    // 50 / 2.0 = 25. A single frame, or frames all at time 0, falls back to 25. The negated
    // comparison also catches NaN.
    if (!(fps > 0.0) || !std::isfinite(fps)) {
        fps = mFrames.size() > 1 && lastTime > 0.0 ? (mFrames.size() - 1) / lastTime : 25.0;
    }
    // The last picture stays up for its packet's duration, or for one frame period if none is
    // given. At 25 frames a second, 50 frames end at 1.96 + 0.04 = 2.0 s.
    const double lastLength =
        lastDuration > 0 ? static_cast<double>(lastDuration) * mTimeBase : 1.0 / fps;
    mInfo.length = lastTime + lastLength;
    if (!std::isfinite(mInfo.length) || mInfo.length <= 0.0 || mInfo.length > kMaxLength) {
        error = L"bad frame times";
        return false;
    }
    mInfo.fps = fps;
    return true;
}

bool CFfmpegVideoClip::CheckComplete(std::wstring& error) {
    const std::string container = mFormat->iformat != nullptr ? mFormat->iformat->name : "";
    if (container == "ogg") {
        const int64_t size = mInput->Size();
        // The tail is as long as the largest page, so a whole closing page fits in it; a smaller
        // file is read from its start.
        const int64_t from = std::max<int64_t>(0, size - static_cast<int64_t>(kOggMaxPage));
        if (!EndsWithOggEndPage(mInput->ReadAt(from, static_cast<size_t>(size - from)))) {
            error = L"the file is cut short (no closing Ogg page)";
            return false;
        }
        return true;
    }
    // Matroska states its running time up front; pictures missing from the end show as a
    // shorter clip than it promised.
    if (mFormat->duration != AV_NOPTS_VALUE && mFormat->duration > 0) {
        const double stated = static_cast<double>(mFormat->duration) / AV_TIME_BASE;
        // The allowance is two frames but at least a quarter second: 0.25 s at 25 frames a second,
        // 0.4 s at 5. At 25, a clip of 9.6 s that states 10 s is refused, since 9.85 is still
        // short. A clip that states no length passes.
        const double slack = std::max(0.25, 2.0 / mInfo.fps);
        if (mInfo.length + slack < stated) {
            error = L"the file is cut short (pictures end before its stated length)";
            return false;
        }
    }
    return true;
}

bool CFfmpegVideoClip::OpenDecoder(std::wstring& error) {
    const AVCodecParameters* parameters = mFormat->streams[mStream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    mCodec = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
    mFrame = av_frame_alloc();
    if (mCodec == nullptr || mFrame == nullptr) {
        error = L"no decoder";
        return false;
    }
    if (avcodec_parameters_to_context(mCodec, parameters) < 0) {
        error = L"bad stream parameters";
        return false;
    }
    // One thread: decoding happens in the frame that shows the picture, nowhere else.
    mCodec->thread_count = 1;
    // This limits the area, not the sides: 8192 x 2048 has the same area as 4096 x 4096, so
    // Convert checks each side as well.
    mCodec->max_pixels = static_cast<int64_t>(kMaxSide) * kMaxSide;
    const int opened = avcodec_open2(mCodec, codec, nullptr);
    if (opened < 0) {
        error = L"the decoder does not open (" + AvError(opened) + L")";
        return false;
    }
    return true;
}

double CFfmpegVideoClip::GetFrameTime(int index) const {
    if (index < 0 || index >= GetFrameCount()) {
        return 0.0;
    }
    return mFrames[static_cast<size_t>(index)].time;
}

// upper_bound finds the first frame still to come, and the one before it is due. With frames at 0,
// 0.04 and 0.08, time 0.05 gives index 1. Times past the end give the last frame; negative or
// non-finite times give 0.
int CFfmpegVideoClip::FrameAt(double time) const {
    if (mFrames.empty() || !std::isfinite(time) || time <= 0.0) {
        return 0;
    }
    // A hair of slack, so a frame due at exactly the clock's time counts as come.
    auto after = std::upper_bound(mFrames.begin(), mFrames.end(), time + 1e-6,
                                  [](double t, const SFrameEntry& e) { return t < e.time; });
    return std::max(0, static_cast<int>(after - mFrames.begin()) - 1);
}

bool CFfmpegVideoClip::SeekToFrame(int index) {
    // Needs at least one frame, which IndexPackets guarantees.
    int key = std::clamp(index, 0, GetFrameCount() - 1);
    while (key > 0 && !mFrames[static_cast<size_t>(key)].key) {
        --key;
    }
    const int64_t target = mFrames[static_cast<size_t>(key)].pts;
    // By time first; by the file's start when the container cannot seek by time. Either
    // way the packets before the keyframe are read past, not decoded.
    if (av_seek_frame(mFormat, mStream, target, AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(mFormat, -1, 0, AVSEEK_FLAG_BYTE) < 0) {
        return false;
    }
    // Drops pictures the decoder still holds from the old position, and lets it take packets again
    // after it was drained at the end of the file.
    avcodec_flush_buffers(mCodec);
    mSkipBefore = target;
    mSeekIndex = key;
    mSkipping = true;
    mFlushed = false;
    // No frame counts as decoded until DecodeNext succeeds, so a failure after this point makes
    // the next DecodeFrame seek again.
    mDecoded = -1;
    return true;
}

int CFfmpegVideoClip::DecodeNext() {
    int sent = 0;
    size_t skipped = 0;
    while (sent <= kMaxPacketsPerFrame) {
        // Asks for a finished picture before feeding more, since the decoder may hold some from
        // earlier packets. EAGAIN means it needs another packet; after the final flush it means
        // there is nothing left.
        const int received = avcodec_receive_frame(mCodec, mFrame);
        if (received == 0) {
            ++mDecodes;
            const int64_t stamp = mFrame->best_effort_timestamp;
            // A picture without a time is taken as the one after the last decoded, or as the
            // seek's keyframe when nothing was decoded since. Otherwise its time is looked up in
            // the index, and a time past the end maps to the last frame.
            if (stamp == AV_NOPTS_VALUE) {
                return std::min(mDecoded >= 0 ? mDecoded + 1 : mSeekIndex, GetFrameCount() - 1);
            }
            auto at =
                std::lower_bound(mFrames.begin(), mFrames.end(), stamp,
                                 [](const SFrameEntry& e, int64_t pts) { return e.pts < pts; });
            if (at == mFrames.end()) {
                --at;
            }
            return static_cast<int>(at - mFrames.begin());
        }
        if (received != AVERROR(EAGAIN) || mFlushed) {
            return -1;
        }
        const int read = av_read_frame(mFormat, mPacket);
        if (read == AVERROR_EOF) {
            // A null packet tells the decoder that no more input follows, so it releases the
            // pictures it still holds. mFlushed keeps this from being done twice.
            avcodec_send_packet(mCodec, nullptr);
            mFlushed = true;
            continue;
        }
        if (read < 0) {
            return -1;
        }
        if (mPacket->stream_index != mStream) {
            av_packet_unref(mPacket);
            continue;
        }
        const int64_t pts = PacketTime(mPacket);
        if (mSkipping) {
            // Packets before the keyframe may depend on pictures the decoder no longer has.
            // Skipping ends for good at the first packet at or after the keyframe's time.
            if (pts == AV_NOPTS_VALUE || pts < mSkipBefore) {
                av_packet_unref(mPacket);
                // Bounds the skipping by the number of frames in the clip plus a small margin, so
                // it cannot go on endlessly.
                if (++skipped > mFrames.size() + 16) {
                    return -1;
                }
                continue;
            }
            mSkipping = false;
        }
        ++sent;
        const int status = avcodec_send_packet(mCodec, mPacket);
        av_packet_unref(mPacket);
        // Invalid data in one packet does not end decoding; the loop goes on to the next packet.
        if (status < 0 && status != AVERROR(EAGAIN) && status != AVERROR_INVALIDDATA) {
            return -1;
        }
    }
    return -1;
}

bool CFfmpegVideoClip::Convert() {
    const int width = mFrame->width;
    const int height = mFrame->height;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || mFrame->format < 0) {
        return false;
    }
    if (mInfo.width == 0) {
        // The first picture sets the clip's size; later ones are scaled to it.
        mInfo.width = width;
        mInfo.height = height;
    }
    // Returns the same scaler while sizes and format stay the same, and otherwise frees it and
    // makes a new one, so the old pointer must always be replaced.
    mScaler = sws_getCachedContext(
        mScaler, width, height, static_cast<AVPixelFormat>(mFrame->format), mInfo.width,
        mInfo.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (mScaler == nullptr) {
        return false;
    }
    // The converter writes whole blocks of pixels: a picture whose width is no multiple of
    // its block (a 120 wide clip) would run past the end of tight rows and over the heap. It
    // fills rows padded to 64 bytes with a spare tail, and the picture is copied out of them.
    const size_t row = static_cast<size_t>(mInfo.width) * 4;
    // Rounds the row up to a multiple of 64: a 120 wide picture has rows of 480 bytes, padded to
    // 512.
    const size_t padded = (row + 63) & ~size_t(63);
    mPadded.resize(padded * static_cast<size_t>(mInfo.height) + 64);
    uint8_t* planes[4] = {mPadded.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(padded), 0, 0, 0};
    if (sws_scale(mScaler, mFrame->data, mFrame->linesize, 0, height, planes, strides) <= 0) {
        return false;
    }
    mRgba.resize(row * static_cast<size_t>(mInfo.height));
    for (size_t y = 0; y < static_cast<size_t>(mInfo.height); ++y) {
        std::memcpy(mRgba.data() + y * row, mPadded.data() + y * padded, row);
    }
    return true;
}

// Hands out the picture for a time, or an earlier one while the clip is catching up. On failure it
// returns false and leaves rgba untouched.
bool CFfmpegVideoClip::DecodeFrame(double time, std::vector<uint8_t>& rgba) {
    if (mFrames.empty()) {
        return false;
    }
    const int target = FrameAt(time);
    if (mDecoded != target) {
        // Finds the keyframe the target depends on. With frame 10 decoded and 40 due, a keyframe
        // at 30 is worth a jump and 30 is decoded next; if the nearest is 0, decoding goes on with
        // 11.
        int key = target;
        while (key > 0 && !mFrames[static_cast<size_t>(key)].key) {
            --key;
        }
        // Back in time (a loop), or a keyframe nearer than the next frame: start there.
        const bool seek = mDecoded < 0 || target < mDecoded || key > mDecoded + 1;
        const int got = seek && !SeekToFrame(key) ? -1 : DecodeNext();
        if (got < 0) {
            // Logged once per clip, because a caller may ask for the same broken frame again and
            // again.
            if (!mFailureLogged) {
                mFailureLogged = true;
                VideoLog().Log(qmxcore::ELogSeverity::Error, kFfmpegVideoClipSource, __LINE__,
                               L"Video frame %d at %.3f s does not decode", target, time);
            }
            return false;
        }
        mDecoded = got;
    }
    // While the same frame stays due, the RGBA copy is reused without decoding or converting
    // again.
    if (mConverted != mDecoded) {
        if (!Convert()) {
            return false;
        }
        mConverted = mDecoded;
    }
    rgba.assign(mRgba.begin(), mRgba.end());
    mShown = mDecoded;
    return true;
}

}  // namespace qmxvideo
