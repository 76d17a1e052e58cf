// Runs the velmora-pack binary and reads its archives back through the engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "archive_fixture.h"
#include "resource/archive_entry_data.h"
#include "resource/bmp24.h"
#include "resource/resource_lookup.h"
#include "script_runner.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

// Runs the packer with the given arguments and discards its output. Returns its exit code, or -1
// if it did not exit normally, for example when it was killed by a signal.
int pack(const std::string& args) {
    std::string command = std::string(VELMORA_PACK) + " " + args + " 2>/dev/null >/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// True when ImageMagick's convert can be found on the PATH.
bool haveConvert() { return std::system("command -v convert >/dev/null 2>&1") == 0; }

// Pictures made by ImageMagick when it is there (24-bit and 1-bit BMPs, a
// JPEG), our own writer otherwise.
void makePictures(const std::string& dir) {
    fs::create_directories(dir + "/bg");
    if (haveConvert()) {
        // Makes a 24-bit gradient, 24-bit noise, a 1-bit image and a JPEG, using mixed-case names
        // so that lookups must fold case.
        std::string c = "convert -size 37x21 gradient:red-blue -type TrueColor BMP3:" + dir + "/bg/Grad.bmp && "
                        "convert -size 16x9 plasma:fractal -depth 8 -type TrueColor BMP3:" + dir + "/bg/noise.bmp && "
                        "convert -size 10x10 xc:white -type Bilevel BMP3:" + dir + "/bg/mono.bmp && "
                        "convert -size 12x8 gradient: " + dir + "/bg/photo.jpg";
        ASSERT_EQ(std::system(c.c_str()), 0);
        return;
    }
    // Without convert, only the gradient BMP and a file named photo.jpg that isn't a real JPEG are
    // made.
    Bitmap24 b = Bitmap24::blank(37, 21);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 37 * 3; ++x) b.row(y)[x] = static_cast<uint8_t>(x * 7 + y);
    std::vector<uint8_t> file = writeBmp24(b);
    writeFile(dir + "/bg/Grad.bmp", std::string(file.begin(), file.end()));
    writeFile(dir + "/bg/photo.jpg", std::string("\xFF\xD8 not really a jpeg"));
}

std::vector<uint8_t> bytesOfFile(const std::string& path) { return bytesOf(readFile(path)); }

TEST(PackTool, EveryEntryReadsBackThroughTheEngine) {
    std::string src = freshDir("pack_src");
    std::string game = freshDir("pack_game");
    makePictures(src);
    std::string numbers;
    for (int i = 0; i < 500; ++i) numbers += std::to_string(i * i) + "\n";
    // writeFile creates the se folder as needed.
    writeFile(src + "/se/Numbers.txt", numbers);
    writeFile(src + "/se/empty.dat", "");
    // Packs the whole source folder into arc.rov with a one-byte prefix.
    ASSERT_EQ(pack("create " + game + "/arc.rov --prefix 1 " + src), 0);

    ScriptRun run = makeEngine("", game);
    Engine& e = *run.engine;
    e.res.archivesOn = true;
    // Matches the packer's --prefix 1, so the engine skips that byte.
    e.res.prefixOneByte = true;
    for (bool indexed : {false, true}) {
        // The first pass finds each entry by scanning, and the second finds it after building the
        // index.
        if (indexed) buildArchiveIndex(e);
        for (auto& file : fs::recursive_directory_iterator(src)) {
            if (!file.is_regular_file()) continue;
            // The relative path keeps the source file's case and forward slashes, so the lookups
            // must fold both.
            std::string name = fs::relative(file.path(), src).string();
            std::vector<uint8_t> original = bytesOfFile(file.path().string());
            auto entry = findArchiveEntry(e, name);
            ASSERT_TRUE(entry) << name;
            // A packed bitmap is decoded from its stored bytes and compared pixel by pixel with
            // the source BMP, not read as plain content.
            if (entry->type == 1) {
                auto raw = readStoredBytes(*entry);
                Bitmap24 decoded;
                ASSERT_TRUE(raw && decodePackedBitmap(raw->data(), raw->size(), decoded)) << name;
                EXPECT_EQ(decoded.pixels, readBmp24(original)->pixels) << name;
            } else {
                EXPECT_EQ(readResource(e, name), original) << name << (indexed ? " by index" : " by scan");
            }
        }
    }
    // Lower-case queries find the mixed-case source names.
    EXPECT_EQ(findArchiveEntry(e, "bg/grad.bmp")->type, 1) << "a 24-bit BMP packs best as a packed bitmap";
    EXPECT_EQ(findArchiveEntry(e, "bg/photo.jpg")->type, 0) << "JPEG entries are read raw";
    EXPECT_EQ(findArchiveEntry(e, "se/numbers.txt")->type, 2);
    if (haveConvert()) {
        // Only the ImageMagick branch makes a 1-bit BMP.
        EXPECT_EQ(findArchiveEntry(e, "bg/mono.bmp")->type, 2) << "other BMPs are never stored";
    }
}

