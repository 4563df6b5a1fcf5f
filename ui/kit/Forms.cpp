/*
 * Keeps one process-wide list of the program's forms and dialogs, which each constructor joins and
 * each destructor leaves. Private messages are posted to the forms through this list. The
 * broadcast sink passes model broadcasts from any thread to the application's event loop as queued
 * calls, and those calls then post to every form.
 */
#include "ui/kit/Forms.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

#include "model/Broadcast.h"
#include "ui/kit/FormPlacement.h"
#include "ui/kit/PrivateMessages.h"
#include "ui/kit/WindowPlace.h"

namespace kairon {

namespace {

// Plain pointers only: nothing here touches Qt when the process ends.
std::vector<QWidget*>& Registry() {
    // Created on first use.
    static std::vector<QWidget*> forms;
    return forms;
}

// The nearest form or frame above Widget, or nullptr.
QWidget* NearestOwner(const QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (IsForm(up) || qobject_cast<const KFrame*>(up)) return up;
    return nullptr;
}

// True when Form is the widget's nearest form or frame, or when that nearest owner is a frame
// whose own nearest owner is Form.
bool OwnedByForm(const QWidget* widget, const QWidget* form) {
    QWidget* owner = NearestOwner(widget);
    if (owner == form) return true;
    return qobject_cast<KFrame*>(owner) && NearestOwner(owner) == form;
}

class FormBroadcastSink final : public IBroadcastSink {
public:
    void Post(int message) override {
        QCoreApplication* app = QCoreApplication::instance();
        // Without an application object, the message is dropped.
        if (!app) return;
        // The form list belongs to the interface thread.
        QMetaObject::invokeMethod(app, [message] { PostToAllForms(message); },
                                  Qt::QueuedConnection);
    }
};

}  // namespace

KForm::KForm(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    setAttribute(Qt::WA_AlwaysShowToolTips);
    KeepPlaceAtEachMap(*this);
    // Forms are appended in construction order, which LiveForms keeps.
    Registry().push_back(this);
}

KForm::~KForm() { std::erase(Registry(), this); }

KDialog::KDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setAttribute(Qt::WA_AlwaysShowToolTips);
    KeepPlaceAtEachMap(*this);
    Registry().push_back(this);
    // Only dialogs get the frame keeper; plain forms do not.
    KeepFrameOnScreen(*this);
}

KDialog::~KDialog() { std::erase(Registry(), this); }

const std::vector<QWidget*>& LiveForms() { return Registry(); }

bool IsForm(const QWidget* widget) {
    return qobject_cast<const KForm*>(widget) || qobject_cast<const KDialog*>(widget);
}

bool RaiseIfOpen(QWidget* window) {
    if (window == nullptr) return false;
    window->raise();
    window->activateWindow();
    return true;
}

void PostToAllForms(int message, const QMetaObject* componentClass) {
    // Iterates a copy, so a form that joins or leaves the list during posting does not invalidate
    // the loop.
    const std::vector<QWidget*> forms = Registry();
    for (QWidget* form : forms) {
        PostPrivateMessage(form, message);
        if (!componentClass) continue;
        // The class test compares meta-objects for equality, so subclasses are excluded;
        // findChildren searches every depth and OwnedByForm then filters the matches.
        for (QWidget* widget : form->findChildren<QWidget*>())
            if (widget->metaObject() == componentClass && OwnedByForm(widget, form))
                PostPrivateMessage(widget, message);
    }
}

void InstallFormBroadcastSink() {
    static FormBroadcastSink* sink = new FormBroadcastSink;  // lives for the whole run
    SetBroadcastSink(sink);
}

}  // namespace kairon
