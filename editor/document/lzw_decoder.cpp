#include "lzw_decoder.h"

#include "error_codes.h"
#include "frame_access.h"
#include "interlace.h"

#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

// Pulls variable-width codes out of the data sub-blocks, one sub-block at a
// time; three carry-over bytes keep a code that straddles two sub-blocks. An
// empty sub-block is the block terminator: the data ends there.
class CodeReader {
  public:
    enum Status { kCode, kTerminator, kFileEnd };

    explicit CodeReader(ByteSource& source) : source_(source) {}

    void SetWidth(uint32_t width) {
        width_ = width;
        mask_ = (1u << width) - 1;
    }
    uint32_t width() const { return width_; }

    Status Read(uint32_t& code) {
        while (position_ + ((bitOffset_ + width_ + 7) >> 3) > available_) {
            if (status_ != kCode) {
                return status_;
            }
            std::memmove(buffer_, buffer_ + position_, kCarry);
            available_ -= position_;
            position_ = 0;
            const int length = source_.ReadByte();
            if (length <= 0) {
                status_ = length == 0 ? kTerminator : kFileEnd;
                return status_;
            }
            // A sub-block cut short still gives the codes it holds.
            const size_t got = source_.ReadUpTo(buffer_ + available_, size_t(length));
            if (got < size_t(length)) {
                status_ = kFileEnd;
            }
            available_ += uint32_t(got);
        }
        const uint8_t* p = buffer_ + position_;
        code =
            ((uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16) >> bitOffset_) & mask_;
        bitOffset_ += width_;
        position_ += bitOffset_ >> 3;
        bitOffset_ &= 7;
        return kCode;
    }

    // Passes over the sub-blocks up to the block terminator; false when the
    // bytes end first.
    bool SkipToTerminator() {
        if (status_ == kCode) {
            status_ = source_.SkipSubBlocks() ? kTerminator : kFileEnd;
        }
        return status_ == kTerminator;
    }

    // After the data ended at its terminator: whether the bits left over
    // read as `code` at `width` bits.
    bool LeftoverIs(uint32_t code, uint32_t width) const {
        if (status_ != kTerminator || (available_ - position_) * 8 < bitOffset_ + width) {
            return false;
        }
        const uint8_t* p = buffer_ + position_;
        const uint32_t bits = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        return ((bits >> bitOffset_) & ((1u << width) - 1)) == code;
    }

  private:
    static constexpr uint32_t kCarry = 3;
    ByteSource& source_;
    Status status_ = kCode; // kCode while the data goes on
    uint32_t bitOffset_ = 0;
    uint32_t position_ = 0;
    uint32_t available_ = 0;
    uint32_t width_ = 0;
    uint32_t mask_ = 0;
    uint8_t buffer_[kCarry + 255 + kCarry] = {};
};

// Stores decoded pixels line by line into the descriptor rectangle of a
// bottom-up frame buffer; the parts of the rectangle that lie outside the
// buffer are decoded but not stored.
class PixelSink {
  public:
    PixelSink(ImageBlock& image, uint32_t left, uint32_t top, uint32_t width, uint32_t height,
              int transparent)
        : width_(width), height_(height), stride_(image.bufferWidth),
          interlaced_(image.interlaced != 0), transparent_(transparent) {
        if (width == 0 || height == 0) {
            line_ = height_; // nothing to fill
            return;
        }
        if (image.pixels != nullptr && left < image.bufferWidth && top < image.bufferHeight) {
            visibleWidth_ = width < image.bufferWidth - left ? width : image.bufferWidth - left;
            visibleHeight_ = height < image.bufferHeight - top ? height : image.bufferHeight - top;
            top_ = image.pixels + size_t(image.bufferHeight - top - 1) * stride_ + left;
            current_ = top_;
        }
    }

    bool complete() const { return line_ >= height_; }
    uint64_t stored() const { return stored_; }

    // Stores the string of a code: first, then reversed[count - 1] down to
    // reversed[0] (the decoder builds strings back to front). A string that
    // lies within one visible line is stored without per-pixel bookkeeping.
    void PutString(uint32_t first, const uint16_t* reversed, uint32_t count) {
        if (line_ < visibleHeight_ && column_ + count + 1 <= visibleWidth_) {
            uint8_t* target = current_ + column_;
            if (transparent_ < 0) {
                target[0] = uint8_t(first);
                for (uint32_t i = 1; i <= count; ++i) {
                    target[i] = uint8_t(reversed[count - i]);
                }
            } else {
                Keep(target[0], first);
                for (uint32_t i = 1; i <= count; ++i) {
                    Keep(target[i], reversed[count - i]);
                }
            }
            stored_ += count + 1;
            column_ += count + 1;
            if (column_ == width_) {
                NextLine();
            }
            return;
        }
        Put(first);
        while (count > 0) {
            Put(reversed[--count]);
        }
    }

