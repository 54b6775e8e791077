// kvgif info FILE: what the file holds (any kind kvgif reads), as a document.

#include "commands.h"
#include "image_file_reader.h"
#include "repair_report.h"

#include <cstdio>

namespace kv::kvgif {

int RunInfo(char** arguments) {
    PictureFormat format = PictureFormat::kUnknown;
    DocumentPtr doc = ReadImageFileOrReport(arguments[0], &format);
    if (!doc) {
        return 1;
    }
    // The block kind is itself the index, so kPlainTextBlock, the highest kind counted, must stay
    // below 5.
    int counts[5] = {};
    for (const Block* block : Blocks(*doc)) {
        if (block->kind >= kImageBlock && block->kind <= kPlainTextBlock) {
            ++counts[block->kind];
        }
    }
    int used = 0;
    // Starts at 1 because index 0 stands for transparent and is no colour in use.
    for (int i = 1; i < 256; ++i) {
        used += doc->globalHistogram[i] != 0 ? 1 : 0;
    }
    std::printf("file: %s\n", arguments[0]);
    std::printf("format: %s\n", FormatName(format));
    if (format == PictureFormat::kGif) {
        // The precision stops the print after six bytes, so the signature needs no terminating
        // null.
        std::printf("signature: %.6s\n", reinterpret_cast<const char*>(doc->signature));
    }
    std::printf("canvas: %u x %u\n", doc->canvasWidth, doc->canvasHeight);
    std::printf("blocks: %d images, %d comments, %d application extensions, %d plain-text "
                "extensions\n",
                counts[kImageBlock], counts[kCommentBlock], counts[kApplicationBlock],
                counts[kPlainTextBlock]);
    // Tested before the count, because a stored count of 0 means endless repetition and not a
    // missing loop.
    if (doc->hasLoop == 0) {
        std::printf("loop: none\n");
    } else if (GetU16(doc->loopExtension + 16) == 0) {
        std::printf("loop: forever\n");
    } else {
        std::printf("loop: %u times\n", unsigned(GetU16(doc->loopExtension + 16)));
    }
    std::printf("global colours: %d in the file's table, %d in use after reading\n",
                (doc->screenFlags & 0x80) != 0 ? 2 << (doc->screenFlags & 7) : 0, used);
    int index = 0;
    for (const ImageBlock* image : Images(*doc)) {
        std::printf("frame %d: delay %u, disposal %u%s%s\n", index++, unsigned(image->delay),
                    unsigned(image->disposal >> 2), image->userInput ? ", user input" : "",
                    image->interlaced ? ", interlaced" : "");
    }
    PrintRepairs(*doc);
    return 0;
}

} // namespace kv::kvgif
