/*
 * Builds the About dialog from its host: a title and build line, a web address, three contact
 * rows, then the system text and total memory. Every link hands its target to the host's Open. The
 * constructor enters the host's configuration mode and the destructor leaves it, so the two stay
 * paired for the dialog's lifetime. TLinkLabel keeps its target in its tooltip and is disabled
 * when that target is empty, so an absent address yields a link that never fires.
 */
#include "ui/dialogs/AboutBox.h"

#include <sys/sysinfo.h>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <kairon/BuildInfo.h>

#include "base/Assert.h"
#include "base/BuildDate.h"
#include "base/FixedFormats.h"
#include "base/OpenTarget.h"
#include "base/SystemVersionText.h"
#include "tracking/ProductInfo.h"

namespace kairon {

namespace {
// The starting size, applied at the end of the constructor once the layout is filled.
constexpr int kClientWidth = 423;
constexpr int kClientHeight = 349;

// Thousands grouped by "," whatever the locale, as every number format of
// the program is fixed.
QString GroupThousands(uint64_t value) {
    QString digits = QString::number(value);
    // Commas go in from the right every three digits: 1234567 has seven digits, gets a comma
    // before index 4 ("1234,567") and then before index 1 ("1,234,567"). Values below 1000 are
    // left unchanged.
    for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return digits;
}
}  // namespace

QString BuildLine(int build, int release, const QString& internalName, const QString& compiled) {
    // "beta" anywhere in the internal name, matched case-sensitively, drops the release. For
    // example, build 512 gives "Build: 512 (beta); Compiled: ...".
    if (internalName.contains(QStringLiteral("beta"), Qt::CaseSensitive))
        return QStringLiteral("Build: %1 (beta); Compiled: %2").arg(build).arg(compiled);
    return QStringLiteral("Build: %1; Release: %2; Compiled: %3")
        .arg(build)
        .arg(release)
        .arg(compiled);
}

QString MemoryLine(uint64_t totalBytes) {
    // Whole kilobytes, rounded down: 8589934592 bytes becomes 8388608, shown as "8,388,608 KB".
    return QStringLiteral("Physical memory available for Linux :   ") +
           GroupThousands(totalBytes / 1024) + QStringLiteral(" KB");
}

uint64_t TotalPhysicalMemory() {
    struct sysinfo info {};
    // If sysinfo fails, the result is 0 and the dialog shows "0 KB".
    if (sysinfo(&info) != 0) return 0;
    // totalram counts units of mem_unit bytes. Widening to 64 bits before the multiply keeps the
    // byte count from overflowing a narrower type.
    return static_cast<uint64_t>(info.totalram) * info.mem_unit;
}

TLinkLabel::TLinkLabel(const QString& text, const QString& target, QWidget* parent)
    : QLabel(text, parent) {
    setToolTip(target);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(
        QStringLiteral("QLabel:enabled { color: palette(link); text-decoration: underline; }"));
    // The link styling only applies while the label is enabled. A disabled label receives no mouse
    // events, so it never emits Clicked.
    setEnabled(!target.isEmpty());
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Fires only when the left button is released inside the label. Pressing and then dragging out
    // of the label cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked(Target());
}

TfAbout::TfAbout(TAboutHost host, QWidget* parent)
    : KDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), host_(std::move(host)) {
    // Both hooks are called unconditionally, Enter here and Leave in the destructor, so both must
    // be set.
    KAIRON_ASSERT(host_.ConfigMode.Enter && host_.ConfigMode.Leave, "TfAbout: no indicator");
    // An unset Open falls back to OpenTarget, so every link click has somewhere to go.
    if (!host_.Open) host_.Open = &OpenTarget;
    // Entered before any widget is built; the destructor's Leave is its only counterpart.
    host_.ConfigMode.Enter();
    setObjectName(QStringLiteral("fAbout"));
    setWindowTitle(QStringLiteral("About ") + GetVersionTitle());

    LInf = new QLabel(GetVersionTitle(), this);
    QFont title = LInf->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    LInf->setFont(title);
    const QString compiled = DateTimeToStrDef(QString(), GetExecutableBuildDate());
    BldTime = new QLabel(BuildLine(buildinfo::kBuildNumber, buildinfo::kVersionRelease,
                                   QString::fromUtf8(buildinfo::kInternalName), compiled),
                         this);

    const TDeployment& a = host_.Addresses;
    auto* grid = new QGridLayout;
    auto* urlCaption = new QLabel(QStringLiteral("Program url :"), this);
    grid->addWidget(urlCaption, 0, 0);
    // An empty SiteHost gives an empty url, which hides the caption and the label and leaves the
    // label disabled.
    const QString url = a.SiteHost.isEmpty()
                            ? QString()
                            : QStringLiteral("https://") + a.SiteHost + QStringLiteral("/");
    LabelProgUrl = new TLinkLabel(url, url, this);
    grid->addWidget(LabelProgUrl, 0, 1, 1, 2);
    // A build without a site has no address to show.
    urlCaption->setVisible(!url.isEmpty());
    LabelProgUrl->setVisible(!url.isEmpty());
    // Each call also stores the row's line edit through the reference parameter.
    Label8 = AddAddressLine(grid, 1, QStringLiteral("Support : "), a.SupportAddress, SupportEdit);
    Label9 = AddAddressLine(grid, 2, QStringLiteral("Bug reports : "), a.BugAddress, BugEdit);
    Label13 = AddAddressLine(grid, 3, QStringLiteral("Other mail : "), a.InfoAddress, InfoEdit);
    grid->setColumnStretch(1, 1);
    // All four links go through host_.Open; a disabled link never emits.
    for (TLinkLabel* link : {LabelProgUrl, Label8, Label9, Label13})
        connect(link, &TLinkLabel::Clicked, this,
                [this](const QString& target) { host_.Open(target); });

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    OS = new QLabel(GetWindowsVersionText(), this);
    OS->setWordWrap(true);
    Mem = new QLabel(MemoryLine(TotalPhysicalMemory()), this);
    Mem->setWordWrap(true);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LInf);
    layout->addWidget(BldTime);
    layout->addSpacing(12);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(line);
    layout->addWidget(OS);
    layout->addWidget(Mem);
    layout->addLayout(buttons);
    resize(kClientWidth, kClientHeight);
}

TfAbout::~TfAbout() { host_.ConfigMode.Leave(); }

TLinkLabel* TfAbout::AddAddressLine(QGridLayout* grid, int row, const QString& caption,
                                    const QString& address, QLineEdit*& edit) {
    grid->addWidget(new QLabel(caption, this), row, 0);
    edit = new QLineEdit(address, this);
    // A read-only, frameless, transparent edit lets the user select and copy the address while it
    // looks like a plain label.
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    grid->addWidget(edit, row, 1);
    // An empty address gives an empty target, so the "(new mail)" link is disabled. Otherwise the
    // target is a mailto: address.
    auto* link =
        new TLinkLabel(QStringLiteral("(new mail)"),
                       address.isEmpty() ? QString() : QStringLiteral("mailto:") + address, this);
    grid->addWidget(link, row, 2);
    return link;
}

}  // namespace kairon
