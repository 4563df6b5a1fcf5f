#pragma once
// Stand-in programs for the helpers the program starts by name (xdg-open,
// paplay, aplay): while the object lives, PATH holds only its own folder, so
// a program not added is missing, as on a desktop without it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/testing/ScopedEnvironmentVariable.h"

namespace kairon {

class StandInPrograms {
public:
    StandInPrograms() : path_("PATH", QFile::encodeName(dir_.path()).constData()) {
        EXPECT_TRUE(dir_.isValid());
    }

    // Adds the shell script Name running Body, e.g. "exit 3".
    void Add(const char* name, const QByteArray& body) {
        QFile script(QDir(dir_.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + body + '\n');
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QTemporaryDir dir_;
    ScopedEnvironmentVariable path_;
};

}  // namespace kairon
