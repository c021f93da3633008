#include "app/keystate.h"

#include <QGuiApplication>

#if defined(VANTREL_HAVE_X11)
#include <X11/XKBlib.h>
#endif

namespace vantrel::app {

std::optional<LockKeys> QueryLockKeys()
{
#if defined(VANTREL_HAVE_X11)
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    auto named = [display](const char* name) {
        const Atom atom = XInternAtom(display, name, True);
        Bool on = False;
        if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
            return false;
        return on == True;
    };
    return LockKeys{named("Caps Lock"), named("Num Lock"), named("Scroll Lock")};
#else
    return std::nullopt;
#endif
}

} // namespace vantrel::app
