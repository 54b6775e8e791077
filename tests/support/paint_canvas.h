#pragma once
// A small document for the painting tests: a few frames of one size, a mask,
// protected colours and a PaintTarget on them. Pictures are written and read
// as text rows, top row first: '.' is index 0, '1' to '9' indices 1 to 9.

#include "frame_access.h"
#include "gif_document.h"
#include "paint_target.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kv::test {

using Picture = std::vector<std::string>;
using PixelSet = std::set<std::pair<int, int>>; // (column, row), row 0 at the bottom

class PaintCanvas {
  public:
    // frameCount image blocks of width × height filled with index fill; a
    // comment block sits between the first and second frame, so that ranges
    // must skip what is not an image. The first frame is current.
    PaintCanvas(uint32_t width, uint32_t height, int frameCount = 1, uint8_t fill = 0)
        : doc_(NewDocument("paint.gif")), mask_(size_t(width) * height, 0) {
        doc_->canvasWidth = width;
        doc_->canvasHeight = height;
        for (int f = 0; f < frameCount; ++f) {
            if (f == 1)
                InsertBlock(doc_.get(), NewCommentBlock(), doc_->last);
            ImageBlock* image = NewImageBlock();
            PutU16(image->descriptor + 5, uint16_t(width)); // the colour counts cover it
            PutU16(image->descriptor + 7, uint16_t(height));
            image->bufferWidth = width;
            image->bufferHeight = height;
            image->pixels = static_cast<uint8_t*>(std::malloc(size_t(width) * height));
            std::memset(image->pixels, fill, size_t(width) * height);
            InsertBlock(doc_.get(), image, doc_->last);
            frames_.push_back(image);
        }
        target.document = doc_.get();
        target.currentImage = frames_.front();
        target.maskCells = mask_.data();
        target.protectedColours = protected_;
        target.drawColour = 1;
        target.penSize = 1;
    }

    GifDocument* Document() const { return doc_.get(); }
    ImageBlock* Frame(int f) const { return frames_[size_t(f)]; }
    uint8_t* Mask() { return mask_.data(); }
    void Protect(uint8_t colour) { protected_[colour] = 1; }
    int Width() const { return int(doc_->canvasWidth); }
    int Height() const { return int(doc_->canvasHeight); }

    uint8_t& At(int f, int column, int row) {
        return frames_[size_t(f)]->pixels[size_t(row) * doc_->canvasWidth + size_t(column)];
    }

    // Fills frame f from a picture of exactly its size.
    void Draw(int f, const Picture& rows) { Load(rows, frames_[size_t(f)]->pixels); }
    void DrawMask(const Picture& rows) { Load(rows, mask_.data()); }

    Picture Rows(int f) const { return Show(ReadFrame(*frames_[size_t(f)]).Pixels()); }
    Picture MaskRows() const { return Show(mask_.data()); }

    // The positions of frame f that hold colour.
    PixelSet PixelsOf(int f, uint8_t colour) const {
        PixelSet set;
        const FrameReader frame = ReadFrame(*frames_[size_t(f)]);
        for (int row = 0; row < Height(); ++row)
            for (int column = 0; column < Width(); ++column)
                if (frame.At(uint32_t(column), uint32_t(row)) == colour)
                    set.insert({column, row});
        return set;
    }

    PaintTarget target{};

  private:
    void Load(const Picture& rows, uint8_t* cells) const {
        ASSERT_EQ(rows.size(), size_t(Height()));
        for (int line = 0; line < Height(); ++line) {
            const std::string& text = rows[size_t(line)];
            ASSERT_EQ(text.size(), size_t(Width()));
            const int row = Height() - 1 - line;
            for (int column = 0; column < Width(); ++column)
                cells[size_t(row * Width() + column)] =
                    uint8_t(text[size_t(column)] == '.' ? 0 : text[size_t(column)] - '0');
        }
    }

    Picture Show(const uint8_t* cells) const {
        Picture rows;
        for (int row = Height() - 1; row >= 0; --row) {
            std::string text;
            for (int column = 0; column < Width(); ++column) {
                const uint8_t value = cells[size_t(row * Width() + column)];
                text += value == 0 ? '.' : char('0' + value);
            }
            rows.push_back(text);
        }
        return rows;
    }

    DocumentPtr doc_;
    std::vector<ImageBlock*> frames_;
    std::vector<uint8_t> mask_;
    uint8_t protected_[256] = {};
};

} // namespace kv::test
