#pragma once
// What the document window tests share: the main window made on the
// offscreen platform in a program folder of the test's own, scripted system
// services, and small animation files written by the document library.

#include "document_slot.h"
#include "frame_window.h"
#include "main_window_state.h"
#include "scripted_system_services.h"
#include "settings_block.h"
#include "shell_test_support.h"

#include <QListWidget>
#include <QString>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv::test {

// A frame of a test animation: every pixel one colour index (1 to 15) but
// a few, so that frames differ and colours are counted.
struct TestFrame {
    uint8_t colour;
    uint16_t delay;
};

class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The main window, made with settings_ on first use.
    MainWindowState& state();
    // Writes a GIF animation of width x height with these frames.
    std::string WriteAnimation(const std::string& name, const std::vector<TestFrame>& frames,
                               uint32_t width = 8, uint32_t height = 6);
    // Writes an 8-bit BMP file of one picture of that colour.
    std::string WriteBitmapFile(const std::string& name, uint8_t colour, uint32_t width = 5,
                                uint32_t height = 4);
    // Opens the file; the slot of its window (fails the test when none opened).
    DocumentSlot& open(const std::string& path);
    // Runs a document window command as its menu would.
    void command(DocumentSlot& slot, int id);
    // The block list of a slot's window; selecting a line as a click would.
    static QListWidget* list(DocumentSlot& slot);
    static void selectLine(DocumentSlot& slot, int line);
    // Windows closed are deleted once their own handlers returned.
    void deleteClosedWindows();
    // The slots in use.
    int openCount();
    // The texts of the message boxes shown so far.
    std::vector<QString> shownTexts() const;
    QString text(int message) const;

    SettingsBlock settings_;
    TempFolder folder_;
    ScopedScriptedServices scripted_;

  private:
    MainWindowState* state_ = nullptr;
};

} // namespace kv::test
