#pragma once
// Window ids of the editor's dialogs; the dialog procedures and the code that
// opens the dialogs use these names.

namespace kv {

enum DialogId : int {
    kDialogComment = 200,
    kDialogDocumentProperties = 201,
    kDialogPlainText = 202,
    kDialogAbout = 203,
    kDialogImageProperties = 204,
    kDialogApplication = 205,
    kDialogPaletteColour = 206,
    kDialogText = 207,
    kDialogPolygon = 208,
    kDialogReduceByCount = 209,
    kDialogReduceByTolerance = 210,
    kDialogPreferences = 212,
    kDialogShift = 213,
    kDialogGridSteps = 214,
    kDialogRecovery = 215,
    kDialogSpeed = 216,
    kDialogDuplicateFrames = 217,
    kDialogResize = 218,
    kDialogOptimise = 219,
    kDialogSequenceDelay = 220,
    kDialogWebpOptions = 221,
    kDialogFile = 4099,
};

} // namespace kv
