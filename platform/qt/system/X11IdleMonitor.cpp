/*
 * Watches idle time through the X server's IDLETIME counter on a connection of its own. watch()
 * arms an idle alarm at the timeout and, when the person is already away, an input alarm.
 * readEvents, driven by a QSocketNotifier on the connection, swaps the alarms. When the idle alarm
 * fires it arms the input alarm and emits idle(). When the input alarm fires it arms the idle
 * alarm again and emits active() only after an idle(). At most one alarm of each kind exists, each
 * replaced through destroyAlarm.
 */
#include "X11IdleMonitor.h"

#include <QSocketNotifier>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/sync.h>
#include <cstring>

namespace canvasfall {

namespace {

// Splits the count into XSyncValue's halves, negatives made 0: 5000 ms gives low 5000, high 0;
// 4294967303 ms gives low 7, high 1.
XSyncValue syncValue(std::chrono::milliseconds value)
{
    XSyncValue result;
    const auto count = static_cast<unsigned long long>(std::max<long long>(value.count(), 0));
    XSyncIntsToValue(
        &result, static_cast<unsigned int>(count & 0xffffffffu), static_cast<int>(count >> 32));
    return result;
}

std::chrono::milliseconds fromSyncValue(const XSyncValue& value)
{
    // The high half goes through unsigned int so it is not sign-extended; high 1, low 7 rebuilds
    // 4294967303.
    const auto high
        = static_cast<unsigned long long>(static_cast<unsigned int>(XSyncValueHigh32(value)));
    return std::chrono::milliseconds(static_cast<long long>((high << 32) | XSyncValueLow32(value)));
}

} // namespace

std::unique_ptr<X11IdleMonitor> X11IdleMonitor::connect(QString* whyNot)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        *whyNot = QStringLiteral("cannot open the X display \"%1\"")
                      .arg(qEnvironmentVariable("DISPLAY"));
        return nullptr;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // The event base is kept to recognise alarm events in readEvents; the SYNC calls below need
    // XSyncInitialize first.
    if (!XSyncQueryExtension(display, &eventBase, &errorBase)
        || !XSyncInitialize(display, &major, &minor)) {
        XCloseDisplay(display);
        *whyNot = QStringLiteral("the X server has no SYNC extension");
        return nullptr;
    }
    int count = 0;
    XSyncSystemCounter* counters = XSyncListSystemCounters(display, &count);
    XSyncCounter idleCounter = None;
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(counters[i].name, "IDLETIME") == 0)
            idleCounter = counters[i].counter;
    }
    // Only the counter id is kept, so the list can go at once.
    if (counters)
        XSyncFreeSystemCounterList(counters);
    if (idleCounter == None) {
        // No monitor owns the display yet, so it is closed here.
        XCloseDisplay(display);
        *whyNot = QStringLiteral("the X server has no IDLETIME counter");
        return nullptr;
    }
    return std::unique_ptr<X11IdleMonitor>(new X11IdleMonitor(display, idleCounter, eventBase));
}

X11IdleMonitor::X11IdleMonitor(_XDisplay* display, unsigned long idleCounter, int syncEventBase)
    : m_display(display)
    , m_idleCounter(idleCounter)
    , m_syncEventBase(syncEventBase)
    , m_notifier(
          std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read))
{
    QObject::connect(
        m_notifier.get(), &QSocketNotifier::activated, this, &X11IdleMonitor::readEvents);
}

X11IdleMonitor::~X11IdleMonitor()
{
    // Alarms are destroyed while the display is still open, after the notifier so no readEvents
    // runs in between.
    m_notifier.reset();
    stopWatching();
    XCloseDisplay(m_display);
}

