#pragma once
// A project chooser that shows its current entry closed as it lists it open:
// the entries are drawn by TProjectListDelegate, and so is the closed field,
// with the element's icons, grey for a disabled element and bold for the
// current project. Without a current entry the field stays empty.
#include <QComboBox>

#include "ui/kit/ElementListViews.h"

namespace kairon {

class TProjectComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TProjectComboBox(TElementListSource source, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kairon
