/*
 * Checks how archive entries are found and read. Lookups by scanning the archive files are
 * compared with lookups through a prebuilt index, and damaged tables, prefixed files, secondary
 * folders and each entry type are exercised. Test archives are written with the fixture, and some
 * bytes are then overwritten to fake damage. Each test uses a new ResourceState, so no index
 * carries over. The offsets rely on a 6-byte header, then per record the NUL-terminated name, a
 * type byte and three 4-byte fields, the last of them the unpacked size.
 */
#include "resource/archive_lookup.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "resource/archive_entry_data.h"
#include "resource/archive_table.h"
#include "resource/bmp24.h"

namespace vm {
namespace {

using test::Item;
using test::writeArchive;

// Turns a lookup into text for comparison; a missing entry and an unreadable one get different
// markers, so a failure shows which step went wrong.
std::string contentOf(const std::optional<ArchiveEntry>& entry, ResourceState& res) {
    if (!entry) return "<not found>";
    auto bytes = readEntryContent(*entry, res.lzss);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<unreadable>";
}

// Looks a name up by scan, then builds the index and looks again.
std::pair<std::string, std::string> scanThenIndex(ResourceState& res, const std::string& dir, const std::string& name) {
    // The scan runs first, while no index exists; indexArchives then fills res, so the second
    // lookup goes through the index.
    std::string byScan = contentOf(lookupArchiveEntry(res, dir, name), res);
    indexArchives(res, dir);
    return {byScan, contentOf(lookupArchiveEntry(res, dir, name), res)};
}

TEST(ArchiveLookup, NamesMatchWhateverTheirCaseAndSlashes) {
    std::string dir = test::freshDir("lookup_case");
    // The first name is stored in lower case and LZSS-packed, and the second is stored as is in
    // capitals.
    writeArchive(dir + "/arc.rov", {{"bg\\a.bmp", "lower", PackMethod::Lzss}, {"BG\\B.BMP", "upper"}});
    ResourceState res;
    EXPECT_EQ(scanThenIndex(res, dir, "BG/A.BMP"), std::make_pair(std::string("lower"), std::string("lower")));
    ResourceState res2;
    // The scan misses the capitalised stored name, while the index still finds it under a
    // lower-case, backslash query.
    EXPECT_EQ(scanThenIndex(res2, dir, "bg\\b.bmp"), std::make_pair(std::string("<not found>"), std::string("upper")))
        << "a stored name with capitals is found only through the index";
}

TEST(ArchiveLookup, ArchivesAreSearchedInOrderUpToTheFirstMissingOne) {
    std::string dir = test::freshDir("lookup_order");
    // Files arc.rov, ARC1.ROV and arc3.rov exist but arc2 does not, so arc3.rov is never reached;
    // ARC1.ROV is found even though its name is in capitals.
    writeArchive(dir + "/arc.rov", {{"same.txt", "from arc"}, {"zero.txt", "0"}});
    writeArchive(dir + "/ARC1.ROV", {{"same.txt", "from arc1"}, {"one.txt", "1"}});
    writeArchive(dir + "/arc3.rov", {{"three.txt", "3"}});
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"same.txt", "from arc"}, {"zero.txt", "0"}, {"one.txt", "1"}, {"three.txt", "<not found>"},
    };
    // The entry same.txt comes from arc.rov because the first archive holding a name wins.
    for (auto& c : cases) {
        ResourceState res;
        auto [byScan, byIndex] = scanThenIndex(res, dir, c.name);
        EXPECT_EQ(byScan, c.expected) << c.name << " by scan";
        EXPECT_EQ(byIndex, c.expected) << c.name << " by index";
    }
}

