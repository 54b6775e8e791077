#pragma once
// A document window stand-in for the windows that live inside one: it
// records what they ask of it.

#include "document_host.h"

#include <vector>

namespace kv::test {

class FakeDocumentHost : public DocumentHost {
  public:
    std::vector<int> commands;
    int canvasFocused = 0;
    int documentChanges = 0;

    void Command(int id) override { commands.push_back(id); }
    void LayOut() override {}
    void FitWindowToContents() override {}
    void ResizeBy(int32_t, int32_t) override {}
    void UpdateDocumentMenu() override {}
    void SetMenuItemEnabled(int, bool) override {}
    void SetMenuItemChecked(int, bool) override {}
    void SelectBlockListLine(int32_t) override {}
    void FocusCanvas() override { ++canvasFocused; }
    ImageBlock* SelectFrameByIndex(int32_t) override { return nullptr; }
    void DocumentChanged() override { ++documentChanges; }
};

} // namespace kv::test
