#include "base/ReadingOrder.h"

#include <QCollator>
#include <QLocale>

namespace kairon {

namespace {

QLocale CollationLocale() {
    const QLocale user;
    return user.language() == QLocale::C ? QLocale(QLocale::English) : user;
}

QCollator MakeCollator(const QLocale& locale) {
    QCollator collator(locale);
    collator.setNumericMode(true);
    return collator;
}

}  // namespace

int CompareAsRead(const QString& a, const QString& b) {
    // Opening a collator costs far more than a comparison: a thread keeps
    // its own until the default locale changes.
    thread_local QLocale locale = CollationLocale();
    thread_local QCollator collator = MakeCollator(locale);
    if (const QLocale now = CollationLocale(); now != locale) {
        locale = now;
        collator = MakeCollator(locale);
    }
    const int order = collator.compare(a, b);
    // Names that read alike still get one fixed order.
    return order != 0 ? order : a.compare(b);
}

}  // namespace kairon
