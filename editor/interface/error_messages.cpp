/*
 * Maps an error code to a catalogue message number and tells whether the file's name goes with it.
 * The code first selects a band from kBands, then the nearest row of kErrorTexts at or below it
 * within that band, and the distance to that row is added to the row's message number. A code
 * outside the bands gives message 0.
 */
#include "error_messages.h"

#include "error_codes.h"
#include "tivala_messages.h"

namespace kv {

namespace {

// A row takes effect only if its code lies inside one of kBands, since the search picks a band
// first.
struct ErrorText {
    int32_t code;
    int message;
};

// Codes in ascending order. 0 (no code recorded) shows the memory message,
// as the first failure of all is the one that cannot record anything else.
constexpr ErrorText kErrorTexts[] = {
    {kErrNone, MSG_ERR_MEMORY},
    {kErrMemory, MSG_ERR_MEMORY},
    {kErrRead, MSG_ERR_READ},
    {kErrWrite, MSG_ERR_WRITE},
    {kErrCreate, MSG_ERR_CREATE},
    {kErrOpen, MSG_ERR_OPEN},
    {kErrDeviceContext, MSG_ERR_DEVICE_CONTEXT},
    {kErrPresentationSpace, MSG_ERR_PRESENTATION_SPACE},
    {kErrBitmap, MSG_ERR_BITMAP},
    {kErrFont, MSG_ERR_FONT},
    {kErrGifFormat, MSG_ERR_GIF_100},
    {101, MSG_ERR_GIF_101},
    {102, MSG_ERR_GIF_102},
    {kErrLzwCodeSize, MSG_ERR_GIF_CODE_SIZE},
    {kErrLzwData, MSG_ERR_GIF_DATA},
    {kErrNotGif, MSG_ERR_NOT_GIF},
    {106, MSG_ERR_GIF_106},
    {107, MSG_ERR_GIF_107},
    {kErrBitmapFormat, MSG_ERR_BMP_FORMAT},
    {201, MSG_ERR_BMP_201},
    {202, MSG_ERR_BMP_202},
    {203, MSG_ERR_BMP_203},
    {204, MSG_ERR_BMP_204},
    {205, MSG_ERR_BMP_205},
    {206, MSG_ERR_BMP_206},
    {kErrFrameBudget, MSG_ERR_FRAME_BUDGET},
    {kErrNoFrames, MSG_ERR_NO_FRAMES},
    {kErrFrameChoice, MSG_ERR_FRAME_CHOICE},
    {kErrSpeedFactor, MSG_ERR_SPEED_FACTOR},
    {kErrAnimationSize, MSG_ERR_ANIMATION_SIZE},
    {kErrCropBox, MSG_ERR_CROP_BOX},
    {kErrRotation, MSG_ERR_ROTATION},
    {kErrTolerance, MSG_ERR_TOLERANCE},
    {kErrSizeTarget, MSG_ERR_SIZE_TARGET},
    {kErrSizeUnreachable, MSG_ERR_SIZE_UNREACHABLE},
    {kErrLossyLevel, MSG_ERR_LOSSY_LEVEL},
    {kErrColourCount, MSG_ERR_COLOUR_COUNT},
    {kErrDithering, MSG_ERR_DITHERING},
    {kErrNotPng, MSG_ERR_NOT_PNG},
    {kErrNotWebp, MSG_ERR_NOT_WEBP},
    {kErrPngChunk, MSG_ERR_PNG_CHUNK},
    {kErrWebpData, MSG_ERR_WEBP_DATA},
    {kErrSequenceSize, MSG_ERR_SEQUENCE_SIZE},
    {kErrSequencePicture, MSG_ERR_SEQUENCE_PICTURE},
    {kErrEmptySequence, MSG_ERR_EMPTY_SEQUENCE},
    {kErrWebpSize, MSG_ERR_WEBP_SIZE},
    {kErrWebpQuality, MSG_ERR_WEBP_QUALITY},
    {kErrNotVideo, MSG_ERR_NOT_VIDEO},
    {kErrVideoDamaged, MSG_ERR_VIDEO_DAMAGED},
    {kErrNoPictureStream, MSG_ERR_NO_PICTURE_STREAM},
    {kErrVideoCodec, MSG_ERR_VIDEO_CODEC},
    {kErrVideoRange, MSG_ERR_VIDEO_RANGE},
    {kErrVideoSettings, MSG_ERR_VIDEO_SETTINGS},
    {kErrVideoEncode, MSG_ERR_VIDEO_ENCODE},
};

// Searched in this order, and the first band that contains the code decides the result.
constexpr ErrorBand kBands[] = {kMemoryErrors,    kFileErrors,         kResourceErrors,
                                kGifFormatErrors, kBitmapFormatErrors, kFrameBudgetErrors,
                                kSequenceErrors,  kOptimiseErrors,     kPictureFormatErrors};

} // namespace

ErrorMessage ErrorMessageFor(int32_t code) {
    for (const ErrorBand& band : kBands) {
        if (code < band.first || code > band.last) {
            continue;
        }
        // A code without a text of its own takes the message that follows,
        // in catalogue order, the nearest code of its band that has one.
        const ErrorText* nearest = nullptr;
        // Runs to the end without a break and keeps the last match, which is the nearest code only
        // while the rows stay in ascending order. The lower limit keeps a row of an earlier band
        // from being chosen.
        for (const ErrorText& text : kErrorTexts) {
            if (text.code >= band.first && text.code <= code) {
                nearest = &text;
            }
        }
        if (nearest == nullptr) {
            return {0, false};
        }
        const bool namesFile =
            band.first == kFileErrors.first || band.first == kPictureFormatErrors.first;
        // For code 106 the row matches exactly, the difference is 0 and the result is
        // MSG_ERR_GIF_106. A code two above its nearest row gets that row's number plus 2, so the
        // catalogue has to keep such messages consecutive.
        return {nearest->message + (code - nearest->code), namesFile};
    }
    return {0, false};
}

int ErrorMessageNumber(int32_t code) {
    return ErrorMessageFor(code).number;
}

} // namespace kv
