/*
 * Turns a document into plain values, so that a test can capture it before and after an operation
 * and compare the two. CaptureDocument walks the block list once, and in that pass checks the
 * links, captures the blocks through CaptureBlock and recounts the colours. Two states can be
 * compared with operator== for a yes or no, or with Difference for a text that says where they
 * part. The two treat linksHold differently: equality compares the flags, while Difference reports
 * a false one in the actual state.
 */
#pragma once
// A full picture of a document for comparing two moments of it: the header
// and screen fields, the palette with its tables, and every block in list
// order with its identity, fields, data and pixels. Colour use counts are
// taken by counting the pixels again, since the document's own counts may
// rightly be stale.

#include "colour.h"
#include "frame_access.h"
#include "gif_document.h"

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace kv::test {

struct BlockState {
    // Compared as an address and not followed, so a block replaced by an equal copy counts as
    // another block.
    const Block* identity;
    uint8_t kind;
    std::vector<uint8_t> fields; // every field but the links and owned buffers
    std::vector<uint8_t> data;   // data buffer bytes with length and capacity, or pixels
    uint32_t bufferWidth = 0;
    uint32_t bufferHeight = 0;

    bool operator==(const BlockState&) const = default;
};

struct DocumentState {
    std::vector<uint8_t> header;
    std::vector<uint32_t> uses; // recounted over each frame's descriptor rectangle
    std::vector<BlockState> blocks;
    bool linksHold = true; // prev, next, first, last and blockCount agree

    bool operator==(const DocumentState&) const = default;
};

// Copies the bytes of the object itself, padding included. A pointer passed here would add its
// address and not what it points to, which is why data buffers go through AppendBuffer.
template <typename T> void Append(std::vector<uint8_t>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

// Capacity is part of the record, so equal text in a buffer of another capacity counts as a
// difference. With null data the two numbers are still written.
inline void AppendBuffer(std::vector<uint8_t>& out, const DataBuffer& buffer) {
    Append(out, buffer.capacity);
    Append(out, buffer.length);
    if (buffer.data != nullptr) {
        out.insert(out.end(), buffer.data, buffer.data + buffer.length);
    }
}

inline BlockState CaptureBlock(const Block* block) {
    BlockState state{block, block->kind, {}, {}};
    switch (block->kind) {
    case kImageBlock: {
        const auto* image = static_cast<const ImageBlock*>(block);
        Append(state.fields, image->descriptor);
        Append(state.fields, image->hasControl);
        Append(state.fields, image->control);
        Append(state.fields, image->delay);
        Append(state.fields, image->interlaced);
        Append(state.fields, image->userInput);
        Append(state.fields, image->disposal);
        Append(state.fields, image->colourBits);
        // Records whether there is a local table; its address and entries stay out of the state.
        Append(state.fields, image->localColours != nullptr);
        state.bufferWidth = image->bufferWidth;
        state.bufferHeight = image->bufferHeight;
        // Without pixels present, data stays empty, while the buffer sizes above are still
        // compared.
        if (const FrameReader frame = ReadFrame(*image); frame.Present()) {
            state.data.assign(frame.Pixels(), frame.Pixels() + frame.Size());
        }
        break;
    }
    case kCommentBlock:
        AppendBuffer(state.data, static_cast<const CommentBlock*>(block)->text);
        break;
    case kApplicationBlock: {
        const auto* application = static_cast<const ApplicationBlock*>(block);
        Append(state.fields, application->extHeader);
        Append(state.fields, application->identifier);
        Append(state.fields, application->authCode);
        AppendBuffer(state.data, application->data);
        break;
    }
    case kPlainTextBlock: {
        const auto* text = static_cast<const PlainTextBlock*>(block);
        Append(state.fields, text->extHeader);
        Append(state.fields, text->gridLeft);
        Append(state.fields, text->gridTop);
        Append(state.fields, text->gridWidth);
        Append(state.fields, text->gridHeight);
        Append(state.fields, text->cellWidth);
        Append(state.fields, text->cellHeight);
        Append(state.fields, text->foregroundIndex);
        Append(state.fields, text->backgroundIndex);
        Append(state.fields, text->hasControl);
        Append(state.fields, text->control);
        AppendBuffer(state.data, text->text);
        break;
    }
    // For any other kind, identity and kind alone are compared.
    default:
        break;
    }
    return state;
}

inline DocumentState CaptureDocument(const GifDocument& doc) {
    DocumentState state;
    // Difference reports an offset into these bytes, so a field added in the middle shifts the
    // offsets of those after it.
    std::vector<uint8_t>& h = state.header;
    Append(h, doc.signature);
    Append(h, doc.screenWidth);
    Append(h, doc.screenHeight);
    Append(h, doc.screenFlags);
    Append(h, doc.backgroundIndex);
    Append(h, doc.aspectRatio);
    Append(h, doc.globalColours);
    Append(h, doc.remapTable);
    Append(h, doc.colourKeys);
    Append(h, doc.contrastIndex);
    Append(h, doc.loopExtension);
    Append(h, doc.fileName);
    Append(h, doc.canvasWidth);
    Append(h, doc.canvasHeight);
    Append(h, doc.rescaleOnMerge);
    Append(h, doc.hasLoop);
    Append(h, doc.blockCount);
    Append(h, doc.globalColourBits);

    // One counter per colour index, shared by all frames. The memcmp below reads as many bytes
    // from it as globalHistogram has, so it must not be smaller than that.
    state.uses.assign(256, 0);
    int32_t count = 0;
    const Block* previous = nullptr;
    for (const Block* block = doc.first; block != nullptr; block = block->next) {
        // With blocks A and B, A must have a null prev and B must point back to A; after the walk
        // last must be B and blockCount 2. An empty list needs a null last and a count of 0. Once
        // false, the flag stays false.
        state.linksHold = state.linksHold && block->prev == previous;
        previous = block;
        ++count;
        state.blocks.push_back(CaptureBlock(block));
        if (block->kind == kImageBlock) {
            CountImageRectangle(static_cast<const ImageBlock*>(block), state.uses.data());
        }
    }
    state.linksHold = state.linksHold && doc.last == previous && doc.blockCount == count;
    // Counts the document claims to be current must be.
    if (doc.coloursStale == 0 &&
        std::memcmp(doc.globalHistogram, state.uses.data(), sizeof doc.globalHistogram) != 0) {
        // Shares the flag with the links, so Difference names both causes in one message.
        state.linksHold = false;
    }
    return state;
}

// "" when equal, else where the two first differ.
inline std::string Difference(const DocumentState& expected, const DocumentState& actual) {
    std::ostringstream out;
    if (expected.header != actual.header) {
        // Headers 1,2,3 and 1,2,4 give byte 2; if one were the start of the other, the shorter
        // length would be given.
        size_t at = 0;
        while (at < expected.header.size() && at < actual.header.size() &&
               expected.header[at] == actual.header[at]) {
            ++at;
        }
        out << "header differs at byte " << at << "; ";
    }
    if (expected.uses != actual.uses) {
        out << "colour uses differ; ";
    }
    if (!actual.linksHold) {
        out << "list links, block count or claimed colour counts are wrong; ";
    }
    if (expected.blocks.size() != actual.blocks.size()) {
        // With unequal counts the blocks are not compared one by one, since one added or removed
        // early would shift the rest out of step.
        out << expected.blocks.size() << " blocks expected, " << actual.blocks.size() << "; ";
    } else {
        for (size_t i = 0; i < expected.blocks.size(); ++i) {
            const BlockState& e = expected.blocks[i];
            const BlockState& a = actual.blocks[i];
            // Each block reports its first mismatch and no more, identity before fields before
            // data, but several blocks can appear in the text.
            if (e.identity != a.identity || e.kind != a.kind) {
                out << "block " << i << " is another block; ";
            } else if (e.fields != a.fields) {
                out << "block " << i << " fields differ; ";
            } else if (e.data != a.data || e.bufferWidth != a.bufferWidth ||
                       e.bufferHeight != a.bufferHeight) {
                out << "block " << i << " data or pixels differ; ";
            }
        }
    }
    return out.str();
}

} // namespace kv::test
