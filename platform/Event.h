// A list of subscribed handlers that may be changed from inside its own dispatch.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

using SubscriptionId = int;

// Dispatch calls the handlers that were subscribed when it began, in subscription order, skipping any
// unsubscribed before its turn; handlers subscribed during a dispatch wait for the next one. A handler
// may unsubscribe itself or others, subscribe, dispatch again, or destroy the event.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { *alive_ = false; }

    // Ids start at 1 and are never reused; an empty handler is refused with 0.
    SubscriptionId Subscribe(Handler handler) {
        if (!handler) return 0;
        const SubscriptionId id = nextId_++;
        entries_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    // Unknown or spent ids are ignored.
    bool Unsubscribe(SubscriptionId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    void Dispatch(Args... args) {
        const std::vector<Entry> snapshot = entries_;
        const std::shared_ptr<bool> alive = alive_;
        for (const Entry& entry : snapshot) {
            if (!*alive) return;
            if (!IsSubscribed(entry.id)) continue;
            // The copy keeps the handler alive even if it unsubscribes itself mid-call.
            const std::shared_ptr<Handler> handler = entry.handler;
            (*handler)(args...);
        }
    }

    bool IsSubscribed(SubscriptionId id) const {
        for (const Entry& entry : entries_)
            if (entry.id == id) return true;
        return false;
    }
    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> entries_;
    SubscriptionId nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
