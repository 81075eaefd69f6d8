#pragma once

// A one-shot timeout on the main loop, removed if its owner goes before it fires.

#include <glib.h>

#include <chrono>
#include <utility>

namespace zorvane {

class Timeout {
public:
    Timeout() = default;
    Timeout(const Timeout&) = delete;
    Timeout& operator=(const Timeout&) = delete;
    ~Timeout() { stop(); }

    void start(std::chrono::seconds delay, GSourceFunc callback, gpointer data) {
        stop();
        id_ = g_timeout_add_seconds(static_cast<guint>(delay.count()), callback, data);
    }
    void stop() {
        if (id_ != 0) g_source_remove(std::exchange(id_, 0));
    }
    // Called by the callback, which ends the source itself by returning G_SOURCE_REMOVE.
    void fired() { id_ = 0; }

private:
    guint id_ = 0;
};

}  // namespace zorvane
