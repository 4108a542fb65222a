/*
 * Checks PNG encoding and decoding in memory and through files, using repeatable noise images as
 * input. The writer's output is first taken apart with zlib alone, so an error shared by encoder
 * and decoder cannot hide there; the later tests can then lean on the encoder to produce input for
 * the reader. Damaged input is made by editing or cutting an encoded file, and must come back as
 * an empty optional. The file tests clean up the folders they use at their end.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>

#include "engine/assets/canvas.hpp"
#include "engine/assets/png.hpp"
#include "support/memory_cap.hpp"
#include "support/test_dir.hpp"

namespace eng::assets {
namespace {

// A linear congruential generator with a fixed seed, so equal sizes give equal pixels on every
// call. The top byte is taken because the low bits of such a generator repeat after short periods.
Image NoiseImage(int w, int h) {
    Image image = MakeImage(w, h);
    uint32_t s = 77;
    for (uint8_t& b : image.pixels) {
        s = s * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(s >> 24);
    }
    return image;
}

// Each of the upper bytes is widened before its shift; a plain uint8_t would promote to signed
// int, and a high bit shifted by 24 would land in the sign.
uint32_t BigEndian(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

// Reads the file the way any PNG decoder would, independently of DecodePng: chunk walk, CRCs,
// zlib inflate of IDAT, then undo the per-row filters.
TEST(PngWriter, FileInflatesToTheImageRows) {
    Image image = NoiseImage(37, 23);  // odd sizes catch stride mistakes
    std::vector<uint8_t> png = EncodePng(image);
    ASSERT_GE(png.size(), 8u);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_EQ(0, std::memcmp(png.data(), signature, 8));

    std::vector<uint8_t> idat;
    std::vector<std::string> order;
    size_t at = 8;
    while (at + 12 <= png.size()) {
        uint32_t length = BigEndian(&png[at]);
        std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        order.push_back(type);
        // The CRC covers the type and the data but not the length field, hence the start at +4 and
        // the 4 extra bytes.
        uint32_t crc = static_cast<uint32_t>(crc32(0, &png[at + 4], length + 4));
        EXPECT_EQ(crc, BigEndian(&png[at + 8 + length])) << type;
        if (type == "IHDR") {
            EXPECT_EQ(37u, BigEndian(&png[at + 8]));
            EXPECT_EQ(23u, BigEndian(&png[at + 12]));
            EXPECT_EQ(8, png[at + 16]);  // bit depth
            EXPECT_EQ(6, png[at + 17]);  // RGBA
        }
        if (type == "IDAT") idat.insert(idat.end(), &png[at + 8], &png[at + 8 + length]);
        at += 12 + length;
    }
    EXPECT_EQ(png.size(), at);
    ASSERT_EQ((std::vector<std::string>{"IHDR", "IDAT", "IEND"}), order);

    // A row is 37 * 4 = 148 bytes, and one filter byte precedes each in the inflated stream: 149 *
    // 23 = 3427 bytes.
    size_t stride = 37 * 4;
    std::vector<uint8_t> raw((stride + 1) * 23);
    // In: the room in raw. Out: the bytes inflated, so the comparison below catches a short
    // stream.
    uLongf rawSize = raw.size();
    ASSERT_EQ(Z_OK, uncompress(raw.data(), &rawSize, idat.data(), idat.size()));
    ASSERT_EQ(raw.size(), rawSize);
    std::vector<uint8_t> rows(stride * 23);
    for (size_t y = 0; y < 23; ++y) {
        uint8_t filter = raw[y * (stride + 1)];
        // Only filters 0 (none) and 2 (up) are undone below; another one stops the test here.
        ASSERT_TRUE(filter == 0 || filter == 2) << "row " << y;
        for (size_t x = 0; x < stride; ++x) {
            // Up adds the byte above, taken as zero for the first row. The sum wraps at 256: 0xF0
            // + 0x20 gives 0x10.
            uint8_t up = (filter == 2 && y > 0) ? rows[(y - 1) * stride + x] : 0;
            rows[y * stride + x] = static_cast<uint8_t>(raw[y * (stride + 1) + 1 + x] + up);
        }
    }
    EXPECT_EQ(image.pixels, rows);
}

TEST(PngReader, ReadsBackWhatTheWriterWrote) {
    for (int level : {0, 1, 9}) {
        Image image = NoiseImage(64, 3);
        std::optional<Image> back = DecodePng(EncodePng(image, level));
        ASSERT_TRUE(back) << "level " << level;
        EXPECT_EQ(64, back->width);
        EXPECT_EQ(3, back->height);
        EXPECT_EQ(image.pixels, back->pixels);
    }
}

TEST(PngReader, RejectsDamagedFiles) {
    std::vector<uint8_t> png = EncodePng(NoiseImage(8, 8));
    std::vector<uint8_t> flipped = png;
    // The signature (8) and IHDR (25) end at 33, so byte 40 is the last letter of the chunk type,
    // which the CRC covers too.
    flipped[40] ^= 0x10;  // inside IDAT: the CRC no longer matches
    EXPECT_FALSE(DecodePng(flipped));
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    EXPECT_FALSE(DecodePng(cut));
    EXPECT_FALSE(DecodePng({1, 2, 3}));
}

TEST(PngFile, WritesAndReadsAFile) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "cc_png_test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "round_trip.png").string();
    Image image = NoiseImage(5, 7);
    ASSERT_TRUE(WritePngFile(path, image));
    std::optional<Image> back = ReadPngFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(image.pixels, back->pixels);
    EXPECT_FALSE(ReadPngFile((dir / "missing.png").string()));
    std::filesystem::remove_all(dir);
}

// A header claiming the largest picture the reader takes, over a few bytes of data: the reader
// must see the lie before it makes room for a gigabyte of rows.
TEST(PngReader, AHeaderClaimingMorePixelsThanItsDataHoldsCostsNoMemory) {
    std::vector<uint8_t> png = EncodePng(NoiseImage(1, 1));
    const size_t ihdr = 8;  // the first chunk
    for (size_t i : {ihdr + 8, ihdr + 12}) {
        // Big-endian 0x00004000, written to width and then height; 16384 * 16384 * 4 bytes is 1
        // GiB.
        png[i] = 0, png[i + 1] = 0, png[i + 2] = 0x40, png[i + 3] = 0;  // 16384
    }
    // Covers 4 type bytes and 13 header bytes. Without a matching CRC the file could be refused
    // for that alone, and the size claim would go untested.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, &png[ihdr + 4], 17));
    for (int k = 0; k < 4; ++k) png[ihdr + 21 + static_cast<size_t>(k)] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    EXPECT_FALSE(DecodePng(png));
    if (!::test::kCanCapMemory) GTEST_SKIP() << "address space cannot be capped under the sanitizers";
#if GTEST_HAS_DEATH_TEST
    // The cap is 256 MiB, a quarter of the claimed picture, and applies in a child process so that
    // the other tests keep their memory.
    EXPECT_EXIT(::test::RunWithMemoryCap(size_t{256} << 20, [&] { return !DecodePng(png); }),
                ::testing::ExitedWithCode(0), "");
#else
    GTEST_SKIP() << "no child processes to cap (the wasm build)";
#endif
}

// Output the user asked for: a failure to write all of it is reported, with the reason.
TEST(PngFile, AFileThatCannotBeWrittenWholeIsAFailureWithAReason) {
    const std::filesystem::path dir = ::test::FreshTestDir("png_file");
    struct Case {
        const char* what;
        std::string path;
    };
    // On Linux /dev/full opens normally and fails on writing, so that case needs write errors
    // noticed, not just a failed open.
    const std::vector<Case> cases = {
        {"a folder that does not exist", (dir / "missing" / "shot.png").string()},
        {"a full disk", "/dev/full"},
        {"a folder", dir.string()},
    };
    // The last case needs dir to exist as a folder, while its "missing" subfolder must stay absent
    // for the first.
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WritePngFile(c.path, NoiseImage(64, 64), 6, &error)) << c.what;
        EXPECT_NE(error.find(c.path), std::string::npos) << c.what << ": " << error;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng::assets
