/*
 * Paints synthetic palette-index pictures and encodes them with giflib into the GIF files the
 * benchmarks read. The Prepare functions create the folder, describe each file and hand its writer
 * to WriteOnce, which runs it when the file is absent. A writer seeds its own Lcg, opens a GifOut,
 * then paints and puts its frames in playing order; the file is complete once the GifOut is
 * destroyed. Sizes and frame counts stand both in the writers and in most of the descriptions, so
 * the two must change together. An existing file is reused whatever recipe made it, so a changed
 * recipe needs a new file name.
 */
#include "bench_inputs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gif_lib.h>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace kv::bench {
namespace {

// Small deterministic generator so the inputs are identical on every machine.
struct Lcg {
    // The seed, then the running value. Unsigned arithmetic wraps modulo 2^32 by definition, so
    // the sequence depends on the seed alone.
    uint32_t state;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        // The low bits of a generator with a power-of-two modulus repeat after short periods, and
        // callers mask off low bits, so the lowest eight are dropped.
        return state >> 8;
    }
};

// The caller owns the result and frees it with GifFreeMapObject. A shift rotates the table: entry
// 0 at shift 1 takes k = 1, which gives red 1, green 7, blue 254.
ColorMapObject* MakePalette(int shift) {
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i) {
        int k = (i + shift) & 255;
        colours[i].Red = uint8_t(k);
        colours[i].Green = uint8_t((k * 7) & 255);
        colours[i].Blue = uint8_t(255 - k);
    }
    // giflib copies the colours, so the local array may go out of scope.
    return GifMakeMapObject(256, colours);
}

// Owns one giflib output handle. The constructor writes everything that precedes the first frame,
// each PutFrame appends one image, and the destructor ends the file.
class GifOut {
  public:
    GifOut(const std::string& path, int width, int height, bool loop) {
        int error = 0;
        // The false lets giflib overwrite a file that already has this name.
        gif_ = EGifOpenFileName(path.c_str(), false, &error);
        if (gif_ == nullptr)
            throw std::runtime_error("cannot create " + path);
        // Selects GIF89a, which the extensions below belong to. It has to come before the screen
        // descriptor, since the version stamp is written with it.
        EGifSetGifVersion(gif_, true);
        ColorMapObject* palette = MakePalette(0);
        EGifPutScreenDesc(gif_, width, height, 8, 0, palette);
        GifFreeMapObject(palette);
        if (loop) {
            // The array holds 12 bytes with its terminating null; the length of 11 passed below
            // leaves the null out.
            unsigned char netscape[] = "NETSCAPE2.0";
            // Sub-block id 1, then a 16-bit loop count, low byte first; zero means repeat for
            // ever.
            unsigned char count[] = {1, 0, 0};
            EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE);
            EGifPutExtensionBlock(gif_, 11, netscape);
            EGifPutExtensionBlock(gif_, 3, count);
            EGifPutExtensionTrailer(gif_);
        }
    }
    // Closing writes the GIF trailer, so the object must be gone before the file is renamed or
    // read. The writers ensure this by keeping it as a local.
    ~GifOut() {
        int error = 0;
        if (gif_ != nullptr)
            EGifCloseFile(gif_, &error);
    }

    // rows: top-down, width x height of the image rectangle.
    void PutFrame(const std::vector<uint8_t>& rows, int left, int top, int width, int height,
                  int delay, int disposal, bool interlaced, ColorMapObject* local) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = disposal;
        gcb.DelayTime = delay;
        // Must be set explicitly: the zero from the initialiser would make palette index 0
        // transparent.
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&gcb, extension);
        // A graphics control extension applies to the image that follows it, so it goes out before
        // the descriptor.
        EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        EGifPutImageDesc(gif_, left, top, width, height, interlaced, local);
        if (!interlaced) {
            for (int y = 0; y < height; ++y)
                EGifPutLine(gif_, const_cast<uint8_t*>(&rows[size_t(y) * width]), width);
            return;
        }
        // giflib stores lines in the order given, so an interlaced image has to be fed in pass
        // order. With height 10 the passes send rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        static const int kStart[] = {0, 4, 2, 1};
        static const int kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < height; y += kStep[pass])
                EGifPutLine(gif_, const_cast<uint8_t*>(&rows[size_t(y) * width]), width);
    }

  private:
    GifFileType* gif_ = nullptr;
};

