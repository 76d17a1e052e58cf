/*
 * Tests the LZSS decoder and encoder against hand-built token streams and round trips. A stream is
 * a run of one-bit flags: a 1 is followed by an 8-bit literal, and a 0 by an 8-bit ring position
 * and a 4-bit length minus two. The LzssRing handed to a decode keeps its bytes afterwards, so
 * tests either start a new ring or reuse one on purpose to see what carries over. The decoder has
 * memory and file forms, and the tests compare their results.
 */
#include "resource/lzss.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "resource/bit_writer.h"

namespace vm {
namespace {

// Hand-made token streams, so the decoder is checked against the format and
// not only against our own encoder.
struct Tokens {
    BitWriter bits;
    Tokens& literal(char c) {
        bits.put(1, 1);
        bits.put(static_cast<uint8_t>(c), 8);
        return *this;
    }
    Tokens& copy(int position, int length) {
        bits.put(0, 1);
        bits.put(static_cast<uint32_t>(position), 8);
        // Storing the length minus two lets the 4-bit field cover copies of 2 to 17 bytes.
        bits.put(static_cast<uint32_t>(length - 2), 4);
        return *this;
    }
    std::vector<uint8_t> done() { return bits.finish(); }
};

// Keeps at most cap bytes, because the count returned can exceed what fits in the buffer.
std::string decode(const std::vector<uint8_t>& in, LzssRing& ring, size_t cap = 4096) {
    std::vector<uint8_t> out(cap);
    uint64_t n = decodeLzss(in, out, ring);
    return std::string(out.begin(), out.begin() + static_cast<long>(std::min<uint64_t>(n, cap)));
}

TEST(Lzss, DecodesHandMadeStreams) {
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
        std::string expected;
    } cases[] = {
        {"literals only", Tokens().literal('a').literal('b').literal('c').done(), "abc"},
        {"copy from position 0 gives spaces", Tokens().copy(0, 4).done(), "    "},
        {"copy overlapping the write position repeats the last byte",
         Tokens().literal('x').copy(LzssRing::kStart, 5).done(), "xxxxxx"},
        {"copy of a two-byte period", Tokens().literal('a').literal('b').copy(LzssRing::kStart, 6).done(), "abababab"},
        {"a fresh ring holds zeros from 239", Tokens().copy(LzssRing::kStart, 17).done(), std::string(17, '\0')},
        {"empty stream", {}, ""},
    };
    // Each case gets a new ring in which positions below kStart read as spaces and positions from
    // kStart on read as zeros. Writes begin at kStart, which is why copying from kStart right
    // after 'x' repeats it.
    for (auto& c : cases) {
        LzssRing ring;
        EXPECT_EQ(decode(c.stream, ring), c.expected) << c.what;
    }
}

TEST(Lzss, PositionsFrom239SurviveIntoTheNextDecode) {
    LzssRing ring;
    std::string seventeen = "ABCDEFGHIJKLMNOPQ";
    Tokens first;
    for (char c : seventeen) first.literal(c);
    // The 17 literals fill ring positions 239..255.
    EXPECT_EQ(decode(first.done(), ring), seventeen);
    // Positions 0..238 are spaces again; 239..255 still hold the last decode's bytes.
    EXPECT_EQ(decode(Tokens().copy(LzssRing::kStart, 17).copy(0, 2).done(), ring), seventeen + "  ");
}

TEST(Lzss, StoredSizeLimitsTheInput) {
    std::string text = "the stored size caps the bytes read, not the bytes written";
    std::vector<uint8_t> packed = encodeLzss({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    std::FILE* in = std::tmpfile();
    ASSERT_NE(in, nullptr);
    packed.push_back(0x80);  // a byte past the entry that would decode to output
    std::fwrite(packed.data(), 1, packed.size(), in);
    for (uint32_t short_by : {0u, 1u}) {
        std::rewind(in);
        LzssRing ring;
        std::vector<uint8_t> out(text.size() + 20, 0);
        // The stored size is the entry's exact length or one byte less; the byte appended after
        // the entry must not be read in either case.
        uint32_t stored = static_cast<uint32_t>(packed.size() - 1 - short_by);
        uint64_t n = decodeLzss(in, stored, out, ring);
        if (short_by == 0) {
            EXPECT_EQ(n, text.size());
            EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<long>(n)), text);
        } else {
            EXPECT_LT(n, text.size()) << "one byte short ends early";
            EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<long>(n)), text.substr(0, n));
        }
    }
    std::fclose(in);
}

