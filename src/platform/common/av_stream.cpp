/*
 * Opens a media file, picks its best stream of the requested type and opens a decoder with that
 * stream's parameters, returning false at the first step that fails.
 */
#include "platform/common/av_stream.h"

namespace vm {

bool openAvStream(const std::string& path, AVMediaType type, AVFormatContext*& format, AVCodecContext*& codec,
                  int& stream) {
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return false;
    if (avformat_find_stream_info(format, nullptr) < 0) return false;
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(format, type, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return false;
    codec = avcodec_alloc_context3(decoder);
    if (!codec || avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0) return false;
    return avcodec_open2(codec, decoder, nullptr) >= 0;
}

}  // namespace vm
