// Marks of script bytes the player has already seen: one bit per byte of the
// script image, lowest bit first. The table exists only after `kidokuskip`.
#pragma once

#include <cstdint>
#include <vector>

#include "script/script_store.h"

namespace vm {

struct ReadMarks {
    bool exists = false;
    std::vector<uint8_t> bits;

    // A fresh table of all-clear marks for an image of `bytes` bytes.
    void create(ScriptPos bytes);
    bool inside(ScriptPos pos) const { return exists && pos >= 0 && static_cast<size_t>(pos / 8) < bits.size(); }
    bool isRead(ScriptPos pos) const { return inside(pos) && (bits[pos / 8] >> (pos % 8) & 1) != 0; }
    void mark(ScriptPos pos) {
        if (inside(pos)) bits[pos / 8] = static_cast<uint8_t>(bits[pos / 8] | (1u << (pos % 8)));
    }
};

}  // namespace vm
