/*
 * Tests that findGameFile and gameFileExists resolve paths written the way scripts write them
 * (backslashes or slashes, any letter case, "." and doubled separators, Shift-JIS bytes) to the
 * real entries under a folder built by makeGame, and that both agree on whether an entry exists. A
 * directory such as "bgm" counts as found, and an empty path does not. gamePathForWrite is checked
 * to reuse the on-disk spelling of components that already exist and to keep a new component
 * exactly as the script wrote it.
 */
#include <gtest/gtest.h>

#include "platform/common/game_path.h"
#include "test_support.h"

namespace vm {
namespace {

// A game folder: bgm/Title.OGG, Image/Chara/a.bmp, and a Japanese name.
std::string makeGame(const std::string& name) {
    std::string root = test::freshDir(name);
    test::writeFile(root + "/bgm/Title.OGG", "o");
    test::writeFile(root + "/Image/Chara/a.bmp", "b");
    test::writeFile(root + "/画像/背景.bmp", "c");
    return root;
}

TEST(GamePath, MatchesEveryComponentWhateverItsCaseAndSeparator) {
    std::string root = makeGame("game_path_find");
    struct Case {
        const char* script;
        const char* found;  // below root; null = absent
    } cases[] = {
        {"bgm\\title.ogg", "/bgm/Title.OGG"},
        {"BGM/TITLE.ogg", "/bgm/Title.OGG"},
        {"image\\CHARA\\A.BMP", "/Image/Chara/a.bmp"},
        {".\\image\\\\chara\\a.bmp", "/Image/Chara/a.bmp"},
        {"\x89\xE6\x91\x9C\\\x94\x77\x8C\x69.bmp", "/画像/背景.bmp"},  // Shift-JIS names
        {"bgm", "/bgm"},
        {"bgm\\missing.ogg", nullptr},
        {"nothere\\title.ogg", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        // Every case is checked against both lookups, so a path that is found must also exist, and
        // a path that is absent must not.
        auto found = findGameFile(root, c.script);
        if (c.found) {
            ASSERT_TRUE(found) << c.script;
            EXPECT_EQ(*found, root + c.found) << c.script;
        } else {
            EXPECT_FALSE(found) << c.script;
        }
        EXPECT_EQ(gameFileExists(root, c.script), c.found != nullptr) << c.script;
    }
}

TEST(GamePath, WritePathReusesExistingNamesAndKeepsANewOnesSpelling) {
    std::string root = makeGame("game_path_write");
    EXPECT_EQ(gamePathForWrite(root, "BGM\\TITLE.ogg"), root + "/bgm/Title.OGG");
    // "image" matches the existing Image folder, while New.dat does not exist and keeps its own
    // spelling. In the next line neither "save" nor Save1.dat exists, so both stay as written.
    EXPECT_EQ(gamePathForWrite(root, "image\\New.dat"), root + "/Image/New.dat");
    EXPECT_EQ(gamePathForWrite(root, "save\\Save1.dat"), root + "/save/Save1.dat");
}

}  // namespace
}  // namespace vm
