#include "frame_cache.h"

#include "frame_budget.h"
#include "frame_store.h"
#include "packed_frame.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace kv {

// What the store knows of one frame. Whole frames are linked from the most
// recently viewed (newest) to the least (oldest). A whole frame only read
// since it was unpacked keeps its packed form as well.
struct FrameSlot {
    ImageBlock* image;
    PackedFrame packed; // the frame's pixels packed, when they are up to date
    size_t wholeSize;   // bytes counted as whole; 0 while packed or without pixels
    uint32_t pins;
    bool linked;
    FrameSlot* newer;
    FrameSlot* older;
};

namespace {

struct Store {
    std::mutex mutex;
    FrameSlot* newest = nullptr;
    FrameSlot* oldest = nullptr;
    FrameStoreCounts counts;
};

Store& TheStore() {
    // Never destroyed: frames may be released while static objects go.
    static Store* store = new Store;
    return *store;
}

size_t FrameSize(const ImageBlock& image) {
    return size_t(image.bufferWidth) * image.bufferHeight;
}

void Unlink(Store& store, FrameSlot& slot) {
    if (!slot.linked) {
        return;
    }
    (slot.newer != nullptr ? slot.newer->older : store.newest) = slot.older;
    (slot.older != nullptr ? slot.older->newer : store.oldest) = slot.newer;
    slot.newer = nullptr;
    slot.older = nullptr;
    slot.linked = false;
}

void LinkNewest(Store& store, FrameSlot& slot) {
    Unlink(store, slot);
    slot.older = store.newest;
    (store.newest != nullptr ? store.newest->newer : store.oldest) = &slot;
    store.newest = &slot;
    slot.linked = true;
}

// Counts the whole frame as it is now: its buffer may have been replaced.
void CountWhole(Store& store, FrameSlot& slot) {
    const size_t size = slot.image->pixels != nullptr ? FrameSize(*slot.image) : 0;
    if (size == 0 && slot.wholeSize != 0) {
        --store.counts.wholeFrames;
    } else if (size != 0 && slot.wholeSize == 0) {
        ++store.counts.wholeFrames;
    }
    store.counts.wholeBytes = store.counts.wholeBytes - slot.wholeSize + size;
    slot.wholeSize = size;
}

void DropPacked(Store& store, FrameSlot& slot) {
    if (slot.packed.bytes != nullptr) {
        store.counts.packedBytes -= slot.packed.size;
        --store.counts.packedFrames;
        ReleasePackedFrame(slot.packed);
    }
}

FrameSlot* SlotOf(Store& store, ImageBlock& image) {
    if (image.frameSlot == nullptr) {
        auto* slot = static_cast<FrameSlot*>(std::calloc(1, sizeof(FrameSlot)));
        if (slot == nullptr) {
            return nullptr;
        }
        slot->image = &image;
        image.frameSlot = slot;
        CountWhole(store, *slot);
        LinkNewest(store, *slot);
    }
    return image.frameSlot;
}

// Packs one whole frame that no view holds; false when it stays whole.
bool Pack(Store& store, FrameSlot& slot) {
    ImageBlock& image = *slot.image;
    CountWhole(store, slot);
    if (image.pixels == nullptr) {
        Unlink(store, slot);
        return true;
    }
    if (slot.packed.bytes == nullptr) {
        PackedFrame packed = PackFrame(image.pixels, FrameSize(image));
        if (packed.bytes == nullptr) {
            return false;
        }
        slot.packed = packed;
        ++store.counts.packedFrames;
        store.counts.packedBytes += packed.size;
    }
    RecycleFrame(image.pixels, FrameSize(image));
    image.pixels = nullptr;
    CountWhole(store, slot);
    Unlink(store, slot);
    return true;
}

// Packs the oldest frames no view holds until the whole and the packed
// frames fit the budget, sparing `spared` while anything else can go.
void Trim(Store& store, const FrameSlot* spared) {
    const uint64_t budget = FrameBudget();
    FrameSlot* candidate = store.oldest;
    while (candidate != nullptr && store.counts.wholeBytes + store.counts.packedBytes > budget) {
        FrameSlot* newer = candidate->newer;
        if (candidate->pins == 0 && candidate != spared) {
            Pack(store, *candidate);
        }
        candidate = newer;
    }
    if (spared != nullptr && spared->pins == 0 && spared->linked &&
        store.counts.wholeBytes + store.counts.packedBytes > budget) {
        Pack(store, *const_cast<FrameSlot*>(spared));
    }
}

// Makes slot's frame whole again; false when memory ran out. A frame to be
// written loses its packed form.
bool Unpack(Store& store, FrameSlot& slot, FrameUse use) {
    ImageBlock& image = *slot.image;
    if (image.pixels != nullptr || slot.packed.bytes == nullptr) {
        if (use == FrameUse::kWrite) {
            DropPacked(store, slot);
        }
        return true;
    }
    const size_t size = FrameSize(image);
    uint8_t* pixels = AllocateFrameForOverwrite(size > 0 ? size : 1);
    if (pixels == nullptr) {
        return false;
    }
    if (!UnpackFrame(slot.packed, pixels, size)) {
        RecycleFrame(pixels, size);
        return false;
    }
    if (use == FrameUse::kWrite) {
        DropPacked(store, slot);
    }
    image.pixels = pixels;
    CountWhole(store, slot);
    return true;
}

} // namespace

