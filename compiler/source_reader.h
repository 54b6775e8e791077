#pragma once
// Reads the catalogue source byte by byte through a small buffer, keeping the
// current character, one character of look-ahead and the line number.

#include <cstdio>

namespace kv {

constexpr int kEndOfInput = -1;

class SourceReader {
  public:
    explicit SourceReader(std::FILE* file) : file_(file) {}

    // Loads the first character and its look-ahead. False on a read failure.
    bool Start();
    // Moves the look-ahead into the current character and reads the next
    // byte. False on a read failure.
    bool Advance();

    int current() const { return current_; }
    int lookahead() const { return lookahead_; }
    // Starts at 1; counts every line feed that has become the current character.
    int line() const { return line_; }

  private:
    bool ReadByte(int& byte);

    std::FILE* file_;
    unsigned char buffer_[256] = {};
    size_t filled_ = 0;
    size_t position_ = 0;
    bool ended_ = false;
    int current_ = kEndOfInput;
    int lookahead_ = kEndOfInput;
    int line_ = 1;
};

} // namespace kv
