// The parts of save files that need no engine: names, slot texts and
// saved script positions.
#include <algorithm>

#include "persist/persist.h"

namespace vm {

std::string saveFileName(int slot) { return "save" + std::to_string(slot) + ".dat"; }

// Only a file ending in '*' has a slot text: the text between the last pair of quotes. The search
// starts three bytes from the end, so a quote right before the '*' is passed over. For the bytes
// "ab"* it starts at index 2, finds the opening quote at 0 and returns ab.
std::string slotTextOf(std::string_view bytes) {
    if (bytes.size() < 3 || bytes.back() != '*') return {};
    const size_t open = bytes.rfind('"', bytes.size() - 3);
    if (open == std::string_view::npos) return {};
    const size_t close = bytes.find('"', open + 1);
    return std::string(bytes.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
}

LinePosition linePositionOf(const ScriptStore& s, ScriptPos pos) {
    LinePosition where;
    const ScriptPos end = std::clamp(pos, 0, s.length());
    ScriptPos lineStart = 0;
    for (ScriptPos p = 0; p < end; ++p) {
        if (s.image[p] != '\n') continue;
        ++where.line;
        lineStart = p + 1;
    }
    for (ScriptPos p = lineStart; p <= end && p < s.length(); ++p)
        if (s.image[p] == ':') ++where.colons;
    return where;
}

bool positionOfLine(const ScriptStore& s, LinePosition where, ScriptPos& pos) {
    if (where.line < 0 || where.colons < 0) return false;
    ScriptPos p = 0;
    for (int32_t i = 0; i < where.line; ++p) {
        if (p >= s.length() || s.image[p] == '\0') return false;
        if (s.image[p] == '\n') ++i;
    }
    for (int32_t i = 0; i < where.colons; ++p) {
        if (p >= s.length() || s.image[p] == '\n' || s.image[p] == '\0') return false;
        if (s.image[p] == ':') ++i;
    }
    pos = p;
    return true;
}

}  // namespace vm
