/*
 * Converts images to PNG bytes and back. EncodePng filters the rows, deflates them and wraps the
 * result in checksummed chunks. DecodePng goes the other way in stages: it walks the chunks,
 * checks the claimed size, inflates, undoes the row filters and widens the pixels to RGBA. A stage
 * that fails returns null, so no partial image gets out. The file functions only add disk access
 * around these two.
 */
#include "engine/assets/png.hpp"

#include <cstring>

#include <zlib.h>

#include "engine/assets/file_bytes.hpp"

namespace eng::assets {
namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Deflate never packs more than about 1032 bytes into one, so a header claiming more pixels than
// that allows is a lie, caught before the claim is allocated.
constexpr uint64_t kMostInflation = 1032;

// The largest file the reader takes: the biggest picture it accepts, barely compressed.
constexpr size_t kMostFileBytes = size_t{1} << 30;

// PNG integers are big-endian, so the high byte goes first whatever the host's order: 258 becomes
// 0, 0, 1, 2.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

uint32_t GetU32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) | (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// The length counts the data alone, but the checksum covers the type as well. The type's place is
// kept as an offset because the inserts may move the buffer.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(data.size() + 4));
    PutU32(out, static_cast<uint32_t>(crc));
}

// Picks the neighbour closest to a + b - c. For a = 10, b = 20, c = 12 the target is 18, the
// distances are 8, 2 and 6, and b wins. Ties go to a, then b; the order is part of the format, and
// changing it would corrupt decoded rows.
int Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

// The pixels must hold width * height * 4 bytes, since the rows are read straight from them.
std::vector<uint8_t> EncodePng(const render::ImageData& image, int compressionLevel) {
    std::vector<uint8_t> out(kSignature, kSignature + 8);
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(image.width));
    PutU32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no interlace
    PutChunk(out, "IHDR", header);

    // Every row uses the "up" filter: cheap, and it shrinks the flat areas of generated art a lot.
    size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * stride;
        raw.push_back(2);
        // The difference wraps at 256 and the decoder's addition wraps back: 5 below 250 is stored
        // as 11, and 250 + 11 gives 5 again. The first row has nothing above it and is stored as
        // it is.
        for (size_t x = 0; x < stride; ++x) raw.push_back(static_cast<uint8_t>(row[x] - (y > 0 ? row[x - stride] : 0)));
    }
    // The buffer is sized for the worst case; compress2 then replaces packedSize with the length
    // it really used.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), compressionLevel);
    packed.resize(packedSize);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePngFile(const std::string& path, const render::ImageData& image, int compressionLevel, std::string* error) {
    const FileWrite written = WriteWholeFile(path, EncodePng(image, compressionLevel));
    if (!written.ok && error) *error = written.problem;
    return written.ok;
}

std::optional<render::ImageData> DecodePng(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return std::nullopt;
    size_t at = 8;
    uint32_t width = 0, height = 0;
    int channels = 0;
    std::vector<uint8_t> packed;
    bool sawHeader = false;
    // Twelve bytes are the smallest chunk: length, type and checksum around no data. Input that
    // stops without an IEND also leaves the loop, and is judged by what was gathered so far.
    while (at + 12 <= bytes.size()) {
        uint32_t length = GetU32(&bytes[at]);
        // Said this way round so a huge length cannot wrap a 32-bit size_t.
        if (length > bytes.size() - at - 12) return std::nullopt;
        const uint8_t* type = &bytes[at + 4];
        const uint8_t* data = &bytes[at + 8];
        uLong crc = crc32(0L, type, length + 4);
        if (GetU32(data + length) != static_cast<uint32_t>(crc)) return std::nullopt;
        if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
            width = GetU32(data);
            height = GetU32(data + 4);
            int depth = data[8], colorType = data[9], interlace = data[12];
            // Bytes per pixel for the accepted colour types; 0 marks the rest, palette images
            // among them.
            channels = colorType == 6 ? 4 : colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 0 ? 1 : 0;
            if (depth != 8 || channels == 0 || interlace != 0 || width == 0 || height == 0 || width > 16384 || height > 16384)
                return std::nullopt;
            sawHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The compressed stream may be split over several IDAT chunks at arbitrary points, so
            // the pieces are joined before inflating.
            packed.insert(packed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + length;
    }
    if (!sawHeader) return std::nullopt;
    // The extra byte per row is its filter number. A 100 x 100 RGBA header claims 401 * 100 =
    // 40100 bytes and so needs at least 39 packed ones.
    const uint64_t claimed = (static_cast<uint64_t>(width) * static_cast<uint64_t>(channels) + 1) * height;
    if (claimed > static_cast<uint64_t>(packed.size()) * kMostInflation) return std::nullopt;

    size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    std::vector<uint8_t> raw((stride + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // A stream that holds too much makes uncompress fail, and one that holds too little leaves
    // rawSize short; both are rejected.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || rawSize != raw.size())
        return std::nullopt;

    std::vector<uint8_t> plain(stride * height);
    size_t bpp = static_cast<size_t>(channels);
    // Rows are rebuilt top to bottom and left to right because the predictors read bytes already
    // restored in `plain`, not the filtered ones. Neighbours beyond the left or top edge count as
    // 0.
    for (size_t y = 0; y < height; ++y) {
        uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* src = &raw[y * (stride + 1) + 1];
        uint8_t* row = &plain[y * stride];
        const uint8_t* up = y > 0 ? &plain[(y - 1) * stride] : nullptr;
        for (size_t x = 0; x < stride; ++x) {
            // "Left" means the same channel of the previous pixel, hence the step of bpp bytes.
            int a = x >= bpp ? row[x - bpp] : 0;
            int b = up ? up[x] : 0;
            int c = (up && x >= bpp) ? up[x - bpp] : 0;
            int predictor = 0;
            switch (filter) {
                case 0: predictor = 0; break;
                case 1: predictor = a; break;
                case 2: predictor = b; break;
                case 3: predictor = (a + b) / 2; break;
                case 4: predictor = Paeth(a, b, c); break;
                default: return std::nullopt;
            }
            row[x] = static_cast<uint8_t>(src[x] + predictor);
        }
    }

    render::ImageData image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        const uint8_t* s = &plain[i * bpp];
        uint8_t* d = &image.pixels[i * 4];
        if (channels >= 3) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
            d[3] = channels == 4 ? s[3] : 255;
        } else {
            // Grey fills all three colour channels; a file without alpha comes out opaque.
            d[0] = d[1] = d[2] = s[0];
            d[3] = channels == 2 ? s[1] : 255;
        }
    }
    return image;
}

std::optional<render::ImageData> ReadPngFile(const std::string& path) {
    FileRead file = ReadRegularFile(path, kMostFileBytes);
    if (!file.bytes) return std::nullopt;
    return DecodePng(*file.bytes);
}

}  // namespace eng::assets
