// The picture an image reader's GetPicture hands over: a block with the
// bitmap header and colour table, and a block of pixels, both from malloc.
#pragma once

#include <cstdint>
#include <vector>

namespace vm {

// Owns the two blocks and frees them.
struct PictureBlocks {
    void* info = nullptr;
    void* pixels = nullptr;
    PictureBlocks(void* i, void* p) : info(i), pixels(p) {}
    PictureBlocks(const PictureBlocks&) = delete;
    PictureBlocks& operator=(const PictureBlocks&) = delete;
    ~PictureBlocks();
};

// The blocks as one BMP file image, so that the BMP reader's checks and
// conversions apply. Empty when a block is missing, smaller than its header
// says (as far as the allocator can tell) or describes no usable picture.
std::vector<uint8_t> pictureBlocksAsBmp(const PictureBlocks& blocks);

}  // namespace vm
