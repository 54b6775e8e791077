// kvgif frames FILE OUTDIR: every composed frame as OUTDIR/frame-NNN.png.

#include "commands.h"
#include "document_handle.h"
#include "error_codes.h"
#include "failure_report.h"
#include "frame_access.h"
#include "image_file_reader.h"
#include "png_file.h"
#include "repair_report.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace kv::kvgif {

namespace {

// Index 0 is transparent; every other index is opaque in its palette colour.
RgbaPicture FrameImage(const GifDocument& doc, const ImageBlock& image) {
    RgbaPicture picture{doc.canvasWidth, doc.canvasHeight, {}};
    picture.rgba.resize(size_t(doc.canvasWidth) * doc.canvasHeight * 4);
    uint8_t* out = picture.rgba.data();
    const FrameReader frame = ReadFrame(image);
    for (uint32_t y = 0; y < doc.canvasHeight; ++y) {
        const uint8_t* row = frame.Row(doc.canvasHeight - 1 - y);
        for (uint32_t x = 0; x < doc.canvasWidth; ++x, out += 4) {
            if (row[x] != 0) {
                const Rgb& c = doc.globalColours[row[x]];
                out[0] = c.red;
                out[1] = c.green;
                out[2] = c.blue;
                out[3] = 255;
            }
        }
    }
    return picture;
}

std::string FrameName(const std::filesystem::path& folder, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%03d.png", index);
    return (folder / name).string();
}

} // namespace

int RunFrames(char** arguments) {
    DocumentPtr doc = ReadImageFileOrReport(arguments[0]);
    if (!doc) {
        return 1;
    }
    WarnOfRepairs(arguments[0], *doc);
    const std::filesystem::path folder(arguments[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) {
        return ReportFailure(arguments[1], kErrCreate);
    }
    // Frames are written under a temporary name and renamed when all are
    // done, so a failure leaves no partial set behind.
    std::vector<std::string> written;
    auto removeWritten = [&written] {
        for (const std::string& name : written) {
            std::remove(name.c_str());
        }
    };
    int index = 0;
    for (const ImageBlock* image : Images(*doc)) {
        const std::string name = FrameName(folder, index++) + ".part";
        written.push_back(name);
        bool saved = false;
        try {
            saved = WritePng(name.c_str(), FrameImage(*doc, *image));
        } catch (const std::bad_alloc&) {
            // A picture too large to hold is a frame that cannot be written.
        }
        if (!saved) {
            removeWritten();
            return ReportFailure(name.substr(0, name.size() - 5).c_str(), kErrWrite);
        }
    }
    for (const std::string& name : written) {
        if (std::rename(name.c_str(), name.substr(0, name.size() - 5).c_str()) != 0) {
            removeWritten();
            return ReportFailure(name.substr(0, name.size() - 5).c_str(), kErrWrite);
        }
    }
    return 0;
}

} // namespace kv::kvgif
