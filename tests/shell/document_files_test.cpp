// Animations between files and windows: opening (an open file, unreadable
// files, the recent files), files dropped on the main window, on a block
// list or named on the command line, and saving (Save as, Ctrl+S).

#include "bmp_reader.h"
#include "controls.h"
#include "dialog_runtime.h"
#include "dialog_template.h"
#include "document_closing.h"
#include "document_files.h"
#include "document_menus.h"
#include "document_properties_dialog.h"
#include "document_state.h"
#include "document_window.h"
#include "editor_test.h"
#include "frame_access.h"
#include "frame_cache.h"
#include "frame_window.h"
#include "gif_document.h"
#include "gif_reader.h"
#include "gif_test_files.h"
#include "image_index.h"
#include "main_window.h"
#include "open_progress.h"
#include "picture_file.h"
#include "qt_input.h"
#include "time_line_delays.h"
#include "tivala_messages.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kv::test {
namespace {

using DocumentFilesTest = EditorTest;

// The delay of each image of a file.
std::vector<uint16_t> DelaysInFile(const std::string& path) {
    // ReadGif hands the document over through this pointer and DocumentPtr then owns it. EXPECT
    // does not end the function, so a failed read gives an empty list for the caller's comparison
    // to reject instead of a null dereference.
    GifDocument* read = nullptr;
    EXPECT_EQ(ReadGif(path.c_str(), &read).code, kErrNone) << path;
    DocumentPtr doc(read);
    std::vector<uint16_t> delays;
    if (doc == nullptr) {
        return delays;
    }
    for (const ImageBlock* image : Images(*doc)) {
        delays.push_back(image->delay);
    }
    return delays;
}

// The composed frames of a GIF read afresh from disk, so that a test compares what was really
// written and not what a window still holds. A file that cannot be read fails the test and gives
// no frames.
std::vector<RgbaImage> FramesInFile(const std::string& path) {
    GifDocument* read = nullptr;
    EXPECT_EQ(ReadGif(path.c_str(), &read).code, kErrNone) << path;
    DocumentPtr doc(read);
    return doc ? DocumentFrames(*doc) : std::vector<RgbaImage>{};
}

// Drags the files over target and drops them as a file manager would;
// whether the drag was accepted.
bool DropFiles(QWidget* target, const std::vector<std::string>& paths) {
    // The events keep only a pointer to this data, so it has to live until both have been handled;
    // sendEvent returns only after that.
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths) {
        urls << QUrl::fromLocalFile(QString::fromStdString(path));
    }
    data.setUrls(urls);
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // As in a real drag, a target that refuses the enter event never gets the drop. The result
    // tells only about the enter event, so callers check separately what the drop did.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return true;
}

