#include "platform/common/cp932.h"

#include <array>

#include "platform/common/sjis.h"

namespace vm::cp932 {

namespace {

int leadIndex(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F; }
int trailIndex(unsigned char trail) { return trail < 0x7F ? trail - 0x40 : trail - 0x41; }

unsigned char leadAt(int index) { return static_cast<unsigned char>(index < 0x1F ? 0x81 + index : 0xE0 + index - 0x1F); }
unsigned char trailAt(int index) { return static_cast<unsigned char>(index < 0x3F ? 0x40 + index : 0x41 + index); }

// The NEC-selected IBM rows repeat characters of the IBM rows (0xFA-0xFC);
// a character found in both is written with the IBM code, as on Windows.
bool isNecSelectedIbmRow(unsigned char lead) { return lead == 0xED || lead == 0xEE; }

using EncodeTable = std::array<uint16_t, 0x10000>;

void addDoubleByteCodes(EncodeTable& table, bool necSelectedRows) {
    for (int l = 0; l < kLeadCount; ++l) {
        unsigned char lead = leadAt(l);
        if (isNecSelectedIbmRow(lead) != necSelectedRows) continue;
        for (int t = 0; t < kTrailCount; ++t) {
            char16_t c = kDoubleByte[l * kTrailCount + t];
            // The first (lowest) code of a character that has several wins.
            if (c != 0 && table[c] == 0) table[c] = static_cast<uint16_t>(lead << 8 | trailAt(t));
        }
    }
}

EncodeTable makeEncodeTable() {
    EncodeTable table{};
    for (unsigned b = 1; b < 0x100; ++b)
        if (char16_t c = decodeSingle(static_cast<unsigned char>(b))) table[c] = static_cast<uint16_t>(b);
    addDoubleByteCodes(table, false);
    addDoubleByteCodes(table, true);
    for (size_t i = 0; i < kOneWayCount; ++i) table[kOneWayEncodings[i].c] = kOneWayEncodings[i].code;
    return table;
}

}  // namespace

char16_t decodeSingle(unsigned char c) {
    if (c < 0x80) return c;
    if (c >= 0xA1 && c <= 0xDF) return static_cast<char16_t>(0xFF61 + (c - 0xA1));  // half-width katakana
    return 0;
}

char16_t decodePair(unsigned char lead, unsigned char trail) {
    if (!isSjisLead(lead) || !isSjisTrail(trail)) return 0;
    return kDoubleByte[leadIndex(lead) * kTrailCount + trailIndex(trail)];
}

std::optional<uint16_t> encode(char32_t c) {
    if (c == 0) return 0;  // the table keeps 0 for "none"
    static const EncodeTable table = makeEncodeTable();
    if (c >= table.size() || table[c] == 0) return std::nullopt;
    return table[c];
}

}  // namespace vm::cp932
