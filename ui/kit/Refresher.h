#pragma once
// Deferred calls of one window: a refresh asked for several times before the
// event loop comes round runs once. Calls are told apart by the member
// function alone, whatever object they are bound to: a second post of a
// function already queued is dropped.
//
// The queue runs from the event loop, first in, first out. A call stays
// queued while it runs, so it can't queue itself again; calls it queues run
// in the same pass. A call that raises is reported to the application's
// error handler and removed, and the rest of the queue still runs.
#include <QObject>

#include <cstdint>
#include <deque>
#include <functional>

namespace kairon {

class TRefresher final : public QObject {
    Q_OBJECT
public:
    using Key = const void*;

    TRefresher() = default;
    ~TRefresher() override = default;

    // Queues Object->*Method(Param) unless a call of Method is queued.
    template <auto Method, typename Object>
    void Post(Object* object, int32_t param = 0) {
        PostKeyed(KeyOf<Method>(), [object, param] { (object->*Method)(param); });
    }
    template <auto Method>
    bool IsPosted() const {
        return IsKeyPosted(KeyOf<Method>());
    }
    // Drops every queued call.
    void Clear();
    int QueuedCount() const { return static_cast<int>(queue_.size()); }

    // Runs the queue now (the handler of the posted event).
    void Run();

protected:
    bool event(QEvent* event) override;

private:
    struct Entry {
        Key key;
        std::function<void()> call;
        uint64_t serial;
    };
    template <auto Method>
    static Key KeyOf() {
        static const char tag = 0;
        return &tag;
    }
    void PostKeyed(Key key, std::function<void()> call);
    bool IsKeyPosted(Key key) const;

    std::deque<Entry> queue_;
    uint64_t nextSerial_ = 0;
    bool running_ = false;
};

}  // namespace kairon
