// Streams 16-bit stereo frames at kAudioRate into a WAV file whose sizes are
// filled in when it is closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace vm {

class WavWriter {
public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter() { close(); }

    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    void write(const int16_t* samples, size_t frames);
    void close();

private:
    void writeHeader();
    std::FILE* file_ = nullptr;
    uint64_t frames_ = 0;
};

}  // namespace vm
