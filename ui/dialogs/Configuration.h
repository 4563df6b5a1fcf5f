#pragma once
// The options dialog "Configuration": most fields of the configuration
// store on the pages "Main", "Database" and "Other". The store changes only
// on "Ok"; it is then saved and applied at once. Cancel, Esc and the close
// box change no setting; the window's placement is saved on every close.
//
// The dialog runs inside the indicator's configuration mode, so tracking
// pauses while it is open and the worker threads never see half a change.
#include <QColor>
#include <QString>

#include <functional>

#include "ui/kit/ConfigModeHooks.h"
#include "ui/kit/Forms.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace kairon {

class TConfStore;
class TSoundTest;
class TqmCheckBox;

inline const QString kProjectsStoredText = QStringLiteral("Project information is stored.");
inline const QString kTruncQuestionCaption = QStringLiteral("Warning Message");
inline const QString kTruncQuestionText =
    QStringLiteral("Are you sure you want to truncate the log file after restart?");
inline const QString kTruncQuestionKey = QStringLiteral("LogTruncReq");
inline const QString kScreensaverCaption =
    QStringLiteral("Pause time tracking if screensaver is active");
inline const QString kUnsupportedSuffix = QStringLiteral(" (unsupported by this display)");

struct TConfigHost {
    // The indicator's bracket; both must be set.
    TConfigModeHooks ConfigMode;
    // The indicator takes up the settings; runs after every run of the dialog.
    std::function<void()> ApplySettings = [] {};
    // Whether the screen saver runs (1), does not (0), or -1 when the
    // display can't tell.
    std::function<int()> ScreenSaverState = [] { return -1; };
    // Saves the open project; raises when it can't.
    std::function<void()> SaveProject = [] {};
    // Saves the store (settings and autostart entry); may raise.
    std::function<void()> SaveSettings = [] {};
    // The controller takes up the store; runs after every save, also a failed one.
    std::function<void()> UpdateFromConfig = [] {};
    // The silenceable question (TuMsg::AskQuestion by default).
    std::function<int(const QString& caption, const QString& text, const QString& key,
                      bool yesDefault, bool stayOnTop)>
        Ask;
    // The folder chooser (BrowseForFolder by default).
    std::function<bool(QWidget* owner, const QString& title, QString& folder)> BrowseFolder;
    // A wave file (a file dialog by default); "" when cancelled.
    std::function<QString(QWidget* owner, const QString& startFolder)> ChooseSoundFile;
    // A custom colour (QColorDialog by default); invalid when cancelled.
    std::function<QColor(QWidget* owner, const QColor& initial)> ChooseColor;
    // The player of the sound test; nothing plays without one.
    TSoundTest* Sound = nullptr;
    // Both end in "/".
    QString ProgramFolder;
    QString ProjectsFolder;
};

// The backup folder as it is stored from the text of its field: empty gives
// ProjectsFolder, a relative one lies in ProgramFolder, an absolute one is
// kept as typed.
QString BackupFolderToStore(const QString& text, const QString& projectsFolder,
                            const QString& programFolder);

class TfConfig final : public KDialog {
    Q_OBJECT
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    explicit TfConfig(TConfigHost host, QWidget* parent = nullptr);

    // The whole run: config mode, load, the modal loop, and for "Ok" the save.
    void Execute(TConfStore& store);

    void LoadFromStore(const TConfStore& store);
    void SaveToStore(TConfStore& store);
    void UpdateControls();

    // "Save projects info now", the sound test, and the backup folder's "...".
    void b2Click();
    void s6Click();
    void b32Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void reject() override;

private:
    QWidget* BuildMainPage();
    QWidget* BuildDatabasePage();
    QWidget* BuildOtherPage();
    void BindUpdates();
    void SelectColor(int32_t bgr);
    void ColorChosen(int index);
    void StoreRetention(TConfStore& store);

    TConfigHost host_;
    QTabWidget* pc_;
    QCheckBox* c3_;
    QCheckBox* c8_;
    QCheckBox* c1_;
    QComboBox* e11_;
    QCheckBox* c0_;
    QCheckBox* c7_;
    QCheckBox* c2_;
    QSpinBox* e2_;
    QCheckBox* c31_;
    QLineEdit* e32_;
    QSpinBox* e33_;
    QCheckBox* c34_;
    QCheckBox* c35_;
    QComboBox* c36_;
    QSpinBox* c37_;
    QCheckBox* c5_;
    QSpinBox* e5_;
    QCheckBox* c6_;
    QLineEdit* e6_;
    TqmCheckBox* c13_;
    QSpinBox* e13_;
    TqmCheckBox* c12_;
    QSpinBox* e12_;
    TqmCheckBox* c14_;
    QCheckBox* c10_;
    int lastColorIndex_ = 0;
};

}  // namespace kairon
