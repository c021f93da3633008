#pragma once

#include "special/specialreading.h"
#include "special/texts.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class QProcessEnvironment;
class QSettings;

namespace vantrel::app {

/// The viewer's remembered choices beyond the original program; every one
/// starts off, so a first start looks as the program always did.
struct ViewOptions {
    bool fitToWindow = false;
    bool keepLevel = false;
    bool assist = false;
    bool protan = false; // the viewer type of assist reading: protan, else deutan
    bool autoFigure = false;
    bool pointerColour = false; // the colour's name beside the pointer
    bool operator==(const ViewOptions&) const = default;
};

/// The program's settings as a value: the text key, the map key, the splash
/// switch, the recent pictures and the picture budget. Every setting has one row in a table of
/// keys and defaults (settings.cpp); loading and saving go through a
/// QSettings the caller passes in.
class Settings {
  public:
    /// Most recent pictures kept.
    static constexpr int kMaxRecentFiles = 4;
    /// Environment variables that override the keys.
    static constexpr const char* kTextKeyVariable = special::kTextKeyVariable;
    static constexpr const char* kMapKeyVariable = special::kMapKeyVariable;

    /// Every setting at its default.
    Settings();

    /// The stored settings; a missing or unusable entry keeps its default. A
    /// map key comes back as stored: check it with UsableMapKey.
    static Settings Load(const QSettings& store);
    /// Writes the settings that differ from their defaults, removes the others.
    void Save(QSettings& store) const;

    /// Puts the keys in force in place of the stored ones: the command line's,
    /// else the environment's (variables set and not empty), else the stored,
    /// else the built-in, as special::ResolveMapKey and ResolveTextKey choose.
    /// Unusable map keys that were passed over are named in a warning, never
    /// shown. The command line's map key must already be usable.
    void ResolveKeys(const std::optional<QString>& textOption,
                     const std::optional<QString>& mapOption,
                     const QProcessEnvironment& environment);
    /// ResolveKeys without command-line keys.
    void ApplyEnvironment(const QProcessEnvironment& environment)
    {
        ResolveKeys(std::nullopt, std::nullopt, environment);
    }

    [[nodiscard]] QString TextKey() const;
    void SetTextKey(const QString& key);
    [[nodiscard]] QString MapKey() const;
    /// True for eight printable ASCII characters: maps written under any other
    /// key could be read by nothing else.
    [[nodiscard]] static bool UsableMapKey(const QString& key);
    void SetMapKey(const QString& key);
    [[nodiscard]] bool ShowSplash() const;
    void SetShowSplash(bool show);
    [[nodiscard]] ViewOptions Options() const;
    void SetOptions(const ViewOptions& options);
    /// The main window's size, place and state as QWidget::saveGeometry gives it.
    [[nodiscard]] QByteArray WindowGeometry() const;
    void SetWindowGeometry(const QByteArray& geometry);
    [[nodiscard]] QStringList RecentFiles() const;
    /// Puts `path` first, drops an older copy of it and what exceeds the limit.
    void AddRecentFile(const QString& path);
    /// The largest picture loaded, in millions of pixels (picture/budget.h);
    /// --max-megapixels overrides it for one run.
    [[nodiscard]] int MaxMegapixels() const;
    void SetMaxMegapixels(int megapixels);
    /// The language chosen, "zh" or "en"; empty for the system's language.
    /// --lang overrides it for one run.
    [[nodiscard]] QString Language() const;
    void SetLanguage(const QString& language);

    /// The storage name of each setting, in table order.
    static QStringList Keys();

    bool operator==(const Settings& other) const { return m_values == other.m_values; }

  private:
    QVariant Value(const char* key) const;
    QVariantMap m_values;
};

} // namespace vantrel::app
