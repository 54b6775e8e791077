#include "frame_cache.h"

#include "frame_access.h"
#include "frame_budget.h"
#include "frame_difference.h"
#include "frame_store.h"
#include "packed_frame.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace kv {

// What the store knows of one frame. Whole frames are linked from the most
// recently viewed (newest) to the least (oldest). A whole frame only read
// since it was unpacked keeps its packed form as well.
//
// A packed form is either the whole frame or, against a base (a frame of the
// same size viewed just before, as the frame before is in a walk over the
// animation), only the rectangle where the frame differs from it: the
// frames of a screen recording then pack and unpack at the cost of their
// changed rectangle and a copy of the base. A base's pixels must stay as
// they were while frames are packed against it, so a base about to change
// or go first gives its dependents their pixels whole.
struct FrameSlot {
    ImageBlock* image = nullptr;
    PackedFrame packed;   // the frame's pixels packed, when they are up to date
    size_t wholeSize = 0; // bytes counted as whole; 0 while packed or without pixels
    uint32_t pins = 0;
    uint32_t writePins = 0; // views that may change the pixels
    bool linked = false;
    FrameSlot* newer = nullptr;
    FrameSlot* older = nullptr;
    // Set when packed holds only the rectangle (rows from the bottom) where
    // the frame differs from base.
    FrameSlot* base = nullptr;
    PixelRect rectangle = {0, 0, 0, 0};
    uint32_t depth = 0;                 // bases to unpack first, at most kLongestChain
    std::vector<FrameSlot*> dependents; // frames packed against this one
    // Told by whoever made the pixels: where they may differ from the frame
    // `noted.serial` (a slot's lifelong number), valid while neither frame
    // was written since (the writes counts are as they were then).
    uint64_t serial = 0;
    uint64_t writes = 0; // views taken for writing and buffers exchanged
    // The renumbering (RenumberPreparedFrames) the frame is part of, and
    // whether it was renumbered yet.
    uint64_t renumbering = 0;
    size_t renumberPosition = 0; // in the renumbering's order
    bool renumbered = false;
    struct {
        uint64_t serial = 0; // 0: nothing noted
        uint64_t baseWrites = 0;
        uint64_t ownWrites = 0;
        PixelRect box = {0, 0, 0, 0};
    } noted;
};

namespace {

// Frames packed against a base in a row before one is packed whole: bounds
// what unpacking one frame far from any whole one costs (each step a copy
// of a frame) while keeping whole packs rare.
constexpr uint32_t kLongestChain = 16;
// The frames viewed last, the candidates for a base.
constexpr size_t kRecentFrames = 4;

struct Store {
    std::mutex mutex;
    FrameSlot* newest = nullptr;
    FrameSlot* oldest = nullptr;
    FrameStoreCounts counts;
    FrameSlot* recent[kRecentFrames] = {};
    std::vector<uint8_t> rectangle; // a changed rectangle between packing and unpacking
    uint64_t slotsMade = 0;         // the serial of the newest slot
    uint64_t renumberings = 0;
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
    if (slot.base != nullptr) {
        std::vector<FrameSlot*>& siblings = slot.base->dependents;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &slot));
        slot.base = nullptr;
    }
    slot.depth = 0;
}

void NoteRecent(Store& store, FrameSlot& slot) {
    if (store.recent[0] == &slot) {
        return;
    }
    FrameSlot** end = std::find(store.recent, store.recent + kRecentFrames - 1, &slot);
    std::copy_backward(store.recent, end, end + 1);
    store.recent[0] = &slot;
}

void ForgetRecent(Store& store, const FrameSlot& slot) {
    FrameSlot** end = std::remove(store.recent, store.recent + kRecentFrames, &slot);
    std::fill(end, store.recent + kRecentFrames, nullptr);
}

size_t RectangleSize(const PixelRect& r) {
    return size_t(r.width) * size_t(r.height);
}