TEST_F(DocumentFilesTest, FilesDroppedFromAFileManagerOpenOrMerge) {
    // The second number of each pair is the image's delay.
    const std::string gif = WriteAnimation("dragged.gif", {{2, 5}, {3, 6}});
    const std::string bitmap = WriteBitmapFile("dragged.bmp", 4);
    const std::string text = folder_.File("readme.txt");
    std::ofstream(text) << "words";
    QWidget* main = state().clientWindow;
    // The main window takes no file that is not a picture.
    EXPECT_FALSE(DropFiles(main, {text}));
    EXPECT_EQ(openCount(), 0);
    EXPECT_TRUE(DropFiles(main, {gif}));
    ASSERT_EQ(openCount(), 1);
    DocumentSlot* slot = nullptr;
    // A slot is in use when free is 0. The loop keeps the last one in use, which is the only one
    // because the count was just checked to be 1.
    for (DocumentSlot& s : state().documentSlots) {
        slot = s.free == 0 ? &s : slot;
    }
    ASSERT_NE(slot, nullptr);
    // A block list takes GIF and BMP files, at the end.
    QWidget* viewport = list(*slot)->viewport();
    EXPECT_FALSE(DropFiles(viewport, {text}));
    EXPECT_TRUE(DropFiles(viewport, {bitmap, gif}));
    // The two images already there, one from the bitmap and two from the GIF make 5. The list has
    // one more row than there are images, hence 6 below.
    EXPECT_EQ(slot->frameCount, 5);
    EXPECT_EQ(list(*slot)->count(), 6);
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(DocumentFilesTest, NewAnimationIsUntitledUntilSavedUnderANameThatGetsItsExtension) {
    MainWindowState& main = state();
    // The script answers the properties dialog that CreateNewDocument opens, so it has to be set
    // before that call. It is taken away right after, so that it answers no later dialog.
    SetDialogScript([](Dialog& dialog) {
        SetControlText(&dialog, document_properties_dialog::kWidthEntry, QStringLiteral("20"));
        SetControlText(&dialog, document_properties_dialog::kHeightEntry, QStringLiteral("10"));
        dialog.command(kDidOk);
    });
    ASSERT_EQ(CreateNewDocument(main.clientWindow, main), FileOutcome::kDone);
    SetDialogScript(nullptr);
    ASSERT_EQ(openCount(), 1);
    // No document was open before, so the new one is looked for in the first slot.
    DocumentSlot& slot = main.documentSlots[0];
    EXPECT_EQ(slot.frameWindow->title(), text(MSG_TITLE_UNTITLED));
    EXPECT_EQ(slot.document->canvasWidth, 20u);
    EXPECT_EQ(slot.frameCount, 1);
    // An untitled animation has no file to save to, so the menu item is off. The command sent
    // below still works: it takes its name from the file dialog.
    EXPECT_FALSE(slot.menu->itemEnabled(doc_command::kSave));

    const std::string name = folder_.File("fresh");
    // Queues the answer for the next file dialog. The name has no extension, so "fresh" has to end
    // up as "fresh.gif" both in the slot and on disk.
    scripted_.services.files.push_back(FileDialogResult{QString::fromStdString(name), 0, {}});
    command(slot, doc_command::kSave);
    EXPECT_EQ(std::string(slot.path), name + ".gif");
    EXPECT_EQ(DelaysInFile(name + ".gif").size(), 1u);
    EXPECT_TRUE(slot.menu->itemEnabled(doc_command::kSave));
    // The dash in the title is not ASCII, so the literal is decoded as UTF-8 before it is
    // compared.
    EXPECT_TRUE(slot.frameWindow->title().startsWith(QString::fromUtf8("fresh.gif — ")))
        << slot.frameWindow->title().toStdString();
}

TEST_F(DocumentFilesTest, OpeningAnOpenFileFocusesItsWindowInsteadOfOpeningAnother) {
    const std::string path = WriteAnimation("a.gif", {{2, 5}, {3, 6}});
    DocumentSlot& slot = open(path);
    MainWindowState& main = state();
    // An already open file counts as cancelled, not as failed: no second slot is taken, no message
    // appears and the open document keeps its two frames.
    EXPECT_EQ(OpenDocumentFile(main.clientWindow, main, path.c_str()), FileOutcome::kCancelled);
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(slot.frameCount, 2);
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(DocumentFilesTest, FileThatCannotBeReadIsReportedAndOpensNothing) {
    const std::string garbage = folder_.File("garbage.gif");
    std::ofstream(garbage) << "not a picture at all";
    // Two kinds of failure: a file that exists but holds no picture, and a path where there is no
    // file.
    for (const std::string& path : {garbage, folder_.File("missing.gif")}) {
        SCOPED_TRACE(path);
        // Messages pile up in shownBoxes, so it is emptied for each path; otherwise the second
        // round would count two.
        scripted_.services.shownBoxes.clear();
        MainWindowState& main = state();
        EXPECT_EQ(OpenDocumentFile(main.clientWindow, main, path.c_str()), FileOutcome::kFailed);
        EXPECT_EQ(openCount(), 0);
        ASSERT_EQ(shownTexts().size(), 1u);
        // A file that failed to open must not head the recent files; the entry is either empty or
        // some other path.
        EXPECT_FALSE(main.settings.recentFiles[0][0] != '\0' &&
                     path == main.settings.recentFiles[0].data());
    }
}

// Reading reports its progress image by image; Cancel opens nothing, keeps
// nothing of the file in the frame store and shows no message; an open that
// goes on gives the whole animation as before.
TEST_F(DocumentFilesTest, ReadingShowsItsProgressAndCancelOpensNothing) {
    const std::string path = WriteAnimation("long.gif", {{2, 5}, {3, 6}, {4, 7}, {5, 8}, {6, 9}});
    const uint64_t size = std::filesystem::file_size(path);
    MainWindowState& main = state();
    // Stored frames are counted in both their forms, whole and packed, so that the sum shows a
    // leftover whichever form it has.
    const size_t storedBefore = CountStoredFrames().wholeFrames + CountStoredFrames().packedFrames;
    std::vector<uint32_t> images;
    SetOpenProgressScript([&](uint64_t read, uint64_t total, uint32_t imagesRead) {
        EXPECT_EQ(total, size);
        EXPECT_LE(read, total);
        images.push_back(imagesRead);
        // Returning false cancels. The script is called with 1, then with 2, and must not be
        // called again, which is why the list below is exactly {1, 2}.
        return imagesRead < 2; // Cancel after the second image
    });
    EXPECT_EQ(OpenDocumentFile(main.clientWindow, main, path.c_str()), FileOutcome::kCancelled);
    EXPECT_EQ(images, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(openCount(), 0);
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_EQ(main.settings.recentFiles[0][0], '\0');
    EXPECT_EQ(CountStoredFrames().wholeFrames + CountStoredFrames().packedFrames, storedBefore);

    // Cancel while the palettes and frames are put together (three passes
    // over the five images), after every block was read.
    SetOpenProgressScript([](uint64_t, uint64_t, uint32_t) { return true; });
    std::vector<uint64_t> steps;
    // Three passes over five images make 15 steps. The answer turns false at step 12, in the third
    // pass, so exactly 12 calls are recorded and the last three never come.
    SetOpenAssemblyScript([&](uint64_t done, uint64_t total) {
        EXPECT_EQ(total, 15u);
        steps.push_back(done);
        return done < 12;
    });
    EXPECT_EQ(OpenDocumentFile(main.clientWindow, main, path.c_str()), FileOutcome::kCancelled);
    // Without this the next open would be cancelled as well, and the script refers to the local
    // list of steps.
    SetOpenAssemblyScript(nullptr);
    EXPECT_EQ(steps.size(), 12u);
    EXPECT_EQ(openCount(), 0);
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_EQ(CountStoredFrames().wholeFrames + CountStoredFrames().packedFrames, storedBefore);

    // Still holds the 1 and 2 of the cancelled open.
    images.clear();
    std::vector<uint64_t> bytes;
    SetOpenProgressScript([&](uint64_t read, uint64_t, uint32_t imagesRead) {
        images.push_back(imagesRead);
        bytes.push_back(read);
        return true;
    });
    DocumentSlot& slot = open(path);
    // The script refers to local variables of this test, so it must not outlive them.
    SetOpenProgressScript(nullptr);
    EXPECT_EQ(slot.frameCount, 5);
    ExpectSameFrames(FramesInFile(path), DocumentFrames(*slot.document));
    // Each image, then once more when every block is read.
    EXPECT_EQ(images, (std::vector<uint32_t>{1, 2, 3, 4, 5, 5}));
    // The byte count may stand still between two calls but never goes back, and it ends at the
    // size of the file.
    EXPECT_TRUE(std::is_sorted(bytes.begin(), bytes.end()));
    EXPECT_EQ(bytes.back(), size);
}

// Opens four files for a list of three entries, then closes and reopens one that is already
// listed.
TEST_F(DocumentFilesTest, RecentFilesKeepTheLastThreeNewOnesFirstAndNeverTwice) {
    std::vector<std::string> paths;
    for (const char* name : {"r1.gif", "r2.gif", "r3.gif", "r4.gif"}) {
        paths.push_back(WriteAnimation(name, {{2, 5}, {3, 6}}));
        open(paths.back());
    }
    // Copies every entry as text, empty ones included, so the comparison also fixes the length of
    // the list at three.
    const auto recent = [&] {
        std::vector<std::string> names;
        for (const SettingsPath& entry : state().settings.recentFiles) {
            names.emplace_back(entry.data());
        }
        return names;
    };
    // The newest comes first; r1.gif was pushed out by the fourth open.
    const std::vector<std::string> expected = {paths[3], paths[2], paths[1]};
    EXPECT_EQ(recent(), expected);
    // Opening one of them again leaves the list as it is.
    DocumentSlot* second = nullptr;
    // The slot is found by its path, so the test does not depend on which slot a file was given.
    for (DocumentSlot& slot : state().documentSlots) {
        if (slot.free == 0 && paths[2] == slot.path) {
            second = &slot;
        }
    }
    ASSERT_NE(second, nullptr);
    // The file must be closed first, since opening an open file only focuses its window. It stands
    // second in the list and has to stay there, not move to the front.
    command(*second, doc_command::kClose);
    deleteClosedWindows();
    open(paths[2]);
    EXPECT_EQ(recent(), expected);
}

TEST_F(DocumentFilesTest, MainWindowOpensDroppedPicturesWhateverTheirCaseAndRefusesOthers) {
    const std::string lower = WriteAnimation("drop.gif", {{2, 5}, {3, 6}});
    const std::string upper = WriteAnimation("LOUD.GIF", {{4, 5}, {5, 6}});
    const std::string bitmap = WriteBitmapFile("picture.bmp", 3);
    const std::string text = folder_.File("notes.txt");
    std::ofstream(text) << "words";
    // A video is known by its content, whatever its name.
    const std::string video = folder_.File("clip.video");
    // Needs ffmpeg on the search path. The container is named with -f mp4 because the extension
    // .video tells ffmpeg nothing; 0.3 seconds at 10 frames a second give three small frames.
    ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i testsrc=size=16x16:rate=10 -t 0.3 "
                           "-pix_fmt yuv420p -f mp4 '" +
                           video + "'")
                              .c_str()),
              0);
    // The text file stands in the middle, so the files after it show that a refusal does not stop
    // the rest. Four of the five open, and the single message names the text file.
    DropFilesOnMainWindow(state(), {QString::fromStdString(lower), QString::fromStdString(bitmap),
                                    QString::fromStdString(text), QString::fromStdString(upper),
                                    QString::fromStdString(video)});
    // A lone BMP picture opens as an animation of one frame.
    EXPECT_EQ(openCount(), 4);
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_TRUE(shownTexts()[0].contains(QString::fromStdString(text)))
        << shownTexts()[0].toStdString();
}

