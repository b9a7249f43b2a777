/*
 * Maps StoredSettings to and from an IniDocument across the CommonData section, three font
 * sections, Settings, MarksAsStrings and Maket. Every value goes through a SettingsValues
 * formatter on write and its matching reader on read. On read, each reader gets the field's value
 * from a default-constructed StoredSettings as fallback, so a missing or unreadable key keeps that
 * default. Fonts and mark words have helpers of their own because their sections follow their own
 * key layout.
 */
#include "app/SettingsIni.h"

#include "app/SettingsValues.h"

namespace blankomat {

using namespace SettingsValues;

namespace {
// Section and key names shared by write and read, so both sides use the same spelling.
const QString CommonData = QStringLiteral("CommonData");
const QString SettingsSection = QStringLiteral("Settings");
const QString MarksAsStrings = QStringLiteral("MarksAsStrings");
const QString Maket = QStringLiteral("Maket");
const QString CreditedAliasKey = QStringLiteral("sCreditedAlias");
const QString FontTitulFIO = QStringLiteral("FontTitulFIO");
const QString FontPrilFIO = QStringLiteral("FontPrilFIO");
const QString FontDopData = QStringLiteral("FontDopData");
} // namespace

IniDocument SettingsIni::write(const StoredSettings &s)
{
    IniDocument ini;
    // The school name and the multi-line fields are flattened to one line each by their own
    // formatters.
    ini.setValue(CommonData, QStringLiteral("SchoolName"), schoolNameText(s.SchoolName));
    ini.setValue(CommonData, QStringLiteral("IssueDate"), dateText(s.IssueDate));
    ini.setValue(CommonData, QStringLiteral("God"), text(s.God));
    ini.setValue(CommonData, QStringLiteral("sTown"), linesText(s.sTown));
    ini.setValue(CommonData, QStringLiteral("RegionCode"), text(s.RegionCode));
    ini.setValue(CommonData, QStringLiteral("RegionView"), intText(s.RegionView));
    ini.setValue(CommonData, QStringLiteral("Director"), text(s.Director));
    ini.setValue(CommonData, QStringLiteral("AddIOSlash"), boolText(s.AddIOSlash));
    ini.setValue(CommonData, QStringLiteral("sIOStatus"), linesText(s.sIOStatus));

    // Each font gets a section of its own, named after its field.
    SaveFont(ini, FontTitulFIO, s.FontTitulFIO);
    SaveFont(ini, FontPrilFIO, s.FontPrilFIO);
    SaveFont(ini, FontDopData, s.FontDopData);

    ini.setValue(SettingsSection, QStringLiteral("AutoCheckUpdate"), boolText(s.AutoCheckUpdate));
    ini.setValue(SettingsSection, QStringLiteral("AutoNext"), boolText(s.AutoNext));
    ini.setValue(SettingsSection, QStringLiteral("EmptyNumsWarning"), boolText(s.EmptyNumsWarning));
    ini.setValue(SettingsSection, QStringLiteral("NumsIncreaseWarning"), boolText(s.NumsIncreaseWarning));
    ini.setValue(SettingsSection, QStringLiteral("DopDataFirst"), intText(s.DopDataFirst));
    ini.setValue(SettingsSection, QStringLiteral("ZView"), intText(s.ZView));

    writeMarkNames(ini, s);

    ini.setValue(Maket, QStringLiteral("LastFileName"), text(s.LastFileName));
    // Offsets are floats and calibration factors doubles, each written by the formatter of its
    // type so the value reads back as the same type.
    ini.setValue(Maket, QStringLiteral("Xcorr"), floatText(s.Xcorr));
    ini.setValue(Maket, QStringLiteral("Ycorr"), floatText(s.Ycorr));
    ini.setValue(Maket, QStringLiteral("XFact1"), doubleText(s.Calibration.XFact1));
    ini.setValue(Maket, QStringLiteral("XFact2"), doubleText(s.Calibration.XFact2));
    ini.setValue(Maket, QStringLiteral("YFact1"), doubleText(s.Calibration.YFact1));
    ini.setValue(Maket, QStringLiteral("YFact2"), doubleText(s.Calibration.YFact2));
    ini.setValue(Maket, QStringLiteral("Cross2Only"), boolText(s.Calibration.Cross2Only));
    ini.setValue(Maket, QStringLiteral("TestXcorr"), floatText(s.Calibration.TestXcorr));
    ini.setValue(Maket, QStringLiteral("TestYcorr"), floatText(s.Calibration.TestYcorr));
    return ini;
}

StoredSettings SettingsIni::read(const IniDocument &ini)
{
    StoredSettings s;
    // Shorthand for the keys of one section; whatever ini.value returns is handed to a reader,
    // which falls back on anything it cannot read.
    const auto common = [&ini](const char *key) { return ini.value(CommonData, QLatin1String(key)); };
    s.SchoolName = readSchoolName(common("SchoolName"));
    // The field's current value is the fallback, so a missing or malformed key keeps the
    // StoredSettings default.
    s.IssueDate = readDate(common("IssueDate"), s.IssueDate);
    s.God = readText(common("God"));
    s.sTown = readLines(common("sTown"));
    s.RegionCode = readText(common("RegionCode"));
    s.RegionView = readInt(common("RegionView"), s.RegionView);
    s.Director = readText(common("Director"));
    s.AddIOSlash = readBool(common("AddIOSlash"), s.AddIOSlash);
    s.sIOStatus = readLines(common("sIOStatus"));

    // All three fonts default to 11 points, neither italic nor bold; LoadFont takes italic before
    // bold.
    s.FontTitulFIO = LoadFont(ini, FontTitulFIO, 11, false, false);
    s.FontPrilFIO = LoadFont(ini, FontPrilFIO, 11, false, false);
    s.FontDopData = LoadFont(ini, FontDopData, 11, false, false);

    const auto option = [&ini](const char *key) { return ini.value(SettingsSection, QLatin1String(key)); };
    s.AutoCheckUpdate = readBool(option("AutoCheckUpdate"), s.AutoCheckUpdate);
    s.AutoNext = readBool(option("AutoNext"), s.AutoNext);
    s.EmptyNumsWarning = readBool(option("EmptyNumsWarning"), s.EmptyNumsWarning);
    s.NumsIncreaseWarning = readBool(option("NumsIncreaseWarning"), s.NumsIncreaseWarning);
    s.DopDataFirst = readInt(option("DopDataFirst"), s.DopDataFirst);
    s.ZView = readInt(option("ZView"), s.ZView);

    // Replaces the default mark words only when the MarksAsStrings section exists.
    readMarkNames(ini, s);

    const auto maket = [&ini](const char *key) { return ini.value(Maket, QLatin1String(key)); };
    s.LastFileName = readText(maket("LastFileName"));
    s.Xcorr = readFloat(maket("Xcorr"), s.Xcorr);
    s.Ycorr = readFloat(maket("Ycorr"), s.Ycorr);
    // A reference, so the reads below fill s.Calibration itself.
    CalibrationSettings &c = s.Calibration;
    c.XFact1 = readDouble(maket("XFact1"), c.XFact1);
    c.XFact2 = readDouble(maket("XFact2"), c.XFact2);
    c.YFact1 = readDouble(maket("YFact1"), c.YFact1);
    c.YFact2 = readDouble(maket("YFact2"), c.YFact2);
    c.Cross2Only = readBool(maket("Cross2Only"), c.Cross2Only);
    c.TestXcorr = readFloat(maket("TestXcorr"), c.TestXcorr);
    c.TestYcorr = readFloat(maket("TestYcorr"), c.TestYcorr);
    return s;
}

// Writes Name, Size, Bold and Italic under the given section; LoadFont reads the same four keys.
void SettingsIni::SaveFont(IniDocument &ini, const QString &section, const StoredFont &font)
{
    ini.setValue(section, QStringLiteral("Name"), text(font.Name));
    ini.setValue(section, QStringLiteral("Size"), intText(font.Size));
    ini.setValue(section, QStringLiteral("Bold"), boolText(font.Bold));
    ini.setValue(section, QStringLiteral("Italic"), boolText(font.Italic));
}

StoredFont SettingsIni::LoadFont(const IniDocument &ini, const QString &section, int defaultSize, bool defaultItalic,
                                 bool defaultBold)
{
    // Starts from StoredFont's defaults, but only the name keeps that default; size, bold and
    // italic take the caller's.
    StoredFont font;
    // An empty name names no face.
    const QString name = readText(ini.value(section, QStringLiteral("Name")));
    if (!name.isEmpty())
        font.Name = name;
    // A size of no points is no size either.
    const int size = readInt(ini.value(section, QStringLiteral("Size")), defaultSize);
    // A size of 0 or -5 reads as a number yet is not positive, so the result is defaultSize, 11
    // for every caller here.
    font.Size = size > 0 ? size : defaultSize;
    font.Bold = readBool(ini.value(section, QStringLiteral("Bold")), defaultBold);
    font.Italic = readBool(ini.value(section, QStringLiteral("Italic")), defaultItalic);
    return font;
}

void SettingsIni::writeMarkNames(IniDocument &ini, const StoredSettings &s)
{
    // Keys are numbered from 1: three entries become keys 1, 2 and 3.
    for (int i = 0; i < s.MarkNames.size(); ++i)
        ini.setValue(MarksAsStrings, QString::number(i + 1), text(s.MarkNames[i]));
    ini.setValue(MarksAsStrings, CreditedAliasKey, text(s.sCreditedAlias));
}

void SettingsIni::readMarkNames(const IniDocument &ini, StoredSettings &s)
{
    // The section test ignores case, so a section spelled marksasstrings counts too.
    if (!ini.sections().contains(MarksAsStrings, Qt::CaseInsensitive))
        return;
    // Cleared only once the section is known to exist; a section holding only the alias leaves an
    // empty list.
    s.MarkNames.clear();
    // Entries are taken in the order keys() returns; the numbers in the key names are not read
    // back.
    for (const QString &key : ini.keys(MarksAsStrings)) {
        // Case-insensitive, like the section test above.
        if (key.compare(CreditedAliasKey, Qt::CaseInsensitive) != 0)
            s.MarkNames.append(readText(ini.value(MarksAsStrings, key)));
    }
    // A null stored value gives MarkWords::defaultCreditedAlias().
    s.sCreditedAlias = readText(ini.value(MarksAsStrings, CreditedAliasKey), MarkWords::defaultCreditedAlias());
}

} // namespace blankomat
