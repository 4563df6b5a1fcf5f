#pragma once
// Where the report viewer shows pages: a local file, read afresh every time
// it is shown, printed on demand. TReportBrowser is the one the program
// uses; it loads local files only and never follows a link off the disk.
#include <QString>
#include <QTextBrowser>

class QPrinter;

namespace kairon {

class IReportView {
public:
    virtual ~IReportView() = default;
    // Shows the local file Path, read again even when it is the page on show.
    // A missing file shows a page of its own saying so.
    virtual void ShowFile(const QString& path) = 0;
    virtual void Print(QPrinter& printer) = 0;
    // The text of the page on show.
    virtual QString PlainText() const = 0;
};

class TReportBrowser final : public QTextBrowser, public IReportView {
    Q_OBJECT
public:
    explicit TReportBrowser(QWidget* parent = nullptr);

    void ShowFile(const QString& path) override;
    void Print(QPrinter& printer) override;
    QString PlainText() const override;

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override;

private:
    bool IsOnDisk(const QUrl& url) const;
};

}  // namespace kairon
