// The Linux side of off-thread work: GLib's task thread pool, with the outcome handed back through the main loop.
#include "../platform.h"

#include <gio/gio.h>

namespace zorvane {

namespace {

struct Jobs {
    OffThreadRunner::Job work;
    OffThreadRunner::Job deliver;
};

void runWork(GTask* task, gpointer, gpointer data, GCancellable*) {
    static_cast<Jobs*>(data)->work();
    g_task_return_boolean(task, TRUE);
}

// Called in the main context the task was made in, which is the main thread's.
void onWorkDone(GObject*, GAsyncResult* result, gpointer) {
    static_cast<Jobs*>(g_task_get_task_data(G_TASK(result)))->deliver();
}

class GTaskRunner final : public OffThreadRunner {
public:
    void run(Job work, Job deliver) override {
        g_autoptr(GTask) task = g_task_new(nullptr, nullptr, &onWorkDone, nullptr);
        g_task_set_task_data(task, new Jobs{std::move(work), std::move(deliver)},
                             [](gpointer jobs) { delete static_cast<Jobs*>(jobs); });
        g_task_run_in_thread(task, &runWork);
    }
};

}  // namespace

std::unique_ptr<OffThreadRunner> createOffThreadRunner() { return std::make_unique<GTaskRunner>(); }

}  // namespace zorvane
