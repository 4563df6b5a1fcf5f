#pragma once
// The program's forms and frames. Every window of the program derives from
// KForm, or from KDialog when it runs modally; both join one list of the live
// forms: Qt's list of top-level widgets also holds tool tips, pop-up menus and
// drop-down lists, which are not forms of the program. Each holds Qt's idea of
// its place to the X server's whenever it is mapped (WindowPlace.h), and a
// dialog keeps its frame on the screen (KeepFrameOnScreen). A KFrame is a
// reusable part placed on a form.
#include <QDialog>
#include <QWidget>

#include <vector>

class QMetaObject;

namespace kairon {

class KForm : public QWidget {
    Q_OBJECT
public:
    explicit KForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~KForm() override;
};

class KDialog : public QDialog {
    Q_OBJECT
public:
    explicit KDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~KDialog() override;
};

class KFrame : public QWidget {
    Q_OBJECT
public:
    explicit KFrame(QWidget* parent = nullptr) : QWidget(parent) {}
};

// The live forms and dialogs, in the order they were made.
const std::vector<QWidget*>& LiveForms();

// Whether Widget is a form or a dialog of the program.
bool IsForm(const QWidget* widget);

// Brings Window to the front when it is open: a command that keeps one
// window at a time calls it first and opens another only on false.
bool RaiseIfOpen(QWidget* window);

// Posts Message to every live form. With ComponentClass, also to every
// widget of exactly that class (not a derived one) that lies directly on a
// form, or on a frame that lies directly on a form; deeper frames are not
// searched. "Directly" counts only forms and frames on the way up.
void PostToAllForms(int message, const QMetaObject* componentClass = nullptr);

// Delivers the model's broadcasts to every form, from any thread.
void InstallFormBroadcastSink();

}  // namespace kairon
