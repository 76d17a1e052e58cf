// The one CSV file a script may have open. Reading works on the whole file
// in memory; writing goes to a temporary file beside the target, which
// replaces the target only when the file is closed, so a failed write never
// destroys the previous file.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace vm {

class CsvFile {
public:
    static constexpr size_t kMaxField = 511;             // bytes kept of one field
    static constexpr size_t kMaxReadBytes = 64u << 20;   // larger files are refused
    static constexpr unsigned char kScrambleKey = 0x5A;

    // Null when the target cannot be written.
    static std::unique_ptr<CsvFile> forWriting(const std::string& hostPath, bool scrambled);
    static std::unique_ptr<CsvFile> forReading(std::string bytes, bool scrambled);

    CsvFile(const CsvFile&) = delete;
    CsvFile& operator=(const CsvFile&) = delete;
    ~CsvFile() { close(); }

    bool writing() const { return writing_; }
    // Reads up to ',', LF or the end (the delimiter is consumed); CR is
    // dropped, and for a numeric field also TAB and space.
    std::string readField(bool numeric);
    // True once a read has met the end of the file, as the C library's flag.
    bool atEnd() const { return atEnd_; }
    void write(std::string_view bytes);
    // Commits a written file (or drops it when a write failed). Idempotent.
    void close();

private:
    CsvFile() = default;
    int nextByte();

    bool writing_ = false;
    bool scrambled_ = false;
    // Reading.
    std::string bytes_;
    size_t at_ = 0;
    bool atEnd_ = false;
    // Writing.
    std::string target_, temp_;
    std::ofstream out_;
};

}  // namespace vm
