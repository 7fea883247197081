#pragma once

namespace vnt {

// Read readiness of one descriptor watched straight from glib's main context,
// which the Qt event loop iterates on this platform: the callback runs from
// glib's dispatch, without the socket notifier's event and Qt's dispatch
// around it (a transfer has one read notice per frame). A loop run inside the
// callback may dispatch the watch again: the caller disables it meanwhile.
class GlibReadWatch {
public:
    using Callback = void (*)(void* context, int fd);

    // Whether the running event dispatcher is glib's, on its default context.
    static bool Available();

    GlibReadWatch(int fd, Callback callback, void* context);
    ~GlibReadWatch();
    GlibReadWatch(const GlibReadWatch&) = delete;
    GlibReadWatch& operator=(const GlibReadWatch&) = delete;

    // A disabled watch is not polled at all: a hung-up descriptor would
    // otherwise be reported ready for ever.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_tag != nullptr; }

    // glib's record of the watch.
    struct Source;

private:
    Source* m_source = nullptr;
    void* m_tag = nullptr;
    int m_fd;
};

} // namespace vnt
