/*
 * Keeps a recovery copy of a document as a pair of files, a GIF and a text note naming the owning
 * process and the original path. WriteRecoveryFiles writes the GIF under a staging name, renames
 * it into place and then writes the note. FindRecoveryFiles starts from the notes, skips those
 * whose owner still runs and returns the rest, oldest change first. ClaimRecoveryFiles then puts a
 * new owner into the note, so later searches pass the pair over while that owner runs. A process
 * is known by its number and start time together, because numbers are used again.
 */
#include "recovery_files.h"

#include "gif_writer.h"
#include "replacing_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

constexpr char kNoteHeading[] = "kvedit recovery";
constexpr char kNoteSuffix[] = ".recovery";
constexpr char kGifSuffix[] = ".gif";
// The GIF file being written, before it replaces the last complete one.
constexpr char kStagingSuffix[] = ".new";

// The start time of a process from /proc: the 22nd field of its stat line,
// counted after the command name, which may itself hold spaces.
uint64_t StartTimeOf(int64_t pid) {
    // Returns 0 when the time can't be read, which ProcessRunning takes as unknown.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return 0;
    }
    // The last bracket is the one that counts, since the command name may hold brackets too: in "7
    // (a) b) S 1" the fields go on at "S".
    const std::string::size_type close = line.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // The command name is field 2, so the first word after it is number 3.
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 22) {
            return std::strtoull(field.c_str(), nullptr, 10);
        }
    }
    return 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string ReadSmallFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A GIF file our writer finished: its signature at the start, its trailer
// at the end.
bool LooksComplete(const std::string& gifPath) {
    std::FILE* file = std::fopen(gifPath.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char start[4] = {};
    int last = EOF;
    // Reading the last byte leaves the position at the end, so ftell gives the file size. The
    // smallest size allowed, 14, is a GIF's 6 byte signature and version, 7 byte screen descriptor
    // and 1 byte trailer.
    const bool read = std::fread(start, 1, sizeof start, file) == sizeof start &&
                      std::fseek(file, -1, SEEK_END) == 0 && (last = std::fgetc(file)) != EOF &&
                      std::ftell(file) >= 14;
    std::fclose(file);
    return read && std::memcmp(start, "GIF8", 4) == 0 && last == 0x3B;
}

FileResult WriteNote(const std::string& path, const RecoveryNote& note) {
    const std::string text = FormatRecoveryNote(note);
    ReplacingFile file;
    if (const ErrorCode error = file.Open(path.c_str()); error != kErrNone) {
        return FileResult::Failure(error, path);
    }
    // A short write returns before Commit is reached.
    if (std::fwrite(text.data(), 1, text.size(), file.file()) != text.size()) {
        return FileResult::Failure(kErrWrite, path);
    }
    return {file.Commit(), path};
}

} // namespace

ProcessIdentity ThisProcess() {
    const int64_t pid = int64_t(getpid());
    return {pid, StartTimeOf(pid)};
}

bool ProcessRunning(const ProcessIdentity& process) {
    // Signal 0 sends nothing and only tests whether the process exists; EPERM means it does but
    // belongs to another user. Numbers of 0 or below must be stopped first, as kill takes them for
    // process groups.
    if (process.pid <= 0 || (kill(pid_t(process.pid), 0) != 0 && errno != EPERM)) {
        return false;
    }
    // The number may have gone to a later process.
    const uint64_t started = StartTimeOf(process.pid);
    // An unknown start time on either side counts as a match, so in doubt the owner is taken as
    // running and its files are left alone.
    return process.started == 0 || started == 0 || started == process.started;
}

std::string FormatRecoveryNote(const RecoveryNote& note) {
    // The path comes last and runs to the end of the line: it may hold spaces.
    return std::string(kNoteHeading) + "\npid " + std::to_string(note.owner.pid) + "\nstarted " +
           std::to_string(note.owner.started) + "\nchanged " +
           std::to_string(int64_t(note.lastChange)) + "\npath " + note.originalPath + "\n";
}

