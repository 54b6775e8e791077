// Recovery copies of changed documents: the files (GIF and note), where they
// are kept, when they are written and removed, and the offer at start-up.

#include "canvas_timer.h"
#include "change_step.h"
#include "controls.h"
#include "dialog_runtime.h"
#include "document_copy.h"
#include "document_menus.h"
#include "document_window.h"
#include "editor_test.h"
#include "gif_document.h"
#include "gif_reader.h"
#include "gif_test_files.h"
#include "pixel_change_scope.h"
#include "recovery_dialog.h"
#include "recovery_files.h"
#include "recovery_keeper.h"
#include "recovery_location.h"
#include "recovery_offer.h"
#include "tivala_messages.h"

#include <QStringList>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

// A process that has ended (its number is free again).
ProcessIdentity EndedProcess() {
    // The child leaves with _exit so that it runs none of the exit handlers and flushes none of
    // the output buffers it inherited from the test process.
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(0);
    }
    // Until it is waited for, an ended child stays in the process table and keeps its number, so a
    // look-up by number could still find it.
    waitpid(pid, nullptr, 0);
    return {int64_t(pid), 0};
}

// A file that can't be read is reported here and gives an empty list, so the caller goes on to its
// own comparison. The check is an EXPECT because an ASSERT can't be used in a function that
// returns a value.
std::vector<RgbaImage> FramesInFile(const std::string& path) {
    GifDocument* read = nullptr;
    EXPECT_EQ(ReadGif(path.c_str(), &read).code, kErrNone) << path;
    DocumentPtr doc(read);
    return doc ? DocumentFrames(*doc) : std::vector<RgbaImage>{};
}

// A missing file reads as an empty string, which ParseRecoveryNote refuses, so callers that parse
// the result needn't look for the file first.
std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(RecoveryFiles, NoteReadsBackAndOtherTextIsNoNote) {
    const RecoveryNote note{"/home/ann/my art.gif", {4321, 987654}, 1700000000};
    RecoveryNote read;
    ASSERT_TRUE(ParseRecoveryNote(FormatRecoveryNote(note), &read));
    EXPECT_EQ(read.originalPath, note.originalPath);
    EXPECT_EQ(read.owner.pid, 4321);
    EXPECT_EQ(read.owner.started, 987654u);
    EXPECT_EQ(read.lastChange, note.lastChange);

    const struct {
        const char* name;
        std::string text;
        bool note;
    } cases[] = {
        {"untitled", "kvedit recovery\npid 7\nstarted 0\nchanged 5\npath \n", true},
        {"fields in another order", "kvedit recovery\npath /a.gif\npid 7\n", true},
        {"another heading", "something else\npid 7\npath /a.gif\n", false},
        {"no owner", "kvedit recovery\npath /a.gif\n", false},
        {"no path line", "kvedit recovery\npid 7\n", false},
        {"empty", "", false},
    };
    // The cases share one output note, so what a case leaves in it means nothing here; the return
    // value alone is compared. Order of the lines and absent times are tolerated, while the
    // heading, the pid line and the path line must be there, even if the path is empty.
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRecoveryNote(c.text, &read), c.note) << c.name;
    }
}

TEST(RecoveryFiles, ProcessesAreToldApartByNumberAndStartTime) {
    const ProcessIdentity self = ThisProcess();
    EXPECT_TRUE(ProcessRunning(self));
    EXPECT_NE(self.started, 0u); // Linux tells it
    EXPECT_FALSE(ProcessRunning({self.pid, self.started + 1})) << "a later process, same number";
    EXPECT_FALSE(ProcessRunning(EndedProcess()));
    // Number 0 must count as not running, although kill() would take it for the caller's own
    // process group.
    EXPECT_FALSE(ProcessRunning({0, 0}));
}

