/*
 * Derives each next line from the current line and pass alone; height 3 gives 0, 2, 1, then 3 as
 * the end.
 */
#include "interlace.h"

namespace kv {

uint32_t NextInterlacedLine(uint32_t line, uint32_t height, uint32_t& pass) {
    uint32_t next = line + (pass & 15);
    if (next < height) {
        return next;
    }
    if (pass == 24) {
        pass = 8;
        if (height > 4) {
            return 4;
        }
    }
    // Reached directly from the pass above when height is at most 4.
    if (pass == 8) {
        pass = 4;
        if (height > 2) {
            return 2;
        }
    }
    if (pass == 4) {
        pass = 2;
        return 1;
    }
    return next;
}

} // namespace kv
