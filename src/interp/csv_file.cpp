/*
 * Implements the CsvFile. Reading walks an in-memory byte string with a cursor, and each byte is
 * XORed with kScrambleKey when the file is scrambled. Writing XORs each byte the same way onto a
 * temporary stream, and close renames that stream over the target. The destructor calls close, so
 * releasing the unique_ptr commits a written file.
 */
#include "interp/csv_file.h"

#include <filesystem>

#include "platform/common/sjis.h"

namespace vm {

std::unique_ptr<CsvFile> CsvFile::forWriting(const std::string& hostPath, bool scrambled) {
    std::unique_ptr<CsvFile> file(new CsvFile);
    file->writing_ = true;
    file->scrambled_ = scrambled;
    file->target_ = hostPath;
    file->temp_ = hostPath + ".velmora-tmp";
    file->out_.open(file->temp_, std::ios::binary | std::ios::trunc);
    if (!file->out_) {
        // Clearing the flag means the destructor's close neither renames nor removes anything when
        // the returned pointer is dropped.
        file->writing_ = false;  // nothing to commit
        return nullptr;
    }
    return file;
}

std::unique_ptr<CsvFile> CsvFile::forReading(std::string bytes, bool scrambled) {
    std::unique_ptr<CsvFile> file(new CsvFile);
    file->bytes_ = std::move(bytes);
    file->scrambled_ = scrambled;
    return file;
}

int CsvFile::nextByte() {
    if (at_ >= bytes_.size()) {
        // The flag is set only when a read goes past the last byte, so atEnd stays false straight
        // after the final byte is read until the next read.
        atEnd_ = true;
        return -1;
    }
    unsigned char c = static_cast<unsigned char>(bytes_[at_++]);
    // Delimiters are tested after unscrambling, so in a scrambled file a stored 0x76 (0x2C ^ 0x5A)
    // is the ',' that ends a field.
    return scrambled_ ? c ^ kScrambleKey : c;
}

std::string CsvFile::readField(bool numeric) {
    std::string field;
    auto keep = [&](int c) {
        // Bytes past kMaxField are still consumed up to the delimiter but dropped, so the next
        // read starts at the next field.
        if (field.size() < kMaxField) field += static_cast<char>(c);
    };
    for (int c = nextByte(); c >= 0 && c != ',' && c != '\n'; c = nextByte()) {
        if (c == '\r' || (numeric && (c == '\t' || c == ' '))) continue;
        keep(c);
        if (isSjisLead(static_cast<unsigned char>(c))) {
            // The byte after a lead byte is kept without the delimiter, CR or blank tests.
            int trail = nextByte();
            if (trail >= 0) keep(trail);
        }
    }
    return field;
}

void CsvFile::write(std::string_view bytes) {
    if (!writing_) return;
    for (char c : bytes) out_.put(scrambled_ ? static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleKey) : c);
}

void CsvFile::close() {
    if (!writing_) return;
    // Clearing this first is what makes a second call, such as the destructor's after an explicit
    // close, return at once.
    writing_ = false;
    out_.close();
    std::error_code ec;
    if (out_.fail()) {
        std::filesystem::remove(temp_, ec);
        return;
    }
    std::filesystem::rename(temp_, target_, ec);
    // When the rename fails, the previous target is left as it was and only the temporary file is
    // removed.
    if (ec) std::filesystem::remove(temp_, ec);
}

}  // namespace vm
