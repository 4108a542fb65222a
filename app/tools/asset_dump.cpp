// Writes every generated image to PNG files in a folder, and optionally every sound to WAV files,
// so the art can be looked at and listened to outside the game:
//   asset_dump OUTPUT_DIR [--sounds] [--only PREFIX] [--sheets]
// --sheets also writes one contact sheet per image family, on a dark checkerboard so that
// transparency and light edges both show.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/canvas.hpp"
#include "engine/assets/png.hpp"
#include "game/assets/image_catalog.hpp"
#include "game/assets/sound_catalog.hpp"

namespace {

// Writes a 44-byte header and then the samples as 16-bit mono PCM. The integers go out in the
// host's byte order, which has to be little-endian for a RIFF file. Returns false if the file
// cannot be opened or closing it reports an error.
bool WriteWav(const std::string& path, const eng::audio::ClipData& clip) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    uint32_t bytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own 8 leading bytes, hence 44 - 8 = 36 plus the data. A clip of
    // 1000 samples has 2000 data bytes and gives 2036.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    // Format 1 is uncompressed PCM; the 1 after it is the channel count. The byte rate and the
    // 2-byte frame size further down follow from one channel of 16 bits, so all of them must
    // change together.
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(clip.sampleRate));
    u32(static_cast<uint32_t>(clip.sampleRate * 2));
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    std::fwrite(clip.samples.data(), 2, clip.samples.size(), f);
    return std::fclose(f) == 0;
}

// Each cell is as large as the widest and the tallest image, which may be different images. Eight
// images with cells of 100x50 need 6 columns and (8 + 5) / 6 = 2 rows, giving a sheet of 6 * 108 +
// 8 = 656 by 2 * 58 + 8 = 124.
eng::render::ImageData ContactSheet(const std::vector<const eng::render::ImageData*>& images) {
    const int gap = 8, perRow = 6;
    int cellW = 0, cellH = 0;
    for (const auto* im : images) cellW = std::max(cellW, im->width), cellH = std::max(cellH, im->height);
    int cols = std::min(perRow, static_cast<int>(images.size()));
    int rows = (static_cast<int>(images.size()) + perRow - 1) / perRow;
    int w = cols * (cellW + gap) + gap, h = rows * (cellH + gap) + gap;
    eng::render::ImageData sheet = eng::assets::MakeImage(w, h, eng::assets::Hex(0x404048));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (((x / 16) + (y / 16)) % 2) eng::assets::BlendPixel(sheet, x, y, eng::assets::Hex(0x55555F));
    for (size_t i = 0; i < images.size(); ++i) {
        // Images fill a row before starting the next: index 7 lands in column 1, row 1. Smaller
        // ones start at the cell's corner and are not centred.
        int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
        eng::assets::Composite(sheet, *images[i], glm::ivec2(gap + col * (cellW + gap), gap + row * (cellH + gap)));
    }
    return sheet;
}

// Reads the clock when called, so call it straight after the work being timed. The steady clock is
// unaffected by changes to the system time.
double Millis(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

// Returns 2 when the output folder is not given, 1 as soon as an image cannot be written, and 0 at
// the end.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [--sounds] [--only PREFIX]\n", argv[0]);
        return 2;
    }
    std::filesystem::path out = argv[1];
    bool sounds = false, sheets = false;
    std::string only;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sounds") == 0) sounds = true;
        else if (std::strcmp(argv[i], "--sheets") == 0) sheets = true;
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
    }
    // Creates parent folders too and accepts a folder that already exists; on failure this
    // overload throws.
    std::filesystem::create_directories(out);

    using namespace game::assets;
    ImageCatalog catalog;
    int written = 0;
    // Relies on the ImageSet values running from 0 without gaps, with Count last.
    for (int s = 0; s < static_cast<int>(ImageSet::Count); ++s) {
        ImageSet set = static_cast<ImageSet>(s);
        std::vector<const eng::render::ImageData*> family;
        for (int i = 0; i < ImageCount(set); ++i) {
            ImageKey key{set, i};
            std::string name = NameOf(key);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. It comes before the catalog is asked, so skipped images are neither fetched
            // nor timed. Sounds are not filtered by it.
            if (!only.empty() && name.rfind(only, 0) != 0) continue;
            auto start = std::chrono::steady_clock::now();
            const eng::render::ImageData& image = catalog.Get(key);
            // Taken before the PNG is written, so the figure covers only getting the image from
            // the catalog.
            double ms = Millis(start);
            if (!eng::assets::WritePngFile((out / (name + ".png")).string(), image)) {
                std::fprintf(stderr, "cannot write %s\n", name.c_str());
                return 1;
            }
            std::printf("%-24s %4dx%-4d %7.2f ms\n", name.c_str(), image.width, image.height, ms);
            // The family keeps pointers to the catalog's images until its sheet is made, so these
            // references must stay valid through later Get calls. A sheet holds only the images
            // that passed the prefix test.
            family.push_back(&image);
            ++written;
        }
        if (sheets && !family.empty())
            eng::assets::WritePngFile((out / (std::string("sheet_") + SetName(set) + ".png")).string(), ContactSheet(family));
    }
    if (sounds) {
        SoundCatalog soundCatalog;
        for (int i = 0; i < kSoundEffectCount; ++i) {
            auto start = std::chrono::steady_clock::now();
            const eng::audio::ClipData& clip = soundCatalog.Effect(static_cast<SoundEffect>(i));
            double ms = Millis(start);
            std::string name = std::string("se_") + SoundEffectName(static_cast<SoundEffect>(i));
            WriteWav((out / (name + ".wav")).string(), clip);
            // Clips are mono, so samples divided by the sample rate gives seconds. The cast comes
            // first to avoid an integer division.
            std::printf("%-24s %6.2f s %7.2f ms\n", name.c_str(), static_cast<double>(clip.samples.size()) / clip.sampleRate, ms);
            ++written;
        }
        for (int i = 0; i < kMusicTrackCount; ++i) {
            auto start = std::chrono::steady_clock::now();
            const eng::audio::ClipData& clip = soundCatalog.Music(static_cast<MusicTrack>(i));
            double ms = Millis(start);
            // The bgm_ and se_ prefixes keep a track and an effect with the same name from
            // overwriting each other.
            std::string name = std::string("bgm_") + MusicTrackName(static_cast<MusicTrack>(i));
            WriteWav((out / (name + ".wav")).string(), clip);
            std::printf("%-24s %6.2f s %7.2f ms\n", name.c_str(), static_cast<double>(clip.samples.size()) / clip.sampleRate, ms);
            ++written;
        }
    }
    std::printf("%d files in %s\n", written, out.string().c_str());
    return 0;
}
