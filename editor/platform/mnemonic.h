#pragma once

#include <QString>

namespace kv {

// Editor text -> Qt text: "~" marks a mnemonic ("&" for Qt), a literal "&"
// becomes "&&"; a tab is kept (menus show what follows it as the key text).
QString MnemonicToQt(const QString& text);

// Editor text without its mnemonic marks, for windows that show none.
QString WithoutMnemonic(const QString& text);

} // namespace kv