TEST_F(DocumentFilesTest, CommandLineFilesOpenAsIfDroppedAndABadOneLeavesTheOthers) {
    const std::string good = WriteAnimation("cl.gif", {{2, 5}, {3, 6}});
    // These strings are not const because argv needs writable characters, and they have to live as
    // long as the array that points into them.
    std::string missing = folder_.File("nothing.gif");
    std::string program = "kvedit";
    std::string goodArg = good;
    // The program name comes first and is not opened as a file. The closing null is not part of
    // the count of 3. The missing file stands before the good one to show that its failure does
    // not end the loop.
    char* argv[] = {program.data(), missing.data(), goodArg.data(), nullptr};
    OpenCommandLineFiles(state(), 3, argv);
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(shownTexts().size(), 1u);
}

TEST_F(DocumentFilesTest, BlockListMergesDroppedGifAndBmpFilesAsOneChange) {
    DocumentSlot& slot = open(WriteAnimation("base.gif", {{2, 5}, {3, 6}}));
    const std::string more = WriteAnimation("more.gif", {{6, 9}, {7, 9}});
    const std::string bitmap = WriteBitmapFile("pic.BMP", 8);
    const std::string text = folder_.File("notes.txt");
    std::ofstream(text) << "hello";
    // The result counts the files taken, not the images: two of three, as the text file is
    // skipped. The upper case extension of the bitmap is accepted too.
    const int merged =
        MergeDroppedFiles(slot, {QString::fromStdString(more), QString::fromStdString(text),
                                 QString::fromStdString(bitmap)});
    EXPECT_EQ(merged, 2);
    // 2 images of its own, 2 from the GIF and 1 from the bitmap.
    EXPECT_EQ(slot.frameCount, 5);
    EXPECT_EQ(list(slot)->count(), 6);
    EXPECT_TRUE(slot.flags & kModified);
    // The list and the time line stay on the frame shown.
    EXPECT_EQ(list(slot)->currentRow(), slot.currentFrame + 1);
    EXPECT_EQ(slot.timeLineSelection, slot.currentFrame);
    // One undo has to take back both files together, and it also clears the modified flag, since
    // the document is again as it was opened.
    command(slot, doc_command::kUndo);
    EXPECT_EQ(slot.frameCount, 2);
    EXPECT_FALSE(slot.flags & kModified);
}