    // Where the next count pixels go when they can be written straight
    // there: all inside the current visible line, none to be skipped as
    // transparent. None otherwise. Advance(count) accounts for them.
    uint8_t* Room(uint32_t count) const {
        if (transparent_ < 0 && line_ < visibleHeight_ && column_ + count <= visibleWidth_) {
            return current_ + column_;
        }
        return nullptr;
    }
    void Advance(uint32_t count) {
        stored_ += count;
        column_ += count;
        if (column_ == width_) {
            NextLine();
        }
    }

    void Put(uint32_t pixel) {
        if (line_ >= height_) {
            return;
        }
        ++stored_;
        if (int(pixel) != transparent_ && column_ < visibleWidth_ && line_ < visibleHeight_) {
            current_[column_] = uint8_t(pixel);
        }
        if (++column_ == width_) {
            NextLine();
        }
    }

  private:
    void Keep(uint8_t& target, uint32_t pixel) const {
        if (int(pixel) != transparent_) {
            target = uint8_t(pixel);
        }
    }

    void NextLine() {
        column_ = 0;
        line_ = interlaced_ ? NextInterlacedLine(line_, height_, pass_) : line_ + 1;
        if (line_ < visibleHeight_) {
            current_ = top_ - size_t(line_) * stride_;
        }
    }

    uint32_t column_ = 0;
    uint32_t line_ = 0;
    uint32_t width_;
    uint32_t height_;
    uint32_t visibleWidth_ = 0;
    uint32_t visibleHeight_ = 0;
    size_t stride_;
    bool interlaced_;
    uint32_t pass_ = kFirstInterlacePass;
    int transparent_;
    uint64_t stored_ = 0;
    uint8_t* top_ = nullptr;
    uint8_t* current_ = nullptr;
};

} // namespace

LzwDecodeTables* NewDecodeTables() {
    auto* tables = static_cast<LzwDecodeTables*>(std::calloc(1, sizeof(LzwDecodeTables)));
    return tables;
}

