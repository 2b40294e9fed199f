#pragma once

#include "engine/core/log.h"

namespace fuzz {

/// Drops the log, in which refused inputs would drown what matters.
inline void QuietLog() {
    static const bool quiet = [] {
        engine::RedirectLog([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
}

}  // namespace fuzz
