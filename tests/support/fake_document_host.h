#pragma once
// A document window stand-in for the windows inside one: it records what
// they ask of it, and does what the real one does where a test needs it
// (hooks for laying out and for selecting a frame).

#include "document_host.h"
#include "document_slot.h"
#include "image_index.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace kv::test {

class FakeDocumentHost : public DocumentHost {
  public:
    explicit FakeDocumentHost(DocumentSlot& slot) : slot_(slot) {}

    void Command(int id) override { commands.push_back(id); }
    void LayOut() override {
        ++layOuts;
        if (layOut) {
            layOut();
        }
    }
    void FitWindowToContents() override { ++fits; }
    void ResizeBy(int32_t widthChange, int32_t heightChange) override {
        resizes.emplace_back(widthChange, heightChange);
    }
    void UpdateDocumentMenu() override { ++menuUpdates; }
    void SetMenuItemEnabled(int id, bool on) override { enabled[id] = on; }
    void SetMenuItemChecked(int id, bool on) override { checked[id] = on; }
    void SelectBlockListLine(int32_t line) override { listLines.push_back(line); }
    void FocusCanvas() override { ++canvasFocused; }
    // Without a hook: the image becomes current, as the time line makes it.
    ImageBlock* SelectFrameByIndex(int32_t index) override {
        if (selectFrame) {
            return selectFrame(index);
        }
        slot_.currentImage = NthImage(slot_.document, index);
        slot_.frameDelay = DisplayDelay(slot_.currentImage);
        return slot_.currentImage;
    }
    void DocumentChanged() override { ++changes; }

    std::function<void()> layOut;
    std::function<ImageBlock*(int32_t)> selectFrame;

    std::vector<int> commands;
    int layOuts = 0;
    int fits = 0;
    int menuUpdates = 0;
    int canvasFocused = 0;
    int changes = 0;
    std::vector<std::pair<int32_t, int32_t>> resizes;
    std::map<int, bool> enabled;
    std::map<int, bool> checked;
    std::vector<int32_t> listLines;

  private:
    DocumentSlot& slot_;
};

} // namespace kv::test
