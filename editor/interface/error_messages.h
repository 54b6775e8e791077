#pragma once
// Which catalogue message tells the user about an error code.

#include <cstdint>

namespace kv {

struct ErrorMessage {
    int number;     // catalogue message; 0: nothing is shown
    bool namesFile; // the file's name follows the message on a second line
};

ErrorMessage ErrorMessageFor(int32_t code);

// The message number alone (0 for codes shown with no message).
int ErrorMessageNumber(int32_t code);

} // namespace kv
