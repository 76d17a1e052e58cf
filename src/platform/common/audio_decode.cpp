/*
 * Turns a sound file into one in-memory PcmClip of 16-bit stereo at kAudioRate. decodeAudioFile
 * accepts only a regular file, sends files that start with "MThd" to FluidSynth and everything
 * else to ffmpeg. The ffmpeg path opens a decoder and a resampler, then run reads packets, decodes
 * their frames and resamples them into the clip, flushing the decoder and then the resampler at
 * the end. The MIDI path renders the sequence block by block until the player stops, plus a
 * ring-out. Both paths stop growing the clip at kMaxFrames and give null when nothing was
 * produced.
 */
#include "platform/common/audio_decode.h"

#include <fluidsynth.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/av_stream.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace vm {

namespace {

// A sound longer than this is cut: a clip is held whole in memory.
constexpr size_t kMaxFrames = static_cast<size_t>(kAudioRate) * 60 * 20;

// Only a regular file passes; a directory or a missing path gives false.
bool isFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isMidi(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char magic[4] = {};
    size_t n = std::fread(magic, 1, 4, f);
    std::fclose(f);
    return n == 4 && std::memcmp(magic, "MThd", 4) == 0;
}

// --- sampled sound through ffmpeg ----------------------------------------------

struct FfmpegDecode {
    // The destructor frees whatever open got as far as allocating, so an early false from open or
    // from openAvStream leaves nothing behind.
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resample = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    PcmClip clip;

    ~FfmpegDecode() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resample);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // Configures the resampler to turn whatever channel layout, sample format and rate the decoder
    // gives into interleaved 16-bit stereo at kAudioRate.
    bool open(const std::string& path) {
        if (!openAvStream(path, AVMEDIA_TYPE_AUDIO, format, codec, stream)) return false;
        if (codec->ch_layout.nb_channels <= 0 || codec->sample_rate <= 0) return false;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (swr_alloc_set_opts2(&resample, &stereo, AV_SAMPLE_FMT_S16, kAudioRate, &codec->ch_layout,
                                codec->sample_fmt, codec->sample_rate, 0, nullptr) < 0 ||
            swr_init(resample) < 0)
            return false;
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        return packet && frame;
    }

    // Converts what `in` holds (null: what the resampler still keeps) and appends it.
    bool append(const AVFrame* in) {
        const int inSamples = in ? in->nb_samples : 0;
        // swr_get_out_samples gives an upper bound on the output for inSamples. The clip grows by
        // that much, then shrinks back to what swr_convert actually produced.
        const int room = swr_get_out_samples(resample, inSamples);
        if (room <= 0) return true;
        const size_t old = clip.samples.size();
        clip.samples.resize(old + static_cast<size_t>(room) * 2);
        uint8_t* out = reinterpret_cast<uint8_t*>(clip.samples.data() + old);
        int got = swr_convert(resample, &out, room, in ? const_cast<const uint8_t**>(in->extended_data) : nullptr,
                              inSamples);
        clip.samples.resize(old + static_cast<size_t>(std::max(got, 0)) * 2);
        // False stops the reading loop, either on a conversion error or once the clip has passed
        // the limit of 44100 × 60 × 20 = 52,920,000 frames (twenty minutes).
        return got >= 0 && clip.frames() < kMaxFrames;
    }

    bool drainFrames() {
        while (avcodec_receive_frame(codec, frame) == 0) {
            bool more = append(frame);
            av_frame_unref(frame);
            if (!more) return false;
        }
        return true;
    }

    void run() {
        bool more = true;
        while (more && av_read_frame(format, packet) >= 0) {
            // Packets of other streams are dropped. A packet the decoder rejects is skipped
            // without ending the decode.
            if (packet->stream_index == stream && avcodec_send_packet(codec, packet) >= 0) more = drainFrames();
            av_packet_unref(packet);
        }
        if (more) {
            // An empty packet switches the decoder to draining, so its buffered frames come out.
            // append(nullptr) then flushes what the resampler still holds.
            avcodec_send_packet(codec, nullptr);
            more = drainFrames();
        }
        if (more) append(nullptr);
        // The last append can overshoot the limit; this cuts the clip back to exactly kMaxFrames.
        if (clip.frames() > kMaxFrames) clip.samples.resize(kMaxFrames * 2);
    }
};

ClipPtr decodeSampled(const std::string& path) {
    FfmpegDecode d;
    if (!d.open(path)) return nullptr;
    d.run();
    if (d.clip.samples.empty()) return nullptr;
    return std::make_shared<PcmClip>(std::move(d.clip));
}

// --- MIDI through FluidSynth ----------------------------------------------------

void quietLog(int, const char*, void*) {}

ClipPtr decodeMidi(const std::string& path) {
    const std::string font = midiSoundFont();
    if (font.empty()) {
        std::fprintf(stderr, "velmora: no General MIDI sound font for %s\n", path.c_str());
        return nullptr;
    }
    // Replaces FluidSynth's logging for every level, process-wide, so its messages do not reach
    // the console.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, quietLog, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kAudioRate);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = nullptr;
    auto clip = std::make_shared<PcmClip>();
    if (synth && fluid_synth_sfload(synth, font.c_str(), 1) != FLUID_FAILED) {
        player = new_fluid_player(synth);
        if (player && fluid_player_add(player, path.c_str()) == FLUID_OK && fluid_player_play(player) == FLUID_OK) {
            constexpr int kBlock = 1024;
            int16_t block[kBlock * 2];
            // The notes still sounding when the last event has passed ring out for a second.
            int tail = kAudioRate / kBlock;
            while (clip->frames() < kMaxFrames && tail > 0) {
                if (fluid_player_get_status(player) != FLUID_PLAYER_PLAYING) --tail;
                // Left samples go to the even indices of block and right samples to the odd ones,
                // so each block is already interleaved L R.
                if (fluid_synth_write_s16(synth, kBlock, block, 0, 2, block, 1, 2) != FLUID_OK) break;
                clip->samples.insert(clip->samples.end(), block, block + kBlock * 2);
            }
            fluid_player_stop(player);
        }
    }
    if (player) delete_fluid_player(player);
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    if (clip->samples.empty()) return nullptr;
    return clip;
}

}  // namespace

std::string midiSoundFont() {
    // The variable is used only when it names a regular file; otherwise the fixed paths are tried
    // in order.
    if (const char* env = std::getenv("VELMORA_SOUNDFONT"); env && isFile(env)) return env;
    for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
        if (isFile(path)) return path;
    return {};
}

ClipPtr decodeAudioFile(const std::string& path) {
    if (!isFile(path)) return nullptr;
    av_log_set_level(AV_LOG_QUIET);
    return isMidi(path) ? decodeMidi(path) : decodeSampled(path);
}

}  // namespace vm
