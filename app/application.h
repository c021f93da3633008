#pragma once

#include "app/mainframe.h"
#include "app/settings.h"
#include "app/webpage.h"
#include "i18n/language.h"
#include "picture/budget.h"

#include <QApplication>
#include <QPointer>

#include <memory>
#include <optional>

namespace vantrel::app {

class ViewPort;

/// What the command line asks for.
struct CommandLine {
    bool showSplash = true;
    std::optional<QString> textKey;
    std::optional<QString> mapKey;
    std::optional<int> maxMegapixels;
    std::optional<i18n::Language> language;
    QString picture;
};

/// Parses the program's arguments: [--no-splash] [--text-key KEY]
/// [--map-key KEY] [--max-megapixels N] [--lang zh|en] [picture]. Prints help, the version or an
/// error itself and sets `exitCode` when the program should stop there.
std::optional<CommandLine> ParseCommandLine(const QStringList& arguments, int* exitCode);

/// True when the arguments ask for the help or the version, which are
/// printed without opening a window (and so without a display).
bool AsksOnlyForText(const QStringList& arguments);

/// The application: start-up in the order the user sees it (settings dialog,
/// then the main frame with the splash above it, then the main window), the
/// application-wide splash filter, and the About command.
class CImageViewerApp : public QApplication {
    Q_OBJECT

  public:
    CImageViewerApp(int& argc, char** argv);
    ~CImageViewerApp() override;

    /// Starts the program around `view` with the settings of `store` and the
    /// program's `arguments`; false when the program should end (exit code in
    /// `exitCode`).
    bool InitInstance(ViewPort& view, QSettings& store, const QStringList& arguments,
                      int* exitCode);

    /// Runs the About dialog over the main window.
    void OnAppAbout();
    /// Handles the application's commands (About); false for others.
    bool OnCommand(int id);

    [[nodiscard]] CMainFrame* MainFrame() const { return m_pMainFrame; }

  private:
    QPointer<CMainFrame> m_pMainFrame;
    Settings m_stored;
    Settings m_effective;
    std::unique_ptr<WebPageLauncher> m_pWebPages;
    std::shared_ptr<pictures::PictureBudget> m_budget;
    std::unique_ptr<i18n::Translations> m_translations;
};

} // namespace vantrel::app
