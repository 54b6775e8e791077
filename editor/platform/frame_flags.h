#pragma once
// Frame creation flags, numbered as the window system numbers them, so that
// the editor's frame descriptions keep their values (0xC00D, 0x4203, ...).

#include <cstdint>

namespace kv::frame {

constexpr uint32_t kTitleBar = 0x0001;
constexpr uint32_t kSysMenu = 0x0002;
constexpr uint32_t kMenu = 0x0004;
constexpr uint32_t kSizeBorder = 0x0008;
constexpr uint32_t kMinButton = 0x0010;
constexpr uint32_t kMaxButton = 0x0020;
constexpr uint32_t kVertScroll = 0x0040;
constexpr uint32_t kHorzScroll = 0x0080;
constexpr uint32_t kDlgBorder = 0x0100;
constexpr uint32_t kBorder = 0x0200;
constexpr uint32_t kTaskList = 0x0800;
constexpr uint32_t kNoByteAlign = 0x1000;
constexpr uint32_t kIcon = 0x4000;
constexpr uint32_t kAccelTable = 0x8000;

} // namespace kv::frame
