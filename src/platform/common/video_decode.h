// Decodes the pictures of a movie file one after another, scaled to the size
// the caller asks for (libavformat, libavcodec, libswscale). The movie's
// sound is decoded separately, as a clip (audio_decode.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vm {

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False when the file holds no picture stream that can be decoded.
    bool open(const std::string& path, int outWidth, int outHeight);
    // Moves on to the picture shown `ms` after the start; true when it changed.
    bool advanceTo(uint32_t ms);
    // Whether the movie is over at `ms` (its last picture has had its time).
    bool endedAt(uint32_t ms) const;
    // Back to the first picture.
    void rewind();
    // The current picture at the output size: rows bottom-up, B G R.
    PixelView picture() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vm
