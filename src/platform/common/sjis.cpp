#include "platform/common/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace vm {

namespace {

bool isSjisTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Bytes to drop at a Shift-JIS sequence iconv refused: a lead byte takes its
// trail byte with it only when that byte could be one.
size_t badSjisLength(const char* p, size_t left) {
    unsigned char c = static_cast<unsigned char>(p[0]);
    return left >= 2 && isSjisLead(c) && isSjisTrail(static_cast<unsigned char>(p[1])) ? 2 : 1;
}

// Bytes to drop at a UTF-8 sequence iconv refused: a lead byte and the
// continuation bytes that follow it, never the start of the next character.
size_t badUtf8Length(const char* p, size_t left) {
    unsigned char c = static_cast<unsigned char>(p[0]);
    size_t expected = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 1;
    size_t n = 1;
    while (n < expected && n < left && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Converts with iconv; on an invalid sequence writes `replacement` and skips
// the bad character.
std::string convert(const char* to, const char* from, std::string_view in, std::string_view replacement,
                    bool sjisInput) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::string out;
    out.reserve(in.size() * 3 / 2 + 4);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[1024];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: replace the bad character and go on.
            size_t skip = sjisInput ? badSjisLength(src, srcLeft) : badUtf8Length(src, srcLeft);
            out.append(replacement);
            src += skip;
            srcLeft -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::string sjisToUtf8(std::string_view sjis) {
    if (isAscii(sjis)) return std::string(sjis);
    return convert("UTF-8", "CP932", sjis, "\xEF\xBF\xBD", true);
}

std::string utf8ToSjis(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    return convert("CP932", "UTF-8", utf8, "?", false);
}

}  // namespace vm
