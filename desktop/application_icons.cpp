// Writes the application icon at each size given, as
// OUTDIR/<size>x<size>/apps/kvedit.png: the hicolor theme's layout. Run by the
// build; the picture is the editor's own, drawn in code.

#include "icon_pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: application_icons OUTDIR SIZE...\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int k = 2; k < argc; ++k) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[k]).toInt(&isNumber);
        if (!isNumber || size < 1 || size > 1024) {
            std::fprintf(stderr, "application_icons: bad size %s\n", argv[k]);
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        const QString file = folder + QStringLiteral("/kvedit.png");
        if (!QDir().mkpath(folder) || !kv::DrawApplicationIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "application_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
