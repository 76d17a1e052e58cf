// Our CP932 table against the C library's (glibc) for every code, both ways,
// with the same replacement of bad input that the engine used with iconv.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/common/sjis.h"

namespace vm {
namespace {

// Returns how many bytes to skip past input that iconv refused: two when the first byte passes
// isSjisLead and a second byte exists that passes isSjisTrail, so a whole unmapped pair gets one
// replacement, and one otherwise.
size_t badSjisLength(const char* p, size_t left) {
    return left >= 2 && isSjisLead(static_cast<unsigned char>(p[0])) && isSjisTrail(static_cast<unsigned char>(p[1])) ? 2 : 1;
}

// Returns how many bytes of a refused UTF-8 sequence to skip, so that each broken sequence gets
// exactly one replacement.
size_t badUtf8Length(const char* p, size_t left) {
    const unsigned char c = static_cast<unsigned char>(p[0]);
    // The expected length comes from the first byte: C2–DF gives 2, E0–EF gives 3, F0–F4 gives 4,
    // and any other byte (C0, C1, F5 and up, or a stray continuation byte) gives 1.
    const size_t expected = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 1;
    size_t n = 1;
    while (n < expected && n < left && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80) ++n;
    return n;
}

// iconv with a replacement for each character it refuses.
class IconvReference {
public:
    // iconv_open reports failure as (iconv_t)-1, which ok() checks. sjisInput_ selects which of
    // the two skip rules applies to refused input.
    IconvReference(const char* to, const char* from, std::string replacement, bool sjisInput)
        : cd_(iconv_open(to, from)), replacement_(std::move(replacement)), sjisInput_(sjisInput) {}
    ~IconvReference() {
        if (ok()) iconv_close(cd_);
    }
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input in 256-byte output chunks. After each refusal it appends the
    // replacement and moves past the bad bytes, then carries on with the rest.
    std::string operator()(std::string_view in) {
        std::string out;
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        // Clears any conversion state left by an earlier call, so each input is converted on its
        // own.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (srcLeft > 0) {
            char buffer[256];
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            // iconv advances src and dst past what it handled and lowers both counts, so whatever
            // it converted is appended even when the call fails.
            const size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            // Success, or E2BIG (output chunk full), just loops again with an empty buffer. Any
            // other failure, such as an invalid sequence or input cut short at the end, leaves src
            // at the offending byte.
            if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
            const size_t skip = sjisInput_ ? badSjisLength(src, srcLeft) : badUtf8Length(src, srcLeft);
            out += replacement_;
            src += skip;
            srcLeft -= skip;
        }
        return out;
    }

private:
    iconv_t cd_;
    std::string replacement_;
    bool sjisInput_;
};

// Encodes one code point as standard UTF-8 without checking for surrogates. For example, U+3042
// gives E3 81 82: 0x3042>>12 = 3, (0x3042>>6)&0x3F = 1, and 0x3042&0x3F = 2.
std::string utf8Of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
        s += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
    } else {
        s += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
              static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
    return s;
}

// Every single byte is always compared. The 65536 two-byte pairs stop being tried once 10 of them
// differ, which keeps the failure output short, while the single-byte checks go on for all 256
// values. Bad input becomes U+FFFD on both sides.
TEST(Cp932Table, DecodesEveryByteAndEveryPairLikeGlibc) {
    IconvReference reference("UTF-8", "CP932", "\xEF\xBF\xBD", true);
    ASSERT_TRUE(reference.ok());
    int differences = 0;
    for (int first = 0; first < 0x100; ++first) {
        const std::string single(1, static_cast<char>(first));
        EXPECT_EQ(sjisToUtf8(single), reference(single)) << "byte " << std::hex << first;
        for (int second = 0; second < 0x100 && differences < 10; ++second) {
            const std::string pair{static_cast<char>(first), static_cast<char>(second)};
            const std::string ours = sjisToUtf8(pair), theirs = reference(pair);
            if (ours != theirs) {
                ++differences;
                ADD_FAILURE() << "bytes " << std::hex << first << " " << second << ": " << ours << " vs " << theirs;
            }
        }
    }
}

// Covers every code point from U+0001 to U+10FFFF and stops after 10 differences. Characters the
// reference cannot encode become "?".
TEST(Cp932Table, EncodesEveryCharacterLikeGlibc) {
    IconvReference reference("CP932", "UTF-8", "?", false);
    ASSERT_TRUE(reference.ok());
    int differences = 0;
    for (char32_t c = 1; c <= 0x10FFFF && differences < 10; ++c) {
        // Surrogates have no valid UTF-8 form, so they are left out.
        if (c >= 0xD800 && c < 0xE000) continue;
        const std::string utf8 = utf8Of(c);
        const std::string ours = utf8ToSjis(utf8), theirs = reference(utf8);
        if (ours != theirs) {
            ++differences;
            ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c) << ": " << ours << " vs " << theirs;
        }
    }
}

TEST(Cp932Table, ReplacesMalformedUtf8LikeGlibc) {
    IconvReference reference("CP932", "UTF-8", "?", false);
    ASSERT_TRUE(reference.ok());
    const char* cases[] = {
        "a\xC0\x80z",          // overlong NUL
        "a\xE0\x80\x80z",      // overlong three-byte form
        "a\xED\xA0\x80z",      // a surrogate
        "a\xF4\x90\x80\x80z",  // above U+10FFFF
        "a\xF5\x80z",          // a byte that starts nothing
        "a\x80\x80z",          // lone continuation bytes
        "a\xE3\x81z",          // cut short before a letter
        "a\xE3\x81",           // cut short at the end
        "\xE3\x81\x82\xE3",    // a good character, then a cut one
        "a\xF0\x9F\x98\x80z",  // a character beyond the BMP
    };
    // Each case is a C string, so none of them holds an embedded NUL, and the whole string goes to
    // both converters.
    for (const char* c : cases) EXPECT_EQ(utf8ToSjis(c), reference(c)) << c;
}

}  // namespace
}  // namespace vm
