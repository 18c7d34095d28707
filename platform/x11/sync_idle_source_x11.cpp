#include "platform/x11/sync_idle_source.h"

#include <cstdint>
#include <cstring>

#include <X11/Xlib.h>
#include <X11/extensions/sync.h>

#include "platform/posix/event_loop.h"

namespace {
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayOwner = std::unique_ptr<Display, DisplayCloser>;

XSyncValue ToSyncValue(std::int64_t value) {
    XSyncValue result;
    XSyncIntsToValue(&result, static_cast<unsigned int>(value & 0xffffffff),
                     static_cast<int>(value >> 32));
    return result;
}

std::int64_t FromSyncValue(const XSyncValue& value) {
    return (static_cast<std::int64_t>(XSyncValueHigh32(value)) << 32) |
           static_cast<std::int64_t>(XSyncValueLow32(value));
}

// The end of the server is the end of the session, not an error worth a line.
int QuietIoError(Display*) {
    return 0;
}

XSyncCounter IdleTimeCounter(Display* display) {
    int count = 0;
    XSyncSystemCounter* counters = XSyncListSystemCounters(display, &count);
    XSyncCounter found = None;
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(counters[i].name, "IDLETIME") == 0) {
            found = counters[i].counter;
        }
    }
    if (counters) {
        XSyncFreeSystemCounterList(counters);
    }
    return found;
}

// One alarm on IDLETIME, turned each time it fires: while the user is here it fires once the
// counter reaches the idle time; while away, once input brings it below. Comparisons, not
// transitions, so that a change between one alarm and the next is never missed; with a delta
// of 0 each fires once and waits to be turned.
class SyncIdleSource final : public IdleSource {
public:
    SyncIdleSource(DisplayOwner display, XSyncCounter counter, int eventBase,
                   std::chrono::milliseconds idleTime, IdleObserver& observer)
        : m_display(std::move(display)), m_counter(counter), m_alarmNotify(eventBase + XSyncAlarmNotify),
          m_idleTime(idleTime.count()), m_observer(observer) {
        XSetIOErrorExitHandler(m_display.get(), ConnectionLost, this);
        Arm();
        m_readable = WatchConnection(
            ConnectionNumber(m_display.get()),
            [this] { return !m_lost && XEventsQueued(m_display.get(), QueuedAlready) > 0; },
            [this] { TakeEvents(); });
    }

    // A lost connection is only closed: Xlib sends nothing more on it.
    ~SyncIdleSource() override {
        if (!m_lost && m_alarm != None) {
            XSyncDestroyAlarm(m_display.get(), m_alarm);
        }
    }

private:
    static void ConnectionLost(Display*, void* source) {
        static_cast<SyncIdleSource*>(source)->m_lost = true;
    }

    void Arm() {
        XSyncAlarmAttributes attributes{};
        attributes.trigger.counter = m_counter;
        attributes.trigger.value_type = XSyncAbsolute;
        // Input brings the counter to about 0: below one millisecond short of the idle time.
        attributes.trigger.wait_value = ToSyncValue(m_away ? m_idleTime - 1 : m_idleTime);
        attributes.trigger.test_type = m_away ? XSyncNegativeComparison : XSyncPositiveComparison;
        attributes.delta = ToSyncValue(0);
        attributes.events = True;
        const unsigned long mask = XSyncCACounter | XSyncCAValueType | XSyncCAValue |
                                   XSyncCATestType | XSyncCADelta | XSyncCAEvents;
        if (m_alarm == None) {
            m_alarm = XSyncCreateAlarm(m_display.get(), mask, &attributes);
        } else {
            XSyncChangeAlarm(m_display.get(), m_alarm, mask, &attributes);
        }
        XFlush(m_display.get());
    }

    void TakeEvents() {
        // Every event read so far, also those Xlib read ahead while it sent a request.
        while (!m_lost && XPending(m_display.get()) > 0) {
            XEvent event;
            XNextEvent(m_display.get(), &event);
            if (event.type != m_alarmNotify) {
                continue;
            }
            const auto& alarm = reinterpret_cast<const XSyncAlarmNotifyEvent&>(event);
            if (alarm.alarm == m_alarm && alarm.state != XSyncAlarmDestroyed) {
                Notice(FromSyncValue(alarm.counter_value) >= m_idleTime);
            }
        }
        if (m_lost) {
            m_readable = LoopWatch();
            m_observer.SessionEnded();
        }
    }

    void Notice(bool away) {
        if (away == m_away) {
            return;
        }
        m_away = away;
        Arm();
        if (away) {
            m_observer.UserIdle();
        } else {
            m_observer.UserActive();
        }
    }

    DisplayOwner m_display;
    XSyncCounter m_counter;
    int m_alarmNotify;
    std::int64_t m_idleTime;
    IdleObserver& m_observer;
    XSyncAlarm m_alarm = None;
    bool m_away = false;
    bool m_lost = false;
    LoopWatch m_readable;
};
}  // namespace

std::unique_ptr<IdleSource> OpenSyncIdleSource(std::chrono::milliseconds idleTime,
                                               IdleObserver& observer) {
    DisplayOwner display(XOpenDisplay(nullptr));
    if (!display) {
        return nullptr;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XSyncQueryExtension(display.get(), &eventBase, &errorBase) ||
        !XSyncInitialize(display.get(), &major, &minor)) {
        return nullptr;
    }
    const XSyncCounter counter = IdleTimeCounter(display.get());
    if (counter == None) {
        return nullptr;
    }
    XSetIOErrorHandler(QuietIoError);
    return std::make_unique<SyncIdleSource>(std::move(display), counter, eventBase, idleTime,
                                            observer);
}
