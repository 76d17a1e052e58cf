/*
 * Converts the name logs to and from their file bytes: a decimal count and a line feed, then each
 * entry in double quotes with every byte XORed by kKey. Encoding skips entries that
 * storableLogEntry rejects and writes the count of those kept. Decoding copes with damaged files
 * by clamping the count, cutting long entries and stopping at the end of the bytes.
 */
#include "persist/log_file.h"

#include <algorithm>
#include <cctype>

namespace vm {

namespace {

constexpr char kKey = 0x5A;

std::string scrambled(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out) c = static_cast<char>(c ^ kKey);
    return out;
}

// The "%d\n" of the count: blanks, an optional sign, digits, then blanks
// and line ends up to the first entry.
long readCount(std::string_view bytes, size_t& at) {
    auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (at < bytes.size() && isBlank(bytes[at])) ++at;
    bool negative = false;
    if (at < bytes.size() && (bytes[at] == '-' || bytes[at] == '+')) negative = bytes[at++] == '-';
    long count = 0;
    for (; at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])); ++at)
        count = std::min(count * 10 + (bytes[at] - '0'), 100000000L);
    while (at < bytes.size() && isBlank(bytes[at])) ++at;
    // A negative count reads as zero entries.
    return negative ? 0 : count;
}

// One quoted entry; an entry that does not start with a quote is empty.
std::string readQuoted(std::string_view bytes, size_t& at) {
    if (at >= bytes.size() || bytes[at] != '"') return {};
    const size_t close = bytes.find('"', at + 1);
    const size_t end = close == std::string_view::npos ? bytes.size() : close;
    std::string entry = scrambled(bytes.substr(at + 1, std::min(end - at - 1, kMaxLogEntryBytes)));
    // at moves past the closing quote even when the entry was cut to kMaxLogEntryBytes. With no
    // closing quote, the rest of the bytes form the entry.
    at = close == std::string_view::npos ? bytes.size() : close + 1;
    return entry;
}

}  // namespace

bool storableLogEntry(std::string_view entry) {
    // Entries are stored XORed, so a byte equal to a quote XOR kKey would become a quote in the
    // file and split the entry.
    return entry.size() <= kMaxLogEntryBytes && entry.find(static_cast<char>('"' ^ kKey)) == std::string_view::npos;
}

std::string encodeNameLog(const std::vector<std::string>& entries) {
    std::string body;
    size_t count = 0;
    for (const std::string& entry : entries) {
        if (!storableLogEntry(entry)) continue;
        body += '"' + scrambled(entry) + '"';
        ++count;
    }
    return std::to_string(count) + "\n" + body;
}

std::vector<std::string> decodeNameLog(std::string_view bytes, size_t maxEntries) {
    size_t at = 0;
    const long count = readCount(bytes, at);
    std::vector<std::string> entries;
    for (long i = 0; i < count && entries.size() < maxEntries && at < bytes.size(); ++i)
        entries.push_back(readQuoted(bytes, at));
    return entries;
}

}  // namespace vm