// A small two-frame document, written as a copy.
DocumentPtr SmallDocument() {
    // The canvas size is held twice, as plain numbers and as two-byte fields of the screen
    // descriptor, and both must say 6 by 4 for the written file to match the document in memory.
    DocumentPtr doc(NewDocument("small.gif"));
    doc->canvasWidth = 6;
    doc->canvasHeight = 4;
    PutU16(doc->screenWidth, 6);
    PutU16(doc->screenHeight, 4);
    for (int i = 1; i < 8; ++i) {
        // Indices 1 to 7 get different colours, from (30, 225, 9) for 1 to (210, 45, 9) for 7, so
        // a pixel that came back with another of these indices would show as another colour in the
        // compared frames.
        doc->globalColours[i] = Rgb{uint8_t(30 * i), uint8_t(255 - 30 * i), 9};
    }
    // The two frames use different indices, so frames that were swapped or written twice would be
    // noticed: each row of the first reads 0 3 2 0 2 3, each row of the second 0 6 5 0 5 6.
    for (uint8_t colour : {uint8_t(2), uint8_t(5)}) {
        ImageBlock* image = NewImageBlock();
        image->bufferWidth = 6;
        image->bufferHeight = 4;
        PutU16(image->descriptor + 5, 6);
        PutU16(image->descriptor + 7, 4);
        image->pixels = static_cast<uint8_t*>(std::calloc(24, 1));
        for (int i = 0; i < 24; ++i) {
            image->pixels[i] = uint8_t(i % 3 == 0 ? 0 : colour + i % 2);
        }
        InsertBlock(doc.get(), image, doc->last);
    }
    return doc;
}

// The document is const and used for several copies, while WriteRecoveryFiles takes a pointer it
// may write through, so it gets a duplicate. A failed ASSERT leaves this helper only; the calling
// test runs on.
void WriteCopy(const RecoveryFiles& files, const GifDocument& doc, const RecoveryNote& note) {
    DocumentPtr copy(CopyDocument(doc));
    ASSERT_EQ(WriteRecoveryFiles(files, copy.get(), note).code, kErrNone) << files.gifPath;
}

TEST(RecoveryFiles, CopyHoldsEveryPixelAndARefusedCommitReplacesNothing) {
    const TempFolder folder;
    const RecoveryFiles files = RecoveryFilesOf(folder.path().string(), "kvedit-1-1");
    const DocumentPtr doc = SmallDocument();
    const std::vector<RgbaImage> frames = DocumentFrames(*doc);
    WriteCopy(files, *doc, {"/a.gif", ThisProcess(), 5});
    ExpectSameFrames(FramesInFile(files.gifPath), frames);
    RecoveryNote note;
    ASSERT_TRUE(ParseRecoveryNote(ReadText(files.notePath), &note));
    EXPECT_EQ(note.originalPath, "/a.gif");

    // A write told at its end that the copy is no longer wanted leaves the
    // last one as it was, and nothing of its own.
    const std::vector<uint8_t> before = ReadBytes(files.gifPath);
    // Pixel 1 was 3 in the first frame. Making it 7 gives a document whose file would differ from
    // the one on disk, so a commit made despite the refusal would show in the byte comparison.
    DocumentPtr changed(CopyDocument(*doc));
    static_cast<ImageBlock*>(changed->first)->pixels[1] = 7;
    // The callback's false refuses the commit. That is a normal outcome and not a failure, so the
    // code is still kErrNone, and only the folder tells that nothing was replaced.
    EXPECT_EQ(WriteRecoveryFiles(files, changed.get(), note, [] { return false; }).code, kErrNone);
    EXPECT_EQ(ReadBytes(files.gifPath), before);
    // Two entries are the GIF file and its note from the first write. A third would be a temporary
    // file that the refused write left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);

    RemoveRecoveryFiles(files);
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(RecoveryFiles, StartUpFindsTheCopiesOfEndedRunsOnly) {
    const TempFolder folder;
    const std::string dir = folder.path().string();
    const DocumentPtr doc = SmallDocument();
    const ProcessIdentity ended = EndedProcess();
    const ProcessIdentity running{424242, 0};
    // The test decides by number which owner is alive, so the result doesn't depend on what really
    // runs on the machine.
    const auto isRunning = [&](const ProcessIdentity& p) { return p.pid == running.pid; };

    // The times 100, 50, 10 and 200 are neither in the order of writing nor in that of the file
    // names, so the expected order can come from the time in the notes alone. The live copy is the
    // oldest and would be first if it weren't left out.
    WriteCopy(RecoveryFilesOf(dir, "ended"), *doc, {"/ended.gif", ended, 100});
    WriteCopy(RecoveryFilesOf(dir, "untitled"), *doc, {"", ended, 50});
    WriteCopy(RecoveryFilesOf(dir, "live"), *doc, {"/live.gif", running, 10});
    // Cut short, as by a crash of the disk rather than of the editor.
    const RecoveryFiles damaged = RecoveryFilesOf(dir, "damaged");
    WriteCopy(damaged, *doc, {"/damaged.gif", ended, 200});
    std::vector<uint8_t> bytes = ReadBytes(damaged.gifPath);
    // Half the file keeps the GIF heading but loses the end, so the copy is recognised and yet
    // can't be read whole. It is still to be listed, marked as damaged.
    bytes.resize(bytes.size() / 2);
    WriteBytesTo(damaged.gifPath, bytes);
    // A GIF file without its note, a note without its GIF file, a note that
    // is no note.
    WriteCopy(RecoveryFilesOf(dir, "lost note"), *doc, {"/x.gif", ended, 1});
    fs::remove(RecoveryFilesOf(dir, "lost note").notePath);
    WriteCopy(RecoveryFilesOf(dir, "lost gif"), *doc, {"/y.gif", ended, 1});
    fs::remove(RecoveryFilesOf(dir, "lost gif").gifPath);
    std::ofstream(RecoveryFilesOf(dir, "garbage").notePath) << "not a note";
    std::ofstream(RecoveryFilesOf(dir, "garbage").gifPath) << "GIF89a";

    const std::vector<FoundRecovery> found = FindRecoveryFiles(dir, isRunning);
    const struct {
        const char* path;
        bool damaged;
    } expected[] = {{"", false}, {"/ended.gif", false}, {"/damaged.gif", true}}; // oldest first
    // The loop below indexes both lists by the number found, so a wrong count has to end the test
    // here.
    ASSERT_EQ(found.size(), std::size(expected));
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].note.originalPath, expected[i].path) << i;
        EXPECT_EQ(found[i].damaged, expected[i].damaged) << i;
    }
    // The note whose GIF file had gone is cleaned up; the rest stay.
    EXPECT_FALSE(fs::exists(RecoveryFilesOf(dir, "lost gif").notePath));
    EXPECT_TRUE(fs::exists(RecoveryFilesOf(dir, "lost note").gifPath));
    EXPECT_TRUE(fs::exists(RecoveryFilesOf(dir, "live").gifPath));

    // Claimed by a running editor, a copy is no longer offered to another.
    ASSERT_TRUE(ClaimRecoveryFiles(found[1], running));
    // The claim gives the copy of /ended.gif to an owner that isRunning accepts, so of the three
    // found before, the untitled and the damaged one remain.
    EXPECT_EQ(FindRecoveryFiles(dir, isRunning).size(), 2u);
}