TEST(ArchiveLookup, PrefixBytesAreSkippedAndCountedInTheOffset) {
    std::string dir = test::freshDir("lookup_prefix");
    // A one-byte prefix is written before the archive, and its value is then overwritten with
    // garbage.
    writeArchive(dir + "/arc.rov", {{"a.txt", "payload"}, {"b.txt", "packed payload", PackMethod::Lzss}}, 1);
    std::string bytes = test::readFile(dir + "/arc.rov");
    bytes[0] = '\x7F';  // garbage: the prefix is never read
    test::writeFile(dir + "/arc.rov", bytes);
    ResourceState res;
    res.prefixOneByte = true;
    auto entry = lookupArchiveEntry(res, dir, "a.txt");
    ASSERT_TRUE(entry);
    // dataOffset counts from the start of the file with the prefix included, so it indexes the raw
    // file bytes directly.
    EXPECT_EQ(bytes.substr(entry->dataOffset, entry->storedSize), "payload");
    EXPECT_EQ(contentOf(lookupArchiveEntry(res, dir, "b.txt"), res), "packed payload");
    ResourceState withoutPrefix;
    // Without prefixOneByte the table is read one byte off, and the lookup fails.
    EXPECT_FALSE(lookupArchiveEntry(withoutPrefix, dir, "a.txt"));
}

TEST(ArchiveLookup, SecondaryFolderIsScannedButIndexedOnlyBehindTenPrimaries) {
    std::string dir = test::freshDir("lookup_secondary");
    writeArchive(dir + "/arc.rov", {{"main.txt", "main"}});
    writeArchive(dir + "/extra/arc.rov", {{"extra.txt", "extra"}});
    writeArchive(dir + "/extra/arc1.rov", {{"extra1.txt", "extra1"}});
    ResourceState res;
    // With only arc.rov in the primary folder, the scan reaches the secondary folder but the index
    // leaves it out.
    res.secondaryDir = "extra\\";
    EXPECT_EQ(scanThenIndex(res, dir, "extra.txt"), std::make_pair(std::string("extra"), std::string("<not found>")));
    EXPECT_EQ(contentOf(lookupArchiveEntry(res, dir, "main.txt"), res), "main");

    // Adding arc1..arc9 makes ten primaries, after which the index takes in the secondary arc.rov;
    // the folder name works with or without the trailing backslash.
    for (int n = 1; n <= 9; ++n) writeArchive(dir + "/arc" + std::to_string(n) + ".rov", {{"p.txt", "p"}});
    ResourceState full;
    full.secondaryDir = "extra";
    EXPECT_EQ(scanThenIndex(full, dir, "extra.txt"), std::make_pair(std::string("extra"), std::string("extra")));
    EXPECT_EQ(contentOf(lookupArchiveEntry(full, dir, "extra1.txt"), full), "<not found>")
        << "only the secondary arc.rov is indexed, and an index miss scans the primaries only";
}

TEST(ArchiveLookup, ArchiveFolderAndIndexKeepTheirPaths) {
    std::string dir = test::freshDir("lookup_folder");
    writeArchive(dir + "/Data/arc.rov", {{"x.txt", "in data"}});
    ResourceState res;
    res.archiveDir = "data";
    // Script paths join the archive folder and the file name with a backslash; number 0 is
    // arc.rov, and other numbers are appended to the base name.
    EXPECT_EQ(archiveScriptPath(res, 0), "data\\arc.rov");
    EXPECT_EQ(archiveScriptPath(res, 4), "data\\arc4.rov");
    indexArchives(res, dir);
    // The index was built from "data", matched here to the folder "Data", so changing archiveDir
    // afterwards leaves the indexed lookup unchanged.
    res.archiveDir = "elsewhere";
    EXPECT_EQ(contentOf(lookupArchiveEntry(res, dir, "X.TXT"), res), "in data");
}