// A picture with smooth areas, edges and some noise: neither trivial nor random for LZW.
void Paint(std::vector<uint8_t>& rows, int width, int height, int phase, Lcg& rng) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Three waves, each within -1 to 1, so v + 3 runs from 0 to 6 and level from 0 to 240.
            // At x = y = phase = 0 the sum is 1 and the level 160.
            double v = std::sin((x + phase * 3) * 0.021) + std::cos((y - phase * 2) * 0.017) +
                       std::sin((x + y) * 0.011);
            int level = int((v + 3.0) * 40.0);
            // About one pixel in 16 gets 0 to 4 added, so the level stays at or below 244. The
            // second draw happens just for those pixels, and the generator carries on into the
            // next picture.
            if ((rng.Next() & 15) == 0)
                level += int(rng.Next() % 5);
            rows[size_t(y) * width + x] = uint8_t(level & 255);
        }
    }
}

void WriteMovingRegions(const std::string& path) {
    const int w = 800, h = 600, frames = 120, box = 48;
    Lcg rng{1};
    GifOut out(path, w, h, true);
    std::vector<uint8_t> full(size_t(w) * h);
    Paint(full, w, h, 0, rng);
    // Disposal 1 leaves each frame in place, so the patches that follow build up over this full
    // picture.
    out.PutFrame(full, 0, 0, w, h, 4, 1, false, nullptr);
    std::vector<uint8_t> patch(size_t(box) * box);
    for (int f = 1; f < frames; ++f) {
        Paint(patch, box, box, f, rng);
        // The remainder keeps the patch inside the canvas: at f = 60, 780 % 752 puts it at column
        // 28.
        int left = (f * 13) % (w - box);
        int top = (f * 7) % (h - box);
        out.PutFrame(patch, left, top, box, box, 4, 1, false, nullptr);
    }
}

void WriteLocalTables(const std::string& path) {
    const int w = 480, h = 270, frames = 200;
    Lcg rng{2};
    GifOut out(path, w, h, true);
    std::vector<uint8_t> full(size_t(w) * h);
    for (int f = 0; f < frames; ++f) {
        Paint(full, w, h, f * 5, rng);
        // Shifts 0 to 199 are all below 256, so no two frames share a colour table. giflib copies
        // the table with the descriptor, which is why it can be freed after each frame.
        ColorMapObject* local = MakePalette(f);
        out.PutFrame(full, 0, 0, w, h, 3, 1, false, local);
        GifFreeMapObject(local);
    }
}

void WriteLargeStill(const std::string& path) {
    const int w = 4000, h = 3000;
    Lcg rng{3};
    GifOut out(path, w, h, false);
    std::vector<uint8_t> full(size_t(w) * h);
    Paint(full, w, h, 0, rng);
    out.PutFrame(full, 0, 0, w, h, 0, 0, true, nullptr);
}

void WriteManySmall(const std::string& path) {
    const int w = 64, h = 64, frames = 2000;
    Lcg rng{4};
    GifOut out(path, w, h, true);
    std::vector<uint8_t> full(size_t(w) * h);
    for (int f = 0; f < frames; ++f) {
        Paint(full, w, h, f, rng);
        out.PutFrame(full, 0, 0, w, h, 2, 1, false, nullptr);
    }
}