// Unpacks the rectangle a frame is packed as into the store's scratch
// buffer; false when memory ran out or the packed bytes are damaged.
bool UnpackRectangle(Store& store, const FrameSlot& slot) {
    const size_t size = RectangleSize(slot.rectangle);
    try {
        store.rectangle.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return UnpackFrame(slot.packed, store.rectangle.data(), size);
}

// Whether inner lies inside outer.
bool Holds(const PixelRect& outer, const PixelRect& inner) {
    return inner.left >= outer.left && inner.bottom >= outer.bottom &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.bottom + inner.height <= outer.bottom + outer.height;
}

PixelRect WholeFrame(const ImageBlock& image) {
    return {0, 0, int32_t(image.bufferWidth), int32_t(image.bufferHeight)};
}

// Where slot's frame may differ from base's (see NoteFrameDifference).
PixelRect DifferenceBound(const FrameSlot& slot, const FrameSlot& base) {
    const auto& noted = slot.noted;
    if (noted.serial == base.serial && noted.baseWrites == base.writes &&
        noted.ownWrites == slot.writes) {
        return noted.box;
    }
    return WholeFrame(*slot.image);
}

// Whole pixels for a frame being unpacked; none when memory runs out.
uint8_t* NewWhole(const ImageBlock& image) {
    const size_t size = FrameSize(image);
    return AllocateFrameForOverwrite(size > 0 ? size : 1);
}

// Makes one packed frame whole from its packed form, its base being whole.
bool UnpackOne(Store& store, FrameSlot& slot) {
    ImageBlock& image = *slot.image;
    const size_t size = FrameSize(image);
    uint8_t* pixels = NewWhole(image);
    if (pixels == nullptr) {
        return false;
    }
    bool unpacked = false;
    if (slot.base == nullptr) {
        unpacked = UnpackFrame(slot.packed, pixels, size);
    } else if (const ImageBlock& base = *slot.base->image;
               base.pixels != nullptr && FrameSize(base) == size) {
        std::memcpy(pixels, base.pixels, size);
        const PixelRect& r = slot.rectangle;
        const size_t width = image.bufferWidth;
        uint8_t* first = pixels + size_t(r.bottom) * width + size_t(r.left);
        if (size_t(r.width) == width) {
            unpacked = UnpackFrame(slot.packed, first, RectangleSize(r));
        } else {
            unpacked = UnpackRectangle(store, slot);
            for (size_t row = 0; unpacked && row < size_t(r.height); ++row) {
                std::memcpy(first + row * width, store.rectangle.data() + row * size_t(r.width),
                            size_t(r.width));
            }
        }
    }
    if (!unpacked) {
        RecycleFrame(pixels, size);
        return false;
    }
    image.pixels = pixels;
    CountWhole(store, slot);
    LinkNewest(store, slot);
    return true;
}

// Makes slot's frame whole, with the bases it is packed against, keeping
// the packed forms; false when memory ran out.
bool Materialise(Store& store, FrameSlot& slot) {
    std::vector<FrameSlot*> chain;
    FrameSlot* bottom = &slot;
    try {
        while (bottom->image->pixels == nullptr && bottom->base != nullptr) {
            chain.push_back(bottom);
            bottom = bottom->base;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (bottom->image->pixels == nullptr && bottom->packed.bytes != nullptr &&
        !UnpackOne(store, *bottom)) {
        return false;
    }
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
        if (!UnpackOne(store, **step)) {
            return false;
        }
    }
    return true;
}

// Before slot's pixels change or go: the frames packed against it are made
// whole and lose their packed forms. A frame that cannot be made whole for
// lack of memory is lost: its packed form would no longer give it back.
bool ReleaseDependents(Store& store, FrameSlot& slot) {
    bool kept = true;
    while (!slot.dependents.empty()) {
        FrameSlot& dependent = *slot.dependents.back();
        kept = Materialise(store, dependent) && kept;
        DropPacked(store, dependent);
    }
    return kept;
}

// Whether slot lies on the chain of bases from `from`.
bool OnChain(const FrameSlot* from, const FrameSlot& slot) {
    for (const FrameSlot* step = from; step != nullptr; step = step->base) {
        if (step == &slot) {
            return true;
        }
    }
    return false;
}

// A recently viewed whole frame of slot's size to pack slot against, or
// none. A frame that may be written under its view cannot be one.
FrameSlot* BaseFor(Store& store, const FrameSlot& slot) {
    const ImageBlock& image = *slot.image;
    for (FrameSlot* candidate : store.recent) {
        if (candidate == nullptr || candidate == &slot || candidate->image->pixels == nullptr ||
            candidate->writePins != 0 || candidate->image->bufferWidth != image.bufferWidth ||
            candidate->image->bufferHeight != image.bufferHeight ||
            (candidate->base != nullptr && candidate->depth >= kLongestChain) ||
            OnChain(candidate, slot)) {
            continue;
        }
        return candidate;
    }
    return nullptr;
}

// Packs the whole frame slot holds as the rectangle where it differs from
// base; false when memory ran out. Only a frame that no other is packed
// against: packing it against a base would lengthen their chains.
bool PackAgainst(Store& store, FrameSlot& slot, FrameSlot& base) {
    const ImageBlock& image = *slot.image;
    const size_t width = image.bufferWidth;
    PixelRect r = DifferingBoxWithin(base.image->pixels, image.pixels, image.bufferWidth,
                                     image.bufferHeight, DifferenceBound(slot, base));
    if (r.empty()) {
        r = PixelRect{0, 0, 1, 1}; // one pixel, equal to the base's
    }
    const uint8_t* first = image.pixels + size_t(r.bottom) * width + size_t(r.left);
    const uint8_t* bytes = first;
    if (size_t(r.width) != width) {
        try {
            store.rectangle.resize(RectangleSize(r));
        } catch (const std::bad_alloc&) {
            return false;
        }
        for (size_t row = 0; row < size_t(r.height); ++row) {
            std::memcpy(store.rectangle.data() + row * size_t(r.width), first + row * width,
                        size_t(r.width));
        }
        bytes = store.rectangle.data();
    }
    PackedFrame packed = PackFrame(bytes, RectangleSize(r));
    if (packed.bytes == nullptr) {
        return false;
    }
    try {
        base.dependents.push_back(&slot);
    } catch (const std::bad_alloc&) {
        ReleasePackedFrame(packed);
        return false;
    }
    slot.packed = packed;
    slot.base = &base;
    slot.rectangle = r;
    slot.depth = (base.base != nullptr ? base.depth : 0) + 1;
    ++store.counts.packedFrames;
    store.counts.packedBytes += packed.size;
    return true;
}

// Gives a whole frame without a packed form one against a recent frame
// while the cheap moment lasts, once the store nears its budget: packed
// later, after its neighbours went, it would be packed whole.
void PackAhead(Store& store, FrameSlot& slot) {
    if (slot.packed.bytes != nullptr || slot.pins != 0 || slot.image->pixels == nullptr ||
        !slot.dependents.empty() ||
        2 * (store.counts.wholeBytes + store.counts.packedBytes) <= FrameBudget()) {
        return;
    }
    if (FrameSlot* base = BaseFor(store, slot)) {
        PackAgainst(store, slot, *base);
    }
}

FrameSlot* SlotOf(Store& store, ImageBlock& image) {
    if (image.frameSlot == nullptr) {
        auto* slot = new (std::nothrow) FrameSlot;
        if (slot == nullptr) {
            return nullptr;
        }
        slot->image = &image;
        slot->serial = ++store.slotsMade;
        image.frameSlot = slot;
        CountWhole(store, *slot);
        LinkNewest(store, *slot);
    }
    return image.frameSlot;
}

// Releases the pixels of a whole frame that no view holds, packing them as a
// whole first when the frame has no packed form yet; one a view holds stays
// whole. False when memory ran out.
bool PackWhole(Store& store, FrameSlot& slot) {
    ImageBlock& image = *slot.image;
    if (slot.pins != 0 || image.pixels == nullptr) {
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

// Packs one whole frame that no view holds; false when it stays whole.
bool Pack(Store& store, FrameSlot& slot) {
    ImageBlock& image = *slot.image;
    CountWhole(store, slot);
    if (image.pixels == nullptr) {
        Unlink(store, slot);
        return true;
    }
    FrameSlot* base =
        slot.packed.bytes == nullptr && slot.dependents.empty() ? BaseFor(store, slot) : nullptr;
    if (base != nullptr && !PackAgainst(store, slot, *base)) {
        return false;
    }
    return PackWhole(store, slot);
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
// written loses its packed form, and the frames packed against it theirs.
bool Unpack(Store& store, FrameSlot& slot, FrameUse use) {
    if (!Materialise(store, slot)) {
        return false;
    }
    if (use == FrameUse::kWrite) {
        if (!ReleaseDependents(store, slot)) {
            return false;
        }
        DropPacked(store, slot);
    }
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
    NoteRecent(store, *slot);
    ++slot->pins;
    if (use == FrameUse::kWrite) {
        ++slot->writePins;
        ++slot->writes;
    }
    Trim(store, slot);
    return image.pixels;
}

void UnpinFrame(ImageBlock& image, FrameUse use) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    FrameSlot* slot = image.frameSlot;
    if (slot == nullptr || slot->pins == 0) {
        return;
    }
    if (use == FrameUse::kWrite && slot->writePins != 0) {
        --slot->writePins;
    }
    if (--slot->pins == 0) {
        CountWhole(store, *slot);
        PackAhead(store, *slot);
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
        PackAhead(store, *slot);
        NoteRecent(store, *slot);
        Trim(store, slot);
    }
}

uint8_t* ExchangeFramePixels(ImageBlock& image, uint8_t* pixels) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    FrameSlot* slot = image.frameSlot;
    if (slot != nullptr && !Unpack(store, *slot, FrameUse::kWrite)) {
        // The old frame cannot come back whole: it is lost, with the frames
        // packed against it, and the new one takes its place all the same.
        while (!slot->dependents.empty()) {
            DropPacked(store, *slot->dependents.back());
        }
        DropPacked(store, *slot);
    }
    uint8_t* old = image.pixels;
    image.pixels = pixels;
    if (slot != nullptr) {
        ++slot->writes;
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
    // The frames packed against this one need its pixels first; made whole
    // here, they stay in the pixels field for the caller to release.
    if (!slot->dependents.empty() && Materialise(store, *slot)) {
        ReleaseDependents(store, *slot);
    }
    while (!slot->dependents.empty()) {
        DropPacked(store, *slot->dependents.back()); // lost: no memory to unpack it
    }
    DropPacked(store, *slot);
    Unlink(store, *slot);
    if (slot->wholeSize != 0) {
        store.counts.wholeBytes -= slot->wholeSize;
        --store.counts.wholeFrames;
    }
    ForgetRecent(store, *slot);
    delete slot;
    image.frameSlot = nullptr;
}

void NoteFrameDifference(ImageBlock& image, ImageBlock& base, PixelRect box) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    FrameSlot* slot = SlotOf(store, image);
    const FrameSlot* baseSlot = SlotOf(store, base);
    if (slot == nullptr || baseSlot == nullptr || slot == baseSlot ||
        image.bufferWidth != base.bufferWidth || image.bufferHeight != base.bufferHeight) {
        return;
    }
    slot->noted.serial = baseSlot->serial;
    slot->noted.baseWrites = baseSlot->writes;
    slot->noted.ownWrites = slot->writes;
    slot->noted.box = ClipToCanvas(box, image.bufferWidth, image.bufferHeight);
}

PixelRect FrameDifferenceBound(const ImageBlock& image, const ImageBlock& base) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    if (image.frameSlot == nullptr || base.frameSlot == nullptr ||
        image.bufferWidth != base.bufferWidth || image.bufferHeight != base.bufferHeight) {
        return WholeFrame(image);
    }
    return DifferenceBound(*image.frameSlot, *base.frameSlot);
}

bool ReadPackedBox(const ImageBlock& image, PixelRect box, std::vector<uint8_t>& out) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    const FrameSlot* slot = image.frameSlot;
    if (slot == nullptr || image.pixels != nullptr || slot->base == nullptr || box.empty()) {
        return false;
    }
    const PixelRect& r = slot->rectangle;
    if (!Holds(r, box)) {
        return false;
    }
    try {
        store.rectangle.resize(RectangleSize(r));
        out.resize(RectangleSize(box));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!UnpackFrame(slot->packed, store.rectangle.data(), RectangleSize(r))) {
        return false;
    }
    for (size_t row = 0; row < size_t(box.height); ++row) {
        const uint8_t* from = store.rectangle.data() +
                              (size_t(box.bottom - r.bottom) + row) * size_t(r.width) +
                              size_t(box.left - r.left);
        std::memcpy(out.data() + row * size_t(box.width), from, size_t(box.width));
    }
    return true;
}

namespace {

void RenumberPixels(const uint8_t* lowBytes, uint8_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        pixels[i] = lowBytes[pixels[i]];
    }
}

// Packs the store's scratch rectangle as slot's packed form in place of the
// old one; false when memory ran out (the old form then stays).
bool Repack(Store& store, FrameSlot& slot) {
    PackedFrame packed = PackFrame(store.rectangle.data(), RectangleSize(slot.rectangle));
    if (packed.bytes == nullptr) {
        return false;
    }
    store.counts.packedBytes = store.counts.packedBytes - slot.packed.size + packed.size;
    ReleasePackedFrame(slot.packed);
    slot.packed = packed;
    return true;
}

// Renumbers a packed frame's rectangle, its base renumbered already; false
// when memory ran out.
bool RenumberPackedRectangle(Store& store, FrameSlot& slot, const uint8_t* lowBytes) {
    const size_t size = RectangleSize(slot.rectangle);
    if (!UnpackRectangle(store, slot)) {
        return false;
    }
    RenumberPixels(lowBytes, store.rectangle.data(), size);
    return Repack(store, slot);
}

// Renumbers a whole frame: its descriptor rectangle pixel by pixel, the rest
// copied from previous (renumbered already) when that is whole and of its
// size, every pixel otherwise.
void RenumberWholeFrame(const ImageBlock& image, const ImageBlock* previous,
                        const uint8_t* lowBytes) {
    const size_t width = image.bufferWidth;
    const size_t height = image.bufferHeight;
    uint8_t* pixels = image.pixels;
    if (previous == nullptr || previous->pixels == nullptr || previous->bufferWidth != width ||
        previous->bufferHeight != height) {
        RenumberPixels(lowBytes, pixels, width * height);
        return;
    }
    const size_t left = GetU16(image.descriptor + 1);
    const size_t top = GetU16(image.descriptor + 3);
    const size_t right = left + GetU16(image.descriptor + 5);
    const size_t bottom = top + GetU16(image.descriptor + 7);
    for (size_t row = 0; row < height; ++row) {
        const size_t y = height - 1 - row; // rows are stored bottom-up
        uint8_t* line = pixels + row * width;
        const uint8_t* before = previous->pixels + row * width;
        if (y < top || y >= bottom || left >= width) {
            std::memcpy(line, before, width);
            continue;
        }
        const size_t end = right < width ? right : width;
        std::memcpy(line, before, left);
        RenumberPixels(lowBytes, line + left, end - left);
        std::memcpy(line + end, before + end, width - end);
    }
}

} // namespace