TEST_F(DocumentFilesTest, DelayEditedInTheTimeLineSurvivesSaveAsAndReopening) {
    DocumentSlot& slot = open(WriteAnimation("delays.gif", {{2, 5}, {3, 6}, {4, 7}}));
    // Images count from 0 here, so this changes the delay of the second one from 6 to 77.
    ASSERT_TRUE(SetImageDelay(slot, 1, 77));
    const std::string copy = folder_.File("copy.gif");
    scripted_.services.files.push_back(FileDialogResult{QString::fromStdString(copy), 0, {}});
    command(slot, doc_command::kSaveAs);
    // After Save as, the window belongs to the copy, no longer to delays.gif.
    EXPECT_EQ(std::string(slot.path), copy);
    EXPECT_FALSE(slot.flags & kModified);
    command(slot, doc_command::kClose);
    deleteClosedWindows();
    EXPECT_EQ(openCount(), 0);
    DocumentSlot& again = open(copy);
    ASSERT_EQ(again.frameCount, 3);
    // Read straight from the file, so the check does not rest on what the reopened window holds.
    EXPECT_EQ(DelaysInFile(copy), (std::vector<uint16_t>{5, 77, 7}));
}

// APNG and WebP open by content like GIF; Save As writes the format the
// name's extension asks for, and the frames and delays come back the same.
TEST_F(DocumentFilesTest, ApngAndWebpOpenAndSaveAsTheirNameAsks) {
    const std::string gif = WriteAnimation("source.gif", {{2, 5}, {3, 6}, {4, 7}});
    // Taken from the GIF before any conversion; both later formats are compared with these frames,
    // so a loss in the first step cannot hide in the second.
    const std::vector<RgbaImage> frames = FramesInFile(gif);
    DocumentSlot& slot = open(gif);
    const std::string apng = folder_.File("moving.png");
    scripted_.services.files.push_back(FileDialogResult{QString::fromStdString(apng), 0, {}});
    command(slot, doc_command::kSaveAs);
    EXPECT_EQ(std::string(slot.path), apng);
    EXPECT_FALSE(slot.flags & kModified);
    EXPECT_EQ(PictureFormatOfFile(apng.c_str()), PictureFormat::kPng);
    command(slot, doc_command::kClose);
    deleteClosedWindows();

    // The WebP file is made from the reopened PNG, not from the GIF, so the frames go through both
    // formats in turn.
    DocumentSlot& again = open(apng);
    ASSERT_EQ(again.frameCount, 3);
    ExpectSameFrames(DocumentFrames(*again.document), frames);
    const std::string webp = folder_.File("moving.webp");
    scripted_.services.files.push_back(FileDialogResult{QString::fromStdString(webp), 0, {}});
    command(again, doc_command::kSaveAs);
    EXPECT_EQ(PictureFormatOfFile(webp.c_str()), PictureFormat::kWebp);
    command(again, doc_command::kClose);
    deleteClosedWindows();

    DocumentSlot& last = open(webp);
    ExpectSameFrames(DocumentFrames(*last.document), frames);
    // The delays come from the open document because DelaysInFile reads GIF files only.
    std::vector<uint16_t> delays;
    for (const ImageBlock* image : Images(*last.document)) {
        delays.push_back(image->delay);
    }
    EXPECT_EQ(delays, (std::vector<uint16_t>{5, 6, 7}));
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(DocumentFilesTest, DamagedPngIsReportedNamingTheFile) {
    const std::string gif = WriteAnimation("source.gif", {{2, 5}, {3, 6}});
    DocumentSlot& slot = open(gif);
    const std::string apng = folder_.File("broken.png");
    scripted_.services.files.push_back(FileDialogResult{QString::fromStdString(apng), 0, {}});
    command(slot, doc_command::kSaveAs);
    command(slot, doc_command::kClose);
    deleteClosedWindows();
    std::vector<uint8_t> bytes = ReadBytes(apng);
    // A PNG ends with a 12-byte IEND chunk, and the 4 bytes before it are the checksum of the
    // previous chunk. The 20th byte from the end therefore lies in that chunk's data, and one
    // flipped bit makes the checksum wrong.
    bytes[bytes.size() - 20] ^= 1;
    WriteBytesTo(apng, bytes);
    MainWindowState& main = state();
    EXPECT_EQ(OpenDocumentFile(main.clientWindow, main, apng.c_str()), FileOutcome::kFailed);
    EXPECT_EQ(openCount(), 0);
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_EQ(shownTexts()[0], text(MSG_ERR_PNG_CHUNK) + "\n" + QString::fromStdString(apng));
}

TEST_F(DocumentFilesTest, TwentyWindowsAtMostAndAllCloseAgain) {
    // The second round shows that closing gives all twenty slots back.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 20; ++i) {
            open(WriteAnimation("w" + std::to_string(i) + ".gif", {{2, 5}, {3, 6}}));
        }
        const std::string extra = WriteAnimation("extra.gif", {{2, 5}});
        MainWindowState& main = state();
        EXPECT_EQ(OpenDocumentFile(main.clientWindow, main, extra.c_str()), FileOutcome::kFailed);
        // Messages are not cleared between the rounds, so there is one after the first and two
        // after the second.
        EXPECT_EQ(shownTexts().size(), size_t(round + 1));
        EXPECT_EQ(openCount(), 20);
        EXPECT_TRUE(CloseAllDocumentsAsking(main));
        deleteClosedWindows();
        EXPECT_EQ(openCount(), 0);
    }
}

