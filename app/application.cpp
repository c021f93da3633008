#include "app/application.h"

#include "app/aboutdlg.h"
#include "app/mainframe.h"
#include "app/messagebox.h"
#include "app/resources.h"
#include "app/setpra.h"
#include "app/splash.h"
#include "app/viewport.h"
#include "core/exitcodes.h"
#include "special/texts.h"
#include "view/commands.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>

#include <cstdio>

namespace vantrel::app {

std::optional<CommandLine> ParseCommandLine(const QStringList& arguments, int* exitCode)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "Vantrel: reads colour pictures for people with red-green colour blindness.\n\n") +
        QString::fromLatin1(kExitStatusHelp));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption noSplash(QStringLiteral("no-splash"),
                                      QStringLiteral("Start without the splash picture."));
    const QCommandLineOption textKey(
        QStringLiteral("text-key"),
        QStringLiteral("Key of the enciphered caption and web addresses (overrides %1).")
            .arg(QString::fromLatin1(Settings::kTextKeyVariable)),
        QStringLiteral("KEY"));
    const QCommandLineOption mapKey(
        QStringLiteral("map-key"),
        QStringLiteral("Key of the map files map<N>.dat, 8 printable ASCII characters "
                       "(overrides %1).")
            .arg(QString::fromLatin1(Settings::kMapKeyVariable)),
        QStringLiteral("KEY"));
    const QCommandLineOption maxMegapixels(
        QStringLiteral("max-megapixels"),
        QStringLiteral("Largest picture opened, in millions of pixels (overrides the setting "
                       "limits/max-megapixels, default %1).")
            .arg(pictures::kDefaultMaxPixels / 1'000'000),
        QStringLiteral("N"));
    const QCommandLineOption language(
        QStringLiteral("lang"),
        QStringLiteral("Language of the program: zh (Chinese) or en (English); default: the "
                       "setting view/language, else English when the system's language is "
                       "English, else Chinese."),
        QStringLiteral("zh|en"));
    parser.addOptions({noSplash, textKey, mapKey, maxMegapixels, language});
    parser.addPositionalArgument(QStringLiteral("picture"),
                                 QStringLiteral("A picture to open after start-up."),
                                 QStringLiteral("[picture]"));

    auto stop = [exitCode](int code) {
        if (exitCode)
            *exitCode = code;
        return std::nullopt;
    };
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "vantrel: %s (see --help)\n", qPrintable(parser.errorText()));
        return stop(kExitUsage);
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return stop(kExitSuccess);
    }
    if (parser.isSet(version)) {
        std::printf("vantrel %s\n", VANTREL_VERSION);
        return stop(kExitSuccess);
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        std::fprintf(stderr, "vantrel: one picture at most (see --help)\n");
        return stop(kExitUsage);
    }

    CommandLine line;
    line.showSplash = !parser.isSet(noSplash);
    if (parser.isSet(textKey))
        line.textKey = parser.value(textKey);
    if (parser.isSet(mapKey)) {
        line.mapKey = parser.value(mapKey);
        // Maps written under any other key could be read by nothing else.
        // The key is a secret: say what is wrong with it, never echo it.
        if (!Settings::UsableMapKey(*line.mapKey)) {
            std::fprintf(stderr, "vantrel: --map-key must be exactly 8 printable ASCII characters "
                                 "(see --help)\n");
            return stop(kExitUsage);
        }
    }
    if (parser.isSet(maxMegapixels)) {
        bool number = false;
        const int value = parser.value(maxMegapixels).toInt(&number);
        if (!number || value < pictures::kMinMegapixels || value > pictures::kMaxMegapixels) {
            std::fprintf(stderr,
                         "vantrel: --max-megapixels must be a whole number from %d to %d "
                         "(see --help)\n",
                         pictures::kMinMegapixels, pictures::kMaxMegapixels);
            return stop(kExitUsage);
        }
        line.maxMegapixels = value;
    }
    if (parser.isSet(language)) {
        line.language = i18n::ParseLanguage(parser.value(language));
        if (!line.language) {
            std::fprintf(stderr, "vantrel: --lang must be zh or en (see --help)\n");
            return stop(kExitUsage);
        }
    }
    if (!positional.isEmpty())
        line.picture = QFileInfo(positional.front()).absoluteFilePath();
    return line;
}

bool AsksOnlyForText(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break; // the rest are file names
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"})
            if (argument == QLatin1String(option))
                return true;
    }
    return false;
}

CImageViewerApp::CImageViewerApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("vantrel"));
    setApplicationVersion(QStringLiteral(VANTREL_VERSION));
    // The desktop entry's id, which Wayland compositors match to the window.
    setDesktopFileName(QStringLiteral("io.github.vantrel.Vantrel"));
    setWindowIcon(ProgramIcon(kIconProgram));
    // Every event passes the splash's filter first.
    installEventFilter(new CSplashInputFilter(this));
}

CImageViewerApp::~CImageViewerApp()
{
    delete m_pMainFrame;
}

