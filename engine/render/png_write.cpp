/*
 * Turns an RGBA8 image into PNG bytes in memory, then optionally writes them to a file. EncodePng
 * filters the rows, deflates them with zlib and wraps the result in chunks through PutChunk. An
 * empty byte vector is its one failure signal, and WritePng passes that on as false.
 */
#include "engine/render/png_write.hpp"

#include <fstream>

#include <zlib.h>

namespace eng::render {
namespace {

// PNG stores its integers most significant byte first, whatever the machine's own order: 258
// becomes 0, 0, 1, 2.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so it starts here.
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    PutU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> EncodePng(const ImageData& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return {};
    const size_t row = static_cast<size_t>(image.width) * 4;
    // Each row gets the "Sub" filter: screenshots are mostly smooth runs, which it turns into zeros.
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* src = image.pixels.data() + static_cast<size_t>(y) * row;
        // Each row starts with its filter type; 1 is Sub.
        raw.push_back(1);
        // Stores the difference from the same channel one pixel to the left, wrapping at 256: reds
        // of 10, 12, 12, 5 become 10, 2, 0, 249. The first pixel has no left neighbour and is kept
        // as is.
        for (size_t i = 0; i < row; ++i) raw.push_back(static_cast<uint8_t>(src[i] - (i >= 4 ? src[i - 4] : 0)));
    }
    // Goes in as the buffer's capacity and comes back from compress2 as the length actually used,
    // hence the resize below.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(image.width));
    PutU32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, const ImageData& image) {
    std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace eng::render
