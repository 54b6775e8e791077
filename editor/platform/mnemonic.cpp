/*
 * Rewrites mnemonic marks one character at a time, so an ampersand made from a tilde is not
 * doubled: "~Cut & Paste" becomes "&Cut && Paste".
 */
#include "mnemonic.h"

namespace kv {

QString MnemonicToQt(const QString& text) {
    QString result;
    result.reserve(text.size() + 2);
    for (QChar c : text) {
        if (c == QLatin1Char('&')) {
            result += QStringLiteral("&&");
        } else if (c == QLatin1Char('~')) {
            result += QLatin1Char('&');
        } else {
            result += c;
        }
    }
    return result;
}

QString WithoutMnemonic(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char('~'));
    return plain;
}

} // namespace kv
