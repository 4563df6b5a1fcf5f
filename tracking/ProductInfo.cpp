#include "tracking/ProductInfo.h"

#include <kairon/BuildInfo.h>

namespace kairon {

QString GetVersionTitle() {
    return QString::asprintf("Tempiro Desk Chronicle %d.%d%s", buildinfo::kVersionMajor,
                             buildinfo::kVersionMinor, " Pro");
}

}  // namespace kairon