namespace {

// RenumberFrameBox's way without unpacking the frame whole; false when it
// does not apply or memory ran out (nothing changed then).
bool RenumberPackedBox(Store& store, FrameSlot& slot, PixelRect box, const uint8_t* lowBytes) {
    if (slot.image->pixels != nullptr || slot.base == nullptr || !Holds(slot.rectangle, box)) {
        return false;
    }
    for (const FrameSlot* dependent : slot.dependents) {
        if (!Holds(dependent->rectangle, box)) {
            return false;
        }
    }
    const PixelRect& r = slot.rectangle;
    if (!UnpackRectangle(store, slot)) {
        return false;
    }
    for (size_t row = 0; row < size_t(box.height); ++row) {
        uint8_t* first = store.rectangle.data() +
                         (size_t(box.bottom - r.bottom) + row) * size_t(r.width) +
                         size_t(box.left - r.left);
        RenumberPixels(lowBytes, first, size_t(box.width));
    }
    if (!Repack(store, slot)) {
        return false;
    }
    ++slot.writes;
    return true;
}

} // namespace

bool RenumberFrameBox(ImageBlock& image, PixelRect box, const uint8_t* lowBytes) {
    box = ClipToCanvas(box, image.bufferWidth, image.bufferHeight);
    if (box.empty()) {
        return true;
    }
    {
        Store& store = TheStore();
        std::lock_guard<std::mutex> lock(store.mutex);
        if (image.frameSlot != nullptr &&
            RenumberPackedBox(store, *image.frameSlot, box, lowBytes)) {
            return true;
        }
    }
    const FrameWriter frame = WriteFrame(image);
    if (!frame.Present()) {
        return false;
    }
    for (int32_t row = box.bottom; row < box.bottom + box.height; ++row) {
        RenumberPixels(lowBytes, frame.Row(uint32_t(row)) + box.left, size_t(box.width));
    }
    return true;
}

