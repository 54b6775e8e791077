/*
 * Grows and empties a heap-allocated list of repairs, doubling its capacity from 8 whenever it is
 * full.
 */
#include "repair_list.h"

#include <cstdlib>

namespace kv {

ErrorCode AddRepair(RepairList* list, uint32_t frame, RepairKind kind) {
    if (list->count == list->capacity) {
        const int32_t capacity = list->capacity == 0 ? 8 : list->capacity * 2;
        auto* grown = static_cast<Repair*>(
            std::realloc(list->entries, sizeof(Repair) * static_cast<size_t>(capacity)));
        // A failed realloc leaves the old block valid, so the list keeps its entries and capacity.
        if (grown == nullptr) {
            return kErrMemory;
        }
        list->entries = grown;
        list->capacity = capacity;
    }
    list->entries[list->count++] = Repair{frame, kind};
    return kErrNone;
}

void ClearRepairs(RepairList* list) {
    std::free(list->entries);
    *list = RepairList{};
}

} // namespace kv
