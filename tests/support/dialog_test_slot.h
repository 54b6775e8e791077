#pragma once
// A document slot for dialog tests: it owns its document and history, has
// a document window that only counts what it hears, and the dialog
// templates laid out with the test's catalogue. Dialogs run with a script in
// place of the user (SetDialogScript); the script is removed at the end.

#include "change_history.h"
#include "change_step.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "document_host.h"
#include "document_slot.h"
#include "fake_catalogue.h"
#include "gif_document.h"
#include "scripted_system_services.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace kv::test {

class CountingDocumentHost : public DocumentHost {
  public:
    int changes = 0;
    std::vector<int> commands;

    void Command(int id) override { commands.push_back(id); }
    void LayOut() override {}
    void FitWindowToContents() override {}
    void ResizeBy(int32_t, int32_t) override {}
    void UpdateDocumentMenu() override {}
    void SetMenuItemEnabled(int, bool) override {}
    void SetMenuItemChecked(int, bool) override {}
    void SelectBlockListLine(int32_t) override {}
    void FocusCanvas() override {}
    ImageBlock* SelectFrameByIndex(int32_t) override { return nullptr; }
    void DocumentChanged() override { ++changes; }
};

class DialogTestSlot {
  public:
    explicit DialogTestSlot(DocumentPtr document) : document_(std::move(document)) {
        EXPECT_EQ(BuildDialogTemplates(), kErrNone);
        slot.free = 0;
        slot.document = document_.get();
        slot.host = &host;
    }
    ~DialogTestSlot() {
        SetDialogScript(nullptr);
        slot.history.Clear();
    }
    DialogTestSlot(const DialogTestSlot&) = delete;
    DialogTestSlot& operator=(const DialogTestSlot&) = delete;

    GifDocument& document() { return *document_; }

    // The next dialog plays script instead of waiting for the user.
    static void Play(DialogScript script) { SetDialogScript(std::move(script)); }

    // Does with a dialog's answer what the command that asked does: applies
    // it in one step of the history. False when there was none (Cancel).
    template <typename Choice, typename Apply>
    bool ApplyInStep(const std::optional<Choice>& chosen, const Apply& apply) {
        if (!chosen) {
            return false;
        }
        ChangeStep step(slot.history, document());
        apply(step, *chosen);
        return true;
    }

    FakeCatalogue catalogue;
    ScopedScriptedServices services; // message boxes are answered, not shown
    CountingDocumentHost host;
    DocumentSlot slot{};

  private:
    DocumentPtr document_;
};

} // namespace kv::test
