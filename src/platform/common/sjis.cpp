#include "platform/common/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace vm {

namespace {

// Converts with iconv; on an invalid sequence writes `replacement` and skips
// `skipOnError` bytes (a whole two-byte character when the lead byte says so).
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
            size_t skip = 1;
            if (sjisInput) {
                if (isSjisLead(static_cast<unsigned char>(*src)) && srcLeft >= 2) skip = 2;
            } else {
                unsigned char c = static_cast<unsigned char>(*src);
                skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                if (skip > srcLeft) skip = srcLeft;
            }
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
