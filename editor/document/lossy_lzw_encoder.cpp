#include "lossy_lzw_encoder.h"

#include "frame_access.h"
#include "interlace.h"
#include "lzw_code_writer.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace kv {

namespace {

constexpr uint32_t kStringCodes = 4096;
constexpr uint32_t kLastCodeBeforeReset = 4094;
// Codes coded with a full table before it is judged against a fresh one.
constexpr uint32_t kCodesBeforeClearCheck = 32;
// The distance of two indices that may never stand for each other.
constexpr uint32_t kApart = UINT32_MAX;

// The code table as a tree: each string links to its first extension and
// each extension to the next one of the same string, so that every
// extension within the distance can be tried. Links of 0 end a list (no
// string that extends another gets a code that low).
struct LossyTables {
    uint16_t firstChild[kStringCodes];
    uint16_t nextSibling[kStringCodes];
    uint8_t suffix[kStringCodes];
    // distance[a][b]: squared RGB distance of indices a and b, kApart when
    // b may not stand for a.
    uint32_t distance[256][256];
};

void ComputeDistances(LossyTables& tables, const Rgb* palette, uint32_t colours) {
    for (uint32_t a = 0; a < colours; ++a) {
        for (uint32_t b = 0; b < colours; ++b) {
            if (a == b) {
                tables.distance[a][b] = 0;
            } else if (a == 0 || b == 0) {
                tables.distance[a][b] = kApart;
            } else {
                const int red = int(palette[a].red) - palette[b].red;
                const int green = int(palette[a].green) - palette[b].green;
                const int blue = int(palette[a].blue) - palette[b].blue;
                tables.distance[a][b] = uint32_t(red * red + green * green + blue * blue);
            }
        }
    }
}

// The rectangle's pixels in the order they are coded (interlaced or not).
std::vector<uint8_t> PixelsInCodingOrder(const ImageBlock& image, const uint8_t* rectangle) {
    const uint32_t left = GetU16(image.descriptor + 1);
    const uint32_t top = GetU16(image.descriptor + 3);
    const uint32_t width = GetU16(image.descriptor + 5);
    const uint32_t height = GetU16(image.descriptor + 7);
    std::vector<uint8_t> pixels;
    if (width == 0) {
        return pixels;
    }
    pixels.reserve(size_t(width) * height);
    const FrameReader frame = rectangle == nullptr ? ReadFrame(image) : FrameReader();
    uint32_t pass = kFirstInterlacePass;
    for (uint32_t line = 0; line < height;
         line = image.interlaced != 0 ? NextInterlacedLine(line, height, pass) : line + 1) {
        const uint8_t* row =
            rectangle != nullptr
                ? rectangle + size_t(line) * width
                : frame.Pixels() +
                      size_t(image.bufferHeight - 1 - (top + line)) * image.bufferWidth + left;
        pixels.insert(pixels.end(), row, row + width);
    }
    return pixels;
}

// The longest string of the table that the pixels from a position may be
// coded as: a depth-first walk over the extensions within the distance,
// keeping the longest, then the closest.
class StringSearch {
  public:
    StringSearch(const LossyTables& tables, const std::vector<uint8_t>& pixels, uint32_t limit)
        : tables_(tables), pixels_(pixels), limit_(limit) {}

    // Starts at the one-pixel string at position; returns the code found and
    // sets end to the position after its last pixel.
    uint32_t Longest(size_t position, size_t& end) {
        bestCode_ = pixels_[position];
        bestEnd_ = position + 1;
        bestCost_ = 0;
        Extend(bestCode_, bestEnd_, 0);
        end = bestEnd_;
        return bestCode_;
    }

  private:
    void Extend(uint32_t code, size_t position, uint64_t cost) {
        if (position >= pixels_.size()) {
            return;
        }
        const uint8_t pixel = pixels_[position];
        for (uint32_t child = tables_.firstChild[code]; child != 0;
             child = tables_.nextSibling[child]) {
            const uint32_t distance = tables_.distance[pixel][tables_.suffix[child]];
            if (distance > limit_) {
                continue;
            }
            const uint64_t childCost = cost + distance;
            const size_t childEnd = position + 1;
            if (childEnd > bestEnd_ || (childEnd == bestEnd_ && childCost < bestCost_)) {
                bestCode_ = child;
                bestEnd_ = childEnd;
                bestCost_ = childCost;
            }
            Extend(child, childEnd, childCost);
        }
    }