uint8_t* PinFrame(ImageBlock& image, FrameUse use) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    FrameSlot* slot = SlotOf(store, image);
    if (slot == nullptr) {
        return image.pixels;
    }
    if (!Unpack(store, *slot, use)) {
        return nullptr;
    }
    CountWhole(store, *slot);
    LinkNewest(store, *slot);
    ++slot->pins;
    Trim(store, slot);
    return image.pixels;
}

void UnpinFrame(ImageBlock& image) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    FrameSlot* slot = image.frameSlot;
    if (slot == nullptr || slot->pins == 0) {
        return;
    }
    if (--slot->pins == 0) {
        CountWhole(store, *slot);
        Trim(store, slot);
    }
}

bool HasFrame(const ImageBlock& image) {
    if (image.pixels != nullptr) {
        return true;
    }
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return image.frameSlot != nullptr && image.frameSlot->packed.bytes != nullptr;
}

bool IsFramePacked(const ImageBlock& image) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return image.pixels == nullptr && image.frameSlot != nullptr &&
           image.frameSlot->packed.bytes != nullptr;
}

void AdmitFrame(ImageBlock& image) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    FrameSlot* slot = SlotOf(store, image);
    if (slot != nullptr) {
        CountWhole(store, *slot);
        Trim(store, slot);
    }
}

uint8_t* ExchangeFramePixels(ImageBlock& image, uint8_t* pixels) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    FrameSlot* slot = image.frameSlot;
    if (slot != nullptr && !Unpack(store, *slot, FrameUse::kWrite)) {
        // The old frame cannot come back whole: it is lost, and the new one
        // takes its place all the same.
        DropPacked(store, *slot);
    }
    uint8_t* old = image.pixels;
    image.pixels = pixels;
    if (slot != nullptr) {
        CountWhole(store, *slot);
        if (pixels != nullptr && !slot->linked) {
            LinkNewest(store, *slot);
        }
    }
    return old;
}

void ForgetFrame(ImageBlock& image) {
    FrameSlot* slot = image.frameSlot;
    if (slot == nullptr) {
        return;
    }
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    DropPacked(store, *slot);
    Unlink(store, *slot);
    if (slot->wholeSize != 0) {
        store.counts.wholeBytes -= slot->wholeSize;
        --store.counts.wholeFrames;
    }
    std::free(slot);
    image.frameSlot = nullptr;
}

FrameCopy CopyPackedFrame(ImageBlock& to, const ImageBlock& from) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    const FrameSlot* source = from.frameSlot;
    if (source == nullptr || source->packed.bytes == nullptr) {
        return FrameCopy::kNotPacked;
    }
    auto* bytes = static_cast<uint8_t*>(std::malloc(source->packed.size));
    FrameSlot* slot = bytes != nullptr ? SlotOf(store, to) : nullptr;
    if (slot == nullptr) {
        std::free(bytes);
        return FrameCopy::kNoMemory;
    }
    std::memcpy(bytes, source->packed.bytes, source->packed.size);
    Unlink(store, *slot);
    slot->packed = {bytes, source->packed.size};
    ++store.counts.packedFrames;
    store.counts.packedBytes += slot->packed.size;
    return FrameCopy::kCopied;
}

FrameStoreCounts CountStoredFrames() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.counts;
}

bool PackedFramesFitBudget() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.counts.packedBytes <= FrameBudget();
}

} // namespace kv
