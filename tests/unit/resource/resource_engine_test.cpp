// The engine-facing side: the commands, the loose-file rule and extraction.
#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "platform/common/sjis.h"
#include "resource/resource_lookup.h"
#include "script_runner.h"

namespace vm::test {
namespace {

// Wraps the lines in a *define section ending in game, with a *start that only ends, so only the
// define commands run.
std::string runDefine(const std::string& defineLines) {
    return "*define\n" + defineLines + "game\n*start\nend\n";
}

// Runs `body` and reports the script error it ends in ("" when none).
template <class F>
std::string errorOf(ScriptRun& run, F body) {
    // Script errors end the program by throwing ProgramExit. The stored Shift-JIS caption and
    // message are converted to UTF-8 and joined with " | ".
    try {
        body();
    } catch (const ProgramExit&) {
        return sjisToUtf8(run.engine->interp.lastErrorCaption) + " | " +
               sjisToUtf8(run.engine->interp.lastErrorMessage);
    }
    return "";
}

TEST(ResourceCommands, SetTheArchiveSettings) {
    ScriptRun run = runScript(runDefine("vm2\nvm3\nvmadir \"data\\\"\naddvmadir \"extra\"\n"
                                        "arc \"Data.SAR|Plugins\\VMUNARC.DLL\"\n"));
    ASSERT_EQ(run.exitCode, 0) << run.errorMessage;
    const ResourceState& res = run.engine->res;
    EXPECT_TRUE(res.archivesOn);
    // The later vm3 wins, vmadir loses its trailing backslash, and the arc spec is stored in lower
    // case.
    EXPECT_EQ(res.prefixLength(), 3);
    EXPECT_EQ(res.archiveDir, "data");
    EXPECT_EQ(res.secondaryDir, "extra");
    ASSERT_EQ(res.archivePlugins.size(), 1u);
    EXPECT_EQ(res.archivePlugins[0], "data.sar|plugins\\vmunarc.dll");
}

TEST(ResourceCommands, TheFiftyFirstArchivePlugInIsRefused) {
    std::string lines;
    for (int i = 0; i < 51; ++i) lines += "arc \"a" + std::to_string(i) + ".sar|x.dll\"\n";
    ScriptRun run = runScript(runDefine(lines));
    // The 51st arc line ends the run with exit code 1, and the first 50 plug-ins are kept.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorCaption, "エラー");
    EXPECT_EQ(run.errorMessage, "SPI設定が多すぎます。");
    EXPECT_EQ(run.engine->res.archivePlugins.size(), 50u);
}

struct Game {
    // dir and temp are declared before run, so they are initialised before makeEngine reads dir.
    std::string dir, temp;
    ScriptRun run;
    explicit Game(const std::string& name, bool archivesOn = true)
        : dir(freshDir(name)), temp(freshDir(name + "_temp")), run(makeEngine("", dir)) {
        // Extraction writes into this separate temp folder, not the game folder.
        run.platform->temp = temp;
        run.engine->res.archivesOn = archivesOn;
    }
    Engine& e() { return *run.engine; }
};

TEST(ResourceLookup, TheLooseFileWinsAndArchivesNeedSwitchingOn) {
    Game g("engine_loose");
    writeFile(g.dir + "/bg/A.bmp", "loose");
    writeArchive(g.dir + "/arc.rov", {{"bg\\a.bmp", "archived", PackMethod::Lzss}, {"only.txt", "archived only"}});
    // Lookup ignores case and accepts backslashes, and the loose bg/A.bmp wins over the archived
    // copy.
    auto bytes = readResource(g.e(), "BG\\a.BMP");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "loose");
    // A loose file is not copied anywhere: its own path comes back.
    EXPECT_EQ(extractResourceToTemp(g.e(), "bg/a.bmp"), g.dir + "/bg/A.bmp");
    auto archived = readResource(g.e(), "ONLY.TXT");
    ASSERT_TRUE(archived);
    EXPECT_EQ(std::string(archived->begin(), archived->end()), "archived only");

