#include "i18n/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

namespace vantrel::i18n {
namespace {

// The contexts of the texts that are not translated where they are written.
constexpr const char* kCoreContext = "core";
constexpr const char* kCommandContext = "commands";

bool IsCLocale(const QString& value)
{
    return value == QLatin1String("C") || value.startsWith(QLatin1String("C.")) ||
           value == QLatin1String("POSIX");
}

} // namespace

std::optional<Language> ParseLanguage(QStringView name)
{
    const QString lower = name.toString().toLower();
    const QString base = lower.section(QRegularExpression(QStringLiteral("[_.@-]")), 0, 0);
    if (base == QLatin1String("zh"))
        return Language::Chinese;
    if (base == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

QString LanguageName(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("zh");
}

Environment ProcessEnvironment()
{
    return [](const char* name) { return qEnvironmentVariable(name); };
}

Language SystemLanguage(const Environment& environment)
{
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment(name);
        if (!locale.isEmpty())
            break;
    }
    if (locale.isEmpty() || IsCLocale(locale))
        return Language::Chinese;
    // LANGUAGE lists the languages wanted, in order; the first one counts.
    const QString wanted = environment("LANGUAGE").section(u':', 0, 0);
    const QString name = wanted.isEmpty() ? locale : wanted;
    return name.startsWith(QLatin1String("en")) ? Language::English : Language::Chinese;
}

Language ChooseLanguage(std::optional<Language> option, std::optional<Language> setting,
                        const Environment& environment)
{
    if (option)
        return *option;
    if (setting)
        return *setting;
    return SystemLanguage(environment);
}

QString LanguageArgument(const QStringList& arguments)
{
    const QString option = QStringLiteral("--lang");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (argument == option && i + 1 < arguments.size())
            return arguments[i + 1];
        if (argument.startsWith(option + u'='))
            return argument.mid(option.size() + 1);
    }
    return {};
}

Translations::Translations(Language language, Program program)
    : m_language(language), m_previousLocale(QLocale())
{
    // The program's locale follows its language: what reads QLocale() (the
    // colour names, Qt's own formatting) speaks the same.
    QLocale::setDefault(
        QLocale(language == Language::English ? QLocale::English : QLocale::Chinese,
                language == Language::English ? QLocale::UnitedStates : QLocale::China));
    const QString ours = QStringLiteral(":/vantrel/i18n");
    const QString qt = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (language == Language::English) {
        Install(QStringLiteral("vantrel_en"), ours);
        if (program == Program::Viewer)
            m_qtLoaded = Install(QStringLiteral("qtbase_en"), qt);
    } else if (program == Program::Viewer) {
        // The texts are Chinese already; only those written in English and
        // Qt's own need a translation.
        Install(QStringLiteral("vantrel_zh_CN"), ours);
        m_qtLoaded = Install(QStringLiteral("qtbase_zh_CN"), qt);
    }
}

Translations::~Translations()
{
    QLocale::setDefault(m_previousLocale);
    for (const auto& translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
}

bool Translations::Install(const QString& file, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator.get()))
        return false;
    m_translators.push_back(std::move(translator));
    return true;
}

QString CoreText(std::string_view text)
{
    const QByteArray utf8(text.data(), qsizetype(text.size()));
    const QString whole = QCoreApplication::translate(kCoreContext, utf8.constData());
    if (whole != QString::fromUtf8(utf8))
        return whole;
    // Messages are put together line by line (a message, then the system's
    // reason), so each line is looked up on its own.
    static const QRegularExpression systemError(QStringLiteral("^系统错误（错误号 (-?\\d+)）$"));
    QStringList lines = QString::fromUtf8(utf8).split(u'\n');
    for (QString& line : lines) {
        const QRegularExpressionMatch number = systemError.match(line);
        if (number.hasMatch())
            line = QCoreApplication::translate("core", "系统错误（错误号 %1）")
                       .arg(number.captured(1));
        else
            line = QCoreApplication::translate(kCoreContext, line.toUtf8().constData());
    }
    return lines.join(u'\n');
}

QString CommandText(const char* text)
{
    return QCoreApplication::translate(kCommandContext, text);
}

} // namespace vantrel::i18n
