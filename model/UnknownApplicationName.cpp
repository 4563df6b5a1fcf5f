#include "model/UnknownApplicationName.h"

#include <QRegularExpression>

namespace kairon {
namespace {

// Interpreters, runtimes and shells, with or without a version in the name
// ("python3.11", "ruby3.1", "lua5.4").
bool IsInterpreter(const QString& exeName) {
    static const QRegularExpression interpreter(QStringLiteral(
        "^(?:python|pypy|perl|ruby|java|node|nodejs|electron|gjs|mono|tclsh|wish|lua|luajit|php|"
        "sh|bash|dash|zsh|ksh|mksh|fish)[0-9.]*$"));
    return interpreter.match(exeName).hasMatch();
}

}  // namespace

QString UnknownApplicationName(const QString& exeName, const QString& windowClass) {
    const QString name = windowClass.trimmed();
    if (name.isEmpty() || !IsInterpreter(exeName)) return exeName;
    return name.toLower();
}

}  // namespace kairon
