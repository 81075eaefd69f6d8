#pragma once

#include <glib-object.h>

#include <utility>

namespace zorvane {

// Owns one reference to a GObject; moves, never copies, so each reference is released once.
template <typename T>
class GObjectPtr {
public:
    GObjectPtr() = default;
    explicit GObjectPtr(T* adopted) : object_(adopted) {}
    GObjectPtr(const GObjectPtr&) = delete;
    GObjectPtr& operator=(const GObjectPtr&) = delete;
    GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    GObjectPtr& operator=(GObjectPtr&& other) noexcept {
        if (this != &other) reset(std::exchange(other.object_, nullptr));
        return *this;
    }
    ~GObjectPtr() { reset(); }

    void reset(T* adopted = nullptr) {
        if (object_ != nullptr) g_object_unref(object_);
        object_ = adopted;
    }
    T* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

// A signal handler that is disconnected when its receiver goes, unless the sender went first.
class SignalConnection {
public:
    template <typename Instance, typename Callback>
    SignalConnection(Instance* instance, const char* signal, Callback callback, gpointer receiver)
        : handler_(g_signal_connect(instance, signal, G_CALLBACK(callback), receiver)) {
        g_weak_ref_init(&instance_, instance);
    }
    SignalConnection(const SignalConnection&) = delete;
    SignalConnection& operator=(const SignalConnection&) = delete;
    ~SignalConnection() {
        if (gpointer instance = g_weak_ref_get(&instance_)) {
            g_signal_handler_disconnect(instance, handler_);
            g_object_unref(instance);
        }
        g_weak_ref_clear(&instance_);
    }

private:
    GWeakRef instance_;
    gulong handler_;
};

}  // namespace zorvane
