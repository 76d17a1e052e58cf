// Decode throughput of the archive compressions next to common codecs, all
// on the same photo-like 800x600 picture; bytes processed are the decoded bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <zlib.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "resource/bmp24.h"
#include "resource/lzss.h"
#include "resource/packed_bitmap.h"

namespace {

// Value noise: a lattice of random values every `cell` pixels, blended
// smoothly in between.
struct ValueNoise {
    // Spacing in pixels between lattice points; `at` blends the four points around a pixel.
    int cell;
    std::vector<float> lattice;
    int cols;
    ValueNoise(int width, int height, int cellSize, uint32_t seed) : cell(cellSize) {
        // One column beyond the last whole cell, plus one more for the right-hand neighbour, keeps
        // `at` inside the lattice. With width 800 and cell 53: 800 / 53 = 15, so cols = 17; x =
        // 799 gives cx = 15 and reads column 16.
        cols = width / cell + 2;
        int rows = height / cell + 2;
        lattice.resize(static_cast<size_t>(cols * rows));
        for (float& v : lattice) {
            // A linear congruential step per lattice point, so the same seed always gives the same
            // lattice; bits 8 to 23 become a value from 0 to 1.
            seed = seed * 1103515245 + 12345;
            v = static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
        }
    }
    float at(int x, int y) const {
        int cx = x / cell, cy = y / cell;
        float fx = static_cast<float>(x % cell) / cell, fy = static_cast<float>(y % cell) / cell;
        // Smoothstep eases the blend in and out, so brightness has no kinks at lattice lines; fx =
        // 0.5 stays 0.5, fx = 0.25 becomes about 0.156.
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        auto l = [&](int i, int j) { return lattice[static_cast<size_t>((cy + j) * cols + cx + i)]; };
        float top = l(0, 0) + (l(1, 0) - l(0, 0)) * fx, bottom = l(0, 1) + (l(1, 1) - l(0, 1)) * fx;
        return top + (bottom - top) * fy;
    }
};

// A deterministic photo-like picture: several octaves of smooth noise per
// channel (surfaces, shading, texture at every scale), a lighting gradient
// and sensor grain, so neither codec meets flat runs or a plain gradient.
const vm::Bitmap24& picture() {
    // Built once, on the first call, by the lambda; every benchmark shares this one picture, and
    // the time to make it never falls in a timed loop.
    static vm::Bitmap24 b = [] {
        constexpr int kW = 800, kH = 600;
        vm::Bitmap24 p = vm::Bitmap24::blank(kW, kH);
        std::vector<ValueNoise> octaves;
        for (int c = 0; c < 3; ++c)
            for (int cell : {160, 53, 17, 5}) octaves.emplace_back(kW, kH, cell, 7919u * (c + 1) + cell);
        uint32_t seed = 12345;
        for (int y = 0; y < kH; ++y) {
            uint8_t* row = p.row(y);
            for (int x = 0; x < kW; ++x) {
                // The lighting rises from 0.55 at the top left to just under 1.0 at the bottom
                // right.
                float light = 0.55f + 0.45f * static_cast<float>(x + y) / (kW + kH);
                for (int c = 0; c < 3; ++c) {
                    const ValueNoise* o = &octaves[static_cast<size_t>(c * 4)];
                    // The weights sum to 1.0, so v stays between 0 and 1.
                    float v = 0.5f * o[0].at(x, y) + 0.25f * o[1].at(x, y) + 0.15f * o[2].at(x, y) + 0.1f * o[3].at(x, y);
                    seed = seed * 1103515245 + 12345;
                    // The grain is an integer from -3 to 3.
                    int grain = static_cast<int>((seed >> 16) % 7) - 3;
                    // Scaling by 300 lets bright areas saturate. For example, v = 0.9 and light =
                    // 1.0 give 270 plus grain, which the clamp holds to 255.
                    int value = static_cast<int>(v * light * 300.0f) + grain;
                    row[x * 3 + c] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
                }
            }
        }
        return p;
    }();
    return b;
}

const std::vector<uint8_t>& bmpFile() {
    // The picture as BMP file bytes, built once; LZSS and zlib compress and restore these bytes.
    static std::vector<uint8_t> file = vm::writeBmp24(picture());
    return file;
}

void report(benchmark::State& state, size_t decodedBytes, size_t inputBytes) {
    // Decoded bytes per iteration, so every codec's throughput is measured on its output.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * decodedBytes));
    // Compressed size as a percentage of decoded size; 360000 bytes packed from 1440000 gives 25.
    state.counters["ratio%"] = 100.0 * static_cast<double>(inputBytes) / static_cast<double>(decodedBytes);
}

void BM_PackedBitmapDecode(benchmark::State& state) {
    // Encoding happens before the loop, so only decoding is timed; `out` is reused by every
    // iteration.
    std::vector<uint8_t> packed = vm::encodePackedBitmap(picture());
    vm::Bitmap24 out;
    for (auto _ : state) {
        vm::decodePackedBitmap(packed.data(), packed.size(), out);
        benchmark::DoNotOptimize(out.pixels.data());
    }
    report(state, picture().pixels.size(), packed.size());
}
BENCHMARK(BM_PackedBitmapDecode)->Unit(benchmark::kMillisecond);

void BM_LzssDecodeMemory(benchmark::State& state) {
    std::vector<uint8_t> packed = vm::encodeLzss(bmpFile());
    std::vector<uint8_t> out(bmpFile().size() + 20);
    vm::LzssRing ring;
    for (auto _ : state) {
        vm::decodeLzss(packed, out, ring);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, bmpFile().size(), packed.size());
}
BENCHMARK(BM_LzssDecodeMemory)->Unit(benchmark::kMillisecond);

// The path of an archived entry: straight from a stdio stream.
void BM_LzssDecodeFromStream(benchmark::State& state) {
    std::vector<uint8_t> packed = vm::encodeLzss(bmpFile());
    // The compressed bytes are written once; each iteration rewinds the stream so the decoder
    // reads them from the start.
    std::FILE* in = std::tmpfile();
    std::fwrite(packed.data(), 1, packed.size(), in);
    std::vector<uint8_t> out(bmpFile().size() + 20);
    vm::LzssRing ring;
    for (auto _ : state) {
        std::rewind(in);
        vm::decodeLzss(in, static_cast<uint32_t>(packed.size()), out, ring);
        benchmark::DoNotOptimize(out.data());
    }
    std::fclose(in);
    report(state, bmpFile().size(), packed.size());
}
BENCHMARK(BM_LzssDecodeFromStream)->Unit(benchmark::kMillisecond);

void BM_ZlibInflate(benchmark::State& state) {
    const std::vector<uint8_t>& raw = bmpFile();
    // compressBound is the worst-case size; compress2 then replaces packedSize with the real
    // length, which uncompress and the ratio use.
    uLongf packedSize = compressBound(raw.size());
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), raw.size(), Z_DEFAULT_COMPRESSION);
    std::vector<uint8_t> out(raw.size());
    for (auto _ : state) {
        // Reset every pass, because uncompress overwrites it with the number of bytes produced.
        uLongf outSize = out.size();
        uncompress(out.data(), &outSize, packed.data(), packedSize);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, raw.size(), packedSize);
}
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);

