// Every file in regression_inputs/ once broke a reader (found by fuzzing).
// A file's name starts with "e<code>-", the result reading it must give;
// a file read without error must leave whole frames of the canvas size.

#include "bmp_reader.h"
#include "gif_document.h"
#include "gif_reader.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

int ExpectedResult(const std::string& name) {
    if (name.size() < 3 || name[0] != 'e') {
        return -1;
    }
    return std::atoi(name.c_str() + 1);
}

TEST(RegressionInputsTest, EachFileGivesItsResultWithoutHarm) {
    const fs::path folder = fs::path(KV_SOURCE_DIR) / "tests/document/regression_inputs";
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    ASSERT_FALSE(files.empty()) << folder;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const int expected = ExpectedResult(file.filename().string());
        ASSERT_GE(expected, 0) << "name must start with e<code>-";
        GifDocument* read = nullptr;
        const ErrorCode result = (file.extension() == ".bmp" ? ReadBitmap(file.c_str(), &read)
                                                             : ReadGif(file.c_str(), &read))
                                     .code;
        DocumentPtr doc(read);
        EXPECT_EQ(result, expected);
        if (result != 0 || doc == nullptr) {
            continue;
        }
        for (const ImageBlock* image : Images(*doc)) {
            ASSERT_NE(image->pixels, nullptr);
            EXPECT_EQ(image->bufferWidth, doc->canvasWidth);
            EXPECT_EQ(image->bufferHeight, doc->canvasHeight);
        }
    }
}

} // namespace
} // namespace kv