    Game off("engine_off", false);
    writeArchive(off.dir + "/arc.rov", {{"only.txt", "archived only"}});
    // With archivesOn false, reading and extraction both refuse, though the entry is still in the
    // archive.
    EXPECT_FALSE(readResource(off.e(), "only.txt"));
    EXPECT_FALSE(extractResourceToTemp(off.e(), "only.txt"));
    EXPECT_TRUE(findArchiveEntry(off.e(), "only.txt")) << "the lookup itself does not ask";
}

TEST(ResourceExtract, DecodesIntoTheTemporaryFolderUnderTheLastName) {
    Game g("engine_extract");
    std::string text(3000, 'q');
    writeArchive(g.dir + "/arc.rov", {{"sound\\se\\hit.wav", text, PackMethod::Lzss}, {"plain.txt", "plain"}});
    auto path = extractResourceToTemp(g.e(), "SOUND/SE/hit.wav");
    ASSERT_TRUE(path);
    // The output takes only the last name component, placed in the temp folder; the 3000
    // Lzss-packed bytes decode back whole.
    EXPECT_EQ(*path, g.temp + "/hit.wav");
    EXPECT_EQ(readFile(*path), text);
    EXPECT_EQ(readFile(extractResourceToTemp(g.e(), "plain.txt").value_or("")), "plain");
    EXPECT_FALSE(extractResourceToTemp(g.e(), "missing.wav"));
}

TEST(ResourceExtract, RefusesPackedBitmapsAndUnreadableArchives) {
    Game g("engine_extract_errors");
    writeArchive(g.dir + "/arc.rov", {{"pic.bmp", "placeholder"}});
    // Make the entry type 1, as a packed bitmap would be.
    std::string arc = readFile(g.dir + "/arc.rov");
    // Overwrites the entry's type byte in the stored archive.
    arc[6 + 8] = 1;
    writeFile(g.dir + "/arc.rov", arc);
    EXPECT_EQ(errorOf(g.run, [&] { extractResourceToTemp(g.e(), "pic.bmp"); }), "エラー | pic.bmpが開けませんでした。");

    Game noTemp("engine_extract_notemp");
    writeArchive(noTemp.dir + "/arc.rov", {{"a.txt", "a"}});
    // A temp folder that does not exist gives the same open error as the refused entry type.
    noTemp.run.platform->temp = noTemp.dir + "/missing/folder";
    EXPECT_EQ(errorOf(noTemp.run, [&] { extractResourceToTemp(noTemp.e(), "a.txt"); }),
              "エラー | a.txtが開けませんでした。");
}

TEST(ResourceExtract, SimpleArchivesOfVmunarcNeedNoLibrary) {
    Game g("engine_vmunarc", false);
    writeArchive(g.dir + "/sub/Data.sar", {{"voice\\v01.wav", "voice bytes"}}, 0, ArchiveLayout::Simple);
    // archivesOn is false, so only this plug-in list is used. The first archive is absent, and the
    // second spec matches sub/Data.sar despite its different case.
    g.e().res.archivePlugins = {"nothing.sar|vmunarc.dll", "sub\\data.sar|plugins\\vmunarc.dll"};
    auto path = extractResourceToTemp(g.e(), "Voice/V01.wav");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, g.temp + "/v01.wav");
    EXPECT_EQ(readFile(*path), "voice bytes");

    g.e().res.archivePlugins.push_back("other.arc|susie.dll");
    // The built-in plug-ins cannot serve susie.dll, so reaching that entry raises this error.
    EXPECT_EQ(errorOf(g.run, [&] { extractResourceToTemp(g.e(), "absent.wav"); }),
              "エラー | アーカイブプラグインsusie.dllは使えません。");
    struct EchoPlugins : ArchivePlugins {
        bool available(std::string_view) const override { return true; }
        std::optional<std::string> extract(std::string_view archive, std::string_view dll, std::string_view name) override {
            return std::string(archive) + "+" + std::string(dll) + "+" + std::string(name);
        }
    };
    g.e().res.plugins = std::make_unique<EchoPlugins>();
    // EchoPlugins reports every plug-in as available, and its extract string comes back as the
    // result, showing the archive, DLL and name it was given.
    EXPECT_EQ(extractResourceToTemp(g.e(), "absent.wav"), "other.arc+susie.dll+absent.wav");
}

TEST(ResourceLookup, BuildArchiveIndexRunsOnceAndKeepsWhatItSaw) {
    Game g("engine_index");
    writeArchive(g.dir + "/arc.rov", {{"Upper.TXT", "u"}});
    EXPECT_FALSE(findArchiveEntry(g.e(), "upper.txt")) << "the scan compares stored names as they are";
    // Once the index is built, lookups match names without regard to case.
    buildArchiveIndex(g.e());
    EXPECT_TRUE(findArchiveEntry(g.e(), "upper.txt"));
    writeArchive(g.dir + "/arc.rov", {{"new.txt", "n"}});
    // A second call does not rescan, so the rewritten archive's new.txt stays unknown.
    buildArchiveIndex(g.e());
    EXPECT_FALSE(findArchiveEntry(g.e(), "new.txt"));
}

}  // namespace
}  // namespace vm::test
