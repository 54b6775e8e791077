// File > Export: each format of the dialog's table is written as the name
// and the chosen type ask, and the document keeps its name, its unsaved
// changes and its pixels.

#include "command_ids.h"
#include "controls.h"
#include "dialog_runtime.h"
#include "document_state.h"
#include "editor_test.h"
#include "export_formats.h"
#include "file_bytes.h"
#include "gif_test_files.h"
#include "picture_file.h"
#include "png_sequence.h"
#include "webp_options_dialog.h"

#include <QAbstractButton>
#include <filesystem>

namespace kv::test {
namespace {

using AnimationExportTest = EditorTest;

// The scripted file dialog answers with a row number, so the format is looked up in
// ExportFormats(), the table whose rows the dialog offers. The result is -1 when no row has the
// format.
int TypeIndexOf(PictureFormat format) {
    for (size_t i = 0; i < ExportFormats().size(); ++i) {
        if (ExportFormats()[i].format == format) {
            return int(i);
        }
    }
    return -1;
}

TEST_F(AnimationExportTest, EachFormatIsWrittenWhileTheDocumentKeepsItsNameAndChanges) {
    const std::string gif = WriteAnimation("source.gif", {{2, 5}, {3, 6}, {4, 7}});
    DocumentSlot& slot = open(gif);
    // An unsaved change made before the exports, so that a flag or history cleared by one of them
    // would show in the checks at the end of each round.
    command(slot, doc_command::kReverseFrames);
    ASSERT_TRUE(slot.flags & kModified);
    const DocumentState before = CaptureDocument(*slot.document);
    const std::vector<RgbaImage> frames = DocumentFrames(*slot.document);

    struct Case {
        const char* what;
        std::string typed;
        PictureFormat type; // chosen in the dialog
        // The path expected on disk: a typed name without an extension gets that of the type, so
        // /clip as kMp4 becomes /clip.mp4. A PNG sequence keeps the bare name, which becomes a
        // folder.
        std::string written;
        // What the result is recognised as, which may differ from the type chosen: MP4 and WebM
        // both come back as kVideo.
        PictureFormat format;
        bool lossy = false; // WebP options: lossy at quality 60
        bool video = false; // read back as a video: as many frames, colours near
    };
    const std::string folder = folder_.path().string();
    const Case cases[] = {
        {"GIF", folder + "/out.gif", PictureFormat::kGif, folder + "/out.gif", PictureFormat::kGif},
        {"APNG by the type, the extension added", folder + "/moving", PictureFormat::kPng,
         folder + "/moving.png", PictureFormat::kPng},
        {"WebP by the extension, whatever the type", folder + "/small.webp", PictureFormat::kGif,
         folder + "/small.webp", PictureFormat::kWebp},
        {"lossy WebP", folder + "/lossy.webp", PictureFormat::kWebp, folder + "/lossy.webp",
         PictureFormat::kWebp, true},
        {"PNG sequence into a new folder", folder + "/frames", PictureFormat::kPngSequence,
         folder + "/frames", PictureFormat::kPngSequence},
        {"MP4 by the type", folder + "/clip", PictureFormat::kMp4, folder + "/clip.mp4",
         PictureFormat::kVideo, false, true},
        {"WebM by the extension", folder + "/clip.webm", PictureFormat::kGif, folder + "/clip.webm",
         PictureFormat::kVideo, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripted_.services.files.push_back(
            FileDialogResult{QString::fromStdString(c.typed), TypeIndexOf(c.type), {}});
        bool optionsAsked = false;
        // Refers to locals of this round, so it is taken out again right after the command, before
        // they go out of scope.
        SetDialogScript([&](Dialog& dialog) {
            optionsAsked = true;
            if (c.lossy) {
                static_cast<QAbstractButton*>(dialog.item(webp_options_dialog::kLossyRadio))
                    ->click();
                SetSpinValue(&dialog, webp_options_dialog::kQualitySpin, 60);
            }
            dialog.command(kDidOk);
        });
        command(slot, doc_command::kExportAnimation);
        SetDialogScript(nullptr);
        // The options dialog belongs to WebP alone and follows the format written, not the type:
        // small.webp is asked about although kGif was chosen.
        EXPECT_EQ(optionsAsked, c.format == PictureFormat::kWebp);
        ASSERT_EQ(PictureFormatOfFile(c.written.c_str()), c.format);

        GifDocument* read = nullptr;
        ASSERT_TRUE(ReadPictureFile(c.written.c_str(), &read).ok());
        // Takes ownership of the document just read, so it is freed at the end of the round.
        DocumentPtr back(read);
        if (c.lossy) {
            // Lossy frames are coded as VP8, lossless ones as VP8L.
            const std::vector<uint8_t> bytes = ReadBytes(c.written);
            const std::string file(bytes.begin(), bytes.end());
            // The space matters: chunk names have four characters, and a search for the first
            // three would also find VP8L.
            EXPECT_NE(file.find("VP8 "), std::string::npos);
            EXPECT_EQ(DocumentFrames(*back).size(), frames.size());
        } else if (c.video) {
            // Video coding alters colours, so the frames are counted and not compared.
            EXPECT_EQ(DocumentFrames(*back).size(), frames.size());
        } else {
            ExpectSameFrames(DocumentFrames(*back), frames);
        }
        EXPECT_EQ(std::string(slot.path), gif);
        EXPECT_TRUE(slot.flags & kModified);
        EXPECT_TRUE(slot.history.IsModified());
        EXPECT_EQ(CaptureDocument(*slot.document), before);
    }
    // The dialog offered the rows of the table, in order.
    const FileDialogRequest& asked = scripted_.services.fileRequests.back();
    ASSERT_EQ(asked.types.size(), ExportFormats().size());
    EXPECT_EQ(asked.types[1].name, text(ExportFormats()[1].nameMessage));
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(AnimationExportTest, CancelledOptionsOrAFailedWriteLeaveNothing) {
    DocumentSlot& slot = open(WriteAnimation("source.gif", {{2, 5}, {3, 6}}));
    const std::string webp = folder_.File("never.webp");
    // Row 0 does not settle the format, the .webp extension does, so the options dialog opens and
    // the script can cancel it.
    scripted_.services.files.push_back(FileDialogResult{QString::fromStdString(webp), 0, {}});
    SetDialogScript([](Dialog& dialog) { dialog.command(kDidCancel); });
    command(slot, doc_command::kExportAnimation);
    SetDialogScript(nullptr);
    EXPECT_FALSE(std::filesystem::exists(webp));

    // The folder named is a file.
    const std::string plain = WriteAnimation("plain.gif", {{2, 5}});
    const std::string blocked = plain + "/out.png";
    scripted_.services.files.push_back(FileDialogResult{QString::fromStdString(blocked), 0, {}});
    command(slot, doc_command::kExportAnimation);
    // Counts the messages of both exports: the cancelled one says nothing, and the failed write
    // names its path once.
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_TRUE(shownTexts()[0].contains(QString::fromStdString(blocked)))
        << shownTexts()[0].toStdString();
    EXPECT_FALSE(slot.flags & kModified);
}

} // namespace
} // namespace kv::test