TEST(Lzss, MemoryFormKeepsToItsBufferButLeavesTheRingAsAFullDecode) {
    Tokens t;
    for (char c : std::string("0123456789abcdefghij")) t.literal(c);
    std::vector<uint8_t> stream = t.done();
    LzssRing bounded, full;
    std::vector<uint8_t> small(5, 0xEE);
    // The return value is the full 20 bytes the stream decodes to, though only 4 fit; the guard
    // byte at index 4 stays 0xEE.
    EXPECT_EQ(decodeLzss(stream, std::span<uint8_t>(small.data(), 4), bounded), 20u);
    EXPECT_EQ(std::string(small.begin(), small.end()), "0123\xEE");
    decode(stream, full);
    // The ring ends exactly as it does after an unbounded decode of the same stream.
    EXPECT_EQ(bounded.bytes, full.bytes);
}

TEST(Lzss, FileFormWritesWhatTheMemoryFormDecodes) {
    std::vector<uint8_t> data(5000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>((i * i) % 7 + (i / 100));
    std::vector<uint8_t> packed = encodeLzss(data);
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::fwrite(packed.data(), 1, packed.size(), in);
    std::rewind(in);
    LzssRing ring;
    EXPECT_EQ(decodeLzss(in, static_cast<uint32_t>(packed.size()), out, ring), data.size());
    std::rewind(out);
    // The buffer is one byte larger than expected, so fread's count would show any surplus output.
    std::vector<uint8_t> back(data.size() + 1);
    EXPECT_EQ(std::fread(back.data(), 1, back.size(), out), data.size());
    back.pop_back();
    EXPECT_EQ(back, data);
    std::fclose(in);
    std::fclose(out);
}

// The encoder must not lean on ring positions 239..255 before it has written
// them: decodes with a clean and a dirty ring give the same bytes.
TEST(Lzss, EncoderRoundTripsWhateverTheRingHeld) {
    std::mt19937 rng(7);
    std::vector<uint8_t> noise(3000);
    for (auto& b : noise) b = static_cast<uint8_t>(rng());
    std::vector<uint8_t> text;
    for (int i = 0; i < 200; ++i) for (char c : std::string("once upon a time ")) text.push_back(static_cast<uint8_t>(c));
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
    } cases[] = {
        {"empty", {}},
        {"one byte", {0x42}},
        {"zeros (equal to a clean ring's unknown part)", std::vector<uint8_t>(1000, 0)},
        {"spaces (the ring's fill)", std::vector<uint8_t>(600, 0x20)},
        {"noise", noise},
        {"repetitive text", text},
        {"run longer than the ring", std::vector<uint8_t>(300, 0xAB)},
    };
    for (auto& c : cases) {
        std::vector<uint8_t> packed = encodeLzss(c.data);
        for (uint8_t leftover : {uint8_t{0}, uint8_t{0x20}, uint8_t{0xAB}}) {
            LzssRing ring;
            // Dirties ring positions from kStart on before decoding.
            std::fill(ring.bytes.begin() + LzssRing::kStart, ring.bytes.end(), leftover);
            std::vector<uint8_t> out(c.data.size() + 20);
            uint64_t n = decodeLzss(packed, out, ring);
            ASSERT_EQ(n, c.data.size()) << c.what;
            out.resize(c.data.size());
            EXPECT_EQ(out, c.data) << c.what << ", leftover " << int(leftover);
        }
        // The bound allows every byte as a 9-bit literal, plus one byte for rounding up.
        EXPECT_LE(packed.size(), c.data.size() * 9 / 8 + 1) << c.what;
    }
    EXPECT_LT(encodeLzss(text).size(), text.size() / 4) << "repetitive text compresses";
}

TEST(Lzss, MaxDecodedSizeBoundsEveryStream) {
    // Copies of 17 bytes are the densest tokens; the bits left after them
    // may still hold one literal.
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
        uint64_t decoded;
    } cases[] = {
        {"eight copies", Tokens().copy(0, 17).copy(0, 17).copy(0, 17).copy(0, 17).copy(0, 17).copy(0, 17).copy(0, 17)
                             .copy(0, 17).done(), 8 * 17},
        {"a copy and a literal in three bytes", Tokens().copy(0, 17).literal('x').done(), 18},
    };
    // Eight 13-bit copies take 104 bits, exactly 13 bytes, and give 136 bytes out; a copy and a
    // literal take 22 bits, padded to 3 bytes, and give 18.
    for (auto& c : cases) {
        LzssRing ring;
        std::vector<uint8_t> out(1000);
        EXPECT_EQ(decodeLzss(c.stream, out, ring), c.decoded) << c.what;
        // lzssMaxDecodedSize of the stream's byte count must cover the decoded size in both cases.
        EXPECT_GE(lzssMaxDecodedSize(c.stream.size()), c.decoded) << c.what;
    }
}

}  // namespace
}  // namespace vm
