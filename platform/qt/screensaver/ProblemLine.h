#pragma once

#include <QLabel>
#include <string>
#include <vector>

namespace canvasfall {

// The run's problems written where it paints, white on black at the top left, for a window
// inside a host: nobody reads a host run's error output, and leaving would only make the host
// start the run again.
class ProblemLine final : public QLabel {
public:
    explicit ProblemLine(QWidget* window);

    // One line each; hidden while there are none.
    void show(const std::vector<std::string>& lines);
};

} // namespace canvasfall
