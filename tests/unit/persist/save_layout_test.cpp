// A save file written by the engine against one composed here, field by
// field, from the documented layout of save%d.dat.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "persist_fixture.h"
#include "platform/common/sjis.h"
#include "test_support.h"

namespace vm::test {

namespace {

// The expected file as named fields, each the exact bytes it must be.
class Layout {
public:
    void i(const std::string& name, int32_t v) {
        std::string b(4, '\0');
        for (int k = 0; k < 4; ++k) b[k] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * k) & 0xFF);
        fields_.push_back({name, b});
    }
    void s(const std::string& name, const std::string& sjis) { fields_.push_back({name, sjis + '\0'}); }
    void raw(const std::string& name, const std::string& bytes) { fields_.push_back({name, bytes}); }

    // The first field whose bytes differ, or "" when the file is exactly this.
    std::string firstDifference(const std::string& file) const {
        size_t at = 0;
        for (const auto& [name, bytes] : fields_) {
            if (file.compare(at, bytes.size(), bytes) != 0) return name + " at offset " + std::to_string(at);
            at += bytes.size();
        }
        return at == file.size() ? "" : "trailing bytes at offset " + std::to_string(at);
    }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

const char* const kScript =
    "*define\ngame\n*start\n"
    "#102030\n"
    "bg \"red.bmp\",1\n"
    "ld c,\"red.bmp\",1\n"
    "lsp 5,\"red.bmp\",10,20,128\n"
    "monocro #405060\n"
    "bar 3,50,1,2,30,40,100,#0a0b0c\n"
    "prnum 7,123,5,6,10,12,#010203\n"
    "mov %3,77:mov $4,\"いろは\":mov %300,9\n"
    "gosub *sub\n"
    "end\n"
    "*sub\n"
    "mov %5,1:mov %6,2:saveon:savegame2 1,\"栞\"\n"
    "return\n";

}  // namespace

TEST(SaveLayout, EngineFileMatchesTheDocumentedLayoutFieldByField) {
    const std::string dir = gameWithPicture("layout");
    ScriptRun run = runScript(kScript, dir);
    ASSERT_EQ(run.exitCode, 0) << run.errorMessage;

    Layout l;
    l.i("version", 1);
    // 2. display settings
    l.i("bold", 1);
    l.i("shadow", 1);
    l.i("backlog page bytes", 0);
    l.i("right-click mode", 0);
    l.i("text red", 0x10);
    l.i("text blue", 0x30);
    l.i("text green", 0x20);
    l.s("cursor 0 tag", "");
    l.s("cursor 1 tag", "");
    l.i("window effect", 1);
    l.i("window effect duration", 0);
    l.s("window display state", "");
    const int32_t window[] = {21, 16, 23, 16, 26, 26, 26, 28, 0x999999, 20, 0, 0, 640, 480};
    for (int32_t v : window) l.i("text window record", v);
    l.s("window image tag", "");
    for (int32_t v : {1, 1, 0, 0, 0, 0}) l.i("cursor relative flags and offsets", v);
    // 3. the picture: a 4 x 4 standing picture sits centred on the baseline
    l.s("background tag", "red.bmp");
    l.s("standing left", "");
    l.s("standing centre", "red.bmp");
    l.s("standing right", "");
    for (int32_t v : {0, 318, 0}) l.i("standing x", v);
    for (int32_t v : {0, 476, 0}) l.i("standing y", v);
    for (int32_t v : {0, 0, 0}) l.i("standing cells", v);
    for (int32_t v : {255, 255, 255}) l.i("standing alphas", v);
    // 4. sprites
    for (int n = 0; n < 1000; ++n) {
        const std::string name = "sprite " + std::to_string(n);
        const bool five = n == 5;
        l.s(name + " tag", five ? "red.bmp" : "");
        l.i(name + " x", five ? 10 : 0);
        l.i(name + " y", five ? 20 : 0);
        l.i(name + " visible", five ? 1 : 0);
        l.i(name + " cell", 0);
        l.i(name + " alpha", five ? 128 : 255);
    }
    // 5. locals below the default border of 200
    for (int n = 0; n < 200; ++n) {
        l.i("%" + std::to_string(n), n == 3 ? 77 : n == 5 ? 1 : n == 6 ? 2 : 0);
        l.s("$" + std::to_string(n), n == 4 ? utf8ToSjis("いろは") : "");
    }
    // 6. the gosub stack: the position just after "gosub *sub"
    const std::string sjisScript = utf8ToSjis(kScript);
    l.i("gosub depth", 1);
    l.i("gosub entry", static_cast<int32_t>(sjisScript.find("gosub *sub") + 10));
    // 7. filters (tint blue, green, red) and playback
    for (int32_t v : {1, 0x60, 0x50, 0x40, 0}) l.i("monochrome and nega", v);
    l.s("midi file", "");
    l.s("wave file", "");
    for (int32_t v : {-1, 0, 0, 0, 0, 0}) l.i("cd track, loop flags, music save flag", v);
    l.s("music file", "");
    l.i("window visible", 0);
    l.i("text mode", 1);
    // 8. bars, then numbers, seven ints each
    for (int n = 0; n < 100; ++n) {
        std::vector<int32_t> bar = {0, -1, 0, 0, 0, 0, 0};
        if (n == 3) bar = {50, 1, 2, 30, 40, 100, 0x0a0b0c};
        for (int32_t v : bar) l.i("bar " + std::to_string(n), v);
    }
    for (int n = 0; n < 100; ++n) {
        std::vector<int32_t> number = {0, -1, 0, 0, 0, 0, 0};
        if (n == 7) number = {123, 5, 6, 10, 12, 0x010203, 0};
        for (int32_t v : number) l.i("number " + std::to_string(n), v);
    }
    // 9. settings
    for (int32_t v : {1, 0, 1}) l.i("speed mode, all hidden, lookback", v);
    l.s("button picture tag", "");
    l.i("effect speed", 0);
    l.i("erase mode", 1);
    l.s("loop intro", "");
    l.s("loop main", "");
    for (int32_t v : {0, -1, -1}) l.i("ruby", v);
    l.s("ruby face", "");
    // 10, 11, 12
    l.i("backlog count", 0);
    l.i("line", 14);
    l.i("colons", 3);  // the point is taken at the third ':', before savegame2
    l.raw("slot text", "\"" + utf8ToSjis("栞") + "\"*");

    EXPECT_EQ(l.firstDifference(readFile(dir + "/save1.dat")), "");
}

}  // namespace vm::test
