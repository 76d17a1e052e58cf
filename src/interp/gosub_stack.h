// The one stack shared by subroutine calls, user commands, hooks and `for`
// frames. A call pushes a position (>= 0); a `for` frame is four slots with
// the negated body position (<= 0) on top.
#pragma once

#include <array>
#include <cstdint>

namespace vm {

struct GosubStack {
    static constexpr int kSize = 1000;
    std::array<int32_t, kSize> slots{};
    int depth = 0;

    bool full() const { return depth >= kSize; }
    // Callers check depth first; these never write outside the slots.
    void push(int32_t v) { if (depth < kSize) slots[depth++] = v; }
    int32_t pop() { return depth > 0 ? slots[--depth] : 0; }
    int32_t& top() { return slots[depth > 0 ? depth - 1 : 0]; }
};

}  // namespace vm
