/*
 * Does with giflib the work the benchmarks compare against: plain decoding, decoding into whole
 * frames, and encoding a prepared document. The decoders let DGifSlurp load the entire file, and
 * the frame decoder then builds each canvas of colour indices from earlier canvases, so the frames
 * must be composed in order. The encoder goes the other way, taking rectangles, delays and
 * disposal from the document's images and writing them line by line. Each function closes its
 * giflib handle once it has been opened, also when a later step fails.
 */
#include "giflib_side.h"

#include "frame_access.h"
#include "gif_document.h"
#include "unchanged_pixels.h"

#include <cstdlib>
#include <cstring>
#include <gif_lib.h>
#include <vector>

namespace kv::bench {

bool GiflibDecode(const std::string& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr)
        return false;
    bool ok = DGifSlurp(gif) == GIF_OK;
    DGifCloseFile(gif, &error);
    return ok;
}

bool GiflibDecodeFrames(const std::string& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr)
        return false;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return false;
    }
    const size_t width = size_t(gif->SWidth);
    const size_t height = size_t(gif->SHeight);
    const size_t size = width * height;
    // All canvases stay allocated until the end because later frames copy from earlier ones.
    // Entries start null, so the freeing loop also works after an allocation failure part way
    // through.
    std::vector<uint8_t*> frames(size_t(gif->ImageCount), nullptr);
    bool ok = true;
    for (int i = 0; ok && i < gif->ImageCount; ++i) {
        uint8_t* canvas = static_cast<uint8_t*>(std::malloc(size));
        if (canvas == nullptr) {
            ok = false;
            break;
        }
        frames[size_t(i)] = canvas;
        // Start from what the frame before leaves: itself, its rectangle
        // cleared to the background, or the frame before it.
        GraphicsControlBlock before{};
        // This preset stands when the frame before has no graphics control extension, as the call
        // below then leaves the block unchanged.
        before.DisposalMode = DISPOSAL_UNSPECIFIED;
        if (i > 0)
            DGifSavedExtensionToGCB(gif, i - 1, &before);
        if (i == 0) {
            std::memset(canvas, gif->SBackGroundColor, size);
        } else if (before.DisposalMode == DISPOSE_PREVIOUS && i > 1) {
            std::memcpy(canvas, frames[size_t(i) - 2], size);
        } else {
            std::memcpy(canvas, frames[size_t(i) - 1], size);
            if (before.DisposalMode == DISPOSE_BACKGROUND) {
                const GifImageDesc& cleared = gif->SavedImages[i - 1].ImageDesc;
                // The loop bounds clip the cleared rectangle to the canvas, so an image reaching
                // past the right or bottom edge doesn't write outside the buffer.
                for (int y = cleared.Top; y < cleared.Top + cleared.Height && size_t(y) < height;
                     ++y)
                    for (int x = cleared.Left;
                         x < cleared.Left + cleared.Width && size_t(x) < width; ++x)
                        canvas[size_t(y) * width + size_t(x)] = uint8_t(gif->SBackGroundColor);
            }
        }
        GraphicsControlBlock control{};
        // Zero is a valid colour index, so a zeroed block would make index 0 transparent in frames
        // that have no control extension. NO_TRANSPARENT_COLOR is -1, which no source byte can
        // equal.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& desc = image.ImageDesc;
        for (int y = 0; y < desc.Height; ++y) {
            const size_t canvasY = size_t(desc.Top + y);
            // Rows only move further down, so the first one past the canvas ends the image.
            if (canvasY >= height)
                break;
            const GifByteType* source = image.RasterBits + size_t(y) * size_t(desc.Width);
            uint8_t* target = canvas + canvasY * width;
            for (int x = 0; x < desc.Width; ++x) {
                const size_t canvasX = size_t(desc.Left + x);
                // A transparent pixel is skipped, which keeps what the starting canvas held there.
                if (canvasX < width && int(source[x]) != control.TransparentColor)
                    target[canvasX] = source[x];
            }
        }
    }
    for (uint8_t* frame : frames)
        std::free(frame);
    DGifCloseFile(gif, &error);
    return ok;
}

bool GiflibEncodeSameRectangles(const GifDocument& doc, const std::string& path) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr)
        return false;
    // The table size is a power of two, as GifMakeMapObject requires: 8 bits give 256 entries.
    const int colours = 1 << doc.globalColourBits;
    std::vector<GifColorType> table(static_cast<size_t>(colours));
    for (int i = 0; i < colours; ++i)
        table[size_t(i)] = {doc.globalColours[i].red, doc.globalColours[i].green,
                            doc.globalColours[i].blue};
    ColorMapObject* palette = GifMakeMapObject(colours, table.data());
    // The version has to be chosen before the screen descriptor, because the file signature is
    // written along with it. Graphics control extensions belong to GIF89a.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, int(doc.canvasWidth), int(doc.canvasHeight),
                                doc.globalColourBits, 0, palette) == GIF_OK;
    // giflib keeps its own copy of the colour map, so this one can go at once.
    GifFreeMapObject(palette);
    std::vector<uint8_t> coded;
    const ImageBlock* previous = nullptr;
    for (const ImageBlock* image : Images(doc)) {
        if (!ok)
            break;
        // The offsets follow the GIF image descriptor: one separator byte, then left, top, width
        // and height as 16-bit values.
        const int left = GetU16(image->descriptor + 1);
        const int top = GetU16(image->descriptor + 3);
        const int width = GetU16(image->descriptor + 5);
        const int height = GetU16(image->descriptor + 7);
        coded.resize(size_t(width) * size_t(height));
        if (!CodeUnchangedAsTransparent(*image, previous, coded.data())) {
            // Rows are stored bottom-up; the file wants them top-down.
            const FrameReader frame = ReadFrame(*image);
            for (int y = 0; y < height; ++y)
                std::memcpy(&coded[size_t(y) * size_t(width)],
                            frame.Row(frame.Height() - 1 - uint32_t(top + y)) + left,
                            size_t(width));
        }
        previous = image;
        GraphicsControlBlock gcb{};
        // The disposal value is held in place within the packed control byte, from bit 2 up, while
        // giflib wants the bare number: 8 becomes 2, DISPOSE_BACKGROUND.
        gcb.DisposalMode = image->disposal >> 2;
        gcb.DelayTime = image->delay;
        gcb.TransparentColor = 0;
        GifByteType extension[4];
        EGifGCBToExtension(&gcb, extension);
        const bool interlaced = image->interlaced != 0;
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
             EGifPutImageDesc(gif, left, top, width, height, interlaced, nullptr) == GIF_OK;
        // giflib takes the lines in the order they are stored in the file.
        static const int kStart[] = {0, 4, 2, 1};
        static const int kStep[] = {8, 8, 4, 2};
        const int passes = interlaced ? 4 : 1;
        for (int pass = 0; ok && pass < passes; ++pass) {
            const int start = interlaced ? kStart[pass] : 0;
            const int step = interlaced ? kStep[pass] : 1;
            for (int y = start; ok && y < height; y += step)
                ok = EGifPutLine(gif, &coded[size_t(y) * size_t(width)], width) == GIF_OK;
        }
    }
    // The close comes first in the condition so that it runs even after an earlier failure.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

} // namespace kv::bench