TEST(RecoveryLocation, WithSettingsBesideTheProgramElseInTheUserStateFolder) {
    const struct {
        const char* name;
        SettingsPlaces places;
        const char* folder;
    } cases[] = {
        {"writable program folder",
         {"/opt/kv", true, "/x/config", "/home/ann", "/x/state"},
         "/opt/kv/recovery"},
        {"XDG_STATE_HOME set", {"/usr/bin", false, "", "/home/ann", "/x/state"}, "/x/state/kvedit"},
        {"XDG_STATE_HOME unset",
         {"/usr/bin", false, "", "/home/ann", ""},
         "/home/ann/.local/state/kvedit"},
        {"XDG_STATE_HOME relative",
         {"/usr/bin", false, "", "/home/ann", "state"},
         "/home/ann/.local/state/kvedit"},
        {"no home at all", {"/usr/bin", false, "", "", ""}, "/usr/bin/recovery"},
    };
    for (const auto& c : cases) {
        // A writable program folder wins even though a state folder is given. Otherwise an
        // absolute XDG_STATE_HOME is used, then the home folder; a relative value counts as unset.
        // With neither, the program folder is the last resort although it isn't writable. The
        // configuration folder has no say in the one case that gives it.
        EXPECT_EQ(ChooseRecoveryFolder(c.places), c.folder) << c.name;
    }
}

