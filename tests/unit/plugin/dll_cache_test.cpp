// Finding and caching plug-in libraries.
#include <gtest/gtest.h>

#include "plugin/dll_cache.h"
#include "plugin_rig.h"
#include "velmora/plugin.h"

namespace vm::test {
namespace {

// Script names map to files below the game folder regardless of case, with either kind of
// separator. A .dll name finds the .so beside it or the lib-prefixed .so. An existing .dll file is
// used as it is, and the plain .so wins over the lib-prefixed one. Empty or unknown names find
// nothing.
TEST(PluginFiles, ADllNameFindsTheSharedObjectBesideIt) {
    PluginRig rig;
    rig.addPlugin("echo.so", "echo.so");
    rig.addPlugin("echo.so", "Sub/libLayer.so");
    rig.addPlugin("echo.so", "raw.dll");
    rig.addPlugin("echo.so", "both.so");
    rig.addPlugin("echo.so", "libboth.so");
    const std::string dir = rig.engine->gameDir;
    struct Case {
        const char* script;
        const char* found;  // below the game folder; null: none
    } cases[] = {
        {"echo.dll", "/echo.so"},         {"ECHO.DLL", "/echo.so"},  {"sub\\layer.dll", "/Sub/libLayer.so"},
        {"SUB/Layer.Dll", "/Sub/libLayer.so"}, {"raw.dll", "/raw.dll"}, {"both.dll", "/both.so"},
        {"echo.so", "/echo.so"},          {"none.dll", nullptr},     {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto found = findPluginFile(dir, c.script);
        if (!c.found) {
            EXPECT_FALSE(found) << c.script;
            continue;
        }
        ASSERT_TRUE(found) << c.script;
        EXPECT_EQ(*found, dir + c.found) << c.script;
    }
}

TEST(DllCache, KeysArePathsAsWrittenAndFailuresStay) {
    PluginRig rig;
    const std::string& dir = rig.engine->gameDir;
    DllCache cache;
    // The failed load is cached under the name exactly as written, so adding the file afterwards
    // does not help "late.dll".
    EXPECT_EQ(cache.function(dir, "late.dll", "VelmPlugInMain"), nullptr);
    rig.addPlugin("echo.so", "late.so");
    EXPECT_EQ(cache.function(dir, "late.dll", "VelmPlugInMain"), nullptr);  // not tried again
    EXPECT_NE(cache.function(dir, "LATE.dll", "VelmPlugInMain"), nullptr);  // another path: loaded
    EXPECT_EQ(cache.function(dir, "LATE.dll", "Draw"), nullptr);            // no such entry
    // A missing entry point adds no library, so the two entries are the failed "late.dll" and the
    // loaded "LATE.dll".
    EXPECT_EQ(cache.size(), 2u);
}

TEST(DllCache, HoldsAtMost256Libraries) {
    PluginRig rig;
    rig.addPlugin("echo.so", "echo.so");
    const std::string& dir = rig.engine->gameDir;
    DllCache cache;
    // Each failed name takes a slot, so 255 failures leave room for exactly one more library.
    for (int i = 0; i < 255; ++i) cache.function(dir, "missing" + std::to_string(i) + ".dll", "x");
    EXPECT_NE(cache.function(dir, "echo.dll", "VelmPlugInMain"), nullptr);  // the 256th entry
    // A new key is refused once the cache is full, even though it would find the same file.
    EXPECT_EQ(cache.function(dir, "Echo.dll", "VelmPlugInMain"), nullptr);  // no room
    EXPECT_NE(cache.function(dir, "echo.dll", "VelmPlugInMain"), nullptr);  // still cached
    EXPECT_EQ(cache.size(), 256u);
}

}  // namespace
}  // namespace vm::test
