/*
 * Keeps the IdleMinutes setting and the idle watcher in step: the check box stores either the spin
 * box's minutes or 0, and the watcher is switched only after the write succeeds. If the write
 * fails, the click is undone. If the watcher cannot be switched on, the setting goes back to 0.
 * The spin box writes only while the box is checked. load shows a stored value with no writing or
 * switching.
 */
#include "IdleStartRow.h"

#include "DialogMessages.h"
#include "DialogWidgets.h"
#include "SettingWriter.h"
#include "platform/qt/system/AppTranslations.h"
#include "platform/qt/system/IdleServiceSwitch.h"
#include "setup/SettingDisplay.h"
#include "store/SettingsTable.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace canvasfall {

IdleStartRow::IdleStartRow(SettingWriter& writer, QWidget* parent)
    : QWidget(parent)
    , m_writer(writer)
    , m_on(createControl<QCheckBox>("chkIdleStart", this))
    , m_minutes(createControl<QSpinBox>("spnIdleMinutes", this))
{
    // 0 is "off", which the check box says; the box offers the minutes of "on".
    const DialogControl& minutes = dialogControl("spnIdleMinutes");
    // The range and step come from the control's description. The suggested minutes are shown
    // before any load, and the box stays disabled until starting by itself is on.
    m_minutes->setRange(minutes.minimum, minutes.maximum);
    m_minutes->setSingleStep(minutes.singleStep);
    m_minutes->setValue(SuggestedMinutes);
    m_minutes->setEnabled(false);
    // clicked fires only on a user's click, not on setChecked, so load never reaches
    // switchChanged.
    connect(m_on, &QCheckBox::clicked, this, &IdleStartRow::switchChanged);
    connect(m_minutes, &QSpinBox::valueChanged, this, &IdleStartRow::minutesChanged);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_on);
    layout->addWidget(m_minutes);
    layout->addWidget(createControl<QLabel>("lblIdleUnit", this));
    layout->addStretch();
}

void IdleStartRow::load(const SettingsStore& store)
{
    const int minutes = displayedSetting(store, Key::IdleMinutes);
    // Without the blocker, setValue would fire valueChanged and write the value back through
    // minutesChanged.
    const QSignalBlocker blocker(m_minutes);
    m_on->setChecked(minutes > 0);
    m_minutes->setEnabled(minutes > 0);
    // When 0 is stored, the box keeps whatever it held before (SuggestedMinutes at first), so
    // ticking the check box offers those minutes.
    if (minutes > 0)
        m_minutes->setValue(minutes);
}

void IdleStartRow::switchChanged(bool on)
{
    // The watcher reads the minutes when it starts, so they are stored first.
    const QString stored = on ? QString::number(m_minutes->value()) : QStringLiteral("0");
    // The click has already flipped the box, so a failed write flips it back and leaves the
    // watcher alone.
    if (!m_writer.write(Key::IdleMinutes, stored)) {
        m_on->setChecked(!on);
        return;
    }
    m_minutes->setEnabled(on);
    // Without a service, the failure text is empty and only the setting changes.
    const QString failure = m_service ? m_service->setEnabled(on) : QString();
    if (failure.isEmpty())
        return;
    if (on) {
        // Left on, the setting would promise what nothing carries out.
        m_writer.write(Key::IdleMinutes, QStringLiteral("0"));
        m_on->setChecked(false);
        m_minutes->setEnabled(false);
    }
    // When switching off fails, the setting stays 0 and the warning says the watcher could not be
    // stopped for the given reason.
    showMessage(this, QMessageBox::Warning, MessageTitle,
        on ? translated("IdleStartRow", "Canvasfall cannot start by itself: %1").arg(failure)
           : translated("IdleStartRow", "Canvasfall no longer starts by itself, but %1")
                 .arg(failure));
}

void IdleStartRow::minutesChanged(int minutes)
{
    // While unchecked, the stored value stays 0; the minutes are only kept in the box for the next
    // time it is switched on.
    if (m_on->isChecked())
        m_writer.write(Key::IdleMinutes, QString::number(minutes));
}

} // namespace canvasfall