TEST(PackTool, ExtractWritesEntriesAndPicturesButNothingOutsideItsFolder) {
    std::string dir = freshDir("pack_extract");
    Bitmap24 b = Bitmap24::blank(3, 3);
    // Sets one byte in the middle row so the picture isn't uniform.
    b.row(1)[4] = 200;
    std::vector<uint8_t> bmp = writeBmp24(b);
    // Four entry names would land outside the output folder: a parent reference, a path that
    // climbs out through a subfolder, a rooted path and a drive letter.
    writeArchive(dir + "/arc.rov", {{"ok\\fine.txt", "fine", PackMethod::Lzss},
                                    {"pic.bmp", std::string(bmp.begin(), bmp.end()), PackMethod::Packed},
                                    {"..\\evil.txt", "evil"},
                                    {"a\\..\\..\\evil2.txt", "evil"},
                                    {"\\abs.txt", "evil"},
                                    {"c:\\drive.txt", "evil"}});
    // The run refuses those four, still extracts the other entries, and exits 1.
    EXPECT_EQ(pack("extract " + dir + "/arc.rov -C " + dir + "/out"), 1) << "refusals make the run fail";
    EXPECT_EQ(readFile(dir + "/out/ok/fine.txt"), "fine");
    EXPECT_EQ(readBmp24(bytesOfFile(dir + "/out/pic.bmp"))->pixels, b.pixels);
    EXPECT_FALSE(fs::exists(dir + "/evil.txt"));
    EXPECT_FALSE(fs::exists(dir + "/evil2.txt"));
    EXPECT_FALSE(fs::exists("/abs.txt"));
    EXPECT_FALSE(fs::exists(dir + "/out/c:"));

    // Naming a single entry extracts only that entry, matched whatever its case; naming an entry
    // the archive lacks makes the run fail.
    EXPECT_EQ(pack("extract " + dir + "/arc.rov -C " + dir + "/one OK/FINE.TXT"), 0);
    EXPECT_TRUE(fs::exists(dir + "/one/ok/fine.txt"));
    EXPECT_FALSE(fs::exists(dir + "/one/pic.bmp"));
    EXPECT_EQ(pack("extract " + dir + "/arc.rov -C " + dir + "/two missing.txt"), 1);
}

TEST(PackTool, ScrambleChoosesTheKeyByTheFileName) {
    std::string dir = freshDir("pack_scramble");
    std::string script = "*define\ngame\n*start\nend\n";
    writeFile(dir + "/0.txt", script);
    // Each byte is XORed with a key picked from the output name, one key for ketrano.dat and
    // another for KETRANO.ZAT, as the loop below checks.
    ASSERT_EQ(pack("scramble " + dir + "/0.txt " + dir + "/ketrano.dat"), 0);
    ASSERT_EQ(pack("scramble " + dir + "/0.txt " + dir + "/KETRANO.ZAT"), 0);
    std::string dat = readFile(dir + "/ketrano.dat"), zat = readFile(dir + "/KETRANO.ZAT");
    ASSERT_EQ(dat.size(), script.size());
    for (size_t i = 0; i < script.size(); ++i) {
        EXPECT_EQ(static_cast<uint8_t>(dat[i]), static_cast<uint8_t>(script[i] ^ 0x5A));
        EXPECT_EQ(static_cast<uint8_t>(zat[i]), static_cast<uint8_t>(script[i] ^ 0x3C));
    }
    // unscramble picks the key from its input name in the same way.
    ASSERT_EQ(pack("unscramble " + dir + "/KETRANO.ZAT " + dir + "/back.txt"), 0);
    EXPECT_EQ(readFile(dir + "/back.txt"), script);
    // A name that gives no key needs --key; with the second key, the output equals the KETRANO.ZAT
    // output.
    EXPECT_EQ(pack("scramble " + dir + "/0.txt " + dir + "/other.bin"), 1) << "no key from that name";
    EXPECT_EQ(pack("scramble " + dir + "/0.txt " + dir + "/other.bin --key 0x3C"), 0);
    EXPECT_EQ(readFile(dir + "/other.bin"), zat);
}

TEST(PackTool, BadInputFailsClearly) {
    std::string dir = freshDir("pack_bad");
    // Three bytes are too few to hold a complete table.
    writeFile(dir + "/junk.rov", "\x01\x00\x00");
    writeFile(dir + "/a.txt", "a");
    // The two names differ only in case, so creating an archive from both is refused.
    writeFile(dir + "/A.TXT", "A");
    writeFile(dir + "/arc.rov", "previous");
    struct Case {
        std::string args;
        int status;
    } cases[] = {
        {"", 2},
        {"frobnicate x", 2},
        {"--help", 0},
        {"list " + dir + "/junk.rov", 1},
        {"list " + dir + "/absent.rov", 1},
        {"create " + dir + "/arc.rov " + dir + "/absent.txt", 1},
        {"create " + dir + "/arc.rov --prefix 4 " + dir + "/a.txt", 1},
        {"create " + dir + "/arc.rov --compress zip " + dir + "/a.txt", 1},
        {"create " + dir + "/arc.rov " + dir + "/a.txt " + dir + "/A.TXT", 1},
    };
    // Usage errors exit 2, --help exits 0, and failures caused by the input exit 1.
    for (auto& c : cases) EXPECT_EQ(pack(c.args), c.status) << c.args;
    // Each failed create targets arc.rov, so the old content must survive and no .partial file may
    // be left behind.
    EXPECT_EQ(readFile(dir + "/arc.rov"), "previous") << "a failed create leaves the old archive";
    EXPECT_FALSE(fs::exists(dir + "/arc.rov.partial"));
}

}  // namespace
}  // namespace vm::test
