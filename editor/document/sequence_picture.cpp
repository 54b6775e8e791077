/*
 * Recognises picture files by name ending and, separately, decodes their bytes into one RGBA
 * buffer with its width and height. The decoder goes by the leading bytes alone, so a JPEG named
 * .png still decodes as JPEG. PNG and JPEG go straight to their own decoders, while a bitmap is
 * first read as a document whose first image is then drawn.
 */
#include "sequence_picture.h"

#include "bmp_reader.h"
#include "jpeg_picture.h"
#include "png_chunks.h"
#include "rgba_animation.h"

#include <cstring>
#include <new>

namespace kv {

namespace {

bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size()) {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - ending.size());
    for (size_t i = 0; i < tail.size(); ++i) {
        // Only name is folded, and only A to Z, so ending must be passed in lower case.
        const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? char(tail[i] - 'A' + 'a') : tail[i];
        if (c != ending[i]) {
            return false;
        }
    }
    return true;
}

ErrorCode DecodeBitmapPicture(const uint8_t* bytes, size_t size, PngPicture* picture) {
    GifDocument* read = nullptr;
    const FileResult result = ReadBitmapFromMemory(bytes, size, "", &read);
    // Takes ownership before any check, so every return below frees the document.
    const DocumentPtr doc(read);
    if (result.code == kErrMemory || result.code == kErrFrameBudget) {
        return result.code;
    }
    // The drawing below dereferences the first image, so an empty document must stop here.
    if (result.failed() || doc == nullptr || Images(*doc).empty()) {
        return kErrSequencePicture;
    }
    try {
        // The size_t cast comes first so the product is not formed in a narrower type.
        picture->rgba.assign(size_t(doc->canvasWidth) * doc->canvasHeight * 4, 0);
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
    CanvasRgba(*doc, **Images(*doc).begin(), false, picture->rgba.data());
    picture->width = doc->canvasWidth;
    picture->height = doc->canvasHeight;
    return kErrNone;
}

} // namespace

bool IsSequencePictureName(std::string_view name) {
    return EndsWithIgnoringCase(name, ".png") || EndsWithIgnoringCase(name, ".jpg") ||
           EndsWithIgnoringCase(name, ".jpeg") || EndsWithIgnoringCase(name, ".bmp");
}

ErrorCode DecodeSequencePicture(const uint8_t* bytes, size_t size, PngPicture* picture) {
    if (HasPngSignature(bytes, size)) {
        const ErrorCode error = DecodePngPicture(bytes, size, picture);
        return error == kErrNotPng || error == kErrPngChunk ? kErrSequencePicture : error;
    }
    if (HasJpegSignature(bytes, size)) {
        return DecodeJpegPicture(bytes, size, picture);
    }
    if (size >= 2 && std::memcmp(bytes, "BM", 2) == 0) {
        return DecodeBitmapPicture(bytes, size, picture);
    }
    return kErrSequencePicture;
}

} // namespace kv
