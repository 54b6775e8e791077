/*
 * Finds, counts and times images by walking the document's block list, so each lookup by number
 * takes time in proportion to the list.
 */
#include "image_index.h"

#include <iterator>

namespace kv {

ImageBlock* NthImage(const GifDocument* doc, int32_t n) {
    if (doc == nullptr || n < 0) {
        return nullptr;
    }
    for (ImageBlock* image : ImagesFrom(doc->first)) {
        // Counts down as it walks: n = 2 passes two images and returns the third.
        if (n-- == 0) {
            return image;
        }
    }
    return nullptr;
}

int32_t ImageCount(const GifDocument* doc) {
    if (doc == nullptr) {
        return 0;
    }
    const auto images = Images(*doc);
    return int32_t(std::distance(images.begin(), images.end()));
}

int32_t DisplayDelay(const ImageBlock* image) {
    return image != nullptr && image->hasControl != 0 ? image->delay : 0;
}

} // namespace kv
