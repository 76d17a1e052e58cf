#include "platform/common/wav_writer.h"

#include <algorithm>

#include "platform/audio_out.h"

namespace vm {

namespace {

void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

bool WavWriter::open(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    frames_ = 0;
    if (file_) writeHeader();
    return file_ != nullptr;
}

void WavWriter::writeHeader() {
    // A file over 4 GiB keeps the largest sizes the format can say.
    const uint32_t data = static_cast<uint32_t>(std::min<uint64_t>(frames_ * 4, 0xFFFFFFFFull - 36));
    uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                     1,   0,   2,   0,   0, 0, 0, 0, 0,   0,   0,   0,   4,   0,   16,  0,   'd', 'a', 't', 'a'};
    put32(h + 4, 36 + data);
    put32(h + 24, kAudioRate);
    put32(h + 28, kAudioRate * 4);
    put32(h + 40, data);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, file_);
    std::fseek(file_, 0, SEEK_END);
}

void WavWriter::write(const int16_t* samples, size_t frames) {
    if (!file_) return;
    // Little-endian on every machine we build for, as the format wants.
    std::fwrite(samples, 4, frames, file_);
    frames_ += frames;
}

void WavWriter::close() {
    if (!file_) return;
    writeHeader();
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace vm
