#pragma once
// The kvgif commands. Each takes the arguments after its name and returns the
// process exit status (0 success, 1 failure reported on stderr).

namespace kv::kvgif {

struct Command {
    const char* name;
    const char* arguments; // for the usage line
    int argumentCount;
    int (*run)(char** arguments);
    int optionalCount = 0; // further arguments it may take; those not given are null
};

int RunInfo(char** arguments);
int RunFrames(char** arguments);
int RunSave(char** arguments);
extern const char* const kSaveArguments; // the save command's usage
int RunBmp(char** arguments);

} // namespace kv::kvgif
