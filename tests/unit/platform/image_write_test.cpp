/*
 * Tests the image encoders and file replacement. encodeBmp must produce a 24-bit BMP header and
 * bottom-up, zero-padded rows, and encodePng must decode through libpng to the same pixels.
 * writeImageFile picks PNG or BMP by extension. replaceFile is checked under a file-size limit in
 * a forked child: a write that fails or is killed part way must leave the previous file intact,
 * and the next successful write must leave no temporary files behind.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/file_write.h"
#include "platform/common/image_write.h"
#include "test_support.h"

namespace vm {
namespace {

uint32_t le32(const std::string& b, size_t at) {
    // The top byte is widened to uint32_t before the shift by 24, so it never shifts into the sign
    // bit of an int.
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

// A 3x2 picture whose every pixel differs in each channel, with padding
// bytes in its rows that must not leak into the files.
struct Picture {
    // Each row is 12 bytes for 9 bytes of pixels, and the 3 spare bytes are filled with 0xEE so
    // that any leak into a file shows up. For example, pixel (2,1) is blue 21, green 121 and red
    // 221.
    std::vector<uint8_t> bits = std::vector<uint8_t>(2 * 12, 0xEE);
    PixelView view{bits.data(), 3, 2, 12};
    Picture() {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // view.row gives a const row; the bytes belong to bits, so writing through the
                // cast is fine.
                uint8_t* p = const_cast<uint8_t*>(view.row(y)) + 3 * x;
                p[0] = static_cast<uint8_t>(10 * x + y);        // blue
                p[1] = static_cast<uint8_t>(100 + 10 * x + y);  // green
                p[2] = static_cast<uint8_t>(200 + 10 * x + y);  // red
            }
    }
};

TEST(ImageWrite, BmpHasHeaderAndBottomUpPaddedRows) {
    Picture pic;
    std::string bmp = encodeBmp(pic.view);
    // 54 header bytes plus two 12-byte rows come to 78 bytes. The checked offsets are the file
    // size (2), pixel data offset (10), width (18), height (22) and bits per pixel (28).
    ASSERT_EQ(bmp.size(), 54u + 2 * 12);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(le32(bmp, 2), bmp.size());
    EXPECT_EQ(le32(bmp, 10), 54u);
    EXPECT_EQ(le32(bmp, 18), 3u);
    EXPECT_EQ(le32(bmp, 22), 2u);
    EXPECT_EQ(static_cast<uint8_t>(bmp[28]), 24);
    for (int y = 0; y < 2; ++y) {
        size_t row = 54 + static_cast<size_t>(1 - y) * 12;  // the file's first row is the bottom one
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(static_cast<uint8_t>(bmp[row + 3 * x]), 10 * x + y);
            EXPECT_EQ(static_cast<uint8_t>(bmp[row + 3 * x + 2]), 200 + 10 * x + y);
        }
        // The padding must come out as zeros, not the 0xEE of the source rows. An empty view
        // encodes to an empty string.
        EXPECT_EQ(bmp.substr(row + 9, 3), std::string(3, '\0'));
    }
    EXPECT_EQ(encodeBmp(PixelView{}), "");
}

TEST(ImageWrite, PngDecodesToTheSamePixels) {
    Picture pic;
    std::string png = encodePng(pic.view);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // Asking for RGB means each decoded pixel is red first, the reverse of the B,G,R source order.
    image.format = PNG_FORMAT_RGB;
    ASSERT_EQ(image.width, 3u);
    ASSERT_EQ(image.height, 2u);
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const uint8_t* p = &rgb[(y * 3 + x) * 3];
            EXPECT_EQ(p[0], 200 + 10 * x + y);
            EXPECT_EQ(p[1], 100 + 10 * x + y);
            EXPECT_EQ(p[2], 10 * x + y);
        }
}

TEST(ImageWrite, ChoosesTheFormatByExtension) {
    Picture pic;
    std::string dir = test::freshDir("image_write");
    // ".PNG" in upper case still selects PNG, and an unknown extension such as ".shot" gives BMP.
    // A folder that does not exist gives false rather than being created.
    ASSERT_TRUE(writeImageFile(dir + "/a.PNG", pic.view));
    ASSERT_TRUE(writeImageFile(dir + "/a.bmp", pic.view));
    ASSERT_TRUE(writeImageFile(dir + "/a.shot", pic.view));
    EXPECT_EQ(test::readFile(dir + "/a.PNG").substr(1, 3), "PNG");
    EXPECT_EQ(test::readFile(dir + "/a.bmp"), encodeBmp(pic.view));
    EXPECT_EQ(test::readFile(dir + "/a.shot"), encodeBmp(pic.view));
    EXPECT_FALSE(writeImageFile(dir + "/missing/a.bmp", pic.view));
}

TEST(FileWrite, AFailedWriteKeepsThePreviousFile) {
    std::string dir = test::freshDir("file_write");
    std::string path = dir + "/save.dat";
    ASSERT_TRUE(replaceFile(path, "old contents"));
    // A file-size limit makes the write fail half way, as a full disk would.
    pid_t child = fork();
    if (child == 0) {
        // With SIGXFSZ ignored, writing past the 16-byte limit fails with an error instead of
        // killing the child. The exit status is 0 only if replaceFile reported that failure.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(replaceFile(path, std::string(1000, 'x')) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the oversized write was reported as a success";
    EXPECT_EQ(test::readFile(path), "old contents");
    EXPECT_TRUE(replaceFile(path, "new"));
    EXPECT_EQ(test::readFile(path), "new");
}

// Writes killed half way (by the file-size signal, as a kill would end
// them) leave no pile of temporary files: the next write takes them away.
TEST(FileWrite, WritesKilledHalfWayLeaveNothingAfterTheNextWrite) {
    std::string dir = test::freshDir("file_write_killed");
    std::string path = dir + "/save1.dat";
    ASSERT_TRUE(replaceFile(path, "old contents"));
    for (int kill = 0; kill < 3; ++kill) {
        pid_t child = fork();
        if (child == 0) {
            // Here SIGXFSZ keeps its default action and kills the child mid-write. Core dumps are
            // turned off so no core file lands anywhere.
            rlimit noCore{0, 0}, limit{16, 16};
            setrlimit(RLIMIT_CORE, &noCore);
            setrlimit(RLIMIT_FSIZE, &limit);
            replaceFile(path, std::string(1000, 'x'));
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    }
    EXPECT_EQ(test::readFile(path), "old contents");
    ASSERT_TRUE(replaceFile(path, "new"));
    std::vector<std::string> names;
    // After three killed writes and one good one, the folder must hold only the target file.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"save1.dat"});
    EXPECT_EQ(test::readFile(path), "new");
}

}  // namespace
}  // namespace vm
