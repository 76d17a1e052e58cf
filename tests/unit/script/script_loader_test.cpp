/*
 * Checks how loadScript builds a ScriptStore image from a game folder: which source wins, how
 * numbered text files are joined, and what an empty folder gives. Each test writes files into a
 * fresh folder, loads them, and compares the result of imageText. setScriptText is checked for the
 * screen size and border it reads from the first line, and locate with scriptFileName for mapping
 * an offset back to a file and a line.
 */
#include <gtest/gtest.h>

#include <string>

#include "script/script_store.h"
#include "test_support.h"

namespace vm::test {
namespace {

// Takes length() bytes, so the '\0' that the loader puts after the text is left out of the
// compared string.
std::string imageText(const ScriptStore& s) { return std::string(s.data(), s.length()); }

// XORs each byte with one key, so applying it twice gives the input back; the cases use one key
// for .zat and another for .dat.
std::string scrambled(const std::string& plain, unsigned char key) {
    std::string out = plain;
    for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ key);
    return out;
}

// A single-file source gets one line feed appended, so "zat\n" starts the image as "zat\n\n". A
// 0.txt or 00.txt is taken over either encrypted file and sets numbered.
TEST(ScriptLoader, ChoosesTheSourceByWhichFilesExist) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::string expectedStart;
        bool numbered;
    } cases[] = {
        {"zat wins over dat", {{"ketrano.zat", scrambled("zat\n", 0x3C)}, {"ketrano.dat", scrambled("dat\n", 0x5A)}},
         "zat\n\n", false},
        {"dat alone", {{"ketrano.dat", scrambled("dat\n", 0x5A)}}, "dat\n\n", false},
        {"0.txt beats both", {{"0.txt", "plain"}, {"ketrano.zat", scrambled("zat", 0x3C)}}, "plain\n", true},
        {"00.txt beats both", {{"00.txt", "two"}, {"ketrano.dat", scrambled("dat", 0x5A)}}, "two\n", true},
        {"upper-case name found", {{"KETRANO.DAT", scrambled("up", 0x5A)}}, "up\n", false},
    };
    for (const Case& c : cases) {
        std::string dir = freshDir("choice");
        for (auto& [name, bytes] : c.files) writeFile(dir + "/" + name, bytes);
        ScriptStore s;
        loadScript(s, dir);
        EXPECT_EQ(imageText(s).substr(0, c.expectedStart.size()), c.expectedStart) << c.name;
        EXPECT_EQ(s.numbered, c.numbered) << c.name;
    }
}

// Traced: "a\r\nb" in 0.txt becomes "a\nb" with its feed at 3. The absent 1.txt and 2.txt add only
// their feeds, at 4 and 5. 3.txt is read up to its 0x1A byte, so "three" fills offsets 6 to 10 and
// its feed is at 11. 3.txt is read in place of 03.txt, and 10.txt in place of 010.txt.
TEST(ScriptLoader, ConcatenatesNumberedFilesInTextMode) {
    std::string dir = freshDir("numbered");
    writeFile(dir + "/0.txt", "a\r\nb");
    writeFile(dir + "/03.txt", "three-two-digits");
    writeFile(dir + "/3.txt", "three\x1A" "after-eof");
    writeFile(dir + "/10.txt", "ten");
    writeFile(dir + "/010.txt", "never");
    ScriptStore s;
    loadScript(s, dir);
    std::string text = imageText(s);
    EXPECT_EQ(text.substr(0, 8), "a\nb\n\n\nth");
    EXPECT_EQ(text.find("three-two-digits"), std::string::npos);
    EXPECT_EQ(text.find("after-eof"), std::string::npos);
    EXPECT_EQ(text.find("never"), std::string::npos);
    EXPECT_NE(text.find("ten"), std::string::npos);
    // Entry i is the offset of the line feed appended after file i.
    EXPECT_EQ(s.fileEnd[0], 3);
    EXPECT_EQ(s.fileEnd[1], 4);
    EXPECT_EQ(s.fileEnd[2], 5);
    EXPECT_EQ(s.fileEnd[3], 11);
    EXPECT_EQ(s.image[s.fileEnd[3]], '\n');
    EXPECT_EQ(s.length(), static_cast<int32_t>(text.size()));
    EXPECT_EQ(s.image.back(), '\0');
}

// A folder with no source still yields an image of exactly 100 line feeds.
TEST(ScriptLoader, MissingScriptIsOnlyLineFeeds) {
    ScriptStore s;
    loadScript(s, freshDir("empty"));
    EXPECT_EQ(imageText(s), std::string(100, '\n'));
}

// One encrypted file keeps its raw bytes, "\r\n" included, and leaves the file-end table at its
// initial values.
TEST(ScriptLoader, SingleFileKeepsInitialFileTable) {
    std::string dir = freshDir("single");
    writeFile(dir + "/ketrano.dat", scrambled("x\r\ny", 0x5A));
    ScriptStore s;
    loadScript(s, dir);
    EXPECT_EQ(imageText(s), "x\r\ny\n");  // no line-end conversion
    EXPECT_EQ(s.fileEnd[0], 0);
    EXPECT_EQ(s.fileEnd[99], 0xFFFFFF);
}

// ";mode800" gives 800x600, ";mode400" gives 400x300 and ";mode320" gives 320x240. ";mode640",
// ";MODE800" and a first line without ';' all leave 640x480 with border 200. ",value300" counts
// after mode800 but not after mode640, and a bare ";value" gives 0.
TEST(ScriptHeader, ReadsScreenSizeAndGlobalBorder) {
    struct Case {
        const char* first;
        int width, height, border;
    } cases[] = {
        {";mode800,value300", 800, 600, 300}, {";value300", 640, 480, 300}, {";mode640,value300", 640, 480, 200},
        {";mode400", 400, 300, 200},          {";mode320,value 12", 320, 240, 12}, {";MODE800", 640, 480, 200},
        {"*define", 640, 480, 200},           {";value", 640, 480, 0},
    };
    for (const Case& c : cases) {
        ScriptStore s;
        setScriptText(s, std::string(c.first) + "\n*define\n");
        EXPECT_EQ(s.screenWidth, c.width) << c.first;
        EXPECT_EQ(s.screenHeight, c.height) << c.first;
        EXPECT_EQ(s.globalBorder, c.border) << c.first;
    }
}

TEST(ScriptPosition, CountsLinesPerFile) {
    std::string dir = freshDir("lines");
    writeFile(dir + "/0.txt", "zero\nzero2\nzero3");
    writeFile(dir + "/1.txt", std::string(5000, 'x'));
    writeFile(dir + "/2.txt", "l1\nl2\nl3 here\n");
    ScriptStore s;
    loadScript(s, dir);
    std::string text = imageText(s);
    ScriptPos here = static_cast<ScriptPos>(text.find("here"));
    ScriptLocation at = locate(s, here);
    EXPECT_EQ(at.file, 2);
    EXPECT_EQ(at.line, 3);
    EXPECT_EQ(locate(s, 0).line, 1);
    EXPECT_EQ(locate(s, static_cast<ScriptPos>(text.find("zero3"))).line, 3);
    EXPECT_EQ(scriptFileName(dir, 2), "2.txt");
    EXPECT_EQ(scriptFileName(dir, 5), "05.txt");
}

}  // namespace
}  // namespace vm::test