    const LossyTables& tables_;
    const std::vector<uint8_t>& pixels_;
    const uint32_t limit_;
    uint32_t bestCode_ = 0;
    size_t bestEnd_ = 0;
    uint64_t bestCost_ = 0;
};

} // namespace

uint32_t LossyDistanceLimit(uint32_t level) {
    // A quarter of the level as the RGB distance: level 80, a common
    // setting, allows 20 steps in all, barely seen on photographic content.
    const uint32_t step = level > kMaxLossyLevel ? kMaxLossyLevel : level;
    return step * step / 16;
}

ErrorCode EncodeImageLossy(std::FILE* file, ImageBlock* image, const Rgb* palette, uint32_t level,
                           const uint8_t* rectangle) {
    std::unique_ptr<LossyTables> tables(new (std::nothrow) LossyTables);
    std::vector<uint8_t> pixels;
    try {
        pixels = PixelsInCodingOrder(*image, rectangle);
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
    if (!tables) {
        return kErrMemory;
    }
    const uint32_t minimumSize = image->colourBits < 2 ? 2 : image->colourBits;
    if (std::fputc(int(minimumSize), file) == EOF) {
        return kErrWrite;
    }
    const uint32_t clear = 1u << minimumSize;
    const uint32_t end = clear + 1;
    const uint32_t initialWidth = minimumSize + 1;
    ComputeDistances(*tables, palette, clear > 256 ? 256 : clear);
    uint32_t lastCode = end;
    uint32_t limit = 1u << initialWidth;
    std::memset(tables->firstChild, 0, sizeof tables->firstChild);
    CodeWriter writer(file);
    writer.SetWidth(initialWidth);
    if (!writer.Emit(clear)) {
        return kErrWrite;
    }

    StringSearch search(*tables, pixels, LossyDistanceLimit(level));
    // Lossy coding keeps a full table as long as its strings pay better than
    // a fresh table's did while it filled (a deferred clear); exact coding
    // starts afresh at once, as EncodeImage does.
    const bool deferClear = level > 0;
    bool full = false;
    uint64_t fillBits = 0;
    uint64_t fillPixels = 0;
    double recentRun = 0;
    uint32_t codesSinceFull = 0;
    size_t position = 0;
    while (position < pixels.size()) {
        size_t next = 0;
        const uint32_t code = search.Longest(position, next);
        if (!writer.Emit(code)) {
            return kErrWrite;
        }
        if (full) {
            recentRun += (double(next - position) - recentRun) / 16;
            ++codesSinceFull;
        } else {
            fillBits += writer.width();
            fillPixels += next - position;
        }
        position = next;
        if (position == pixels.size()) {
            break;
        }
        if (full) {
            if (codesSinceFull >= kCodesBeforeClearCheck &&
                12.0 / recentRun > double(fillBits) / double(fillPixels)) {
                if (!writer.Emit(clear)) {
                    return kErrWrite;
                }
                full = false;
                fillBits = 0;
                fillPixels = 0;
                lastCode = end;
                writer.SetWidth(initialWidth);
                limit = 1u << initialWidth;
                std::memset(tables->firstChild, 0, sizeof tables->firstChild);
            }
            continue;
        }
        // The string coded, extended by the pixel that follows it as it is.
        ++lastCode;
        tables->suffix[lastCode] = pixels[position];
        tables->firstChild[lastCode] = 0;
        tables->nextSibling[lastCode] = tables->firstChild[code];
        tables->firstChild[code] = uint16_t(lastCode);
        if (lastCode >= limit) {
            writer.SetWidth(writer.width() + 1);
            limit <<= 1;
        } else if (deferClear && lastCode == kStringCodes - 1) {
            full = true;
            codesSinceFull = 0;
            recentRun = double(fillPixels) / double(lastCode - end);
        } else if (!deferClear && lastCode >= kLastCodeBeforeReset) {
            // The table is full: the next pixel alone, then a fresh table.
            if (!writer.Emit(pixels[position]) || !writer.Emit(clear)) {
                return kErrWrite;
            }
            ++position;
            lastCode = end;
            writer.SetWidth(initialWidth);
            limit = 1u << initialWidth;
            std::memset(tables->firstChild, 0, sizeof tables->firstChild);
        }
    }
    return writer.EmitEndAndFinish(end, lastCode, limit, !pixels.empty()) ? kErrNone : kErrWrite;
}

} // namespace kv
