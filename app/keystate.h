#pragma once

#include <optional>

namespace vantrel::app {

/// Which lock keys are on.
struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
    bool operator==(const LockKeys&) const = default;
};

/// The lock keys of the keyboard, when the windowing system tells them (X11);
/// nothing elsewhere.
std::optional<LockKeys> QueryLockKeys();

} // namespace vantrel::app
