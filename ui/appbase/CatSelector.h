#pragma once
// "Category selector": picks a description's category from the category
// tree. Only a category without sub-categories can be chosen; expanding
// it to see its applications does not change that.
#include <QString>

#include "ui/kit/Forms.h"

class QPushButton;

namespace kairon {

class TElBaseView;
class TElementLibrary;

class TfCatSelector final : public KDialog {
    Q_OBJECT
public:
    // Restores the window's placement (unless positions are not restored).
    explicit TfCatSelector(QWidget* parent = nullptr);
    // Saves the placement.
    ~TfCatSelector() override;

    void SetLibrary(const TElementLibrary* library);
    // Loads the tree; raises the errors of TElBaseView::LoadCategories.
    void SetCategoriesFile(const QString& fileName);
    // Selects the node at Path (case ignored) when there is one.
    void SelectPath(const QString& path);
    // Modal; true when "Ok" was chosen, the path then in Path().
    bool Execute();
    QString Path() const { return path_; }
    void UpdateOkButton();
    // Esc and the window manager's close: as Cancel.
    void reject() override;

    TElBaseView& Tree() { return *lv_; }

private:
    TElBaseView* lv_;
    QPushButton* ok_;
    QString path_;
};

}  // namespace kairon
