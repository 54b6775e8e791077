#include "editor_startup.h"

#include "catalogue_location.h"
#include "dialog_table.h"
#include "error_report.h"
#include "locale_language.h"
#include "main_window.h"
#include "message_catalogue.h"
#include "program_directory.h"
#include "recovery_keeper.h"
#include "recovery_location.h"
#include "recovery_offer.h"
#include "startup_rules.h"
#include "system_services.h"

#include <QApplication>
#include <QTimer>

namespace kv {

int LoadCatalogueOrExplain(const std::string& cataloguePath) {
    const int result = LoadMessageCatalogueFrom(cataloguePath.c_str(), &Catalogue);
    if (result == kCatalogueLoaded) {
        return 0;
    }
    // No window exists yet: the box has no owner.
    Services().messageBox(nullptr, QString::fromLatin1(CatalogueFailureText(result)),
                          QString::fromLatin1(kCatalogueFailureCaption),
                          mb::kOk | mb::kWarning | mb::kMoveable);
    return 1;
}

int RunEditor(int argc, char** argv, const StartedHook& started) {
    if (EndsAtOnce(argc, argv)) {
        return 0;
    }
    SetDefaultMessageBoxOwner(nullptr);
    QApplication application(argc, argv);
    // The colour wheel is a control of our own, always available: nothing to load.
    ComputeProgramDirectory();
    if (const int status =
            LoadCatalogueOrExplain(ChooseCataloguePath(ProgramDirectory(), UserLanguage()));
        status != 0) {
        return status;
    }
    const ErrorCode dialogs = BuildDialogTemplates();
    MainWindowState& state = CreateMainWindow(argc, argv);
    SetDefaultMessageBoxOwner(state.clientWindow);
    if (dialogs != kErrNone) {
        ReportError(state.clientWindow, dialogs); // the dialogs not laid out cannot open
    }
    RecoveryKeeper keeper(state, CurrentRecoveryFolder(), ThisProcess());
    state.recovery = &keeper;
    // Once the main window is up: files named on the command line, then the
    // changes an earlier run could not save.
    QTimer::singleShot(0, [&state, &keeper, &started, argc, argv] {
        OpenCommandLineFiles(state, argc, argv);
        OfferRecovery(state, keeper);
        if (started) {
            started(state);
        }
    });
    QApplication::exec();
    // Documents still open now were not closed by choice: their copies stay.
    state.recovery = nullptr;
    DestroyMainWindow();
    return 0;
}

} // namespace kv