TEST(RecoveryKeeperPolicy, WritesWhenEditingRestsOrHasGoneOnLongEnough) {
    const RecoveryClock::time_point t0{};
    const struct {
        const char* name;
        milliseconds sinceLast;
        milliseconds sinceFirst;
        bool due;
    } cases[] = {
        {"just changed", milliseconds(0), milliseconds(0), false},
        {"resting, not long enough", milliseconds(2900), milliseconds(2900), false},
        {"rested", milliseconds(3000), milliseconds(3000), true},
        {"busy for 29 s", milliseconds(500), milliseconds(29000), false},
        {"busy for 30 s", milliseconds(500), milliseconds(30000), true},
    };
    for (const auto& c : cases) {
        const RecoveryClock::time_point now = t0 + seconds(100);
        // Either limit is enough: 3 s since the last change or 30 s since the first one not yet
        // copied. In the last case now is 100 s, the last change 99.5 s and the first 70 s; the
        // half second of rest is too short, but the 30 s make the write due.
        EXPECT_EQ(RecoveryWriteDue(now, now - c.sinceLast, now - c.sinceFirst), c.due) << c.name;
    }
}

class RecoveryTest : public EditorTest {
  protected:
    void TearDown() override {
        // The state holds a plain pointer to the keeper, so the windows have to be closed while
        // the keeper still exists.
        EditorTest::TearDown(); // closes the windows left open
        keeper_.reset();
    }

    // Made on first use and entered in the state at the same time. Tests also call it just for
    // that effect, before the first Paint, so that the state already has its keeper when the
    // change is made.
    RecoveryKeeper& keeper() {
        if (!keeper_) {
            keeper_ = std::make_unique<RecoveryKeeper>(state(), recoveryFolder(), ThisProcess());
            state().recovery = keeper_.get();
        }
        return *keeper_;
    }
    std::string recoveryFolder() const { return folder_.File("recovery"); }

    // A change recorded in the history, as a tool makes one.
    static void Paint(DocumentSlot& slot, uint8_t colour) {
        if (slot.currentImage == nullptr) {
            CanvasTick(slot); // the first tick shows the first frame
        }
        ImageBlock* image = slot.currentImage;
        {
            // The block ends the pixel scope and then the step, in that order, before
            // ShowDocumentChange is called, so the display is updated from a completed change. The
            // rectangle given to the scope must cover what is written: rows 1 and 2, columns 1 and
            // 2.
            ChangeStep step(slot.history, *slot.document);
            PixelChangeScope scope(step, {image}, PixelRect{1, 1, 2, 2});
            for (int row = 1; row < 3; ++row) {
                std::memset(image->pixels + row * image->bufferWidth + 1, colour, 2);
            }
        }
        ShowDocumentChange(slot, 0);
    }

    // Writes what is due as if editing had rested long enough.
    void WriteRested() {
        // The worker first makes the buffers the copy goes into.
        ASSERT_TRUE(keeper().WaitUntilIdle(seconds(30)));
        // A moment in the future stands in for the waiting: a change made just now is then at
        // least kRecoveryIdle old, so the write is due without a sleep.
        keeper().WriteDue(RecoveryClock::now() + kRecoveryIdle);
        // The files are written by the worker, so they can be looked at only after it is idle
        // again.
        ASSERT_TRUE(keeper().WaitUntilIdle(seconds(30)));
    }

    bool RecoveryFolderEmpty() const {
        std::error_code error;
        // A folder that was never made counts as empty, since a test in which nothing was written
        // may not have one.
        return !fs::exists(recoveryFolder()) || fs::is_empty(recoveryFolder(), error);
    }

    std::unique_ptr<RecoveryKeeper> keeper_;
};

