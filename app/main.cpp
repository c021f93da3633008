// The vantrel program: the application shell around the real picture view.
#include "app/application.h"
#include "app/viewport.h"
#include "picture/asyncpicturesource.h"
#include "picture/budget.h"
#include "view/imageviewerview.h"

#include <QCoreApplication>
#include <QSettings>

#include <memory>

namespace {

using vantrel::view::CImageViewerView;

// Adapts the view to what the shell needs of it.
class ViewerPort : public vantrel::app::ViewPort {
  public:
    explicit ViewerPort(CImageViewerView* view) : m_view(view) {}

    QWidget* Widget() override { return m_view; }
    bool ExecuteCommand(int id) override { return m_view->ExecuteCommand(id); }
    void SetSettingsHook(std::function<void(int&, int&)> hook) override
    {
        m_view->SetSettingsHook(std::move(hook));
    }
    void SetWebPageHook(std::function<void(int)> hook) override
    {
        m_view->SetWebPageHook(std::move(hook));
    }
    void SetMessageHook(std::function<void(const QString&)> hook) override
    {
        m_view->SetMessageHook(std::move(hook));
    }
    void SetMapKey(const std::string& key) override { m_view->Session().SetMapKey(key); }
    void SetPictureBudget(std::shared_ptr<vantrel::pictures::PictureBudget> budget) override
    {
        // Every picture the viewer holds, shown or decoded ahead, counts
        // against the one budget; pictures decode off the interface thread.
        m_budget = std::move(budget);
        m_view->Session().SetPictureSource(
            std::make_shared<vantrel::pictures::AsyncPictureSource>(m_budget));
    }
    void OpenPicture(const QString& path) override { m_view->OpenPicture(path); }
    void SetStatusSink(std::function<void(const QString&)> sink) override
    {
        QObject::connect(m_view, &CImageViewerView::StatusText, m_view, std::move(sink));
    }
    void SetPictureSink(std::function<void(const QString&)> sink) override
    {
        QObject::connect(m_view, &CImageViewerView::PictureChanged, m_view, std::move(sink));
    }

    void SetInfoSink(std::function<void(const QString&)> sink) override
    {
        QObject::connect(m_view, &CImageViewerView::InfoChanged, m_view, std::move(sink));
    }
    void SetColourSink(std::function<void(const QString&)> sink) override
    {
        QObject::connect(m_view, &CImageViewerView::PointerColour, m_view, std::move(sink));
    }
    bool IsChecked(vantrel::view::Check check) const override { return m_view->IsChecked(check); }
    vantrel::app::ViewOptions Options() const override
    {
        const auto& s = m_view->Session();
        return {m_view->IsChecked(vantrel::view::Check::Fit),
                s.KeepLevel(),
                s.Assist(),
                s.AssistViewer() == vantrel::vision::Deficiency::Protan,
                s.AutoFigure(),
                s.Colours().PointerLabel()};
    }
    void SetOptions(const vantrel::app::ViewOptions& options) override
    {
        m_view->SetFitToWindow(options.fitToWindow);
        auto& s = m_view->Session();
        s.SetKeepLevel(options.keepLevel);
        s.SetAssist(options.assist);
        s.SetAssistViewer(options.protan ? vantrel::vision::Deficiency::Protan
                                         : vantrel::vision::Deficiency::Deutan);
        s.SetAutoFigure(options.autoFigure);
        s.Colours().SetPointerLabel(options.pointerColour);
    }

  private:
    CImageViewerView* m_view;
    std::shared_ptr<vantrel::pictures::PictureBudget> m_budget;
};

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (vantrel::app::AsksOnlyForText(arguments)) {
        // Help and version work on a terminal without a display.
        QCoreApplication core(argc, argv);
        int exitCode = 0;
        vantrel::app::ParseCommandLine(core.arguments(), &exitCode);
        return exitCode;
    }

    // Declared first so that it outlives the view, which reports to it.
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vantrel"),
                    QStringLiteral("vantrel"));
    vantrel::app::CImageViewerApp app(argc, argv);
    // Once the program is up, the main frame owns the view and deletes it.
    auto view = std::make_unique<CImageViewerView>();
    ViewerPort port(view.get());
    int exitCode = 0;
    if (!app.InitInstance(port, store, app.arguments(), &exitCode))
        return exitCode;
    static_cast<void>(view.release()); // the main frame's now
    return app.exec();
}
