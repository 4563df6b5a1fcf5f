#pragma once
// "AppBase editor": the descriptions of the unknown applications, which the
// user completes one by one and hands on, the complete ones among the
// selected, as an export file or by mail. It runs modally inside the
// indicator's configuration mode, when the finder, the collection's only
// other writer, rests; so the rows may hold the items themselves. Closing
// the window saves the collection.
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "platform/ProgramLauncher.h"
#include "ui/kit/ConfigModeHooks.h"
#include "ui/kit/Forms.h"

class QTreeWidget;

namespace kairon {

class TAppBase;
class TAppBaseItem;

struct TAppBaseHost {
    TConfigModeHooks ConfigMode;
    // Where descriptions are sent; empty keeps "Send selected..." disabled.
    QString AppsAddress;
    // Folder of the attachments; platform/Outbox.h's when empty.
    QString Outbox;
    // Caption, text, key, Yes-default, stay-on-top; the answer.
    // TuMsg::AskQuestion when not set.
    std::function<int(const QString&, const QString&, const QString&, bool, bool)> AskQuestion;
    // The export file the user chose; empty when cancelled. The save dialog
    // when not set.
    std::function<QString(QWidget* parent)> ExportFileName;
    // Name, address, subject, text, attachment; nothing when the mail
    // program took the message, else why not. SendMailSilent when not set.
    std::function<std::optional<TOpenFailure>(const QString&, const QString&, const QString&,
                                              const QString&, const QString&)>
        SendMail;
    // Edits one description. The description editor when not set.
    std::function<void(TAppBaseItem&)> Describe;
};

class TfAppBase final : public KDialog {
    Q_OBJECT
public:
    TfAppBase(TAppBase& appBase, TAppBaseHost host, QWidget* parent = nullptr);

    // Fills the list and shows the window modally inside configuration mode.
    void Execute();
    void FillList();
    // The items of the selected rows, in list order.
    std::vector<TAppBaseItem*> SelectedItems() const;

    void DescribeSelected();
    void SendSelected();
    void ExportSelected();

    QTreeWidget& List() { return *lv_; }

protected:
    void done(int result) override;

private:
    void SaveCollection();

    TAppBase& appBase_;
    TAppBaseHost host_;
    std::vector<TAppBaseItem*> rows_;
    QTreeWidget* lv_;
};

}  // namespace kairon
