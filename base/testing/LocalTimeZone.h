#pragma once
// Runs a test in a chosen local time zone and restores the previous one.
#include <QByteArray>

#include <cstdlib>
#include <ctime>

namespace kairon {

class ScopedLocalTimeZone {
public:
    explicit ScopedLocalTimeZone(const char* zone)
        : hadZone_(std::getenv("TZ") != nullptr), previous_(std::getenv("TZ")) {
        Apply(zone);
    }
    ~ScopedLocalTimeZone() {
        if (hadZone_) {
            Apply(previous_.constData());
        } else {
            unsetenv("TZ");
            tzset();
        }
    }
    ScopedLocalTimeZone(const ScopedLocalTimeZone&) = delete;
    ScopedLocalTimeZone& operator=(const ScopedLocalTimeZone&) = delete;

private:
    static void Apply(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

    bool hadZone_;
    QByteArray previous_;
};

}  // namespace kairon
