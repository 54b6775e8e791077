#include "frame_store.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <utility>
#include <vector>

namespace kv {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
// Room for a few dozen screen-size frames per shared allocation.
constexpr size_t kChunkSize = size_t(32) << 20;
// Smaller frames come from malloc. For them the huge page a shared
// allocation ends in, partly used, weighs more than the time huge pages
// save (measured on 480 x 270 frames).
constexpr size_t kSmallestStoredFrame = size_t(256) << 10;
// Frames start on cache lines.
constexpr size_t kFrameAlignment = 64;

struct Chunk {
    uint8_t* begin;
    size_t size;
    size_t used; // bytes carved so far; carved bytes are never reused
    size_t live; // frames not yet released
    bool shared; // carved into several frames; otherwise one frame's own
};

// Released frames kept for reuse, at most this many: enough for a walk over
// the frames (the frame, the one before, the one being unpacked) and little
// beside the budget.
constexpr size_t kSpareFrames = 3;

struct Spare {
    uint8_t* pixels;
    size_t size;
};

struct Store {
    std::mutex mutex;
    std::vector<Chunk> chunks;
    Spare spares[kSpareFrames] = {};
};

// Takes a spare frame of exactly size bytes; none when there is none.
uint8_t* TakeSpare(Store& store, size_t size) {
    std::lock_guard<std::mutex> lock(store.mutex);
    for (Spare& spare : store.spares) {
        if (spare.pixels != nullptr && spare.size == size) {
            return std::exchange(spare.pixels, nullptr);
        }
    }
    return nullptr;
}

Store& TheStore() {
    // Never destroyed: frames may be released while static objects of the
    // program are destroyed.
    static Store* store = new Store;
    return *store;
}

size_t RoundUp(size_t value, size_t step) {
    return (value + step - 1) / step * step;
}

// A fresh mapping of size bytes on a huge-page boundary, or none; advised
// for huge pages over its first `advised` bytes.
uint8_t* MapChunk(size_t size, size_t advised) {
    const size_t mapped = size + kHugePage;
    void* address =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED) {
        return nullptr;
    }
    auto* start = static_cast<uint8_t*>(address);
    auto* aligned =
        reinterpret_cast<uint8_t*>(RoundUp(reinterpret_cast<uintptr_t>(start), kHugePage));
    if (aligned != start) {
        munmap(start, size_t(aligned - start));
    }
    const size_t tail = size_t(start + mapped - (aligned + size));
    if (tail != 0) {
        munmap(aligned + size, tail);
    }
#ifdef MADV_HUGEPAGE
    // Advice only: refused where huge pages are not offered.
    if (advised != 0) {
        madvise(aligned, advised, MADV_HUGEPAGE);
    }
#endif
    return aligned;
}

// A zero-filled frame of an allocation of its own, in huge pages only as far
// as it fills them or nearly: a huge page mostly unused would hold memory
// the frame never uses. Called with the store locked.
uint8_t* OwnFrame(Store& store, size_t size) {
    const size_t carved = RoundUp(size, kFrameAlignment);
    const size_t chunkSize = RoundUp(carved, kHugePage);
    const size_t advised =
        chunkSize - carved < kHugePage / 8 ? chunkSize : carved / kHugePage * kHugePage;
    uint8_t* begin = MapChunk(chunkSize, advised);
    if (begin == nullptr) {
        return static_cast<uint8_t*>(std::calloc(size, 1));
    }
    try {
        // At the front, so that the shared allocation stays last.
        store.chunks.insert(store.chunks.begin(), Chunk{begin, chunkSize, carved, 1, false});
    } catch (...) {
        munmap(begin, chunkSize);
        return nullptr;
    }
    return begin;
}

// Whether pixels were carved from a shared allocation.
bool IsCarved(const Store& store, const uint8_t* pixels) {
    for (const Chunk& chunk : store.chunks) {
        if (pixels >= chunk.begin && pixels < chunk.begin + chunk.size) {
            return chunk.shared;
        }
    }
    return false;
}

} // namespace

uint8_t* AllocateFrame(size_t size) {
    if (size < kSmallestStoredFrame) {
        return static_cast<uint8_t*>(std::calloc(size > 0 ? size : 1, 1));
    }
    Store& store = TheStore();
    if (uint8_t* spare = TakeSpare(store, size)) {
        std::memset(spare, 0, size);
        return spare;
    }
    const size_t carved = RoundUp(size, kFrameAlignment);
    std::lock_guard<std::mutex> lock(store.mutex);
    if (carved >= kHugePage) {
        return OwnFrame(store, size);
    }
    if (store.chunks.empty() || !store.chunks.back().shared ||
        store.chunks.back().size - store.chunks.back().used < carved) {
        uint8_t* begin = MapChunk(kChunkSize, kChunkSize);
        if (begin == nullptr) {
            return static_cast<uint8_t*>(std::calloc(size, 1));
        }
        try {
            store.chunks.push_back(Chunk{begin, kChunkSize, 0, 0, true});
        } catch (...) {
            munmap(begin, kChunkSize);
            return nullptr;
        }
    }
    // Fresh mappings are zero-filled, and carved bytes are never reused.
    Chunk& chunk = store.chunks.back();
    uint8_t* frame = chunk.begin + chunk.used;
    chunk.used += carved;
    ++chunk.live;
    return frame;
}

uint8_t* AllocateFrameForOverwrite(size_t size) {
    if (size < kSmallestStoredFrame) {
        return AllocateFrame(size);
    }
    Store& store = TheStore();
    if (uint8_t* spare = TakeSpare(store, size)) {
        return spare;
    }
    // An allocation of its own: recycled later, a frame carved from a shared
    // allocation would keep all of that allocation from being returned.
    std::lock_guard<std::mutex> lock(store.mutex);
    return OwnFrame(store, size);
}

void RecycleFrame(uint8_t* pixels, size_t size) {
    if (pixels != nullptr && size >= kSmallestStoredFrame) {
        Store& store = TheStore();
        std::lock_guard<std::mutex> lock(store.mutex);
        if (!IsCarved(store, pixels)) {
            for (Spare& spare : store.spares) {
                if (spare.pixels == nullptr) {
                    spare = Spare{pixels, size};
                    return;
                }
            }
        }
    }
    ReleaseFrame(pixels);
}

void ReleaseFrame(uint8_t* pixels) {
    if (pixels == nullptr) {
        return;
    }
    Store& store = TheStore();
    {
        std::lock_guard<std::mutex> lock(store.mutex);
        for (auto chunk = store.chunks.begin(); chunk != store.chunks.end(); ++chunk) {
            if (pixels >= chunk->begin && pixels < chunk->begin + chunk->size) {
                if (--chunk->live == 0) {
                    munmap(chunk->begin, chunk->size);
                    store.chunks.erase(chunk);
                }
                return;
            }
        }
    }
    std::free(pixels);
}

} // namespace kv
