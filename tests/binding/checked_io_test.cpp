/*
 * Checks helpers that return nullptr or 1 when a file operation fails and put up a message box
 * with the message text and, on the next line, the path. The tests compare both the return value
 * and the boxes recorded by the scripted services, working on real files in a temporary folder.
 */
#include "checked_io.h"
#include "fake_catalogue.h"
#include "qt_test_application.h"
#include "scripted_system_services.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kv {
namespace {

// The box list starts empty for each test and grows with every report, so a second failure in the
// same test is found at index 1.
class CheckedIo : public ::testing::Test {
  protected:
    test::FakeCatalogue catalogue;
    ScopedScriptedServices scripted;
    QTemporaryDir folder;
    std::string path(const char* name) const { return (folder.path() + "/" + name).toStdString(); }
    const std::vector<ShownMessageBox>& shown() const { return scripted.services.shownBoxes; }
};

TEST_F(CheckedIo, AFailedOpenNamesTheFile) {
    const std::string missing = path("missing.gif");
    EXPECT_EQ(OpenReadOrReport(nullptr, missing.c_str()), nullptr);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, QString::fromStdString("message 91\n" + missing));

    const std::string noFolder = path("no/such/folder/out.gif");
    EXPECT_EQ(OpenWriteOrReport(nullptr, noFolder.c_str()), nullptr);
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[1].text, QString::fromStdString("message 90\n" + noFolder));
}

TEST_F(CheckedIo, ReadsAndWritesWholeCountsOrReportThem) {
    const std::string name = path("data.bin");
    std::FILE* out = OpenWriteOrReport(nullptr, name.c_str());
    ASSERT_NE(out, nullptr);
    const char bytes[4] = {'k', 'v', 'e', 'd'};
    EXPECT_EQ(WriteOrReport(nullptr, bytes, sizeof bytes, out, name.c_str()), 0);
    std::fclose(out);

    std::FILE* in = OpenReadOrReport(nullptr, name.c_str());
    ASSERT_NE(in, nullptr);
    char back[8] = {};
    EXPECT_EQ(ReadOrReport(nullptr, back, 0, in, name.c_str()), 0); // nothing asked, nothing read
    EXPECT_EQ(ReadOrReport(nullptr, back, 3, in, name.c_str()), 0);
    EXPECT_EQ(std::string(back, 3), "kve");
    // Three of the four bytes are already consumed, so asking for 4 gives 1: a short read counts
    // as a failure, not as a partial success.
    EXPECT_EQ(ReadOrReport(nullptr, back, 4, in, name.c_str()), 1); // one byte left
    std::fclose(in);
    // One box in total, from the short read; the write, the empty read and the full read showed
    // none.
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().back().text, QString::fromStdString("message 88\n" + name));
}

TEST_F(CheckedIo, AWriteThatCannotReachTheDiskIsReportedAtOnce) {
    // /dev/full takes every write into the buffer and refuses it on flush.
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    const char bytes[16] = {};
    // Sixteen bytes fit in the stdio buffer, so fwrite alone would succeed. A result of 1 needs
    // the data flushed before the helper returns.
    EXPECT_EQ(WriteOrReport(nullptr, bytes, sizeof bytes, full, "/dev/full"), 1);
    std::fclose(full);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, QString("message 89\n/dev/full"));
}

TEST_F(CheckedIo, AllocationsAreZeroFilled) {
    uint8_t* block = nullptr;
    // The caller owns the block and releases it with free.
    ASSERT_EQ(AllocOrReport(nullptr, &block, 4096), 0);
    ASSERT_NE(block, nullptr);
    for (size_t i = 0; i < 4096; ++i) {
        ASSERT_EQ(block[i], 0) << i;
    }
    std::free(block);
    EXPECT_TRUE(shown().empty());
}

} // namespace
} // namespace kv
