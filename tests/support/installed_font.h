#pragma once
// A font family the machine has, for the tests of the text tool: DejaVu
// Sans where it is installed, else the first family Qt knows (none: empty).

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace kv::test {

inline QString InstalledFontFamily() {
    if (QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans"))) {
        return QStringLiteral("DejaVu Sans");
    }
    const QStringList families = QFontDatabase::families();
    return families.isEmpty() ? QString() : families.front();
}

} // namespace kv::test
