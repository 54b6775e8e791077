#include "giflib_side.h"

#include "gif_document.h"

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

bool GiflibEncodeFullFrames(const GifDocument& doc, const std::string& path) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr)
        return false;
    const int width = int(doc.canvasWidth);
    const int height = int(doc.canvasHeight);
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {doc.globalColours[i].red, doc.globalColours[i].green,
                      doc.globalColours[i].blue};
    ColorMapObject* palette = GifMakeMapObject(256, colours);
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, palette) == GIF_OK;
    GifFreeMapObject(palette);
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (const Block* block = doc.first; ok && block != nullptr; block = block->next) {
        if (block->kind != kImageBlock)
            continue;
        const auto* image = static_cast<const ImageBlock*>(block);
        GraphicsControlBlock gcb{};
        gcb.DelayTime = image->delay;
        gcb.TransparentColor = 0;
        GifByteType extension[4];
        EGifGCBToExtension(&gcb, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
        // Frame rows are stored bottom-up; the file wants them top-down.
        for (int y = 0; ok && y < height; ++y) {
            const uint8_t* row = image->pixels + size_t(height - 1 - y) * width;
            line.assign(row, row + width);
            ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
        }
    }
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

} // namespace kv::bench
