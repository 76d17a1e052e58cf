#include "graphics/bmp_rle.h"

#include <algorithm>

namespace vm {

namespace {

class RleWriter {
public:
    RleWriter(DibImage& img, int bitCount) : img_(img), four_(bitCount == 4) {}

    bool done() const { return y_ >= img_.height; }
    void put(uint8_t index) {
        // Past the right edge nothing is written, and the column stops there.
        if (x_ < img_.width && !done()) {
            // Storage rows are bottom-up, in the file's order.
            uint8_t* row = img_.bits.data() + static_cast<size_t>(y_) * img_.stride;
            if (!four_) {
                row[x_] = index;
            } else {
                uint8_t& b = row[x_ / 2];
                b = (x_ % 2) ? static_cast<uint8_t>((b & 0xF0) | (index & 0x0F))
                             : static_cast<uint8_t>((b & 0x0F) | (index << 4));
            }
            ++x_;
        }
    }
    void endOfLine() {
        x_ = 0;
        ++y_;
    }
    void move(int dx, int dy) {
        x_ = std::min(x_ + dx, img_.width);
        y_ += dy;
    }

private:
    DibImage& img_;
    bool four_;
    int x_ = 0, y_ = 0;
};

// The colour index of pixel k of a run or a literal byte: RLE4 alternates
// the two nibbles, RLE8 repeats the byte.
uint8_t pixelOf(uint8_t byte, int k, bool four) {
    if (!four) return byte;
    return (k % 2) ? (byte & 0x0F) : static_cast<uint8_t>(byte >> 4);
}

}  // namespace

void decodeBmpRle(const uint8_t* data, size_t size, int bitCount, DibImage& img) {
    const bool four = bitCount == 4;
    RleWriter out(img, bitCount);
    size_t at = 0;
    while (at + 2 <= size && !out.done()) {
        const uint8_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            for (int k = 0; k < count; ++k) out.put(pixelOf(value, k, four));
        } else if (value == 0) {
            out.endOfLine();
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (at + 2 > size) return;
            out.move(data[at], data[at + 1]);
            at += 2;
        } else {
            // A literal run of `value` pixels, its bytes padded to an even count.
            const size_t bytes = four ? (value + 1u) / 2 : value;
            if (at + bytes > size) return;
            for (int k = 0; k < value; ++k) out.put(pixelOf(data[at + (four ? k / 2 : k)], k, four));
            at += bytes + (bytes % 2);
        }
    }
}

}  // namespace vm
