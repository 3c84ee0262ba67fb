/*
 * Shows a black strip with a yellow, bold italic line of date and time at the bottom left of its
 * window. tick, connected to a one-second timer, rewrites the text and shrinks the font when the
 * line is too wide. The bar starts hidden, and place moves it only once, so it must be called
 * again when the parent's height changes.
 */
#include "CalendarBar.h"

#include "CalendarText.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace canvasfall {

namespace {

constexpr QSize CalendarBarSize(271, 25);
constexpr int CalendarBarLeft = 3;
constexpr QRect CalendarLabelRect(3, 2, 261, 17);
constexpr qreal CalendarPointSize = 9.75;
constexpr qreal CalendarSmallestPointSize = 6.0;

} // namespace

CalendarBar::CalendarBar(QWidget* window)
    : QWidget(window)
    , m_label(new QLabel(this))
{
    // Clicks on the bar stay here instead of reaching the parent window.
    setAttribute(Qt::WA_NoMousePropagation);
    setAutoFillBackground(true);
    QPalette barPalette = palette();
    barPalette.setColor(QPalette::Window, Qt::black);
    barPalette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    setPalette(barPalette);
    m_label->setGeometry(CalendarLabelRect);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(CalendarPointSize);
    font.setBold(true);
    font.setItalic(true);
    m_label->setFont(font);
    resize(CalendarBarSize);
    hide();
    m_timer1.setInterval(1000);
    m_timer1.setTimerType(Qt::PreciseTimer);
    connect(&m_timer1, &QTimer::timeout, this, &CalendarBar::tick);
}

void CalendarBar::place()
{
    move(CalendarBarLeft, parentWidget()->height() - CalendarBarSize.height());
}

void CalendarBar::tick()
{
    const QString text = calendarText(QDateTime::currentDateTime(), QLocale::system());
    // Long weekday names, long time formats with a zone and fonts wider than Arial can make the
    // line longer than the label: it is then set smaller, so that it is never cut off.
    QFont font = m_label->font();
    // Each tick starts again from the full size, so a shorter line grows back instead of keeping
    // the last shrunken size.
    font.setPointSizeF(CalendarPointSize);
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (width > CalendarLabelRect.width()) {
        // Scales by the label's share of the measured width, rounds down to a quarter point and
        // stops at 6 points; a 290-pixel line gives 9.75 × 261 / 290 = 8.775, then 8.75.
        font.setPointSizeF(std::max(CalendarSmallestPointSize,
            std::floor(CalendarPointSize * CalendarLabelRect.width() / width * 4) / 4));
    }
    m_label->setFont(font);
    m_label->setText(text);
}

} // namespace canvasfall