TEST(ArchiveTable, DamagedTablesNeverReadOutsideTheFile) {
    std::string dir = test::freshDir("table_damage");
    writeArchive(dir + "/good.rov", {{"first.txt", "1111"}, {"second.txt", "2222"}});
    std::string good = test::readFile(dir + "/good.rov");
    // Collects the names that readArchiveTable reports for the given bytes, reading from offset 0
    // in the Rov layout; the callback stores each name and returns false.
    auto visit = [&](const std::string& bytes) {
        test::writeFile(dir + "/t.rov", bytes);
        FilePtr f = openFile(dir + "/t.rov", "rb");
        std::vector<std::string> names;
        TableEnd end = readArchiveTable(f.get(), 0, ArchiveLayout::Rov, [&](const ArchiveRecord& r) {
            names.push_back(r.name);
            return false;
        });
        std::string joined;
        for (auto& n : names) joined += n + ";";
        return std::make_pair(end, joined);
    };
    // The header is followed by 300 name bytes with no NUL anywhere.
    std::string longName = good.substr(0, 6) + std::string(300, 'n');
    std::string lateData = good;
    // The offset steps past the header, "first.txt" with its NUL, the type byte and the first
    // 4-byte field, and lands on the last byte of the stored size.
    lateData[6 + 10 + 1 + 4 + 3] = 0x7F;  // first.txt's stored size ends far past the file
    std::string hugeStart = good;
    // Byte 2 falls in the header's data start; 0x7F there puts the start past the end of the file.
    hugeStart[2] = '\x7F';
    std::string extraCount = good;
    extraCount[1] = 3;  // the third "record" runs into the data and off the end
    struct Case {
        const char* what;
        std::string bytes;
        TableEnd end;
        std::string names;
    } cases[] = {
        {"intact", good, TableEnd::Complete, "first.txt;second.txt;"},
        {"empty file", "", TableEnd::Damaged, ""},
        {"header cut", good.substr(0, 5), TableEnd::Damaged, ""},
        {"records before the damage are read", extraCount, TableEnd::Damaged, "first.txt;second.txt;"},
        {"second record cut (and all data with it)", good.substr(0, 6 + 23 + 5), TableEnd::Damaged, ""},
        {"name without its NUL", longName, TableEnd::Damaged, ""},
        {"data past the end is skipped", lateData, TableEnd::Complete, "second.txt;"},
        {"data start past the end", hugeStart, TableEnd::Damaged, ""},
    };
    // Only the intact table and the one whose first entry's data lies past the end come out
    // Complete; the entry with out-of-range data is just skipped, while a cut header or a data
    // start past the end reports no names.
    for (auto& c : cases) {
        auto [end, names] = visit(c.bytes);
        EXPECT_EQ(end, c.end) << c.what;
        EXPECT_EQ(names, c.names) << c.what;
    }
}

TEST(ArchiveLookup, DamagedArchiveEndsTheScanAndTheIndex) {
    std::string dir = test::freshDir("lookup_damaged");
    writeArchive(dir + "/arc.rov", {{"a.txt", "a"}, {"b.txt", "b"}});
    writeArchive(dir + "/arc1.rov", {{"c.txt", "c"}});
    std::string arc = test::readFile(dir + "/arc.rov");
    arc[1] = 3;  // a third record that runs off the end
    test::writeFile(dir + "/arc.rov", arc);
    ResourceState res;
    // The records before the damage still serve lookups by scan and by index, but the damaged
    // archive stops the search, so arc1.rov and its c.txt are never reached.
    EXPECT_EQ(scanThenIndex(res, dir, "b.txt"), std::make_pair(std::string("b"), std::string("b")));
    ResourceState res2;
    EXPECT_EQ(scanThenIndex(res2, dir, "c.txt"), std::make_pair(std::string("<not found>"), std::string("<not found>")));
}

