// The editor killed a few seconds after a change, then started again: the
// change comes back. Runs the real start-up in child processes (the editor
// with a scripted user, copied with its catalogue into the test's folder,
// which therefore holds its settings and recovery copies).

#include "editor_test.h"
#include "gif_document.h"
#include "gif_reader.h"
#include "gif_test_files.h"
#include "shell_command.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kv::test {
namespace {

using RecoveryCrashTest = EditorTest;
namespace fs = std::filesystem;

// Starts program with args and KV_RECOVERY_CHILD=mode, standard output to
// outPath; its process id.
pid_t StartChild(const std::string& program, const std::vector<std::string>& args,
                 const std::string& mode, const std::string& outPath) {
    std::vector<std::string> environment = {"KV_RECOVERY_CHILD=" + mode,
                                            "QT_QPA_PLATFORM=offscreen"};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "KV_RECOVERY_CHILD=", 18) != 0 &&
            std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0) {
            environment.emplace_back(*entry);
        }
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out, 1);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(out);
    return pid;
}

// The recovery copies (GIF files with their notes) in folder.
std::vector<fs::path> CopiesIn(const fs::path& folder) {
    std::vector<fs::path> copies;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path note = entry.path();
        if (note.extension() == ".recovery" &&
            fs::exists(fs::path(note).replace_extension(".gif"))) {
            copies.push_back(fs::path(note).replace_extension(".gif"));
        }
    }
    return copies;
}

std::vector<RgbaImage> FramesOf(const std::string& path, int paintedSquare = 0) {
    GifDocument* read = nullptr;
    EXPECT_EQ(ReadGif(path.c_str(), &read).code, kErrNone) << path;
    DocumentPtr doc(read);
    if (!doc) {
        return {};
    }
    if (paintedSquare != 0) {
        // What the child paints: rows and columns 2 to 5 of the first frame.
        auto* image = static_cast<ImageBlock*>(doc->first);
        for (int row = 2; row < 6; ++row) {
            std::memset(image->pixels + size_t(row) * doc->canvasWidth + 2, 1, 4);
        }
    }
    return DocumentFrames(*doc);
}

TEST_F(RecoveryCrashTest, ChangesOfAKilledEditorAreOfferedOpenedAndSavedToTheirFile) {
    const fs::path program = folder_.path() / "kvedit_recovery_child";
    fs::copy_file(std::string(KV_BIN_DIR) + "/kvedit_recovery_child", program);
    fs::copy_file(std::string(KV_BIN_DIR) + "/TIVALA.MSG", folder_.path() / "TIVALA.MSG");
    const std::string art = WriteAnimation("art.gif", {{2, 5}, {3, 6}, {4, 7}}, 16, 12);
    const std::vector<uint8_t> original = ReadBytes(art);
    const std::vector<RgbaImage> painted = FramesOf(art, 1);
    const fs::path recovery = folder_.path() / "recovery";

    // First run: paint, then wait for the copy (the editor writes it a few
    // seconds after the last change) and kill the editor outright.
    const std::string firstOut = folder_.File("first.txt");
    const pid_t pid = StartChild(program.string(), {art}, "paint", firstOut);
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (CopiesIn(recovery).empty() && std::chrono::steady_clock::now() < deadline &&
           waitpid(pid, nullptr, WNOHANG) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_EQ(CopiesIn(recovery).size(), 1u)
        << "output: " << ReadBytes(firstOut).size() << " bytes";
    // The copy is a plain GIF file of the changed animation; the file itself
    // was never touched.
    ExpectSameFrames(FramesOf(CopiesIn(recovery)[0].string()), painted);
    EXPECT_EQ(ReadBytes(art), original);

    // Second run: the copy is offered under the file's name, opens as a
    // changed document of that file, and saving writes the file.
    const CommandRun second =
        RunShellCommand("KV_RECOVERY_CHILD=recover QT_QPA_PLATFORM=offscreen timeout 60 " +
                        ShellQuote(program.string()));
    EXPECT_EQ(second.status, 0) << second.out;
    EXPECT_NE(second.out.find("offered: " + art + " - changed "), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("opened: " + art + " modified\nsaved\n"), std::string::npos)
        << second.out;
    ExpectSameFrames(FramesOf(art), painted);
    // Saved: nothing is left to recover.
    EXPECT_TRUE(CopiesIn(recovery).empty());
    EXPECT_TRUE(fs::is_empty(recovery));
}

} // namespace
} // namespace kv::test