// A screen recording: a desktop of flat windows and lines of "text" drawn
// once, then a small region (a typing caret and a moving pointer) changing
// in every frame, coded as its rectangle alone, as screen recorders do.
void WriteRecording(const std::string& path, int w, int h, int frames) {
    Lcg rng{5};
    GifOut out(path, w, h, true);
    std::vector<uint8_t> screen(size_t(w) * h, 20);
    // Later windows cover earlier ones. Each is clipped to the screen by the min calls, and the
    // order of the four draws decides its place, so reordering them changes the file.
    for (int window = 0; window < 6; ++window) {
        const int left = int(rng.Next() % uint32_t(w / 2));
        const int top = int(rng.Next() % uint32_t(h / 2));
        const int right = std::min(w, left + 300 + int(rng.Next() % uint32_t(w / 2)));
        const int bottom = std::min(h, top + 200 + int(rng.Next() % uint32_t(h / 2)));
        const uint8_t paper = uint8_t(200 + window * 5);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const bool title = y < top + 24;
                // Ink falls in cells 6 wide and 10 high, repeated every 9 columns and 18 rows, in
                // the left three quarters of the window. The draw comes after the cell tests and
                // before the width test; moving it would shift the random sequence for the rest of
                // the picture.
                const bool ink = !title && (y - top) % 18 < 10 && (x - left) % 9 < 6 &&
                                 (rng.Next() & 3) != 0 && (x - left) < (right - left) * 3 / 4;
                screen[size_t(y) * w + x] = title ? uint8_t(60 + window) : ink ? 5 : paper;
            }
        }
    }
    out.PutFrame(screen, 0, 0, w, h, 4, 1, false, nullptr);
    const int box = 40;
    std::vector<uint8_t> patch(size_t(box) * box);
    for (int f = 1; f < frames; ++f) {
        // Both remainders need w and h above 240. At w = 1920 left runs from 100 to 1779, so the
        // box ends by column 1819.
        const int left = 100 + (f * 7) % (w - box - 200);
        const int top = 100 + (f * 3) % (h - box - 200);
        for (int y = 0; y < box; ++y) {
            for (int x = 0; x < box; ++x) {
                // The screen stays as first drawn, so where rectangles overlap, the new patch also
                // restores the desktop under the previous pointer.
                const uint8_t under = screen[size_t(top + y) * w + left + x];
                const bool pointer = x < 16 && y < 24 && x <= y;
                // The caret alternates between columns 30 and 31 with the frame's parity.
                const bool caret = x == 30 + (f % 2) && y >= 8 && y < 30;
                patch[size_t(y) * box + x] = pointer ? uint8_t(250) : caret ? uint8_t(5) : under;
            }
        }
        out.PutFrame(patch, left, top, box, box, 4, 1, false, nullptr);
    }
}

void WriteBenchRecording(const std::string& path) {
    WriteRecording(path, 1920, 1080, 3000);
}

// The repeated recording's recipe, shared by its writer and its expected figures.
constexpr int kRepeatedWidth = 320;
constexpr int kRepeatedHeight = 240;
constexpr int kRepeatedFrames = 200;
// One cycle adds up to 30 frames.
constexpr int kRunLengths[] = {1, 2, 3, 4, 6, 8, 1, 5};

// The length of each run, the last cut to end at the last frame.
std::vector<int> RepeatedRuns() {
    // Six whole cycles give 180 frames in 48 runs; then 1, 2, 3, 4, 6 and an 8 cut to 4 fill the
    // last 20, which makes 54 runs.
    std::vector<int> runs;
    int frames = 0;
    for (size_t i = 0; frames < kRepeatedFrames; ++i) {
        const int length =
            std::min(kRunLengths[i % std::size(kRunLengths)], kRepeatedFrames - frames);
        runs.push_back(length);
        frames += length;
    }
    return runs;
}

int RepeatedDelay(int frame) {
    return 2 + frame % 3;
}