std::vector<uint8_t> encodeJpeg(const vm::Bitmap24& p, int quality) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    jpeg_mem_dest(&c, &mem, &memSize);
    c.image_width = static_cast<JDIMENSION>(p.width);
    c.image_height = static_cast<JDIMENSION>(p.height);
    c.input_components = 3;
    // Rows are handed over in blue-green-red order, and the decoder asks for the same order, so
    // pixels round-trip without a channel swap.
    c.in_color_space = JCS_EXT_BGR;
    // libjpeg chooses its defaults from in_color_space, so that must be set before this call.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        // JSAMPROW is non-const, but the compressor only reads input rows.
        JSAMPROW row = const_cast<JSAMPROW>(p.row(static_cast<int>(c.next_scanline)));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // jpeg_mem_dest had libjpeg allocate the buffer; its bytes are copied out and the buffer is
    // released with free.
    std::vector<uint8_t> out(mem, mem + memSize);
    std::free(mem);
    return out;
}

void BM_JpegDecode(benchmark::State& state) {
    std::vector<uint8_t> jpeg = encodeJpeg(picture(), 90);
    // Sized to match the picture; the decoder writes each scanline straight into its row.
    vm::Bitmap24 out = vm::Bitmap24::blank(800, 600);
    for (auto _ : state) {
        // Creating and destroying the decompressor inside the loop puts header parsing and setup
        // into the timed cost.
        jpeg_decompress_struct d;
        jpeg_error_mgr err;
        d.err = jpeg_std_error(&err);
        jpeg_create_decompress(&d);
        jpeg_mem_src(&d, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
        jpeg_read_header(&d, TRUE);
        // The output colour space must be chosen after jpeg_read_header and before
        // jpeg_start_decompress.
        d.out_color_space = JCS_EXT_BGR;
        jpeg_start_decompress(&d);
        while (d.output_scanline < d.output_height) {
            JSAMPROW row = out.row(static_cast<int>(d.output_scanline));
            jpeg_read_scanlines(&d, &row, 1);
        }
        jpeg_finish_decompress(&d);
        jpeg_destroy_decompress(&d);
        benchmark::DoNotOptimize(out.pixels.data());
    }
    report(state, picture().pixels.size(), jpeg.size());
}
BENCHMARK(BM_JpegDecode)->Unit(benchmark::kMillisecond);

}  // namespace