TEST_F(RecoveryTest, ChangedDocumentIsCopiedAndTheCopyGoesWhenNothingIsLeftUnsaved) {
    const struct {
        const char* name;
        std::function<void(DocumentSlot&)> act;
    } cases[] = {
        {"saved", [this](DocumentSlot& slot) { command(slot, doc_command::kSave); }},
        {"closed, changes discarded",
         [this](DocumentSlot& slot) {
             scripted_.services.answers.push_back(mb::kAnswerNo);
             command(slot, doc_command::kClose);
             deleteClosedWindows();
         }},
        {"undone back to the file",
         [this](DocumentSlot& slot) { command(slot, doc_command::kUndo); }},
    };
    for (const auto& c : cases) {
        const std::string path = WriteAnimation("doc.gif", {{2, 5}, {3, 6}});
        keeper();
        DocumentSlot& slot = open(path);
        Paint(slot, 9);
        ASSERT_TRUE(slot.flags & kModified) << c.name;
        // The frames are taken before the action, because closing gives up the document and
        // undoing changes it back.
        const std::vector<RgbaImage> edited = DocumentFrames(*slot.document);
        WriteRested();
        // The names are asked for while the document is still open; after the close case the slot
        // no longer stands for it.
        const RecoveryFiles files = keeper().FilesOf(slot);
        ASSERT_TRUE(fs::exists(files.gifPath)) << c.name;
        ExpectSameFrames(FramesInFile(files.gifPath), edited);
        RecoveryNote note;
        ASSERT_TRUE(ParseRecoveryNote(ReadText(files.notePath), &note)) << c.name;
        EXPECT_EQ(note.originalPath, slot.path) << c.name;
        EXPECT_EQ(note.owner.pid, ThisProcess().pid) << c.name;

        c.act(slot);
        // There is no wait between the action and this check: with the worker idle, the command
        // itself has to remove the copy.
        EXPECT_FALSE(fs::exists(files.gifPath)) << c.name;
        EXPECT_TRUE(RecoveryFolderEmpty()) << c.name;
        // Nothing pending: a later tick writes nothing.
        WriteRested();
        EXPECT_TRUE(RecoveryFolderEmpty()) << c.name;
        // Saving and undoing leave the document open and unmodified, whereas the close case has
        // already freed the slot.
        if (slot.free == 0) {
            command(slot, doc_command::kClose); // nothing to ask
            deleteClosedWindows();
        }
        scripted_.services.shownBoxes.clear(); // the question before closing
    }
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(RecoveryTest, CopyIsWrittenOnlyOnceEditingRests) {
    DocumentSlot& slot = open(WriteAnimation("rest.gif", {{2, 5}}));
    keeper();
    Paint(slot, 9);
    // No time has passed since the change, so this call must start nothing. The same call with a
    // later moment, in WriteRested, then writes the copy, which shows that the time made the
    // difference.
    keeper().WriteDue(RecoveryClock::now()); // just changed
    ASSERT_TRUE(keeper().WaitUntilIdle(seconds(30)));
    EXPECT_TRUE(RecoveryFolderEmpty());
    WriteRested();
    EXPECT_FALSE(RecoveryFolderEmpty());
}

// Closing while the worker writes: whichever finishes first, nothing is
// left behind and the file itself is untouched.
TEST_F(RecoveryTest, DocumentClosedWhileItsCopyIsWrittenLeavesNothing) {
    const std::string path = WriteAnimation("big.gif", {{2, 5}, {3, 6}, {4, 7}}, 300, 200);
    const std::vector<uint8_t> original = ReadBytes(path);
    keeper();
    for (int round = 0; round < 5; ++round) {
        DocumentSlot& slot = open(path);
        Paint(slot, uint8_t(9 + round));
        ASSERT_TRUE(keeper().WaitUntilIdle(seconds(30))); // the buffers for the copy
        // StartWrite begins at once, without regard to how long editing has rested. The buffers
        // have to be ready for it to succeed, hence the wait before; there is none after it, so
        // that the close below can meet a write still under way.
        ASSERT_TRUE(keeper().StartWrite(slot));
        scripted_.services.answers.push_back(mb::kAnswerNo);
        command(slot, doc_command::kClose);
        deleteClosedWindows();
        scripted_.services.shownBoxes.clear(); // the question before closing
        // Only now may the worker finish. A copy that it put in place after the close would be
        // found by the next check.
        ASSERT_TRUE(keeper().WaitUntilIdle(seconds(30)));
        EXPECT_TRUE(RecoveryFolderEmpty()) << round;
    }
    EXPECT_EQ(ReadBytes(path), original);
}

// The copies of an ended run, offered in one dialog: Open, Discard, Later.
TEST_F(RecoveryTest, StartUpOffersCopiesOfEndedRuns) {
    const std::string path = WriteAnimation("art.gif", {{2, 5}, {3, 6}});
    const std::vector<uint8_t> original = ReadBytes(path);
    // The changed animation and an untitled one, kept by an ended run.
    GifDocument* read = nullptr;
    ASSERT_EQ(ReadGif(path.c_str(), &read).code, kErrNone);
    DocumentPtr changed(read);
    // One changed pixel makes the copy differ from the file on disk, so it can be told later
    // whether the file got the recovered frames or kept its own.
    static_cast<ImageBlock*>(changed->first)->pixels[0] = 3;
    const std::vector<RgbaImage> changedFrames = DocumentFrames(*changed);
    const ProcessIdentity ended = EndedProcess();

    const struct {
        const char* name;
        int button;
        int openedCount;
        bool copiesKept;
    } cases[] = {
        {"Open", kDidOk, 2, true},
        {"Discard", recovery_dialog::kDiscardButton, 0, false},
        {"Later", kDidCancel, 0, true},
    };
    for (const auto& c : cases) {
        fs::create_directories(recoveryFolder());
        WriteCopy(RecoveryFilesOf(recoveryFolder(), "art"), *changed, {path, ended, 1000});
        // The later time puts the untitled copy second in the list, which the checks by index
        // below rely on.
        WriteCopy(RecoveryFilesOf(recoveryFolder(), "new"), *changed, {"", ended, 2000});
        QStringList offered;
        SetDialogScript([&](Dialog& dialog) {
            for (int i = 0; i < ListCount(&dialog, recovery_dialog::kCopiesList); ++i) {
                offered << ListItemText(&dialog, recovery_dialog::kCopiesList, i);
            }
            dialog.command(c.button);
        });
        OfferRecovery(state(), keeper());
        // The script holds references to the list and the case of this round, so it must be taken
        // out before they go.
        SetDialogScript(nullptr);
        ASSERT_EQ(offered.size(), 2) << c.name;
        EXPECT_TRUE(
            offered[0].startsWith(QString::fromStdString(path) + text(MSG_RECOVERY_CHANGED_AT)))
            << offered[0].toStdString();
        EXPECT_TRUE(offered[1].startsWith(text(MSG_TITLE_UNTITLED) + text(MSG_RECOVERY_CHANGED_AT)))
            << offered[1].toStdString();
        EXPECT_EQ(openCount(), c.openedCount) << c.name;
        // After Open the copies are still in the folder, but they now belong to this running
        // process and so aren't found: 0. After Discard they are gone: 0 as well. After Later they
        // still belong to the ended run: 2.
        EXPECT_EQ(FindRecoveryFiles(recoveryFolder()).size(),
                  c.copiesKept && c.openedCount == 0 ? 2u : 0u)
            << c.name << ": offered again at the next start";
        EXPECT_EQ(RecoveryFolderEmpty(), !c.copiesKept) << c.name;
        EXPECT_EQ(ReadBytes(path), original) << c.name;
        if (c.openedCount == 0) {
            // Later leaves its files behind, and they have to go before another round counts what
            // is offered.
            fs::remove_all(recoveryFolder());
            continue;
        }
        // Modified documents of their files, the untitled one untitled.
        DocumentSlot& titled = state().documentSlots[0];
        DocumentSlot& untitled = state().documentSlots[1];
        EXPECT_EQ(std::string(titled.path), path);
        EXPECT_TRUE(titled.flags & kModified);
        EXPECT_TRUE(titled.frameWindow->title().startsWith(text(MSG_TITLE_MODIFIED_MARK) +
                                                           QString::fromUtf8(titled.displayName) +
                                                           QString::fromUtf8(" — ")))
            << titled.frameWindow->title().toStdString();
        EXPECT_TRUE(untitled.flags & kModified);
        EXPECT_EQ(untitled.path[0], '\0');
        EXPECT_EQ(untitled.frameWindow->title(),
                  text(MSG_TITLE_MODIFIED_MARK) + text(MSG_TITLE_UNTITLED));
        // Saving writes the file and ends its copy; the other stays this run's.
        command(titled, doc_command::kSave);
        EXPECT_FALSE(titled.flags & kModified);
        ExpectSameFrames(FramesInFile(path), changedFrames);
        EXPECT_FALSE(fs::exists(RecoveryFilesOf(recoveryFolder(), "art").gifPath));
        EXPECT_TRUE(fs::exists(RecoveryFilesOf(recoveryFolder(), "new").gifPath));
        // The untitled document is still modified, so closing it asks; the answer No discards it,
        // and its copy must go too. The titled one was saved and closes without a question.
        scripted_.services.answers.push_back(mb::kAnswerNo);
        command(untitled, doc_command::kClose);
        deleteClosedWindows();
        scripted_.services.shownBoxes.clear(); // the question before closing
        EXPECT_TRUE(RecoveryFolderEmpty());
        command(titled, doc_command::kClose);
        deleteClosedWindows();
        // Saving put the recovered frames into the file. Its first bytes are restored so that
        // another round could again compare it with the original.
        WriteBytesTo(path, original);
    }
    EXPECT_TRUE(shownTexts().empty());
}

} // namespace
} // namespace kv::test
