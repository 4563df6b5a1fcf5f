#pragma once
// "Description Editor": completes one description of an unknown
// application. It works on the item itself, and only "Ok" writes into it;
// Cancel and Esc leave it as it was.
//
// The window lines show as their captions, bold for a top-level window;
// lines without a caption are left out, and "Ok" drops them from the item.
// An application either supports projects or not: of the two boxes the one
// the user clicked last stays ticked, and on opening the projects box wins.
#include <QString>

#include <functional>
#include <optional>

#include "ui/kit/Forms.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace kairon {

class TAppBaseItem;

struct TAppBaseDescEdHost {
    // The category chosen for Current, or nothing when the user cancelled.
    // The category selector inside the controller's configuration mode when
    // not set.
    std::function<std::optional<QString>(const QString& current)> ChooseCategory;
};

class TfAppBaseDescEd final : public KDialog {
    Q_OBJECT
public:
    explicit TfAppBaseDescEd(TAppBaseDescEdHost host = {}, QWidget* parent = nullptr);

    // Loads Item, shows the editor modally and, after "Ok" only, writes
    // every field back. True when the item was written.
    bool Execute(TAppBaseItem& item);
    void LoadFromItem(const TAppBaseItem& item);
    void SaveToItem(TAppBaseItem& item) const;
    // Keeps one project box ticked (Clicked: the box the user just clicked,
    // nullptr on load) and enables the controls of the ticked one.
    void UpdatePages(const QCheckBox* clicked);
    // Esc and the window manager's close: as Cancel.
    void reject() override;

private:
    QWidget* BuildMainPage();
    QWidget* BuildSimplePage();
    QWidget* BuildMultiprojectPage();
    QWidget* BuildAdditionalPage();
    void LoadCaptionLists(const QString& windowLines);
    void ChooseCategory();

    TAppBaseDescEdHost host_;
    QLineEdit* e1_;
    QLineEdit* e2_;
    QLineEdit* e3_;
    QPlainTextEdit* e5_;
    QPlainTextEdit* e6_;
    QCheckBox* c11_;
    QListWidget* e12_;
    QPlainTextEdit* e13_;
    QCheckBox* c21_;
    QListWidget* e22_;
    QLineEdit* e23_;
    QLineEdit* e41_;
    QLineEdit* e42_;
    QPlainTextEdit* e43_;
};

// The category selector over the program's element library and shipped
// category file, inside the controller's configuration mode.
std::optional<QString> ChooseCategoryWithSelector(const QString& current);

}  // namespace kairon
