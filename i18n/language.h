#pragma once

#include "core/language.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class QTranslator;

namespace vantrel::i18n {

using vantrel::Language;

/// "zh" or "en" (any letter case, a region such as zh_CN or en-GB allowed);
/// nothing for anything else.
std::optional<Language> ParseLanguage(QStringView name);
/// "zh" or "en".
QString LanguageName(Language language);

/// Reads an environment variable; empty when unset.
using Environment = std::function<QString(const char* name)>;
Environment ProcessEnvironment();

/// The language of the system's locale for messages: English when it is
/// English (en, en_US.UTF-8...), else Chinese, the C and POSIX locales
/// included. LC_ALL, then LC_MESSAGES, then LANG decide, and LANGUAGE (a
/// list) comes first unless the locale is C or POSIX, as gettext reads them.
Language SystemLanguage(const Environment& environment = ProcessEnvironment());

/// --lang, else the setting, else the system's language.
Language ChooseLanguage(std::optional<Language> option, std::optional<Language> setting,
                        const Environment& environment = ProcessEnvironment());

/// The value of --lang on a command line ("--lang en" or "--lang=en", before
/// any "--"); empty when not given. The programs' parsers check the value.
QString LanguageArgument(const QStringList& arguments);

/// Which of the translations a program loads.
enum class Program {
    /// The viewer: its texts and the core's; in Chinese also the Chinese of
    /// texts written in English (load errors); Qt's own dialogs in both.
    Viewer,
    /// The command-line tool, whose own texts are English: only the core's
    /// Chinese texts, which English turns into English.
    CommandLine,
};

/// Installs the translators `program` needs for `language` into the running
/// application, and removes them again when destroyed.
class Translations {
  public:
    Translations(Language language, Program program);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    [[nodiscard]] Language Current() const { return m_language; }
    /// Whether Qt's own translation for the language was found (package
    /// qt6-translations-l10n).
    [[nodiscard]] bool QtTranslated() const { return m_qtLoaded; }

  private:
    bool Install(const QString& file, const QString& folder);

    Language m_language;
    QLocale m_previousLocale; // given back when the translators go
    bool m_qtLoaded = false;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

/// A text of the core (special/, frame/, core/), which speaks Chinese through
/// MessageSink, in the language installed: the whole text when it is known,
/// else line by line; lines not known stay as they are.
QString CoreText(std::string_view text);

/// The text of a command or menu of view/commands.h in the language installed.
QString CommandText(const char* text);

} // namespace vantrel::i18n
