/*
 * Replaces a file by writing the new data beside it under another name and renaming that over the
 * target at the end. Open creates the file, the caller writes through file(), Close forces the
 * data to disk and Commit does the rename. Two members hold the state: file_ is set while the
 * stream is open, and temporary_ while a file on disk still has to be renamed or removed.
 */
#include "replacing_file.h"

#include "error_codes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

constexpr size_t kWriteBufferSize = 1 << 16;

// A symbolic link is replaced through: the file it names gets the new data.
std::string ResolvedTarget(const char* target) {
    char resolved[PATH_MAX];
    struct stat info;
    if (lstat(target, &info) == 0 && S_ISLNK(info.st_mode) &&
        realpath(target, resolved) != nullptr) {
        return resolved;
    }
    return target;
}

} // namespace

ReplacingFile::~ReplacingFile() {
    Discard();
}

// The stream is closed here while buffer_ still exists, because fclose may flush through it.
void ReplacingFile::Discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}

ErrorCode ReplacingFile::Open(const char* target) {
    Discard();
    target_ = ResolvedTarget(target);
    struct stat existing;
    const bool replacing = stat(target_.c_str(), &existing) == 0;
    if (replacing && !S_ISREG(existing.st_mode)) {
        return kErrCreate; // a directory or device is never replaced
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name =
            target_ + ".kvtmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        // With O_EXCL a name already taken fails with EEXIST, which moves on to the next number;
        // another error ends the search.
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            break;
        }
        if (replacing) {
            // The new file keeps the permissions of the one it replaces.
            (void)fchmod(fd, existing.st_mode & 07777);
        }
        file_ = fdopen(fd, "wb");
        if (file_ == nullptr) {
            close(fd);
            unlink(name.c_str());
            break;
        }
        temporary_ = name;
        buffer_.reset(new (std::nothrow) char[kWriteBufferSize]);
        if (buffer_) {
            std::setvbuf(file_, buffer_.get(), _IOFBF, kWriteBufferSize);
        }
        return kErrNone;
    }
    return kErrCreate;
}

ErrorCode ReplacingFile::Close() {
    if (file_ == nullptr) {
        // A name without a stream means an earlier Close succeeded, so Commit may come through
        // here again.
        return temporary_.empty() ? kErrWrite : kErrNone;
    }
    bool written = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
    // fclose stands first so that the stream is closed even after a failed flush.
    written = std::fclose(file_) == 0 && written;
    file_ = nullptr;
    if (!written) {
        Discard();
        return kErrWrite;
    }
    return kErrNone;
}

ErrorCode ReplacingFile::Commit() {
    if (ErrorCode error = Close(); error != kErrNone) {
        return error;
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Discard();
        return kErrCreate;
    }
    temporary_.clear();
    return kErrNone;
}

} // namespace kv
