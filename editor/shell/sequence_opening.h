#pragma once
// Pictures opened as one animation: several PNG, JPEG or BMP files chosen
// or dropped at once, or a folder of them, become the frames of a new
// untitled document in natural order ("frame2" before "frame10"), every
// frame with the one delay asked first.

#include "document_files.h"
#include "main_window_state.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace kv {

// Whether the name is a folder or a PNG, JPEG or BMP file name.
bool IsSequenceSource(const QString& path);

// Opens the pictures (files, or one folder) as one animation. The delay is
// asked unless there is a single file; Cancel opens nothing. A picture that
// cannot be read or is not the size of the first is reported by its name
// and nothing opens.
FileOutcome OpenPictureSequence(QWidget* owner, MainWindowState& state, const QStringList& paths);

// Of names dropped together, the PNG, JPEG and BMP files when there are two
// or more of them (they open as one animation); none otherwise.
QStringList SequencePicturesAmong(const QStringList& names);

} // namespace kv