// A still background with one window moved and redrawn for each run, so
// neighbouring runs always differ; every frame is coded whole.
void WriteRepeatedRecording(const std::string& path) {
    const int w = kRepeatedWidth, h = kRepeatedHeight, box = 40;
    Lcg rng{6};
    GifOut out(path, w, h, true);
    std::vector<uint8_t> background(size_t(w) * h);
    Paint(background, w, h, 0, rng);
    std::vector<uint8_t> patch(size_t(box) * box);
    std::vector<uint8_t> frame;
    int index = 0;
    const std::vector<int> runs = RepeatedRuns();
    for (size_t run = 0; run < runs.size(); ++run) {
        // Starting again from the background removes the previous run's window.
        frame = background;
        Paint(patch, box, box, int(run) * 9, rng);
        const int left = int(run * 37) % (w - box);
        const int top = int(run * 23) % (h - box);
        for (int y = 0; y < box; ++y)
            std::copy_n(&patch[size_t(y) * box], box, &frame[size_t(top + y) * w + left]);
        // The index counts frames across all runs and is not reset, so the delays match those
        // PrepareRepeatedRecording adds up.
        for (int repeat = 0; repeat < runs[run]; ++repeat, ++index)
            out.PutFrame(frame, 0, 0, w, h, RepeatedDelay(index), 1, false, nullptr);
    }
}

void WriteOnce(const BenchInput& input, void (*write)(const std::string&)) {
    // If the writer throws, nothing appears under the final name and the next run tries again.
    if (!std::filesystem::exists(input.path)) {
        // A name of this run's own, renamed into place when complete, so
        // that runs started side by side never read a half-written input.
        std::string temporary = input.path + ".part-" + std::to_string(getpid());
        write(temporary);
        // The temporary lies in the same folder, so this is a rename within one file system. When
        // two runs overlap, the later rename replaces the earlier file.
        std::filesystem::rename(temporary, input.path);
    }
}

} // namespace

BenchInput PrepareRecording(const std::string& folder) {
    std::filesystem::create_directories(folder);
    const BenchInput input{"recording_1920x1080x3000", folder + "/recording_1920x1080x3000.gif",
                           1920, 1080, 3000};
    WriteOnce(input, WriteBenchRecording);
    return input;
}

RepeatedRecording PrepareRepeatedRecording(const std::string& folder) {
    std::filesystem::create_directories(folder);
    const std::string name = "repeated_320x240x200";
    RepeatedRecording recording{
        {name, folder + "/" + name + ".gif", kRepeatedWidth, kRepeatedHeight, kRepeatedFrames},
        int(RepeatedRuns().size()),
        0};
    // Delays cycle through 2, 3, 4: 66 cycles give 594, and frames 198 and 199 add 2 and 3, for a
    // total of 599.
    for (int frame = 0; frame < kRepeatedFrames; ++frame)
        recording.totalDelay += RepeatedDelay(frame);
    WriteOnce(recording.input, WriteRepeatedRecording);
    return recording;
}

std::vector<BenchInput> PrepareInputs(const std::string& folder) {
    std::filesystem::create_directories(folder);
    struct Recipe {
        BenchInput input;
        void (*write)(const std::string&);
    };
    Recipe recipes[] = {
        {{"moving_800x600x120", folder + "/moving_800x600x120.gif", 800, 600, 120},
         WriteMovingRegions},
        {{"local_480x270x200", folder + "/local_480x270x200.gif", 480, 270, 200}, WriteLocalTables},
        {{"still_4000x3000_interlaced", folder + "/still_4000x3000_interlaced.gif", 4000, 3000, 1},
         WriteLargeStill},
        {{"small_64x64x2000", folder + "/small_64x64x2000.gif", 64, 64, 2000}, WriteManySmall},
    };
    std::vector<BenchInput> inputs;
    for (auto& recipe : recipes) {
        // The description's path decides whether the writer runs, so each pair in the table must
        // belong together.
        WriteOnce(recipe.input, recipe.write);
        inputs.push_back(recipe.input);
    }
    return inputs;
}

} // namespace kv::bench
