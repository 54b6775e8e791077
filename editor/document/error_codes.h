#pragma once
// Every error code of the program, by name. Operations return these codes
// (file operations within a FileResult, file_result.h); ErrorMessageFor
// (error_messages.h) picks the text for each. A returned code must be looked
// at, hence [[nodiscard]].

#include <cstdint>

namespace kv {

// The formatter misreads an enum with an attribute.
// clang-format off
enum [[nodiscard]] ErrorCode : int32_t {
    kErrNone = 0,
    kErrMemory = 1,
    // Files: the message names the file on a second line.
    kErrRead = 2, // read error or unexpected end of file
    kErrWrite = 3,
    kErrCreate = 4, // the file cannot be created
    kErrOpen = 5,   // the file cannot be opened
    // Graphics resources and fonts.
    kErrDeviceContext = 10,
    kErrPresentationSpace = 11,
    kErrBitmap = 12,
    kErrFont = 13,
    // GIF format. 100 to 102, 106 and 107 are not set by the reader; the
    // catalogue keeps a general text for each.
    kErrGifFormat = 100,
    kErrLzwCodeSize = 103, // LZW minimum code size out of range
    kErrLzwData = 104,     // LZW data that cannot be decoded
    kErrNotGif = 105,      // signature other than GIF87a or GIF89a
    // Bitmap format; 201 to 206 are not set by the reader.
    kErrBitmapFormat = 200,
    // The frames do not fit the frame budget (frame_budget.h) even packed;
    // the message names the budget on a second line.
    kErrFrameBudget = 300,
    // Sequence operations (sequence_edits.h): input refused, nothing changed.
    kErrNoFrames = 400,      // the operation would leave no frame, or there is none
    kErrFrameChoice = 401,   // a chosen frame is not an image of the document
    kErrSpeedFactor = 402,   // a speed factor of 0 or below, or not a number
    kErrAnimationSize = 403, // a width or height of 0 or over 65535
    kErrCropBox = 404,       // a crop box empty or not inside the canvas
    kErrRotation = 405,      // quarter turns other than 1, 2 or 3
    kErrTolerance = 406,     // a duplicate tolerance out of range
    // Optimising for size (size_target_search.h): input refused or target
    // missed, nothing written.
    kErrSizeTarget = 500,      // a target of 0, below the smallest GIF, or not a byte count
    kErrSizeUnreachable = 501, // no allowed setting fits the target
    kErrLossyLevel = 502,      // a lossy level out of 0 to 200
    kErrColourCount = 503,     // a colour count out of 2 to 256
    kErrDithering = 504,       // a dithering unknown or its strength out of 0 to 100
    // The caller stopped the operation (read_progress.h); nothing to show.
    kErrCancelled = 600,
    // PNG, APNG, WebP, PNG sequences and videos: the message names the file on a
    // second line.
    kErrNotPng = 700,          // no PNG signature
    kErrNotWebp = 701,         // no RIFF WEBP header
    kErrPngChunk = 702,        // a PNG chunk damaged, cut short or out of place
    kErrWebpData = 703,        // WebP data that cannot be decoded
    kErrSequenceSize = 704,    // a picture of a sequence not the size of the first
    kErrSequencePicture = 705, // a picture of a sequence that cannot be read
    kErrEmptySequence = 706,   // a folder or list without a PNG, JPEG or BMP picture
    kErrWebpSize = 707,        // wider or higher than WebP allows (16383)
    kErrWebpQuality = 708,     // a WebP quality out of 0 to 100
    // Videos read and written through FFmpeg's libraries.
    kErrNotVideo = 709,        // nothing FFmpeg's libraries can open
    kErrVideoDamaged = 710,    // headers or frames that cannot be read, or cut short
    kErrNoPictureStream = 711, // a container without a video stream
    kErrVideoCodec = 712,      // a picture coding without a decoder
    kErrVideoRange = 713,      // no frame between the start and end times
    kErrVideoSettings = 714,   // times, frame rate or colours out of range
    kErrVideoEncode = 715,     // no encoder, or the encoder failed
};
// clang-format on

// The bands of codes, each with messages of its own kind.
struct ErrorBand {
    int32_t first;
    int32_t last;
};
constexpr ErrorBand kMemoryErrors{0, 1};
constexpr ErrorBand kFileErrors{2, 9};
constexpr ErrorBand kResourceErrors{10, 99};
constexpr ErrorBand kGifFormatErrors{100, 199};
constexpr ErrorBand kBitmapFormatErrors{200, 299};
constexpr ErrorBand kFrameBudgetErrors{300, 300};
// Only the codes that have a text: a later code would borrow the next message.
constexpr ErrorBand kSequenceErrors{kErrNoFrames, kErrTolerance};
constexpr ErrorBand kOptimiseErrors{kErrSizeTarget, kErrDithering};
constexpr ErrorBand kPictureFormatErrors{kErrNotPng, kErrVideoEncode};

} // namespace kv
