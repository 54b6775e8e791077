#pragma once
// Font names as the editor's texts give them: "8.Helv" is 8 points of Helv.

#include <QFont>
#include <QString>

namespace kv {

// A text without a leading number and dot gives the application font with
// the whole text as family. Helv and Tms Rmn map to common sans and serif faces.
QFont FontFromNameSize(const QString& nameSize);

} // namespace kv
