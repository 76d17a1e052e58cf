/*
 * Checks parseImageTag by turning each parsed tag into a short canonical string and comparing it
 * with the expected one in a table. parsed runs the parser and maps each TagError to a fixed
 * phrase, or passes a successful ImageTag to describe. describe lists only the fields that differ
 * from an empty tag, always in the same order, so one string covers blanks, modes, keys, masks,
 * cells, filters, text sprites and file names. The two tests are tables of tag text and expected
 * description: one for modes, cells, filters and names, one for text sprites.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "graphics/image_tag.h"

namespace vm {
namespace {

// Lower-case hex padded to six digits, so 0xff80a0 gives "ff80a0" and 0x10 gives "000010",
// matching the spelling used in the expected strings.
std::string hex6(uint32_t c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06x", c);
    return buf;
}

std::string joined(const std::vector<int>& v) {
    std::string s;
    // A comma goes before every number but the first, so {255,0,0} gives "255,0,0" and an empty
    // vector gives an empty string.
    for (int x : v) s += (s.empty() ? "" : ",") + std::to_string(x);
    return s;
}

// Everything a tag sets that differs from an empty tag, in a fixed order.
std::string describe(const ImageTag& t) {
    std::string s;
    // Parts are separated by one space, with none before the first part.
    auto add = [&](const std::string& part) { s += (s.empty() ? "" : " ") + part; };
    if (t.kind == ImageTag::Kind::Blank) add("blank");
    // The mode prints as the integer value of the enum; the tables show ":l" as 0, ":a" as 1, ":#"
    // and ":!" as 2, ":c" and ":m" as 3 and ":r" as 4.
    if (t.mode) add("mode=" + std::to_string(static_cast<int>(*t.mode)));
    if (t.keyColour) add("key=#" + hex6(*t.keyColour));
    if (t.keyIndex) add("index=" + std::to_string(*t.keyIndex));
    if (!t.maskFile.empty()) add("mask=" + t.maskFile);
    if (t.hasCells) {
        // The interval prints as parsed, so the tables expect -1 when per-cell times were given
        // and 16777215 when the animation mode is 3.
        add("cells=" + std::to_string(t.cellCount) + " interval=" + std::to_string(t.cellInterval));
        // Per-cell times appear only when the cell spec listed them in angle brackets.
        if (!t.cellTimes.empty()) add("times=" + joined(t.cellTimes));
        add("anim=" + std::to_string(t.animMode));
    }
    if (t.brightness) add("b=" + std::to_string(*t.brightness));
    if (t.rgb) add("rgb=" + joined({(*t.rgb)[0], (*t.rgb)[1], (*t.rgb)[2]}));
    if (t.kind == ImageTag::Kind::TextSprite) {
        const TextSpriteSpec& x = t.text;
        if (x.sized) add("size=" + joined({x.charWidth, x.charHeight, x.spacing}));
        if (x.style) add("style=" + std::to_string(*x.style));
        std::string colours;
        for (uint32_t c : x.colours) colours += "#" + hex6(c);
        add("colours=" + colours);
        // A non-negative stringVar means the sprite shows a string variable, so "$12" gives
        // var=12; otherwise the literal text is printed, which may be empty.
        add(x.stringVar >= 0 ? "var=" + std::to_string(x.stringVar) : "text=" + x.text);
    }
    // With Kind::File, an empty tag still prints "file=", so the empty-name case can be told apart
    // from a blank.
    if (t.kind == ImageTag::Kind::File) add("file=" + t.fileName);
    return s;
}

std::string parsed(const std::string& tag) {
    ImageTag t;
    // The switch names all four TagError values, so the trailing return is reached only for a
    // value outside them.
    switch (parseImageTag(tag, t)) {
    case TagError::None: return describe(t);
    case TagError::Syntax: return "syntax error";
    case TagError::BadColour: return "colour error";
    case TagError::TextSpriteWithoutColour: return "text sprite without colour";
    }
    return {};
}

TEST(ImageTag, ParsesModesCellsFiltersAndNames) {
    struct Case {
        const char* tag;
        const char* result;
    } cases[] = {
        {"bg\\x.bmp", "file=bg\\x.bmp"},
        {"", "file="},
        {":l;x.bmp", "mode=0 file=x.bmp"},
        {":r;x.bmp", "mode=4 file=x.bmp"},
        {":c;x.bmp", "mode=3 file=x.bmp"},
        {":a/4,100,0;x.bmp", "mode=1 cells=4 interval=100 anim=0 file=x.bmp"},
        {":/2,50,1;x.bmp", "cells=2 interval=50 anim=1 file=x.bmp"},
        {": a / 2 , 50 , 1 ;x.bmp", "mode=1 cells=2 interval=50 anim=1 file=x.bmp"},
        {":l/3,<100,200,300>,0;x.bmp", "mode=0 cells=3 interval=-1 times=100,200,300 anim=0 file=x.bmp"},
        {":c/2,500,3;x.bmp", "mode=3 cells=2 interval=16777215 anim=3 file=x.bmp"},
        {":l/2,<5,6>,3;x.bmp", "mode=0 cells=2 interval=16777215 times=5,6 anim=3 file=x.bmp"},
        {":#FF80a0;x.bmp", "mode=2 key=#ff80a0 file=x.bmp"},
        {":!5;x.bmp", "mode=2 index=5 file=x.bmp"},
        {":mmask.bmp;x.bmp", "mode=3 mask=mask.bmp file=x.bmp"},
        {":mm.bmp/2,10,0;x.bmp", "mode=3 mask=m.bmp cells=2 interval=10 anim=0 file=x.bmp"},
        {"<b128>x.bmp", "b=128 file=x.bmp"},
        {"<rgb255,0,0>:a;x.bmp", "mode=1 rgb=255,0,0 file=x.bmp"},
        {"< RGB 1, 2 ,3 ,B7>x.bmp", "b=7 rgb=1,2,3 file=x.bmp"},
        {"*", "blank mode=0"},
        {"*:a;x.bmp", "blank mode=0"},
        {":l;\x83\x65\x83\x58\x83\x67.bmp", "mode=0 file=\x83\x65\x83\x58\x83\x67.bmp"},
        // Errors.
        {":l/3,<100,200>,0;x.bmp", "syntax error"},
        {":l/3,<100,200,300,0;x.bmp", "syntax error"},
        {":l/3,<100,200,300,400>,0;x.bmp", "syntax error"},
        {":l/3,100;x.bmp", "syntax error"},
        {":/0,100,0;x.bmp", "syntax error"},
        {":/3,-1,0;x.bmp", "syntax error"},
        {":a/99999999999,1,0;x.bmp", "syntax error"},
        {":a x.bmp", "syntax error"},
        {":x;x.bmp", "syntax error"},
        {":L;x.bmp", "syntax error"},
        {":m;x.bmp", "syntax error"},
        {":a", "syntax error"},
        {"<b128", "syntax error"},
        {"<q>x.bmp", "syntax error"},
        {"<rgb1,2>x.bmp", "syntax error"},
        {"<b>x.bmp", "syntax error"},
        {":#12345g;x.bmp", "colour error"},
        {":#123;x.bmp", "colour error"},
    };
    // Streaming the tag into the failure message shows which table row broke.
    for (const auto& c : cases) EXPECT_EQ(parsed(c.tag), c.result) << c.tag;
}

TEST(ImageTag, ParsesTextSprites) {
    std::string twelveColours;  // #000000 … #000011
    // The index is zero-padded to two decimal digits, so i = 3 gives "#000003" and i = 10 gives
    // "#000010".
    for (int i = 0; i < 12; ++i) twelveColours += "#0000" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    struct Case {
        std::string tag;
        std::string result;
    } cases[] = {
        {":s#ffffff#ffff00ABC", "mode=1 colours=#ffffff#ffff00 text=ABC"},
        {":s/24,26,-2;#ff0000$12", "mode=1 size=24,26,-2 colours=#ff0000 var=12"},
        {":s/+24,26,0,2;#ff0000$x", "mode=1 size=24,26,0 style=2 colours=#ff0000 text=$x"},
        {":s#000000", "mode=1 colours=#000000 text="},
        // At most eleven colours are read; a twelfth is part of the text.
        {":s" + twelveColours,
         "mode=1 colours=#000000#000001#000002#000003#000004#000005#000006#000007#000008#000009#000010 "
         "text=#000011"},
        {":sABC", "text sprite without colour"},
        {":s/24,24;#ffffffA", "syntax error"},
        {":s/24,24,0#ffffffA", "syntax error"},
        {":s#fffffgA", "colour error"},
    };
    // Each failing case reports its tag, as in the table above.
    for (const auto& c : cases) EXPECT_EQ(parsed(c.tag), c.result) << c.tag;
}

}  // namespace
}  // namespace vm
