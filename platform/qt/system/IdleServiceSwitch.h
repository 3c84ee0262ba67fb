#pragma once

#include <QString>

namespace canvasfall {

// Turns the idle watcher ("canvasfall --idle") on or off for the person's sessions: on, it
// starts at once and with every session from then on; off, it stops and no longer starts.
class IdleServiceSwitch {
public:
    virtual ~IdleServiceSwitch() = default;
    // Empty when it worked, else the reason it did not, in words for the person.
    virtual QString setEnabled(bool enabled) = 0;
};

} // namespace canvasfall