TEST_F(DocumentFilesTest, DamagedFileOpensOrMergesWithItsRepairReport) {
    // The last image cut short, the trailer gone.
    const std::string path = WriteAnimation("cut.gif", {{2, 5}, {3, 6}, {4, 7}}, 30, 20);
    // The trailer is a single byte, so the other eleven come off the last image.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 12);
    const QString report = text(MSG_REPAIR_FILE_CUT_SHORT);
    DocumentSlot& slot = open(path);
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_TRUE(shownTexts()[0].contains(report)) << shownTexts()[0].toStdString();

    // Drops the report of the open above, so that the count below is that of the merge alone.
    scripted_.services.shownBoxes.clear();
    DocumentSlot& other = open(WriteAnimation("whole.gif", {{5, 5}, {6, 6}}));
    EXPECT_EQ(MergeDroppedFiles(other, {QString::fromStdString(path)}), 1);
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_TRUE(shownTexts()[0].contains(report)) << shownTexts()[0].toStdString();
    // Compared with the count of the opened file instead of a fixed 3: merging must keep just the
    // images that opening kept after the repair.
    EXPECT_EQ(other.frameCount, 2 + slot.frameCount);
}

TEST_F(DocumentFilesTest, ExportedImageReadsBackAloneAsGifOrBmp) {
    DocumentSlot& slot = open(WriteAnimation("ex.gif", {{2, 5}, {3, 6}, {4, 7}}, 9, 7));
    const RgbaImage second = DocumentFrames(*slot.document)[1];
    struct Case {
        const char* name;
        int typeIndex; // the dialog's type; none: by the extension
        bool bitmap;
    };
    // The extension decides, in either case, when no type was picked in the dialog. A picked type
    // wins over the extension, so the .out file is a bitmap.
    const Case cases[] = {
        {"second.gif", -1, false},
        {"second.BMP", -1, true},
        {"typed-as-bmp.out", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.File(c.name);
        scripted_.services.files.push_back(
            FileDialogResult{QString::fromStdString(path), c.typeIndex, {}});
        // Image rows start at 1 in the list, so row 2 is the image at index 1, the one kept in
        // second.
        selectLine(slot, 2);
        command(slot, doc_command::kExportImage);
        GifDocument* read = nullptr;
        // Each file is read by the reader of the format it should have, so one written in the
        // wrong format fails here.
        ASSERT_EQ((c.bitmap ? ReadBitmap(path.c_str(), &read) : ReadGif(path.c_str(), &read)).code,
                  kErrNone);
        DocumentPtr doc(read);
        const std::vector<RgbaImage> frames = DocumentFrames(*doc);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(FirstDifference(frames[0], second), "");
    }
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_FALSE(slot.flags & kModified);
}

TEST_F(DocumentFilesTest, PaletteFileCarriesTheColoursAndLoadingIsUndone) {
    DocumentSlot& source = open(WriteAnimation("pal1.gif", {{2, 5}, {3, 6}}));
    DocumentSlot& target = open(WriteAnimation("pal2.gif", {{5, 5}, {9, 6}}));
    // Gives each entry its own colour, so a shifted or swapped entry would show: entry 200 becomes
    // 200, 55, 100.
    for (int i = 0; i < 256; ++i) {
        source.document->globalColours[i] = Rgb{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
    }
    const std::string palette = folder_.File("colours.pal");
    scripted_.services.files.push_back(FileDialogResult{QString::fromStdString(palette), 0, {}});
    command(source, doc_command::kSavePalette);
    // 256 colours of three bytes each, with no header.
    ASSERT_EQ(std::filesystem::file_size(palette), 768u);

    // Captured before loading, so the undo below is checked against the whole captured state and
    // not just the colours.
    const DocumentState before = CaptureDocument(*target.document);
    scripted_.services.files.push_back(FileDialogResult{QString::fromStdString(palette), 0, {}});
    command(target, doc_command::kLoadPalette);
    EXPECT_EQ(std::memcmp(target.document->globalColours, source.document->globalColours,
                          sizeof source.document->globalColours),
              0);
    EXPECT_TRUE(target.flags & kModified);
    command(target, doc_command::kUndo);
    EXPECT_EQ(CaptureDocument(*target.document), before);
}

TEST_F(DocumentFilesTest, ControlSSavesInPlaceWithEqualFrames) {
    const std::string path = WriteAnimation("keys.gif", {{2, 5}, {3, 6}, {4, 7}});
    DocumentSlot& slot = open(path);
    // Row 1 is the first image. Moving it down changes the order of the images, so the saved file
    // must differ from the one opened.
    selectLine(slot, 1);
    command(slot, doc_command::kMoveBlockDown);
    ASSERT_TRUE(slot.flags & kModified);
    const std::vector<RgbaImage> edited = DocumentFrames(*slot.document);
    // Control with S yields the character 0x13, which is the code of S, 83, less 64. No file
    // dialog answer is queued, as the save goes to the path the slot already has.
    PressKey(slot.clientWindow, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
    EXPECT_FALSE(slot.flags & kModified);
    ExpectSameFrames(FramesInFile(path), edited);
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(DocumentFilesTest, SaveWritesUnchangedPixelsAsTransparentUnlessPreferencesAskForEvery) {
    const std::string path = WriteAnimation("modes.gif", {{2, 5}, {2, 6}}, 64, 64);
    DocumentSlot& slot = open(path);
    // Both frames show the same noise; two far corners change, so the second
    // frame's rectangle is mostly pixels the first left unchanged.
    ImageBlock* first = NthImage(slot.document, 0);
    ImageBlock* second = NthImage(slot.document, 1);
    ASSERT_NE(second, nullptr);
    {
        // The braces end both writers before DocumentFrames reads the images.
        const FrameWriter firstFrame = WriteFrame(*first);
        const FrameWriter secondFrame = WriteFrame(*second);
        for (size_t i = 0; i < 64 * 64; ++i) {
            // The values run from 1 to 13 and change from pixel to pixel (1, 3, ... at the start),
            // so the picture compresses badly when it is written in full.
            firstFrame.Pixels()[i] = secondFrame.Pixels()[i] = uint8_t(1 + (i * 7919 + i / 3) % 13);
        }
        // The formula gives 1 for both the first and the last pixel, so 5 is a real change in each
        // corner, and the changed rectangle spans the whole canvas.
        secondFrame.Pixels()[0] = 5;
        secondFrame.Pixels()[64 * 64 - 1] = 5;
    }
    const std::vector<RgbaImage> edited = DocumentFrames(*slot.document);
    // Saves the same document to the same path in the given mode, checks that the frames read back
    // are equal, and returns the bytes of the file. The mode may change the size of the file but
    // never what it shows.
    auto savedBytes = [&](GifWriteMode mode) {
        SetSavingWriteMode(state().settings, mode);
        EXPECT_EQ(SaveDocument(slot), FileOutcome::kDone);
        ExpectSameFrames(FramesInFile(path), edited);
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    const std::vector<char> every = savedBytes(GifWriteMode::kExact);
    const std::vector<char> transparent = savedBytes(GifWriteMode::kUnchangedTransparent);
    // The unchanged pixels become long runs of one transparent value, which LZW packs much better
    // than the noise repeated in full.
    EXPECT_LT(transparent.size(), every.size());
}

} // namespace
} // namespace kv::test
