#pragma once
// The memory budget of the frame store: the bytes that the frames of every
// open document may take together, whole frames in the cache and packed
// frames alike. It defaults to 512 MiB or a quarter of the machine's memory,
// whichever is smaller; the editor's Preferences may choose another, and
// KV_FRAME_BUDGET (bytes, or with a K, M or G suffix) overrides both for
// scripts and tests. This is the one place that
// owns the setting.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The budget in bytes.
uint64_t FrameBudget();
// Sets the budget for the rest of the process (Preferences, tests, fuzzers).
void SetFrameBudget(uint64_t bytes);
// The budget the process starts with: KV_FRAME_BUDGET when it reads as a
// byte count, otherwise the default for this machine.
uint64_t StartingFrameBudget();
// The budget for a chosen one (bytes; 0 for the machine's default), as
// Preferences sets it: KV_FRAME_BUDGET, when it reads as a byte count,
// still wins.
uint64_t ChosenFrameBudget(uint64_t chosen);
// KV_FRAME_BUDGET read as a byte count; none when unset or unreadable.
std::optional<uint64_t> EnvironmentFrameBudget();
// min(512 MiB, physical memory / 4).
uint64_t DefaultFrameBudget();

// "123", "64K", "512M", "2G" (suffixes in either case, powers of 1024, no
// spaces); none for anything else, for zero and for counts past 2^63.
std::optional<uint64_t> ParseByteCount(std::string_view text);
// A byte count for people: "512 MiB", "1.5 GiB", "300 KiB", "12 bytes".
std::string FormatByteCount(uint64_t bytes);

} // namespace kv
