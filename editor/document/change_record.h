#pragma once
// One recorded change of a document: it holds what the change replaced, so
// that undoing puts exactly that back and redoing makes the change again.
// Records are undone and redone strictly in reverse order of their making,
// so the document is always in the state a record expects; blocks a record
// names are then part of the document, or owned by the record that took them
// out. Neither direction allocates, so neither can fail.

#include "gif_document.h"

#include <cstddef>
#include <cstdint>

namespace kv {

// What a record changes, so that the windows know what to refresh.
enum ChangeEffect : uint32_t {
    kChangedPixels = 0x01,         // frame pixels
    kChangedBlockList = 0x02,      // blocks inserted, removed or moved
    kChangedBlockFields = 0x04,    // properties of a block (delays, disposal, texts)
    kChangedPalette = 0x08,        // global colours and their statistics
    kChangedCanvas = 0x10,         // canvas size and frame buffers
    kChangedDocumentFields = 0x20, // logical screen and looping settings
};

class ChangeRecord {
  public:
    virtual ~ChangeRecord() = default;
    ChangeRecord() = default;
    ChangeRecord(const ChangeRecord&) = delete;
    ChangeRecord& operator=(const ChangeRecord&) = delete;

    virtual void Undo(GifDocument& doc) = 0;
    virtual void Redo(GifDocument& doc) = 0;
    // Bytes held for undoing or redoing, the record itself included.
    virtual size_t MemoryBytes() const = 0;
    virtual uint32_t Effects() const = 0; // ChangeEffect bits
};

// A record whose two directions are the same exchange of its contents with
// the document's.
class ExchangeRecord : public ChangeRecord {
  public:
    void Undo(GifDocument& doc) final { Exchange(doc); }
    void Redo(GifDocument& doc) final { Exchange(doc); }

  protected:
    virtual void Exchange(GifDocument& doc) = 0;
};

} // namespace kv
