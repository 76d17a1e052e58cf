/*
 * Compares two surfaces for exact equality. On a mismatch it saves both as BMP files in a fresh
 * folder for the current test and returns a gtest failure that gives both sizes and both paths.
 */
#include "picture_check.h"

#include "graphics/bmp_file.h"
#include "test_support.h"

namespace vm::test {

namespace {

bool equalPictures(const Surface& a, const Surface& b) {
    const DibImage& x = a.image;
    const DibImage& y = b.image;
    // Width, height and depth are checked first, so pictures of a different shape fail without
    // their bytes being compared.
    return x.width == y.width && x.height == y.height && x.bitCount == y.bitCount && x.palette == y.palette &&
           x.bits == y.bits;
}

}  // namespace

::testing::AssertionResult samePicture(const Surface& actual, const Surface& expected, const std::string& name) {
    if (equalPictures(actual, expected)) return ::testing::AssertionSuccess();
    // freshDir empties the folder first, so files from an earlier failure with the same name are
    // replaced.
    const std::string dir = freshDir("pictures-" + name);
    const std::string actualPath = dir + "/actual.bmp", expectedPath = dir + "/expected.bmp";
    saveBmp(actual, actualPath);
    saveBmp(expected, expectedPath);
    return ::testing::AssertionFailure() << "picture '" << name << "' differs (" << actual.image.width << "×"
                                         << actual.image.height << " against " << expected.image.width << "×"
                                         << expected.image.height << "); see " << actualPath << " and "
                                         << expectedPath;
}

}  // namespace vm::test
