// The shipped deployment file: a value is taken only when it is a plain host
// (the site) or a plain mail address (a mailbox); anything else reads as
// empty, so it never reaches a browser or a mail program.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tracking/Deployment.h"

namespace kairon {
namespace {

struct ValueCase {
    const char* name;
    const char* value;
    bool taken;
};

class DeploymentTest : public testing::TestWithParam<ValueCase> {
protected:
    TDeployment Read(const QByteArray& text) {
        const QString path = dir.filePath("deployment.ini");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        return ReadDeployment(path);
    }
    QTemporaryDir dir;
};

class SiteHostTest : public DeploymentTest {};
class MailAddressTest : public DeploymentTest {};

TEST_P(SiteHostTest, OnlyAPlainHostIsTaken) {
    const ValueCase& c = GetParam();
    const TDeployment read = Read(QByteArray("[Site]\nHost=") + c.value + "\n");
    EXPECT_EQ(read.SiteHost, c.taken ? QString::fromUtf8(c.value).trimmed() : QString());
}

INSTANTIATE_TEST_SUITE_P(Cases, SiteHostTest,
                         testing::Values(ValueCase{"Name", "kairon.example", true},
                                         ValueCase{"NameWithPort", "kairon.example:8080", true},
                                         ValueCase{"Ipv4", "192.0.2.7", true},
                                         ValueCase{"SurroundingBlanks", "  kairon.example  ", true},
                                         ValueCase{"Option", "-oProxyCommand", false},
                                         ValueCase{"WithScheme", "https://kairon.example", false},
                                         ValueCase{"WithPath", "kairon.example/download", false},
                                         ValueCase{"InnerBlank", "kairon example", false},
                                         ValueCase{"PortTooLarge", "kairon.example:70000", false},
                                         ValueCase{"EmptyLabel", "kairon..example", false},
                                         ValueCase{"MailAddress", "bugs@kairon.example", false}),
                         [](const testing::TestParamInfo<ValueCase>& info) {
                             return info.param.name;
                         });

TEST_P(MailAddressTest, OnlyAPlainAddressIsTaken) {
    const ValueCase& c = GetParam();
    const TDeployment read =
        Read(QByteArray("[Mail]\nBugAddress=") + c.value + "\nInfoAddress=" + c.value +
             "\nAppsAddress=" + c.value + "\nSupportAddress=" + c.value + "\n");
    const QString expected = c.taken ? QString::fromUtf8(c.value) : QString();
    EXPECT_EQ(read.BugAddress, expected);
    EXPECT_EQ(read.InfoAddress, expected);
    EXPECT_EQ(read.AppsAddress, expected);
    EXPECT_EQ(read.SupportAddress, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MailAddressTest,
    testing::Values(ValueCase{"Plain", "bugs@kairon.example", true},
                    ValueCase{"DottedAndPlus", "first.last+tmpr@mail.kairon.example", true},
                    ValueCase{"Option", "-bugs@kairon.example", false},
                    ValueCase{"NoDomain", "bugs", false},
                    ValueCase{"TwoAts", "bugs@kairon@example", false},
                    ValueCase{"WithQuery", "bugs@kairon.example?subject=x", false},
                    ValueCase{"MailtoLink", "mailto:bugs@kairon.example", false},
                    ValueCase{"InnerBlank", "bugs @kairon.example", false}),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST(Deployment, AMissingFileLeavesEverythingEmpty) {
    QTemporaryDir dir;
    const TDeployment read = ReadDeployment(dir.filePath("deployment.ini"));
    EXPECT_TRUE(read.SiteHost.isEmpty());
    EXPECT_TRUE(read.BugAddress.isEmpty());
    EXPECT_TRUE(read.SupportAddress.isEmpty());
}

}  // namespace
}  // namespace kairon
