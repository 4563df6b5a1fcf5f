#pragma once
// The controller's feedback mails: a bug report, an information request and
// suggestions, each a prepared message to the program's developers naming
// this version and the system, handed to the mail program inside the
// controller's configuration mode. A kind whose address the deployment
// lacks stays disabled.
#include <QString>

namespace kairon {

class TDataMod;
struct TDeployment;

enum class TFeedbackKind { BugReport, InformationRequest, Suggestions };

struct TFeedbackMail {
    QString Subject;
    // The mail's text, and the shorter one a mailto link carries.
    QString Text;
    QString ShortText;
};

// The message of Kind naming VersionTitle and SystemText.
TFeedbackMail FeedbackMail(TFeedbackKind kind, const QString& versionTitle,
                           const QString& systemText);

void ProvideFeedbackCommands(TDataMod& dataMod, const TDeployment& deployment);

}  // namespace kairon
