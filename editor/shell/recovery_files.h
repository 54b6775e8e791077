#pragma once
// Recovery copies of unsaved documents on disk. Each is a pair in the
// recovery folder: "<base>.gif", the document as a plain GIF file (written
// with every pixel, so that any viewer opens it), and "<base>.recovery", a
// small text note naming the document's own file and the process that keeps
// the copy. The note is what the start-up looks for: a GIF without its note
// is not (or no longer) a recovery copy.

#include "file_result.h"
#include "gif_document.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace kv {

// A running process, told apart from a later one given the same number by
// the time it started (clock ticks since boot; 0 when unknown).
struct ProcessIdentity {
    int64_t pid = 0;
    uint64_t started = 0;
};

ProcessIdentity ThisProcess();
// Whether that process still runs (a process of another user counts too).
bool ProcessRunning(const ProcessIdentity& process);

struct RecoveryNote {
    std::string originalPath; // empty for an untitled document
    ProcessIdentity owner;
    std::time_t lastChange = 0; // when the copied state was reached
};

std::string FormatRecoveryNote(const RecoveryNote& note);
// False for a text that is not such a note.
bool ParseRecoveryNote(const std::string& text, RecoveryNote* note);

struct RecoveryFiles {
    std::string gifPath;
    std::string notePath;
};
// The pair of a base name in a folder.
RecoveryFiles RecoveryFilesOf(const std::string& folder, const std::string& base);

// Writes the document as the pair's GIF file, every pixel as the frames
// hold it, then the note; each replaces its file only when complete.
// The document is prepared for writing as a save prepares it: give a copy.
// commit runs between writing and replacing the GIF file; when it returns
// false nothing is replaced and the written data is removed (a success).
// Fails with the writer's error for the file it was writing.
FileResult WriteRecoveryFiles(const RecoveryFiles& files, GifDocument* copy,
                              const RecoveryNote& note, const std::function<bool()>& commit = {});

// Removes both files (the GIF first: a note alone is cleaned up later, a
// GIF alone would never be found).
void RemoveRecoveryFiles(const RecoveryFiles& files);

// A recovery copy whose process has ended.
struct FoundRecovery {
    RecoveryFiles files;
    RecoveryNote note;
    bool damaged = false; // the GIF file is missing its start or its end
};

// The copies in the folder whose owner is not running (running decides),
// oldest change first. Notes of ended processes whose GIF file is gone are
// removed; unreadable notes are passed over.
std::vector<FoundRecovery>
FindRecoveryFiles(const std::string& folder,
                  const std::function<bool(const ProcessIdentity&)>& running = ProcessRunning);

// Rewrites the note so that this process keeps the copy from now on.
// False when the note could not be written.
bool ClaimRecoveryFiles(const FoundRecovery& found, const ProcessIdentity& owner);

} // namespace kv
