/*
 * Shows the run's problems in a label over the window's top left corner, one per line, white on
 * black; an empty list hides it.
 */
#include "ProblemLine.h"

#include <QStringList>

namespace canvasfall {

ProblemLine::ProblemLine(QWidget* window)
    : QLabel(window)
{
    // Paths and file errors are shown as they are, never read as markup.
    setTextFormat(Qt::PlainText);
    // Without an automatic fill the black Window colour would not be painted behind the text.
    setAutoFillBackground(true);
    QPalette linePalette = palette();
    linePalette.setColor(QPalette::Window, Qt::black);
    linePalette.setColor(QPalette::WindowText, Qt::white);
    setPalette(linePalette);
    setContentsMargins(4, 2, 4, 2);
    hide();
}

void ProblemLine::show(const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        hide();
        return;
    }
    QStringList text;
    for (const std::string& line : lines)
        text.append(QString::fromStdString(line));
    setText(text.join(u'\n'));
    // Sized to the text before being shown and raised above the painting.
    adjustSize();
    move(0, 0);
    QLabel::show();
    raise();
}

} // namespace canvasfall