ErrorCode DecodeImage(ByteSource& source, GifDocument* doc, ImageBlock* image,
                      ImageDataResult* result) {
    *result = ImageDataResult{0, ImageDataEnd::kEndCode, false};
    if (doc->decodeBuffer == nullptr) {
        doc->decodeBuffer = NewDecodeTables();
        if (doc->decodeBuffer == nullptr) {
            return kErrMemory;
        }
    }
    auto& tables = *static_cast<LzwDecodeTables*>(doc->decodeBuffer);

    const int minimumSize = source.ReadByte();
    if (minimumSize < 0) {
        *result = ImageDataResult{0, ImageDataEnd::kFileEnd, true};
        return kErrNone;
    }
    // Codes start at most 12 bits wide: sizes 10 and 11 are rare but valid.
    if (minimumSize < 2 || minimumSize > 11) {
        result->end = ImageDataEnd::kBadCodeSize;
        result->fileEnded = !source.SkipSubBlocks();
        return kErrNone;
    }

    uint32_t left = GetU16(image->descriptor + 1);
    uint32_t top = GetU16(image->descriptor + 3);
    uint32_t width = GetU16(image->descriptor + 5);
    uint32_t height = GetU16(image->descriptor + 7);
    int transparent = -1;
    if (image->hasControl != 0 && (image->control[kControlFlags] & 1) != 0) {
        transparent = image->control[kControlTransparentIndex];
    }
    // Held whole while the sink writes into it.
    const FrameWriter frame = WriteFrame(*image);
    PixelSink sink(*image, left, top, width, height, transparent);

    const uint32_t clear = 1u << minimumSize;
    const uint32_t end = clear + 1;
    const uint32_t colourMask = image->colourBits >= 8 ? 0xFFu : (1u << image->colourBits) - 1;
    CodeReader reader(source);
    reader.SetWidth(uint32_t(minimumSize) + 1);
    uint32_t limit = 1u << reader.width();
    uint32_t nextFree = clear + 2;
    bool tableFull = false;
    bool havePrevious = false;
    uint32_t previous = 0;
    uint32_t firstChar = 0;
    bool ended = false; // how is in result->end
    uint16_t* const prefix = tables.prefix;
    uint16_t* const suffix = tables.suffix;
    uint16_t* const stack = tables.stack;
    uint16_t* const length = tables.length;
    // String lengths: 1 for the roots, known for entries made since the last
    // clear code unless they grew from a code that named no entry yet, 0
    // (not known) for everything else.
    const auto ForgetEntries = [&] {
        std::memset(length + clear, 0, sizeof(uint16_t) * (kLzwMaxCodes - clear));
    };
    for (uint32_t root = 0; root < clear; ++root) {
        length[root] = 1;
    }
    ForgetEntries();
    const auto EndAt = [&](CodeReader::Status status) {
        result->end =
            status == CodeReader::kTerminator ? ImageDataEnd::kTerminator : ImageDataEnd::kFileEnd;
        ended = true;
    };
    const auto EndWith = [&](ImageDataEnd how) {
        result->end = how;
        ended = true;
    };

    while (!sink.complete()) {
        uint32_t code;
        if (const CodeReader::Status status = reader.Read(code); status != CodeReader::kCode) {
            EndAt(status);
            break;
        }
        if (code == end) {
            EndWith(ImageDataEnd::kEndCode);
            break;
        }
        if (code == clear) {
            reader.SetWidth(uint32_t(minimumSize) + 1);
            limit = 1u << reader.width();
            nextFree = clear + 2;
            tableFull = false;
            havePrevious = false;
            ForgetEntries();
            continue; // the next code is a literal, or another control code
        }
        // The one code past the table is the previous string plus its own
        // first pixel; anything further names nothing the encoder could
        // have sent, and the rest of the data means nothing.
        if (code > nextFree) {
            EndWith(ImageDataEnd::kBadCode);
            break;
        }
        if (!havePrevious) {
            previous = code;
            firstChar = code & colourMask;
            sink.Put(firstChar);
            havePrevious = true;
            continue;
        }
        const uint32_t codeAsRead = code;
        const bool extendsPrevious = code == nextFree;
        const uint32_t previousLength = length[previous];
        const uint32_t known = extendsPrevious ? previousLength : length[code];
        const uint32_t count = known != 0 ? known + (extendsPrevious ? 1 : 0) : 0;
        uint8_t* target = count != 0 ? sink.Room(count) : nullptr;
        bool written = false;
        if (target != nullptr) {
            // Written back to front along the chain of prefixes: no stack.
            uint32_t walk = extendsPrevious ? previous : code;
            uint32_t at = known - 1;
            if (extendsPrevious) {
                target[known] = uint8_t(firstChar);
            }
            while (walk >= clear && at > 0) {
                target[at--] = uint8_t(suffix[walk]);
                walk = prefix[walk];
            }
            if (walk < clear && at == 0) {
                firstChar = walk & colourMask;
                target[0] = uint8_t(firstChar);
                sink.Advance(count);
                written = true;
            }
        }
        if (!written) {
            uint32_t depth = 0;
            if (extendsPrevious) {
                stack[depth++] = uint16_t(firstChar);
                code = previous;
            }
            // Entries grown from a code that named no entry can lead round
            // in a circle: a string longer than the table is damage.
            while (code >= clear && depth < uint32_t(kLzwStackSize)) {
                stack[depth++] = suffix[code];
                code = prefix[code];
            }
            if (code >= clear) {
                EndWith(ImageDataEnd::kBadCode);
                break;
            }
            firstChar = code & colourMask;
            sink.PutString(firstChar, stack, depth);
        }
        if (!tableFull) {
            prefix[nextFree] = uint16_t(previous);
            suffix[nextFree] = uint16_t(firstChar);
            length[nextFree] = uint16_t(previousLength != 0 ? previousLength + 1 : 0);
            if (++nextFree == limit) {
                if (reader.width() < 12) {
                    reader.SetWidth(reader.width() + 1);
                    limit <<= 1;
                } else {
                    tableFull = true;
                }
            }
        }
        previous = codeAsRead;
    }

    if (!ended) {
        // The image is complete: only the end code should follow. An encoder
        // whose table filled up on the last pixel, and any empty image, puts
        // a clear code before it.
        uint32_t code;
        CodeReader::Status status = reader.Read(code);
        if (status == CodeReader::kCode && code == clear) {
            reader.SetWidth(uint32_t(minimumSize) + 1);
            status = reader.Read(code);
        }
        if (status != CodeReader::kCode) {
            // An encoder that widens its codes one code late writes the end
            // code one bit narrower when its table has just reached a power
            // of two; other decoders stop at the last pixel and show it.
            if (reader.width() > uint32_t(minimumSize) + 1 &&
                reader.LeftoverIs(end, reader.width() - 1)) {
                EndWith(ImageDataEnd::kEndCode);
            } else {
                EndAt(status);
            }
        } else {
            EndWith(code == end ? ImageDataEnd::kEndCode : ImageDataEnd::kExtraCodes);
        }
    }
    result->pixelsDecoded = sink.stored();
    // Some encoders leave sub-blocks after the end code: everything up to
    // the block terminator is passed over.
    result->fileEnded = !reader.SkipToTerminator();
    return kErrNone;
}

} // namespace kv
