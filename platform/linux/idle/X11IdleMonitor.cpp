#include "X11IdleMonitor.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace canvasfall {

namespace {

template <typename Reply> struct Freed {
    void operator()(Reply* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyOf = std::unique_ptr<Reply, Freed<Reply>>;

xcb_sync_int64_t syncValue(std::chrono::milliseconds value)
{
    const auto count = static_cast<std::uint64_t>(std::max<long long>(value.count(), 0));
    return { static_cast<std::int32_t>(count >> 32), static_cast<std::uint32_t>(count) };
}

std::chrono::milliseconds fromSyncValue(const xcb_sync_int64_t& value)
{
    const auto high = static_cast<std::uint64_t>(static_cast<std::uint32_t>(value.hi));
    return std::chrono::milliseconds(static_cast<long long>((high << 32) | value.lo));
}

// The reply lists each counter as its id (4 bytes), resolution (8), name length (2) and name,
// padded to 4 bytes. It is read by hand: libxcb's iterator takes the entry's header for the size
// of its C struct, 16 bytes, and so reads every name but the first from the wrong place.
xcb_sync_counter_t findIdleCounter(xcb_connection_t* connection)
{
    const ReplyOf<xcb_sync_list_system_counters_reply_t> counters(
        xcb_sync_list_system_counters_reply(
            connection, xcb_sync_list_system_counters(connection), nullptr));
    if (!counters)
        return 0;
    constexpr std::size_t HeaderSize = 14;
    constexpr std::size_t NameLengthAt = 12;
    const auto* entry = reinterpret_cast<const unsigned char*>(counters.get() + 1);
    const unsigned char* end = entry + std::size_t { counters->length } * 4;
    for (std::uint32_t i = 0; i < counters->counters_len; ++i) {
        if (end - entry < static_cast<std::ptrdiff_t>(HeaderSize))
            break;
        xcb_sync_counter_t counter = 0;
        std::uint16_t nameLength = 0;
        std::memcpy(&counter, entry, sizeof counter);
        std::memcpy(&nameLength, entry + NameLengthAt, sizeof nameLength);
        if (end - entry < static_cast<std::ptrdiff_t>(HeaderSize + nameLength))
            break;
        const std::string_view name(reinterpret_cast<const char*>(entry + HeaderSize), nameLength);
        if (name == "IDLETIME")
            return counter;
        entry += (HeaderSize + nameLength + 3) / 4 * 4;
    }
    return 0;
}

} // namespace

std::unique_ptr<X11IdleMonitor> X11IdleMonitor::connect(
    sd_event* loop, std::string& whyNot, bool& reached)
{
    reached = false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        const char* display = std::getenv("DISPLAY");
        whyNot = std::string("cannot open the X display \"") + (display ? display : "") + "\"";
        return nullptr;
    }
    reached = true;
    const xcb_query_extension_reply_t* sync = xcb_get_extension_data(connection, &xcb_sync_id);
    const ReplyOf<xcb_sync_initialize_reply_t> version(sync && sync->present
            ? xcb_sync_initialize_reply(connection,
                xcb_sync_initialize(connection, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION),
                nullptr)
            : nullptr);
    if (!version) {
        xcb_disconnect(connection);
        whyNot = "the X server has no SYNC extension";
        return nullptr;
    }
    const xcb_sync_counter_t idleCounter = findIdleCounter(connection);
    if (idleCounter == 0) {
        xcb_disconnect(connection);
        whyNot = "the X server has no IDLETIME counter";
        return nullptr;
    }
    std::unique_ptr<X11IdleMonitor> monitor(
        new X11IdleMonitor(connection, idleCounter, sync->first_event));
    sd_event_source* socket = nullptr;
    const int failure = sd_event_add_io(loop, &socket, xcb_get_file_descriptor(connection), EPOLLIN,
        &X11IdleMonitor::readable, monitor.get());
    if (failure < 0) {
        whyNot = std::string("cannot watch the X connection: ") + std::strerror(-failure);
        return nullptr;
    }
    monitor->m_socket.reset(socket);
    sd_event_source_set_prepare(socket, &X11IdleMonitor::beforeSleep);
    return monitor;
}

X11IdleMonitor::X11IdleMonitor(
    xcb_connection_t* connection, xcb_sync_counter_t idleCounter, std::uint8_t syncEventBase)
    : m_connection(connection)
    , m_idleCounter(idleCounter)
    , m_syncEventBase(syncEventBase)
{
}

X11IdleMonitor::~X11IdleMonitor()
{
    m_socket.reset();
    stopWatching();
    xcb_disconnect(m_connection);
}

// XScreenSaver's daemon marks a top-level window of its own (not the root window) with its
// version, which is how its own command-line tool finds it: the root window's children are asked
// for the property all at once, and the answers read after.
std::string X11IdleMonitor::rivalScreensaver() const
{
    constexpr std::string_view Marker = "_SCREENSAVER_VERSION";
    const ReplyOf<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 1, Marker.size(), Marker.data()), nullptr));
    // The server makes the name the first time a program asks for it: no daemon ever ran here.
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const ReplyOf<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    std::vector<xcb_get_property_cookie_t> questions;
    questions.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        questions.push_back(
            xcb_get_property(m_connection, 0, children[i], atom->atom, XCB_ATOM_STRING, 0, 16));
    bool found = false;
    // Every answer is read, also after the first that has it, so that none is left in xcb's
    // queue. A window that has gone meanwhile answers with an error, which means "not this one".
    for (const xcb_get_property_cookie_t question : questions) {
        const ReplyOf<xcb_get_property_reply_t> property(
            xcb_get_property_reply(m_connection, question, nullptr));
        if (property && property->type == XCB_ATOM_STRING)
            found = true;
    }
    return found ? "XScreenSaver" : "";
}

