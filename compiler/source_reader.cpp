/*
 * Serves the file's bytes through a refilled buffer, shifting look-ahead into current at each
 * Advance; past the end both settle at kEndOfInput.
 */
#include "source_reader.h"

namespace kv {

bool SourceReader::Start() {
    // The first call fills only the look-ahead; the second moves that byte into current.
    return Advance() && Advance();
}

bool SourceReader::Advance() {
    current_ = lookahead_;
    if (current_ == '\n') {
        ++line_;
    }
    return ReadByte(lookahead_);
}

bool SourceReader::ReadByte(int& byte) {
    if (position_ == filled_ && !ended_) {
        filled_ = std::fread(buffer_, 1, sizeof buffer_, file_);
        position_ = 0;
        if (filled_ == 0) {
            if (std::ferror(file_)) {
                return false;
            }
            // Remembered, so the file is not read again after its end.
            ended_ = true;
        }
    }
    byte = ended_ ? kEndOfInput : buffer_[position_++];
    return true;
}

} // namespace kv
