/*
 * Resolves the program's pictures by name to icons from the built-in resources at
 * :/icons/<name>.png, every public function building a name and going through one shared cache. A
 * name's first request checks for the file and stores its icon, or a null icon when the file is
 * absent. Later requests, missing names included, return the stored value without touching the
 * resources again.
 */
#include "ui/kit/Icons.h"

#include <QFile>
#include <QHash>

namespace kairon {

namespace {

// Made on first use and never destroyed: icons must not be released after
// the application object is gone.
QHash<QString, QIcon>& Cache() {
    static auto* cache = new QHash<QString, QIcon>;
    return *cache;
}

QIcon Load(const QString& file) {
    QHash<QString, QIcon>& cache = Cache();
    auto it = cache.find(file);
    if (it == cache.end()) {
        const QString path = QStringLiteral(":/icons/") + file + QStringLiteral(".png");
        it = cache.insert(file, QFile::exists(path) ? QIcon(path) : QIcon());
    }
    return *it;
}

}  // namespace

QIcon TrayIcon(const QString& name) { return Load(name); }

// Index 3, for example, loads :/icons/action_3.png.
QIcon AppListIcon(int index) { return Load(QStringLiteral("action_%1").arg(index)); }

QIcon NamedIcon(const QString& name) { return Load(name); }

QIcon PrjListIcon(int slot) { return Load(QStringLiteral("prjlist_%1").arg(slot)); }

QIcon CategoryIcon() { return Load(QStringLiteral("category")); }

QIcon ApplicationIcon() { return Load(QStringLiteral("application")); }

QIcon ConfirmedIcon() { return Load(QStringLiteral("confirmed")); }

QIcon QuestionIcon() { return Load(QStringLiteral("question")); }

QIcon ErrorIcon() { return Load(QStringLiteral("error")); }

QIcon WizardIcon() { return Load(QStringLiteral("wizard")); }

}  // namespace kairon