// Lines may come in any order after the heading, and unknown keys are passed over. Only a positive
// pid and a path are required; on failure the caller's note stays unchanged.
bool ParseRecoveryNote(const std::string& text, RecoveryNote* note) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kNoteHeading) {
        return false;
    }
    RecoveryNote read;
    bool hasPid = false;
    bool hasPath = false;
    while (std::getline(lines, line)) {
        // Only the first space splits, so "path /a b.gif" gives the value "/a b.gif".
        const std::string::size_type space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "pid") {
            read.owner.pid = std::strtoll(value.c_str(), nullptr, 10);
            // Text that is no number reads as 0 and so leaves the pid missing.
            hasPid = read.owner.pid > 0;
        } else if (key == "started") {
            read.owner.started = std::strtoull(value.c_str(), nullptr, 10);
        } else if (key == "changed") {
            read.lastChange = std::time_t(std::strtoll(value.c_str(), nullptr, 10));
        } else if (key == "path") {
            read.originalPath = value;
            hasPath = true;
        }
    }
    if (!hasPid || !hasPath) {
        return false;
    }
    *note = read;
    return true;
}

RecoveryFiles RecoveryFilesOf(const std::string& folder, const std::string& base) {
    return {folder + "/" + base + kGifSuffix, folder + "/" + base + kNoteSuffix};
}

FileResult WriteRecoveryFiles(const RecoveryFiles& files, GifDocument* copy,
                              const RecoveryNote& note, const std::function<bool()>& commit) {
    // The staging file lies in the same folder as the GIF, so the rename replaces the last copy in
    // one step and a broken write never touches it.
    const std::string staging = files.gifPath + kStagingSuffix;
    if (FileResult result = WriteGif(staging.c_str(), copy, GifWriteMode::kExact);
        result.failed()) {
        return result;
    }
    // Asked after the GIF is written and just before it would replace the last one, so the caller
    // can still call it off. A refusal drops the staging file and counts as success; an empty
    // function means yes.
    if (commit && !commit()) {
        unlink(staging.c_str());
        return FileResult::Success(files.gifPath);
    }
    if (std::rename(staging.c_str(), files.gifPath.c_str()) != 0) {
        unlink(staging.c_str());
        return FileResult::Failure(kErrCreate, files.gifPath);
    }
    // Written last, so a first note appears only once its GIF is in place.
    return WriteNote(files.notePath, note);
}

// The note goes last: if removal stops halfway, FindRecoveryFiles still sees the note and finishes
// the job. Files that don't exist are no problem, as the results are ignored.
void RemoveRecoveryFiles(const RecoveryFiles& files) {
    unlink((files.gifPath + kStagingSuffix).c_str());
    unlink(files.gifPath.c_str());
    unlink(files.notePath.c_str());
}

std::vector<FoundRecovery>
FindRecoveryFiles(const std::string& folder,
                  const std::function<bool(const ProcessIdentity&)>& running) {
    std::vector<FoundRecovery> found;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) {
        return found;
    }
    // Names are gathered before any pair is handled, because the loop below may delete files from
    // this folder.
    std::vector<std::string> bases;
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (EndsWith(name, kNoteSuffix)) {
            bases.push_back(name.substr(0, name.size() - std::strlen(kNoteSuffix)));
        }
    }
    closedir(directory);
    for (const std::string& base : bases) {
        FoundRecovery recovery;
        recovery.files = RecoveryFilesOf(folder, base);
        // A note that can't be parsed is skipped and its files are left in place.
        if (!ParseRecoveryNote(ReadSmallFile(recovery.files.notePath), &recovery.note) ||
            running(recovery.note.owner)) {
            continue;
        }
        struct stat status {};
        if (stat(recovery.files.gifPath.c_str(), &status) != 0) {
            // Removed but for its note when the process ended.
            RemoveRecoveryFiles(recovery.files);
            continue;
        }
        // Without a recorded time, the GIF's own modification time stands in, so sorting still
        // works.
        if (recovery.note.lastChange == 0) {
            recovery.note.lastChange = status.st_mtime;
        }
        // A damaged copy is still returned, only marked.
        recovery.damaged = !LooksComplete(recovery.files.gifPath);
        found.push_back(std::move(recovery));
    }
    // Equal times fall back to the GIF path, so the order doesn't depend on how the folder is
    // listed.
    std::sort(found.begin(), found.end(), [](const FoundRecovery& a, const FoundRecovery& b) {
        return a.note.lastChange < b.note.lastChange ||
               (a.note.lastChange == b.note.lastChange && a.files.gifPath < b.files.gifPath);
    });
    return found;
}

// Only the owner changes; the original path and change time are kept from the found note.
bool ClaimRecoveryFiles(const FoundRecovery& found, const ProcessIdentity& owner) {
    RecoveryNote note = found.note;
    note.owner = owner;
    unlink((found.files.gifPath + kStagingSuffix).c_str()); // left by the ended process
    // A failure is not reported: the copy stays where it is.
    return WriteNote(found.files.notePath, note).ok();
}

} // namespace kv
