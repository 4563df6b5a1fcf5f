#pragma once
// A project chooser that shows its current entry closed as it lists it open:
// the entries are drawn by TProjectListDelegate, and so is the closed field,
// with the element's icons, grey for a disabled element and bold for the
// current project. Without a current entry the field stays empty. A name
// longer than the field ends in an ellipsis, and the field's tooltip gives
// it whole.
#include <QComboBox>
#include <QStyleOptionViewItem>

#include "ui/kit/ElementListViews.h"

namespace kairon {

class TProjectComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TProjectComboBox(TElementListSource source, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The current entry as the closed field shows it.
    QStyleOptionViewItem FieldEntry() const;
    QModelIndex CurrentEntry() const;

    TProjectListDelegate* delegate_;
};

}  // namespace kairon
