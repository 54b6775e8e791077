// kvgif: inspect GIF files, dump their composed frames, re-save them.

#include "commands.h"
#include "failure_report.h"
#include "phase_timer.h"

#include <cstring>
#include <string>

namespace {

using kv::kvgif::Command;

// More options than any command line will hold.
constexpr int kMaxOptions = 1 << 20;

// New commands join here.
const Command kCommands[] = {
    {"info", "FILE", 1, kv::kvgif::RunInfo},
    {"frames", "FILE OUTDIR", 2, kv::kvgif::RunFrames},
    {"save", kv::kvgif::kSaveArguments, 2, kv::kvgif::RunSave, kMaxOptions},
    {"bmp", "IN OUT [--os2]", 2, kv::kvgif::RunBmp, 1},
};

// The separator starts as a plain space, so the first command follows "[--time]" directly; " | "
// stands only between commands.
std::string Usage() {
    std::string usage = "usage: [--time]";
    const char* separator = " ";
    for (const Command& command : kCommands) {
        usage += separator;
        usage += std::string("kvgif ") + command.name + " " + command.arguments;
        separator = " | ";
    }
    return usage;
}

} // namespace

int main(int argc, char** argv) {
    // --time, anywhere, times the reads and writes of the command.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--time") == 0) {
            kv::kvgif::EnablePhaseTiming();
        } else {
            // kept never passes i, so the list closes up in place without losing an unread word:
            // for "kvgif --time info a.gif", "info" moves from 2 to 1 and "a.gif" from 3 to 2.
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    // The shortened list needs its own null end: RunSave's parser walks until it meets one and
    // would otherwise read the stale words behind it.
    argv[argc] = nullptr;
    if (argc >= 2) {
        for (const Command& command : kCommands) {
            if (std::strcmp(argv[1], command.name) == 0) {
                // Leaves out the program and command names. For bmp, with 2 arguments and 1
                // optional, 2 or 3 pass.
                const int given = argc - 2;
                if (given < command.argumentCount ||
                    given > command.argumentCount + command.optionalCount) {
                    return kv::kvgif::ReportUsage(
                        (std::string("usage: kvgif ") + command.name + " " + command.arguments)
                            .c_str());
                }
                return command.run(argv + 2);
            }
        }
    }
    return kv::kvgif::ReportUsage(Usage().c_str());
}
