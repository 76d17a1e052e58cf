// Opening one decoded stream of a media file with ffmpeg's libraries, shared
// by the sound and the movie decoders.
#pragma once

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace vm {

// The file, its best stream of `type` and an opened decoder for it. On
// failure what was opened stays in the out parameters for the caller to free.
bool openAvStream(const std::string& path, AVMediaType type, AVFormatContext*& format, AVCodecContext*& codec,
                  int& stream);

}  // namespace vm