namespace {} // namespace

bool RenumberPreparedFrames(const std::vector<ImageBlock*>& frames, const uint8_t* lowBytes) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    const uint64_t renumbering = ++store.renumberings;
    for (size_t position = 0; position < frames.size(); ++position) {
        if (FrameSlot* slot = frames[position]->frameSlot) {
            slot->renumbering = renumbering;
            slot->renumberPosition = position;
            slot->renumbered = false;
        }
    }
    // Frames of other documents packed against these ones are given their
    // pixels whole first: their bases are about to change.
    bool kept = true;
    for (ImageBlock* image : frames) {
        FrameSlot* slot = image->frameSlot;
        for (size_t i = 0; slot != nullptr && i < slot->dependents.size();) {
            FrameSlot& dependent = *slot->dependents[i];
            if (dependent.renumbering == renumbering) {
                ++i;
                continue;
            }
            kept = Materialise(store, dependent) && kept;
            DropPacked(store, dependent);
        }
    }
    // A frame packed against one renumbered after it (or not at all) would
    // unpack, once its base is renumbered, to neither its old pixels nor its
    // new ones: it is packed again whole first. Every other packed frame
    // then has its base renumbered before it.
    for (ImageBlock* image : frames) {
        FrameSlot* slot = image->frameSlot;
        if (slot == nullptr || slot->base == nullptr ||
            (slot->base->renumbering == renumbering &&
             slot->base->renumberPosition < slot->renumberPosition)) {
            continue;
        }
        if (image->pixels != nullptr) {
            DropPacked(store, *slot); // whole already
            continue;
        }
        if (!Materialise(store, *slot)) {
            return false;
        }
        DropPacked(store, *slot);
        if (!PackWhole(store, *slot)) {
            return false;
        }
    }
    const ImageBlock* previous = nullptr;
    for (ImageBlock* image : frames) {
        FrameSlot* slot = image->frameSlot;
        if (slot == nullptr) {
            if (image->pixels != nullptr) {
                RenumberWholeFrame(*image, previous, lowBytes);
            }
            previous = image;
            continue;
        }
        ++slot->writes;
        if (image->pixels == nullptr && slot->base != nullptr &&
            slot->base->renumbering == renumbering && slot->base->renumbered) {
            if (!RenumberPackedRectangle(store, *slot, lowBytes)) {
                return false;
            }
        } else if (image->pixels != nullptr || slot->packed.bytes != nullptr) {
            const bool wasWhole = image->pixels != nullptr;
            if (!Materialise(store, *slot)) {
                return false;
            }
            // The packed form no longer holds; frames packed against this
            // one keep it as their base, whole and renumbered.
            DropPacked(store, *slot);
            RenumberWholeFrame(*image, previous, lowBytes);
            CountWhole(store, *slot);
            // Unpacked for this alone: packed again whole at once, rather
            // than left to the cache, which could pack it against frames
            // not yet renumbered.
            if (!wasWhole && !PackWhole(store, *slot)) {
                return false;
            }
        }
        slot->renumbered = true;
        previous = image;
    }
    Trim(store, nullptr);
    return kept;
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
    if (source->base != nullptr) {
        try {
            source->base->dependents.push_back(slot);
        } catch (const std::bad_alloc&) {
            std::free(bytes);
            return FrameCopy::kNoMemory;
        }
        slot->base = source->base;
        slot->rectangle = source->rectangle;
        slot->depth = source->depth;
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
