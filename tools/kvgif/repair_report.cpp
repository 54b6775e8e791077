/*
 * Words the repairs recorded in a GifDocument while it was read. PrintRepairs gives the full list
 * on standard output, one line per entry, with DescribeRepair supplying the text; WarnOfRepairs
 * gives only their number on standard error, apart from the command's normal output. Neither
 * changes the document.
 */
#include "repair_report.h"

#include <cstdio>

namespace kv::kvgif {

// Returns string literals, so the caller never frees them. The switch has no default, which lets
// compilers point out a kind added without a text.
const char* DescribeRepair(RepairKind kind) {
    switch (kind) {
    case RepairKind::kEndCodeMissing:
        return "image data ends without its end code";
    case RepairKind::kPixelsMissing:
        return "image data ends before the last pixel; the rest shows the frame before";
    case RepairKind::kExtraData:
        return "data after the last pixel passed over";
    case RepairKind::kBadCode:
        return "damaged image data; the rest of the image shows the frame before";
    case RepairKind::kBadCodeSize:
        return "invalid LZW code size; the image shows the frame before";
    case RepairKind::kEmptyImage:
        return "empty image read as an unchanged frame";
    case RepairKind::kFileCutShort:
        return "file cut short here; nothing after it could be read";
    case RepairKind::kTrailerMissing:
        return "file ends without its trailer";
    }
    // Reached only by a value that matches no case above.
    return "repaired";
}

void PrintRepairs(const GifDocument& doc) {
    for (int32_t i = 0; i < doc.repairs.count; ++i) {
        const Repair& repair = doc.repairs.entries[i];
        std::printf("repaired: frame %u: %s\n", unsigned(repair.frame),
                    DescribeRepair(repair.kind));
    }
}

void WarnOfRepairs(const char* fileName, const GifDocument& doc) {
    const int count = int(doc.repairs.count);
    if (count == 0) {
        return;
    }
    // One repair reads "1 repair ... lists it", three read "3 repairs ... lists them".
    std::fprintf(stderr,
                 "kvgif: warning: %s: damaged file read with %d repair%s (kvgif info lists %s)\n",
                 fileName, count, count == 1 ? "" : "s", count == 1 ? "it" : "them");
}

} // namespace kv::kvgif