TEST(ArchiveEntryData, ContentOfEachTypeAndTheSimpleLayout) {
    std::string dir = test::freshDir("entry_data");
    Bitmap24 picture = Bitmap24::blank(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 9; ++i) picture.row(y)[i] = static_cast<uint8_t>(y * 100 + i * 9);
    std::vector<uint8_t> bmp = writeBmp24(picture);
    writeArchive(dir + "/arc.rov", {{"p.bmp", std::string(bmp.begin(), bmp.end()), PackMethod::Packed},
                                    {"l.txt", std::string(400, 'z'), PackMethod::Lzss}});
    ResourceState res;
    auto packed = lookupArchiveEntry(res, dir, "p.bmp");
    ASSERT_TRUE(packed);
    // Packed bitmaps are type 1, and LZSS entries are type 2.
    EXPECT_EQ(packed->type, 1);
    EXPECT_FALSE(readEntryContent(*packed, res.lzss)) << "only the image loader decodes packed bitmaps";
    // readStoredBytes returns the bytes as they sit in the archive, and decodePackedBitmap turns
    // them back into the original pixels.
    auto raw = readStoredBytes(*packed);
    ASSERT_TRUE(raw);
    Bitmap24 back;
    ASSERT_TRUE(decodePackedBitmap(raw->data(), raw->size(), back));
    EXPECT_EQ(back.pixels, picture.pixels);

    auto lzss = lookupArchiveEntry(res, dir, "l.txt");
    ASSERT_TRUE(lzss);
    EXPECT_EQ(lzss->type, 2);
    // The 400 repeated bytes pack into fewer than 100 stored bytes.
    EXPECT_LT(lzss->storedSize, 100u);
    FilePtr out(std::tmpfile());
    // The stream form writes the decoded content out, and the stream's size shows that all 400
    // bytes came through.
    ASSERT_TRUE(writeEntryContent(*lzss, res.lzss, out.get()));
    EXPECT_EQ(streamSize(out.get()), 400u);

    writeArchive(dir + "/data.sar", {{"voice\\v1.wav", "RIFFdata"}}, 0, ArchiveLayout::Simple);
    // The simple layout matches names whatever their case and slash direction, but it needs the
    // full stored path: "v1.wav" alone is not found, and neither is anything in a missing file.
    auto simple = findInSimpleArchive(dir + "/data.sar", "VOICE/V1.WAV");
    ASSERT_TRUE(simple);
    EXPECT_EQ(contentOf(simple, res), "RIFFdata");
    EXPECT_FALSE(findInSimpleArchive(dir + "/data.sar", "v1.wav"));
    EXPECT_FALSE(findInSimpleArchive(dir + "/missing.sar", "voice\\v1.wav"));
}

TEST(ArchiveEntryData, UnpackedSizeNeverDrivesTheAllocation) {
    std::string dir = test::freshDir("entry_sizes");
    writeArchive(dir + "/arc.rov", {{"l.txt", "short text", PackMethod::Lzss}});
    std::string bytes = test::readFile(dir + "/arc.rov");
    // The unpacked size is the record's last field: claim 4 GB.
    size_t unpacked = 6 + 6 + 9;
    // All four bytes of the unpacked size are set to 0xFF, yet the real text still comes back.
    for (int i = 0; i < 4; ++i) bytes[unpacked + i] = '\xFF';
    test::writeFile(dir + "/arc.rov", bytes);
    ResourceState res;
    EXPECT_EQ(contentOf(lookupArchiveEntry(res, dir, "l.txt"), res), "short text");
}

// The unpacked size is the record's last field, big-endian.
TEST(ArchiveEntryData, LzssContentHasTwentyBytesOfSlackBeyondTheUnpackedSize) {
    std::string dir = test::freshDir("entry_slack");
    const std::string text(60, 'q');
    // The content length is the smaller of the text's 60 bytes and the claimed size plus 20. So 56
    // and 40 give all 60 bytes, 39 gives 59, and 10 gives 30.
    struct Case { uint32_t claimed; size_t expected; } cases[] = {{56, 60}, {40, 60}, {39, 59}, {10, 30}};
    for (const Case& c : cases) {
        writeArchive(dir + "/arc.rov", {{"l.txt", text, PackMethod::Lzss}});
        std::string bytes = test::readFile(dir + "/arc.rov");
        size_t field = 6 + 6 + 9;
        // Writes the claimed size most significant byte first.
        for (int i = 0; i < 4; ++i) bytes[field + i] = static_cast<char>(c.claimed >> (24 - 8 * i));
        test::writeFile(dir + "/arc.rov", bytes);
        ResourceState res;
        EXPECT_EQ(contentOf(lookupArchiveEntry(res, dir, "l.txt"), res), text.substr(0, c.expected)) << c.claimed;
    }
}

}  // namespace
}  // namespace vm
