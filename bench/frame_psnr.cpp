/*
 * Scores a GIF against raw RGB frames, and writes such raw frames from a GIF. Both functions read
 * the GIF into a document, walk its images in order and turn each composed frame's palette indices
 * into RGB rows, top row first. WriteComposedFrames produces the byte layout that MeanPsnr reads
 * back, so the reference has to be written before it can be scored against. The raw file carries
 * no header, so a mismatch shows up only as too few or too many bytes.
 */
#include "frame_psnr.h"

#include "frame_access.h"
#include "gif_document.h"
#include "read_document.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace kv::bench {

double MeanPsnr(const std::string& path, const std::string& reference) {
    DocumentPtr doc = ReadOrReport(path);
    std::ifstream expected(reference, std::ios::binary);
    if (doc == nullptr || !expected)
        return -1;
    const size_t width = doc->canvasWidth;
    const size_t height = doc->canvasHeight;
    std::vector<uint8_t> row(width * 3);
    double sum = 0;
    int frames = 0;
    for (const ImageBlock* image : Images(*doc)) {
        const FrameReader frame = ReadFrame(*image);
        // A missing or differently sized frame ends the comparison, since the rows would no longer
        // line up with the reference bytes.
        if (!frame.Present() || frame.Width() != width || frame.Height() != height)
            return -1;
        double squares = 0;
        for (size_t y = 0; y < height; ++y) {
            if (!expected.read(reinterpret_cast<char*>(row.data()), std::streamsize(row.size())))
                return -1; // the reference has fewer or smaller frames
            const uint8_t* indices = frame.Row(uint32_t(height - 1 - y)); // rows are bottom-up
            for (size_t x = 0; x < width; ++x) {
                const Rgb colour = doc->globalColours[indices[x]];
                const double red = double(colour.red) - row[x * 3];
                const double green = double(colour.green) - row[x * 3 + 1];
                const double blue = double(colour.blue) - row[x * 3 + 2];
                squares += red * red + green * green + blue * blue;
            }
        }
        // The error is averaged over all three channels. For example, a mean square of 65.025
        // gives 65025 / 65.025 = 1000, hence 30 dB. A zero would divide by zero, so an exact frame
        // takes the ceiling instead.
        const double meanSquare = squares / double(width * height * 3);
        sum += meanSquare > 0
                   ? std::min(kPsnrCeiling, 10.0 * std::log10(255.0 * 255.0 / meanSquare))
                   : kPsnrCeiling;
        ++frames;
    }
    if (frames == 0 || expected.peek() != std::ifstream::traits_type::eof())
        return -1; // the reference has more or larger frames
    return sum / frames;
}

bool WriteComposedFrames(const std::string& path, const std::string& reference) {
    DocumentPtr doc = ReadOrReport(path);
    std::ofstream out(reference, std::ios::binary);
    if (doc == nullptr || !out)
        return false;
    const size_t width = doc->canvasWidth;
    const size_t height = doc->canvasHeight;
    std::vector<uint8_t> row(width * 3);
    for (const ImageBlock* image : Images(*doc)) {
        const FrameReader frame = ReadFrame(*image);
        // Failing here leaves the rows of earlier frames in the output file.
        if (!frame.Present() || frame.Width() != width || frame.Height() != height)
            return false;
        for (size_t y = 0; y < height; ++y) {
            const uint8_t* indices = frame.Row(uint32_t(height - 1 - y)); // rows are bottom-up
            for (size_t x = 0; x < width; ++x) {
                const Rgb colour = doc->globalColours[indices[x]];
                row[x * 3] = colour.red;
                row[x * 3 + 1] = colour.green;
                row[x * 3 + 2] = colour.blue;
            }
            out.write(reinterpret_cast<const char*>(row.data()), std::streamsize(row.size()));
        }
    }
    return bool(out);
}

} // namespace kv::bench
