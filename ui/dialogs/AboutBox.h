#pragma once
// The About box: the program's title, build, system and memory, its web
// address and contact addresses. It holds the indicator's configuration
// mode from construction to destruction. Interface thread only.
#include <QLabel>
#include <QString>
#include <cstdint>
#include <functional>

#include "tracking/Deployment.h"
#include "ui/kit/ConfigModeHooks.h"
#include "ui/kit/Forms.h"

class QGridLayout;
class QLineEdit;

namespace kairon {

struct TAboutHost {
    TConfigModeHooks ConfigMode;  // the indicator's; both must be set
    TDeployment Addresses;
    std::function<void(const QString& target)> Open;  // OpenTarget by default
};

// A label that opens its target (kept as its tooltip) when clicked.
class TLinkLabel final : public QLabel {
    Q_OBJECT
public:
    TLinkLabel(const QString& text, const QString& target, QWidget* parent);
    QString Target() const { return toolTip(); }

signals:
    void Clicked(const QString& target);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TfAbout final : public KDialog {
    Q_OBJECT
public:
    explicit TfAbout(TAboutHost host, QWidget* parent = nullptr);
    ~TfAbout() override;

    QLabel* LInf;
    QLabel* BldTime;
    TLinkLabel* LabelProgUrl;
    QLineEdit* SupportEdit;
    QLineEdit* BugEdit;
    QLineEdit* InfoEdit;
    TLinkLabel* Label8;   // support
    TLinkLabel* Label9;   // bug reports
    TLinkLabel* Label13;  // other mail
    QLabel* OS;
    QLabel* Mem;

private:
    TLinkLabel* AddAddressLine(QGridLayout* grid, int row, const QString& caption,
                               const QString& address, QLineEdit*& edit);

    TAboutHost host_;
};

// "Build: ..." for a build number, release, internal name and compile time.
QString BuildLine(int build, int release, const QString& internalName, const QString& compiled);
// "Physical memory available for Linux :   <kilobytes> KB".
QString MemoryLine(uint64_t totalBytes);
// The total physical memory the system reports, in bytes.
uint64_t TotalPhysicalMemory();

}  // namespace kairon
