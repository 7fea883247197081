#include "platform/qt/GlibReadWatch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <glib.h>

namespace vnt {

struct GlibReadWatch::Source {
    GSource base; // first: glib hands out the GSource
    Callback callback;
    void* context;
    int fd;
};

namespace {

gboolean Dispatch(GSource* source, GSourceFunc, gpointer) {
    auto* watch = reinterpret_cast<GlibReadWatch::Source*>(source);
    watch->callback(watch->context, watch->fd);
    return G_SOURCE_CONTINUE;
}

// No prepare or check: glib finds the source ready when its descriptor is.
GSourceFuncs WatchFunctions = {nullptr, nullptr, Dispatch, nullptr, nullptr, nullptr};

} // namespace

bool GlibReadWatch::Available() {
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Qt's glib dispatcher runs the default context on the application's thread.
    return dispatcher != nullptr && dispatcher->inherits("QEventDispatcherGlib") &&
           QCoreApplication::instance() != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

GlibReadWatch::GlibReadWatch(int fd, Callback callback, void* context) : m_fd(fd) {
    GSource* source = g_source_new(&WatchFunctions, sizeof(Source));
    m_source = reinterpret_cast<Source*>(source);
    m_source->callback = callback;
    m_source->context = context;
    m_source->fd = fd;
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    // A source glib blocks during its dispatch leaves and rejoins the poll
    // set, and each change wakes the loop: two eventfd writes a frame.
    g_source_set_can_recurse(source, TRUE);
    g_source_attach(source, g_main_context_default());
}

GlibReadWatch::~GlibReadWatch() {
    GSource* source = &m_source->base;
    // Allowed from inside the watch's own callback: glib holds it until that returns.
    g_source_destroy(source);
    g_source_unref(source);
}

void GlibReadWatch::SetEnabled(bool enabled) {
    if (enabled == IsEnabled())
        return;
    GSource* source = &m_source->base;
    if (enabled) {
        m_tag = g_source_add_unix_fd(source, m_fd, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR));
    } else {
        g_source_remove_unix_fd(source, m_tag);
        m_tag = nullptr;
    }
}

} // namespace vnt
