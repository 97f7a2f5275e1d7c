/*
 * Keeps one process-wide host pointer, null until Install sets it, without owning the host.
 */
#include "engine/widgets/WidgetHost.h"

namespace Lumo {

namespace {

WidgetHost* gInstalledHost = nullptr;

}  // namespace

WidgetHost* WidgetHost::Installed() { return gInstalledHost; }

void WidgetHost::Install(WidgetHost* host) { gInstalledHost = host; }

}  // namespace Lumo
