/*
 * Turns callbacks into GLib sources on the default main context, which the one main loop runs.
 * Each Watch function builds a source, moves its callback to the heap, attaches the source and
 * returns a LoopWatch holding it. GLib frees the heap copy, through a destroy notifier or the
 * connection source's finalizer. Since the watch's destructor removes the source, a discarded
 * return value ends the watch at once.
 */
#include "platform/posix/event_loop.h"

#include <algorithm>
#include <csignal>
#include <memory>
#include <utility>

#include <glib-unix.h>
#include <glib.h>

namespace {
GSource* AsGSource(LoopSource* source) {
    return reinterpret_cast<GSource*>(source);
}

// The loop owns one reference of the source while attached, the watch another.
LoopWatch Attach(GSource* source) {
    g_source_attach(source, nullptr);
    return LoopWatch(reinterpret_cast<LoopSource*>(source));
}

template <typename Function>
void DeleteCallback(gpointer callback) {
    delete static_cast<Function*>(callback);
}

using Callback = std::function<void()>;

gboolean RunCallbackOnce(gpointer callback) {
    (*static_cast<Callback*>(callback))();
    // GLib destroys the source now, but the watch's reference keeps its memory valid until
    // ~LoopWatch.
    return G_SOURCE_REMOVE;
}

// A descriptor, and the queue in front of it.
struct ConnectionSource {
    // Must stay first, since GLib's GSource pointer is cast to this struct. g_source_new zeroes
    // the memory and runs no constructors, so the functions are held by pointer.
    GSource base;
    gpointer tag;
    std::function<bool()>* eventsQueued;
    std::function<void()>* onEvents;
};

gboolean ConnectionPrepare(GSource* source, gint* timeout) {
    *timeout = -1;
    // True skips the wait: events already read into the queue would not make the descriptor
    // readable again.
    return (*reinterpret_cast<ConnectionSource*>(source)->eventsQueued)();
}

gboolean ConnectionCheck(GSource* source) {
    auto* connection = reinterpret_cast<ConnectionSource*>(source);
    return g_source_query_unix_fd(source, connection->tag) != 0 || (*connection->eventsQueued)();
}

gboolean ConnectionDispatch(GSource* source, GSourceFunc, gpointer) {
    (*reinterpret_cast<ConnectionSource*>(source)->onEvents)();
    return G_SOURCE_CONTINUE;
}

void ConnectionFinalize(GSource* source) {
    auto* connection = reinterpret_cast<ConnectionSource*>(source);
    delete connection->eventsQueued;
    delete connection->onEvents;
}

GSourceFuncs g_connectionFuncs = {ConnectionPrepare, ConnectionCheck, ConnectionDispatch,
                                  ConnectionFinalize, nullptr, nullptr};

using ExitCallback = std::function<void(int)>;

void RunExitCallback(GPid, gint status, gpointer callback) {
    (*static_cast<ExitCallback*>(callback))(status);
}

GMainLoop* TheLoop() {
    static GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    return loop;
}

using SharedCallback = std::shared_ptr<Callback>;

gboolean RunSharedCallback(gpointer callback) {
    (**static_cast<SharedCallback*>(callback))();
    return G_SOURCE_CONTINUE;
}

// A source that never fires by itself: it holds others, which go with it.
gboolean NeverDispatched(GSource*, GSourceFunc, gpointer) {
    // A child source that fires also makes its holder ready, so this does run; removing the holder
    // here would drop all three signals after the first one.
    return G_SOURCE_CONTINUE;
}
GSourceFuncs g_holderFuncs = {nullptr, nullptr, NeverDispatched, nullptr, nullptr, nullptr};
}  // namespace

LoopWatch::LoopWatch(LoopWatch&& other) noexcept : m_source(std::exchange(other.m_source, nullptr)) {}

LoopWatch& LoopWatch::operator=(LoopWatch&& other) noexcept {
    // The old source passes to other and is removed when other is destroyed, for a temporary at
    // the end of the statement.
    std::swap(m_source, other.m_source);
    return *this;
}

LoopWatch::~LoopWatch() {
    if (m_source) {
        g_source_destroy(AsGSource(m_source));
        g_source_unref(AsGSource(m_source));
    }
}

LoopWatch WatchConnection(int fd, std::function<bool()> eventsQueued,
                          std::function<void()> onEvents) {
    GSource* source = g_source_new(&g_connectionFuncs, sizeof(ConnectionSource));
    auto* connection = reinterpret_cast<ConnectionSource*>(source);
    connection->eventsQueued = new std::function<bool()>(std::move(eventsQueued));
    connection->onEvents = new std::function<void()>(std::move(onEvents));
    connection->tag =
        g_source_add_unix_fd(source, fd, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR));
    return Attach(source);
}

LoopWatch WatchTimeout(std::chrono::milliseconds delay, std::function<void()> onTimeout) {
    // A negative delay becomes 0; cast to a 32-bit guint unclamped, -5 would turn into 4294967291
    // ms, over 49 days.
    const auto milliseconds = static_cast<guint>(std::max<std::chrono::milliseconds::rep>(delay.count(), 0));
    GSource* source = g_timeout_source_new(milliseconds);
    g_source_set_callback(source, RunCallbackOnce, new Callback(std::move(onTimeout)),
                          DeleteCallback<Callback>);
    return Attach(source);
}

LoopWatch WatchChildExit(pid_t pid, std::function<void(int waitStatus)> onExit) {
    // GLib does the waiting for pid, so nothing else may call waitpid on it.
    GSource* source = g_child_watch_source_new(pid);
    g_source_set_callback(source, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(RunExitCallback)),
                          new ExitCallback(std::move(onExit)), DeleteCallback<ExitCallback>);
    return Attach(source);
}

LoopWatch WatchTerminationSignals(std::function<void()> onSignal) {
    GSource* holder = g_source_new(&g_holderFuncs, sizeof(GSource));
    const auto callback = std::make_shared<Callback>(std::move(onSignal));
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        GSource* source = g_unix_signal_source_new(signal);
        g_source_set_callback(source, RunSharedCallback, new SharedCallback(callback),
                              DeleteCallback<SharedCallback>);
        g_source_add_child_source(holder, source);
        // The holder keeps its own reference to the child source, so destroying the holder later
        // removes it as well.
        g_source_unref(source);
    }
    return Attach(holder);
}

void RunLoop() {
    // Entering the run marks the loop as running, so a QuitLoop made before this has no effect.
    g_main_loop_run(TheLoop());
}

void QuitLoop() {
    g_main_loop_quit(TheLoop());
}