bool CImageViewerApp::InitInstance(ViewPort& view, QSettings& store, const QStringList& arguments,
                                   int* exitCode)
{
    const std::optional<CommandLine> line = ParseCommandLine(arguments, exitCode);
    if (!line)
        return false;

    delete m_pMainFrame; // a second start-up replaces the first
    m_stored = Settings::Load(store);
    m_effective = m_stored;
    m_effective.ResolveKeys(line->textKey, line->mapKey, QProcessEnvironment::systemEnvironment());
    if (line->maxMegapixels)
        m_effective.SetMaxMegapixels(*line->maxMegapixels);
    // One budget for every picture the view holds, prefetched ones included.
    m_budget = pictures::PictureBudget::FromMegapixels(m_effective.MaxMegapixels());
    // The language first: every window and message below speaks it.
    m_translations.reset();
    m_translations = std::make_unique<i18n::Translations>(
        i18n::ChooseLanguage(line->language, i18n::ParseLanguage(m_stored.Language())),
        i18n::Program::Viewer);
    view.SetPictureBudget(m_budget);
    CSplashWnd::EnableSplash(line->showSplash && m_effective.ShowSplash());

    m_pWebPages = std::make_unique<WebPageLauncher>(m_effective.TextKey().toStdString());
    auto openWebPage = [this](int page) { m_pWebPages->OpenWebPage(page); };
    view.SetWebPageHook(openWebPage);
    view.SetMapKey(m_effective.MapKey().toStdString());
    QWidget* viewWidget = view.Widget();
    // The core's messages arrive in Chinese, as it writes them.
    view.SetMessageHook([viewWidget](const QString& text) {
        ShowMessageBox(viewWidget, i18n::CoreText(text.toStdString()));
    });
    m_pWebPages->SetMessageHook([viewWidget](const QString& text) {
        // Over the settings dialog when it asked, over the view otherwise.
        QWidget* modal = QApplication::activeModalWidget();
        ShowMessageBox(modal ? modal : viewWidget, text);
    });
    view.SetSettingsHook([this, openWebPage](int& mode, int& basePoint) {
        // At start-up it is the first window on the screen and has no owner;
        // later the main window owns it, so that it opens over it and stays
        // above it.
        CSETPRA dialog(m_pMainFrame, openWebPage);
        dialog.m_nMode = mode;
        dialog.m_nBasePoint = basePoint;
        dialog.DoModal();
        mode = dialog.m_nMode;
        basePoint = dialog.m_nBasePoint;
    });
    view.SetStatusSink([this](const QString& text) {
        if (m_pMainFrame)
            m_pMainFrame->SetStatusText(text);
    });
    view.SetPictureSink([this, &store](const QString& path) {
        if (path.isEmpty())
            return;
        // Only the list is written back; keys given for this run stay out
        // of the file.
        m_stored.AddRecentFile(path);
        m_stored.Save(store);
    });

    // The settings dialog comes first, before the main window exists; the
    // program must not end when it closes.
    const bool quitOnClose = quitOnLastWindowClosed();
    setQuitOnLastWindowClosed(false);
    view.ExecuteCommand(view::ID_SETTINGS);

    const std::string caption = special::DecipherCaption(m_effective.TextKey().toStdString());
    m_pMainFrame = new CMainFrame(
        view.Widget(), [&view](int id) { return view.ExecuteCommand(id); }, i18n::CoreText(caption),
        [this](int id) { return OnCommand(id); });
    m_pMainFrame->SetCheckQuery([&view](view::Check check) { return view.IsChecked(check); });
    view.SetInfoSink([this](const QString& text) {
        if (m_pMainFrame)
            m_pMainFrame->SetInfoText(text);
    });
    view.SetColourSink([this](const QString& text) {
        if (m_pMainFrame)
            m_pMainFrame->SetColourText(text);
    });
    view.SetOptions(m_stored.Options());
    m_pMainFrame->RefreshChecks();
    if (!m_stored.WindowGeometry().isEmpty())
        m_pMainFrame->restoreGeometry(m_stored.WindowGeometry());
    // Remembered as soon as they change, so that a crash loses nothing.
    connect(m_pMainFrame, &CMainFrame::CommandRan, this, [this, &view, &store] {
        if (view.Options() == m_stored.Options())
            return;
        m_stored.SetOptions(view.Options());
        m_stored.Save(store);
    });
    connect(m_pMainFrame, &CMainFrame::Closing, this, [this, &store] {
        m_stored.SetWindowGeometry(m_pMainFrame->saveGeometry());
        m_stored.Save(store);
    });
    CSplashWnd::ShowSplash(m_pMainFrame);
    m_pMainFrame->show();
    // Without a window manager the later window would cover the splash.
    if (CSplashWnd* splash = CSplashWnd::Instance())
        splash->raise();
    setQuitOnLastWindowClosed(quitOnClose);

    if (!line->picture.isEmpty())
        view.OpenPicture(line->picture);
    if (exitCode)
        *exitCode = 0;
    return true;
}

bool CImageViewerApp::OnCommand(int id)
{
    if (id != view::ID_APP_ABOUT)
        return false;
    OnAppAbout();
    return true;
}

void CImageViewerApp::OnAppAbout()
{
    CAboutDlg dialog(m_pMainFrame);
    dialog.exec();
}

} // namespace vantrel::app
