#pragma once

#include <system_error>
#include <thread>

namespace canvasfall {

// Runs side on a thread of its own while main runs on this one, and returns when both are done:
// for two pieces of work that need nothing from each other and each wait mostly for memory. When
// no thread can be started, side runs here after main, so the work is done either way.
template <typename Side, typename Main> void runAlongside(Side&& side, Main&& main)
{
    std::jthread beside;
    try {
        beside = std::jthread(side);
    } catch (const std::system_error&) {
        main();
        side();
        return;
    }
    main();
    beside.join();
}

} // namespace canvasfall
