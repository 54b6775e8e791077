/*
 * Hands the command line to RunEditor and returns its exit status.
 */
#include "editor_startup.h"

int main(int argc, char** argv) {
    return kv::RunEditor(argc, argv);
}
