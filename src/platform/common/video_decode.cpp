/*
 * Wraps an FFmpeg demuxer, decoder and scaler behind VideoDecoder, always keeping one decoded
 * frame ahead in Impl::next. open() finds the picture stream, sizes a bottom-up BGR buffer for the
 * requested output and decodes the first frame. advanceTo() turns each waiting frame's timestamp
 * into milliseconds from the first frame. It scales every frame already due into the buffer and
 * decodes the following one, so picture() holds the latest due frame. endedAt() and rewind() work
 * from the same lookahead state: haveNext, eof and the time of the last shown frame.
 */
#include "platform/common/video_decode.h"

#include <algorithm>

#include "platform/common/av_stream.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace vm {

struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* next = nullptr;  // decoded, not yet shown
    bool haveNext = false;
    bool eof = false;
    int stream = -1;
    // Timestamp of the first timed frame; times are measured from it, so a stream whose first pts
    // is not zero still starts at 0 ms.
    int64_t firstPts = AV_NOPTS_VALUE;
    // Used as-is when the stream gives no usable average rate.
    uint32_t frameMs = 40;
    uint32_t lastShownMs = 0;
    bool shownAny = false;
    int width = 0, height = 0, stride = 0;
    std::vector<uint8_t> pixels;

    ~Impl() {
        av_frame_free(&next);
        av_packet_free(&packet);
        sws_freeContext(scale);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    bool open(const std::string& path) {
        if (!openAvStream(path, AVMEDIA_TYPE_VIDEO, format, codec, stream)) return false;
        AVRational rate = format->streams[stream]->avg_frame_rate;
        // For example, 30000/1001 fps gives 1000 * 1001 / 30000 = 33 ms; the result is clamped to
        // at least 1 ms.
        if (rate.num > 0 && rate.den > 0) frameMs = static_cast<uint32_t>(std::max<int64_t>(1, 1000LL * rate.den / rate.num));
        packet = av_packet_alloc();
        next = av_frame_alloc();
        return packet && next;
    }

    // Decodes the next picture into `next`; false at the end of the stream.
    bool decodeNext() {
        // The decoder's send/receive loop: take a frame if one is ready, feed another packet on
        // EAGAIN, and stop on any other error or on EAGAIN after draining.
        while (true) {
            int r = avcodec_receive_frame(codec, next);
            if (r == 0) return true;
            if (r != AVERROR(EAGAIN) || eof) return false;
            // At end of file a null packet puts the decoder into drain mode so its buffered frames
            // still come out; eof keeps this from happening twice.
            if (av_read_frame(format, packet) < 0) {
                eof = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            // Packets of other streams, such as sound, are dropped.
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
    }

    uint32_t msOf(const AVFrame* f) {
        int64_t pts = f->best_effort_timestamp;
        // A frame with no timestamp is placed one frame period after the last shown one, or at 0
        // when nothing has been shown yet.
        if (pts == AV_NOPTS_VALUE) return shownAny ? lastShownMs + frameMs : 0;
        if (firstPts == AV_NOPTS_VALUE) firstPts = pts;
        AVRational tb = format->streams[stream]->time_base;
        // Ticks are rescaled to ms: pts 3003 in a 1/30000 time base is 100 ms. Anything earlier
        // than the first frame clamps to 0.
        return static_cast<uint32_t>(std::max<int64_t>(0, av_rescale_q(pts - firstPts, tb, AVRational{1, 1000})));
    }

    void show(const AVFrame* f) {
        // The scaler is reused while the source size and format stay the same; it converts
        // whatever format was decoded to BGR24 at the output size.
        scale = sws_getCachedContext(scale, f->width, f->height, static_cast<AVPixelFormat>(f->format), width,
                                     height, AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scale) return;
        // Written from the last row up with a negative stride: the picture is bottom-up.
        uint8_t* dst[1] = {pixels.data() + static_cast<size_t>(height - 1) * stride};
        int dstStride[1] = {-stride};
        sws_scale(scale, f->data, f->linesize, 0, f->height, dst, dstStride);
    }
};

VideoDecoder::VideoDecoder() : impl_(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::string& path, int outWidth, int outHeight) {
    // A fresh Impl on every open releases everything belonging to a previous movie.
    impl_ = std::make_unique<Impl>();
    Impl& d = *impl_;
    if (outWidth <= 0 || outHeight <= 0 || !d.open(path)) return false;
    d.width = outWidth;
    d.height = outHeight;
    // Rows are padded to a multiple of 4 bytes: width 101 needs 303 bytes, giving a stride of 304.
    d.stride = (outWidth * 3 + 3) & ~3;
    d.pixels.assign(static_cast<size_t>(d.stride) * outHeight, 0);
    // The first frame is decoded now so that a movie with no decodable picture fails here. The
    // buffer stays black until advanceTo().
    d.haveNext = d.decodeNext();
    return d.haveNext;
}

bool VideoDecoder::advanceTo(uint32_t ms) {
    Impl& d = *impl_;
    bool changed = false;
    while (d.haveNext) {
        uint32_t at = d.msOf(d.next);
        // The first frame is shown whatever its time; later ones are shown only once due. Several
        // overdue frames are each scaled in turn, and the last one wins.
        if (d.shownAny && at > ms) break;
        d.show(d.next);
        d.lastShownMs = at;
        d.shownAny = changed = true;
        av_frame_unref(d.next);
        d.haveNext = d.decodeNext();
    }
    return changed;
}

bool VideoDecoder::endedAt(uint32_t ms) const {
    const Impl& d = *impl_;
    // The last picture keeps its slot for one frame period: shown at 960 ms with 40 ms frames, it
    // ends at 1000 ms.
    return !d.haveNext && ms >= d.lastShownMs + d.frameMs;
}

void VideoDecoder::rewind() {
    Impl& d = *impl_;
    if (!d.format) return;
    // Seeks to the start and flushes both the decoder's buffers and the lookahead, then decodes
    // the first frame again.
    av_seek_frame(d.format, d.stream, 0, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(d.codec);
    av_frame_unref(d.next);
    d.eof = false;
    d.shownAny = false;
    d.lastShownMs = 0;
    d.haveNext = d.decodeNext();
}

// The view points into Impl's buffer, so a later open() invalidates it.
PixelView VideoDecoder::picture() const {
    const Impl& d = *impl_;
    PixelView v;
    v.bits = d.pixels.data();
    v.width = d.width;
    v.height = d.height;
    v.stride = d.stride;
    return v;
}

}  // namespace vm
