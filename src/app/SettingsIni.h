#pragma once

#include "app/StoredSettings.h"
#include "util/IniDocument.h"

namespace blankomat {

// The settings as the INI text of the store: which key of which section holds which value,
// in which format (SettingsValues), with which default.
class SettingsIni
{
public:
    // Every key in the store's order: the shared data, the three fonts, the options, the
    // mark words, the layout file and the calibration.
    static IniDocument write(const StoredSettings &settings);
    // Missing keys and values that do not read as their type give the defaults.
    static StoredSettings read(const IniDocument &ini);

    // The four keys of one font section.
    static void SaveFont(IniDocument &ini, const QString &section, const StoredFont &font);
    static StoredFont LoadFont(const IniDocument &ini, const QString &section, int defaultSize, bool defaultItalic,
                               bool defaultBold);

private:
    // The mark words: one key per entry numbered from 1, then the credited alias. Every key
    // of the section except the alias is an entry, wherever the alias stands; without the
    // section both keep their defaults.
    static void writeMarkNames(IniDocument &ini, const StoredSettings &settings);
    static void readMarkNames(const IniDocument &ini, StoredSettings &settings);
};

} // namespace blankomat
