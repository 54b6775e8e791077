#pragma once
// A document slot as a document window holds one, for the windows inside
// it: a small document of one or more frames, a fake document window, a
// plain parent widget for the windows and a status text. Frame f is filled
// with colour index f + 1; palette entry i is (i, 255 - i, i / 2).

#include "document_slot.h"
#include "fake_document_host.h"
#include "gif_document.h"
#include "qt_test_application.h"

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace kv::test {

class DocumentSlotFixture {
  public:
    // One image per delay, each with a graphic control extension; a comment
    // block sits after the first image, so that list lines and image numbers
    // differ.
    DocumentSlotFixture(uint32_t width, uint32_t height, const std::vector<uint16_t>& delays)
        : slotStore_(new DocumentSlot{}), slot(*slotStore_), host(slot),
          doc_(NewDocument("fixture.gif")) {
        doc_->canvasWidth = width;
        doc_->canvasHeight = height;
        for (int i = 0; i < 256; ++i) {
            doc_->globalColours[i] = Rgb{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
            doc_->contrastIndex[i] = uint8_t(255 - i);
        }
        for (size_t f = 0; f < delays.size(); ++f) {
            ImageBlock* image = NewImageBlock();
            PutU16(image->descriptor + 5, uint16_t(width));
            PutU16(image->descriptor + 7, uint16_t(height));
            image->bufferWidth = width;
            image->bufferHeight = height;
            image->pixels = static_cast<uint8_t*>(std::malloc(size_t(width) * height));
            std::memset(image->pixels, int(f + 1), size_t(width) * height);
            image->hasControl = 1;
            image->control[0] = 0x21;
            image->control[1] = 0xF9;
            image->control[2] = 4;
            image->delay = delays[f];
            PutU16(image->control + 4, delays[f]);
            InsertBlock(doc_.get(), image, doc_->last);
            frames_.push_back(image);
            if (f == 0) {
                InsertBlock(doc_.get(), NewCommentBlock(), doc_->last);
            }
        }
        mask_.assign(size_t(width) * height, 0);
        parent.resize(800, 600);
        statusText = new QLabel(&parent);
        slot.size = uint16_t(sizeof(DocumentSlot));
        slot.free = 0;
        slot.document = doc_.get();
        slot.host = &host;
        slot.statusText = statusText;
        slot.maskCells = mask_.data();
        slot.frameCount = int32_t(delays.size());
        slot.gridStepX = 2;
        slot.gridStepY = 2;
        slot.penSize = 1;
        slot.polygonSides = 4;
        slot.colour1 = 1;
        slot.previewWidth = int32_t(width);
        slot.previewHeight = int32_t(height);
        slot.timeLineControlsWidth = 120;
    }

    ~DocumentSlotFixture() {
        // The windows go first, then what they showed.
        const QObjectList windows = parent.children();
        for (QObject* child : windows) {
            delete child;
        }
        delete slot.displayBitmap;
        std::free(slot.displayBuffer);
        slot.history.Clear();
    }

    ImageBlock* Frame(int f) const { return frames_[size_t(f)]; }
    GifDocument* Document() const { return doc_.get(); }
    uint8_t& MaskAt(int column, int row) { return mask_[size_t(row) * doc_->canvasWidth + column]; }
    // Pixel (column, row) of frame f, row 0 at the bottom.
    uint8_t& At(int f, int column, int row) {
        return frames_[size_t(f)]->pixels[size_t(row) * doc_->canvasWidth + size_t(column)];
    }

  private:
    std::unique_ptr<DocumentSlot> slotStore_;

  public:
    DocumentSlot& slot;
    FakeDocumentHost host;
    QWidget parent;
    QLabel* statusText;

  private:
    DocumentPtr doc_;
    std::vector<ImageBlock*> frames_;
    std::vector<uint8_t> mask_;
};

} // namespace kv::test