QString X11IdleMonitor::rivalScreensaver() const
{
    // Looked up without creating the atom: None means nothing on this server ever named it.
    const Atom version = XInternAtom(m_display, "_SCREENSAVER_VERSION", True);
    if (version == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const bool present = XGetWindowProperty(m_display, DefaultRootWindow(m_display), version, 0, 64,
                             False, XA_STRING, &type, &format, &items, &remaining, &data)
            == Success
        && type != None;
    if (data)
        XFree(data);
    return present ? QStringLiteral("XScreenSaver") : QString();
}

void X11IdleMonitor::watch(std::chrono::milliseconds timeout)
{
    m_timeout = timeout;
    // Cleared so active() never follows an idle() from an earlier watch.
    m_reportedIdle = false;
    destroyAlarm(m_inputAlarm);
    // Counted from now: the person may already have been away for a while.
    const std::chrono::milliseconds idleNow = idleTime();
    // Example: away for 3000 ms with a 60000 ms timeout, the idle alarm is set at 63000, a full
    // timeout from now.
    setIdleAlarm(idleNow + timeout);
    // Any input before then starts the count again, from the input.
    if (idleNow.count() > 0)
        setInputAlarm(idleNow);
    XFlush(m_display);
    // The counter's reply may have brought events along, which the socket will not announce.
    QMetaObject::invokeMethod(this, &X11IdleMonitor::readEvents, Qt::QueuedConnection);
}

void X11IdleMonitor::stopWatching()
{
    destroyAlarm(m_idleAlarm);
    destroyAlarm(m_inputAlarm);
    m_reportedIdle = false;
    XFlush(m_display);
}

std::chrono::milliseconds X11IdleMonitor::idleTime() const
{
    XSyncValue value;
    // A failed query counts as no idle time, so watch() then arms only the idle alarm.
    if (!XSyncQueryCounter(m_display, m_idleCounter, &value))
        return std::chrono::milliseconds(0);
    return fromSyncValue(value);
}

// Both alarms compare once and then fall silent (a comparison with a delta of 0), so each raises
// exactly one event and the server sends nothing while the person keeps typing.
void X11IdleMonitor::setIdleAlarm(std::chrono::milliseconds at)
{
    destroyAlarm(m_idleAlarm);
    XSyncAlarmAttributes attributes {};
    attributes.trigger.counter = m_idleCounter;
    attributes.trigger.value_type = XSyncAbsolute;
    attributes.trigger.wait_value = syncValue(at);
    // Positive comparison fires once the counter reaches at.
    attributes.trigger.test_type = XSyncPositiveComparison;
    attributes.delta = syncValue(std::chrono::milliseconds(0));
    attributes.events = True;
    m_idleAlarm = XSyncCreateAlarm(m_display,
        XSyncCACounter | XSyncCAValueType | XSyncCAValue | XSyncCATestType | XSyncCADelta
            | XSyncCAEvents,
        &attributes);
}

void X11IdleMonitor::setInputAlarm(std::chrono::milliseconds below)
{
    destroyAlarm(m_inputAlarm);
    XSyncAlarmAttributes attributes {};
    attributes.trigger.counter = m_idleCounter;
    attributes.trigger.value_type = XSyncAbsolute;
    attributes.trigger.wait_value = syncValue(below);
    // Negative comparison fires when the counter falls to below or under, which only input causes.
    attributes.trigger.test_type = XSyncNegativeComparison;
    attributes.delta = syncValue(std::chrono::milliseconds(0));
    attributes.events = True;
    m_inputAlarm = XSyncCreateAlarm(m_display,
        XSyncCACounter | XSyncCAValueType | XSyncCAValue | XSyncCATestType | XSyncCADelta
            | XSyncCAEvents,
        &attributes);
}

void X11IdleMonitor::destroyAlarm(unsigned long& alarm)
{
    if (alarm != None)
        XSyncDestroyAlarm(m_display, alarm);
    // Set to None so a stale id is never matched in readEvents or destroyed twice.
    alarm = None;
}

void X11IdleMonitor::readEvents()
{
    // When the X server goes away, Xlib's I/O error handler ends the program: the session is over.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        // Alarm events are numbered from the SYNC event base; every other event is dropped.
        if (event.type != m_syncEventBase + XSyncAlarmNotify)
            continue;
        const auto* notice = reinterpret_cast<const XSyncAlarmNotifyEvent*>(&event);
        if (notice->alarm == m_idleAlarm && m_idleAlarm != None) {
            destroyAlarm(m_idleAlarm);
            // Marks the idle() so the next input alarm emits active().
            m_reportedIdle = true;
            // The next input drops the counter below the value it has now.
            setInputAlarm(fromSyncValue(notice->counter_value));
            XFlush(m_display);
            emit idle();
        } else if (notice->alarm == m_inputAlarm && m_inputAlarm != None) {
            destroyAlarm(m_inputAlarm);
            // Input restarted the counter from 0, so an absolute alarm at the timeout fires a full
            // timeout after that input.
            setIdleAlarm(m_timeout);
            XFlush(m_display);
            if (m_reportedIdle) {
                m_reportedIdle = false;
                emit active();
            }
        }
    }
}

} // namespace canvasfall