void X11IdleMonitor::watch(std::chrono::milliseconds timeout)
{
    m_timeout = timeout;
    m_reportedIdle = false;
    destroyAlarm(m_inputAlarm);
    // Counted from now: the person may already have been away for a while.
    const std::chrono::milliseconds idleNow = idleTime();
    setIdleAlarm(idleNow + timeout);
    // Any input before then starts the count again, from the input.
    setInputAlarm(idleNow);
    xcb_flush(m_connection);
}

void X11IdleMonitor::stopWatching()
{
    destroyAlarm(m_idleAlarm);
    destroyAlarm(m_inputAlarm);
    m_reportedIdle = false;
    xcb_flush(m_connection);
}

std::chrono::milliseconds X11IdleMonitor::idleTime() const
{
    const ReplyOf<xcb_sync_query_counter_reply_t> reply(xcb_sync_query_counter_reply(
        m_connection, xcb_sync_query_counter(m_connection, m_idleCounter), nullptr));
    return reply ? fromSyncValue(reply->counter_value) : std::chrono::milliseconds(0);
}

void X11IdleMonitor::setIdleAlarm(std::chrono::milliseconds at)
{
    destroyAlarm(m_idleAlarm);
    m_idleAlarm = createAlarm(at, XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON);
}

void X11IdleMonitor::setInputAlarm(std::chrono::milliseconds below)
{
    destroyAlarm(m_inputAlarm);
    // A negative comparison holds when the counter is at or below the value, and the server
    // compares once when the alarm is made: at the counter's present value it would be raised at
    // once, without any input. One below it is raised only once the count has started again.
    if (below.count() > 0)
        m_inputAlarm = createAlarm(
            below - std::chrono::milliseconds(1), XCB_SYNC_TESTTYPE_NEGATIVE_COMPARISON);
}

// Each alarm compares once and then falls silent (a delta of 0), so it raises exactly one event
// and the server sends nothing while the person keeps typing.
xcb_sync_alarm_t X11IdleMonitor::createAlarm(
    std::chrono::milliseconds value, xcb_sync_testtype_t test)
{
    const xcb_sync_alarm_t alarm = xcb_generate_id(m_connection);
    xcb_sync_create_alarm_value_list_t attributes {};
    attributes.counter = m_idleCounter;
    attributes.valueType = XCB_SYNC_VALUETYPE_ABSOLUTE;
    attributes.value = syncValue(value);
    attributes.testType = test;
    attributes.delta = syncValue(std::chrono::milliseconds(0));
    attributes.events = 1;
    xcb_sync_create_alarm_aux(m_connection, alarm,
        XCB_SYNC_CA_COUNTER | XCB_SYNC_CA_VALUE_TYPE | XCB_SYNC_CA_VALUE | XCB_SYNC_CA_TEST_TYPE
            | XCB_SYNC_CA_DELTA | XCB_SYNC_CA_EVENTS,
        &attributes);
    return alarm;
}

void X11IdleMonitor::destroyAlarm(xcb_sync_alarm_t& alarm)
{
    if (alarm != 0)
        xcb_sync_destroy_alarm(m_connection, alarm);
    alarm = 0;
}

int X11IdleMonitor::readable(sd_event_source*, int, std::uint32_t, void* monitor)
{
    static_cast<X11IdleMonitor*>(monitor)->handleEvents(false);
    return 0;
}

int X11IdleMonitor::beforeSleep(sd_event_source*, void* monitor)
{
    static_cast<X11IdleMonitor*>(monitor)->handleEvents(true);
    return 0;
}

void X11IdleMonitor::handleEvents(bool queuedOnly)
{
    if (m_lost)
        return;
    while (xcb_generic_event_t* event
        = queuedOnly ? xcb_poll_for_queued_event(m_connection) : xcb_poll_for_event(m_connection)) {
        if ((event->response_type & 0x7f) == m_syncEventBase + XCB_SYNC_ALARM_NOTIFY)
            handleAlarm(*reinterpret_cast<const xcb_sync_alarm_notify_event_t*>(event));
        std::free(event);
    }
    xcb_flush(m_connection);
    if (xcb_connection_has_error(m_connection)) {
        m_lost = true;
        sd_event_source_set_enabled(m_socket.get(), SD_EVENT_OFF);
        report(Notice::Lost);
    }
}

void X11IdleMonitor::handleAlarm(const xcb_sync_alarm_notify_event_t& notice)
{
    if (notice.alarm == m_idleAlarm && m_idleAlarm != 0) {
        destroyAlarm(m_idleAlarm);
        m_reportedIdle = true;
        // The next input drops the counter below the value it has now.
        setInputAlarm(fromSyncValue(notice.counter_value));
        xcb_flush(m_connection);
        report(Notice::Idle);
    } else if (notice.alarm == m_inputAlarm && m_inputAlarm != 0) {
        destroyAlarm(m_inputAlarm);
        // A whole idle time from the counter's value now, never a value it has already passed:
        // that alarm would be raised at once and a run would follow the input.
        setIdleAlarm(fromSyncValue(notice.counter_value) + m_timeout);
        xcb_flush(m_connection);
        if (m_reportedIdle) {
            m_reportedIdle = false;
            report(Notice::Active);
        }
    }
}

} // namespace canvasfall
