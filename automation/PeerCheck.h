#pragma once
// Calls are served only for the user the program runs as. A session bus
// normally admits nobody else, but some setups open it further.
#include <QString>

#include <functional>
#include <optional>

namespace kairon {

class TPeerCheck {
public:
    // The user id of the bus connection Sender, or nullopt when the bus
    // can't tell.
    using TUidLookup = std::function<std::optional<unsigned>(const QString& sender)>;

    TPeerCheck(TUidLookup uidOf, unsigned ownUid) : uidOf_(std::move(uidOf)), ownUid_(ownUid) {}

    // True when Sender runs as the same user; an unknown user is refused.
    bool Allows(const QString& sender) const {
        const std::optional<unsigned> uid = uidOf_(sender);
        return uid.has_value() && *uid == ownUid_;
    }

private:
    TUidLookup uidOf_;
    unsigned ownUid_;
};

}  // namespace kairon
