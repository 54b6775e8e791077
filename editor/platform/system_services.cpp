/*
 * Holds the process-wide choice of services, looked up on every call: the installed pointer or the
 * static Qt instance.
 */
#include "system_services.h"

#include "qt_system_services.h"

namespace kv {

namespace {
SystemServices* installed = nullptr;
}

SystemServices& Services() {
    static QtSystemServices qtServices;
    return installed != nullptr ? *installed : qtServices;
}

void SetServices(SystemServices* services) {
    installed = services;
}

} // namespace kv
