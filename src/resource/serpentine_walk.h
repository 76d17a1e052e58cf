// The pixel order of a packed-bitmap channel after its first pixel: row 0
// left to right from column 1, row 1 right to left, and so on. Positions
// outside the picture still take a value (the decoder reads and drops it),
// so encoder and decoder must walk exactly alike.
#pragma once

namespace vm {

struct SerpentineWalk {
    int width, height;
    int row = 0, column = 1, direction = 1;

    bool done() const { return row >= height; }
    bool inside() const { return row < height && column >= 0 && column < width; }
    void advance() {
        column += direction;
        if (column >= width) {
            ++row;
            column = width - 1;
            direction = -1;
        } else if (column < 0) {
            ++row;
            column = 0;
            direction = 1;
        }
    }
};

}  // namespace vm
