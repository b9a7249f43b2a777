/*
 * Checks the settings store from end to end: the value formats that SettingsValues writes and
 * reads, the INI text that SettingsIni makes from a StoredSettings, and the sealed file that
 * SettingsStore saves and loads through SettingsCipher. Data-driven slots pair a _data table with
 * the test of the same name. Dates and numbers are written in the current default locale, so
 * cleanup resets that locale after every test function. The file tests each get their own
 * QTemporaryDir, save a full store, then damage, replace or race it and load it again through a
 * fresh SettingsStore. The last test runs an external saver process and kills it during saves.
 */
#include "app/SettingsIni.h"
#include "app/SettingsStore.h"
#include "app/SettingsValues.h"
#include "util/IniDocument.h"
#include "util/SettingsCipher.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace blankomat;
using namespace blankomat::SettingsValues;

// Lets std::optional<int> pass through QTest data columns and QFETCH, which the wholeNumbers table
// needs for its expected column.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {
// Gives the whole file, or an empty array when the file cannot be opened, so a missing file
// compares equal to an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened for writing and every byte went out; a short write counts as a
// failure.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A store with a value in every key that differs from its default.
StoredSettings everyKeySet()
{
    // Every field is set away from its default, so any key that a round trip drops or mangles
    // shows up as a difference; the texts hold straight quotes, guillemets and line breaks that
    // the INI format has to encode.
    StoredSettings s;
    s.SchoolName = QStringLiteral("Гимназия «Лицей» имени \"Пушкина\"\nг. Энск");
    s.IssueDate = QDate(2025, 6, 5);
    s.God = QStringLiteral("2024");
    s.sTown = QStringLiteral("г. Энск\nул. Ленина, 1");
    s.RegionCode = QStringLiteral("078");
    s.RegionView = rvRegionName;
    s.Director = QStringLiteral("Сидорова Анна Павловна");
    s.AddIOSlash = true;
    s.sIOStatus = QStringLiteral("ВрИО руководителя\nорганизации");
    // Fields in the order name, size, bold, italic, as storeText shows them written: 14 becomes
    // Size=14, true becomes Bold=1.
    s.FontTitulFIO = {QStringLiteral("DejaVu Sans"), 14, true, false};
    s.FontPrilFIO = {QStringLiteral("Liberation Sans"), 12, false, true};
    s.FontDopData = {QStringLiteral("DejaVu Serif"), 10, true, true};
    s.AutoCheckUpdate = false;
    s.AutoNext = false;
    s.EmptyNumsWarning = false;
    s.NumsIncreaseWarning = false;
    s.DopDataFirst = 1;
    s.ZView = 2;
    s.MarkNames = {QStringLiteral("1=плохо"), QStringLiteral("2=неуд"), QStringLiteral("3=удовлетворительно"),
                   QStringLiteral("4=хор."), QStringLiteral("5=отл.")};
    s.sCreditedAlias = QStringLiteral("зачт.");
    s.LastFileName = QStringLiteral("/home/user/Макеты/Мой макет.blm");
    s.Xcorr = -1.5f;
    s.Ycorr = 0.7f;
    // Read against storeText, the values go to XFact1, YFact1, XFact2, YFact2, Cross2Only,
    // TestXcorr and TestYcorr, so 49.2 is written as YFact1=49,2 under ru_RU.
    s.Calibration = {51.5, 49.2, 121.5, 119.3, false, 0.3f, -0.2f};
    return s;
}

// A sealed store whose version field says 2: a store written by a later program.
QByteArray newerFormatStore()
{
    // Seals the INI bytes of a full store and then sets the byte at offset 8 to 2; the rest stays
    // a well-formed sealed store.
    QByteArray sealed = SettingsCipher::seal(SettingsIni::write(everyKeySet()).toBytes());
    sealed[8] = 2;
    return sealed;
}
} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    // A test that sets a locale leaves it set, and resetting to C keeps it from changing how the
    // next test formats dates and numbers.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // ----------------------------------------------------------------------------------------
    // Value formats

    void wholeNumbers_data()
    {
        // Accepted are an optional sign, decimal digits, leading zeros, and a 0x or 0X prefix for
        // hex, so 0x1F gives 31. Hex letters without the prefix, a bare prefix, fractions, words,
        // empty text, values past int range and trailing text give no value.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<std::optional<int>>("expected");
        QTest::newRow("decimal") << "12" << std::optional<int>(12);
        QTest::newRow("negative") << "-3" << std::optional<int>(-3);
        QTest::newRow("leading plus") << "+7" << std::optional<int>(7);
        QTest::newRow("leading zeros") << "001" << std::optional<int>(1);
        QTest::newRow("hexadecimal") << "0x1F" << std::optional<int>(31);
        QTest::newRow("hexadecimal, upper X") << "0X10" << std::optional<int>(16);
        QTest::newRow("hex letters without 0x") << "1F" << std::optional<int>();
        QTest::newRow("bare 0x") << "0x" << std::optional<int>();
        QTest::newRow("decimal fraction") << "1.5" << std::optional<int>();
        QTest::newRow("word") << "yes" << std::optional<int>();
        QTest::newRow("empty") << "" << std::optional<int>();
        QTest::newRow("beyond int") << "99999999999" << std::optional<int>();
        QTest::newRow("digits and text") << "12abc" << std::optional<int>();
    }

    void wholeNumbers()
    {
        QFETCH(QString, stored);
        QFETCH(std::optional<int>, expected);
        // wholeNumber gives nullopt for every rejected text, and readInt falls back to its second
        // argument, here 42, in exactly those cases.
        QCOMPARE(wholeNumber(stored), expected);
        QCOMPARE(readInt(stored, 42), expected.value_or(42));
    }

    void booleans_data()
    {
        // Text that reads as a whole number is true unless it is zero, so 2 and -1 are true and
        // 0x0 is false. A word, an empty text and a null string all give the fallback, even
        // "true".
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << "1" << false << true;
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("2 is true") << "2" << false << true;
        QTest::newRow("-1 is true") << "-1" << false << true;
        QTest::newRow("0x0 is false") << "0x0" << true << false;
        QTest::newRow("word: default true") << "true" << true << true;
        QTest::newRow("word: default false") << "true" << false << false;
        QTest::newRow("empty: default") << "" << true << true;
        QTest::newRow("missing: default") << QString() << true << true;
    }

    void booleans()
    {
        QFETCH(QString, stored);
        QFETCH(bool, fallback);
        QFETCH(bool, expected);
        QCOMPARE(readBool(stored, fallback), expected);
    }

    void datesInTheUsersFormat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // Dates follow the default locale's short form with a four-digit year: 5 June 2025 is
        // 05.06.2025 under ru_RU and 6/5/2025 under en_US.
        QTest::newRow("ru_RU") << "ru_RU" << QDate(2025, 6, 5) << "05.06.2025";
        QTest::newRow("en_US, four-digit year") << "en_US" << QDate(2025, 6, 5) << "6/5/2025";
        // A two-digit year would come back in the wrong century.
        QTest::newRow("en_US, century kept") << "en_US" << QDate(1960, 1, 15) << "1/15/1960";
        QTest::newRow("de_DE") << "de_DE" << QDate(2030, 12, 24) << "24.12.2030";
    }

    void datesInTheUsersFormat()
    {
        QFETCH(QString, locale);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(dateText(date), text);
        // readDate must parse exactly what dateText wrote under the same locale. The default
        // 2000-01-01 differs from every row's date, so a failed parse shows up as a mismatch.
        QCOMPARE(readDate(text, QDate(2000, 1, 1)), date);
    }

    void unreadableDatesGiveTheDefault_data()
    {
        QTest::addColumn<QString>("stored");
        // Under ru_RU each of these fails to parse: an impossible day, the ISO form, a word and an
        // empty text. The given default must come back unchanged.
        QTest::newRow("no such day") << "31.02.2025";
        QTest::newRow("another locale's form") << "2025-06-05";
        QTest::newRow("word") << "завтра";
        QTest::newRow("empty") << "";
    }

    void unreadableDatesGiveTheDefault()
    {
        QFETCH(QString, stored);
        QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
        QCOMPARE(readDate(stored, QDate(2001, 2, 3)), QDate(2001, 2, 3));
    }

    void numbersWithTheUsersSeparator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // Floats take the locale's decimal separator and the shortest digits that read back as the
        // same float, so 0.1f is written 0,1. A zero fraction is dropped and no group separator is
        // inserted.
        QTest::newRow("ru_RU, comma") << "ru_RU" << -1.5f << "-1,5";
        QTest::newRow("ru_RU, float digits only") << "ru_RU" << 0.1f << "0,1";
        QTest::newRow("ru_RU, whole") << "ru_RU" << 120.0f << "120";
        QTest::newRow("en_US, point") << "en_US" << 0.7f << "0.7";
        QTest::newRow("en_US, no group separator") << "en_US" << 12345.5f << "12345.5";
    }

    void numbersWithTheUsersSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(float, value);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(floatText(value), text);
        QCOMPARE(readFloat(text, 99), value);
        // Adding 0.25 puts a fraction on the double path for every row, 120 included: 120.25 must
        // come back unchanged through doubleText and readDouble.
        QCOMPARE(readDouble(doubleText(double(value) + 0.25), 99), double(value) + 0.25);
    }

    void unreadableNumbersGiveTheDefault_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored");
        // A separator from the other locale is not read at all. Infinity and a value too large for
        // float, such as 1e40, give the default as well.
        QTest::newRow("point under ru_RU") << "ru_RU" << "1.5";
        QTest::newRow("comma under en_US") << "en_US" << "1,5";
        QTest::newRow("word") << "ru_RU" << "пять";
        QTest::newRow("not finite") << "en_US" << "inf";
        QTest::newRow("beyond float") << "en_US" << "1e40";
        QTest::newRow("empty") << "ru_RU" << "";
    }

    void unreadableNumbersGiveTheDefault()
    {
        QFETCH(QString, locale);
        QFETCH(QString, stored);
        QLocale::setDefault(QLocale(locale));
        // The fallback 7.5f is exactly representable, so the exact comparison is sound.
        QCOMPARE(readFloat(stored, 7.5f), 7.5f);
    }

    // Every text comes back from the INI text as it went in, except what the store's
    // format changes on purpose ("~" and "^").
    void textsThroughTheIniText_data()
    {
        // Quotes, blanks at either end, '=' and ';' come back unchanged. CR LF becomes LF, and a
        // typed tilde comes back as a line break because '~' is how the stored text writes a
        // newline.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Иванов И.И." << "Иванов И.И.";
        QTest::newRow("wholly in double quotes") << "\"ВрИО руководителя\"" << "\"ВрИО руководителя\"";
        QTest::newRow("wholly in single quotes") << "'ВрИО'" << "'ВрИО'";
        QTest::newRow("blanks around") << "  с отступом " << "  с отступом ";
        QTest::newRow("equals sign and semicolon") << "a=b; c" << "a=b; c";
        QTest::newRow("two lines") << "г. Энск\nул. Ленина, 1" << "г. Энск\nул. Ленина, 1";
        QTest::newRow("CR LF lines") << "г. Энск\r\nул. Ленина" << "г. Энск\nул. Ленина";
        QTest::newRow("user-typed tilde") << "Энск~Сити" << "Энск\nСити";
        QTest::newRow("empty") << "" << "";
    }

    void textsThroughTheIniText()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        IniDocument ini;
        // The value is set under section S, key K in its stored form, and it is read from a
        // document that was serialized and parsed again.
        ini.setValue(QStringLiteral("S"), QStringLiteral("K"), linesText(value));
        const IniDocument back = IniDocument::fromBytes(ini.toBytes());
        QCOMPARE(readLines(back.value(QStringLiteral("S"), QStringLiteral("K"))), expected);
        // The only two newlines end the section header and the key line, so no line break in the
        // value reached the raw text.
        QCOMPARE(ini.toBytes().count('\n'), 2);  // one key line under its section, whatever the text
    }

    void schoolNameQuotes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        // In the school name, straight double quotes are written as '^' and line breaks as '~';
        // guillemets pass unchanged, and readSchoolName undoes both.
        QTest::newRow("double quotes") << "МБОУ \"Школа № 1\"" << "МБОУ ^Школа № 1^";
        QTest::newRow("wholly in double quotes") << "\"Лицей\"" << "^Лицей^";
        QTest::newRow("guillemets stay") << "МБОУ «Школа № 1»\nг. Энск" << "МБОУ «Школа № 1»~г. Энск";
    }

    void schoolNameQuotes()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QCOMPARE(schoolNameText(name), written);
        QCOMPARE(readSchoolName(written), name);
    }

    void marksAsStrings_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QStringList>("markNames");
        QTest::addColumn<QString>("alias");
        const QStringList defaults{"1=крит.", "2=неуд.", "3=удовл.", "4=хорошо", "5=отлично"};
        QTest::newRow("as written") << "[MarksAsStrings]\n1=1=a\n2=2=b\n3=3=c\nsCreditedAlias=зач\n"
                                    << QStringList{"1=a", "2=b", "3=c"} << "зач";
        // A section that does not end with the alias loses no mark word.
        QTest::newRow("alias first") << "[MarksAsStrings]\nsCreditedAlias=зач\n1=1=a\n2=2=b\n"
                                     << QStringList{"1=a", "2=b"} << "зач";
        QTest::newRow("alias missing") << "[MarksAsStrings]\n1=1=a\n5=5=e\n" << QStringList{"1=a", "5=e"}
                                       << "Зачтено";
        // Section and key names match regardless of case.
        QTest::newRow("alias in other case") << "[marksasstrings]\n1=1=a\nSCREDITEDALIAS=зач\n"
                                             << QStringList{"1=a"} << "зач";
        // An empty mark word and an empty alias stay empty; they are not replaced by defaults.
        QTest::newRow("empty word kept") << "[MarksAsStrings]\n1=1=\n2=2=b\nsCreditedAlias=\n"
                                         << QStringList{"1=", "2=b"} << "";
        // Without the section, the five default mark names and the alias Зачтено are used.
        QTest::newRow("no section") << "[Settings]\nZView=1\n" << defaults << "Зачтено";
    }

    void marksAsStrings()
    {
        QFETCH(QString, ini);
        QFETCH(QStringList, markNames);
        QFETCH(QString, alias);
        const StoredSettings s = SettingsIni::read(IniDocument::fromBytes(ini.toUtf8()));
        QCOMPARE(s.MarkNames, markNames);
        QCOMPARE(s.sCreditedAlias, alias);
    }

    void storeText()
    {
        // Decimals use commas under ru_RU, so the expected text holds only for this locale.
        // Sections come in a fixed order with CR LF endings, booleans are written as 1 and 0, and
        // rvRegionName is written as 1.
        QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
        const QString text = QString::fromUtf8(SettingsIni::write(everyKeySet()).toBytes());
        const QString expected = QStringLiteral(
            "[CommonData]\r\n"
            "SchoolName=Гимназия «Лицей» имени ^Пушкина^~г. Энск\r\n"
            "IssueDate=05.06.2025\r\n"
            "God=2024\r\n"
            "sTown=г. Энск~ул. Ленина, 1\r\n"
            "RegionCode=078\r\n"
            "RegionView=1\r\n"
            "Director=Сидорова Анна Павловна\r\n"
            "AddIOSlash=1\r\n"
            "sIOStatus=ВрИО руководителя~организации\r\n"
            "[FontTitulFIO]\r\nName=DejaVu Sans\r\nSize=14\r\nBold=1\r\nItalic=0\r\n"
            "[FontPrilFIO]\r\nName=Liberation Sans\r\nSize=12\r\nBold=0\r\nItalic=1\r\n"
            "[FontDopData]\r\nName=DejaVu Serif\r\nSize=10\r\nBold=1\r\nItalic=1\r\n"
            "[Settings]\r\nAutoCheckUpdate=0\r\nAutoNext=0\r\nEmptyNumsWarning=0\r\nNumsIncreaseWarning=0\r\n"
            "DopDataFirst=1\r\nZView=2\r\n"
            "[MarksAsStrings]\r\n1=1=плохо\r\n2=2=неуд\r\n3=3=удовлетворительно\r\n4=4=хор.\r\n5=5=отл.\r\n"
            "sCreditedAlias=зачт.\r\n"
            "[Maket]\r\nLastFileName=/home/user/Макеты/Мой макет.blm\r\nXcorr=-1,5\r\nYcorr=0,7\r\n"
            "XFact1=51,5\r\nXFact2=121,5\r\nYFact1=49,2\r\nYFact2=119,3\r\nCross2Only=0\r\n"
            "TestXcorr=0,3\r\nTestYcorr=-0,2\r\n");
        QCOMPARE(text, expected);
    }

    void missingAndUnreadableKeysGiveDefaults()
    {
        const StoredSettings defaults;
        // An empty document and one in which every value is unreadable must both equal a
        // default-constructed StoredSettings.
        QCOMPARE(SettingsIni::read(IniDocument()), defaults);
        // Words where numbers or booleans belong, an empty font name, sizes 0 and -3, a fractional
        // ZView and an empty calibration value must each leave their field at its default.
        const QByteArray unreadable = "[CommonData]\nIssueDate=никогда\nRegionView=x\nAddIOSlash=да\n"
                                      "[FontTitulFIO]\nName=\nSize=0\nBold=жирный\n"
                                      "[FontPrilFIO]\nSize=-3\n"
                                      "[Settings]\nAutoNext=нет\nZView=1.5\n"
                                      "[Maket]\nXcorr=abc\nXFact2=\nCross2Only=?\n";
        QCOMPARE(SettingsIni::read(IniDocument::fromBytes(unreadable)), defaults);
    }

    // ----------------------------------------------------------------------------------------
    // The file

    void roundTripThroughTheFile_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("ru_RU") << "ru_RU";
        QTest::newRow("en_US") << "en_US";
    }

    void roundTripThroughTheFile()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        QTemporaryDir dir;
        // Writer and reader are separate objects over the same folder, so the comparison cannot
        // pass on state held in memory.
        SettingsStore writer(dir.path());
        QVERIFY(writer.save(everyKeySet()));
        SettingsStore reader(dir.path());
        QCOMPARE(reader.load(), everyKeySet());
        QCOMPARE(reader.lastLoadStatus(), SettingsStore::LoadStatus::Loaded);
        // A fresh nonce at every save: the same settings never give the same bytes.
        const QByteArray first = readAll(writer.storePath());
        QVERIFY(writer.save(everyKeySet()));
        const QByteArray second = readAll(writer.storePath());
        // The same plaintext gives the same size. The bytes after the header differ too, so the
        // change is not limited to the header.
        QCOMPARE(first.size(), second.size());
        QVERIFY(first != second);
        QVERIFY(first.mid(SettingsCipher::headerSize()) != second.mid(SettingsCipher::headerSize()));
        // Hidden files included, only common.dat remains: a save leaves no temporary or backup
        // file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"common.dat"});
    }

    void noReadableTraceOnDisk()
    {
        QTemporaryDir dir;
        QVERIFY(SettingsStore(dir.path()).save(everyKeySet()));
        // Personal and school texts, font family names and the INI's own section and key names
        // must not appear in the file as UTF-8, UTF-16, the local 8-bit encoding or Latin-1.
        const QStringList secrets{"Гимназия", "Лицей", "Пушкина", "Сидорова", "Анна", "DejaVu",
                                  "Liberation", "Энск", "Ленина", "SchoolName", "CommonData", "Director"};
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        QCOMPARE(files, QStringList{"common.dat"});
        for (const QString &name : files) {
            const QByteArray bytes = readAll(dir.filePath(name));
            for (const QString &secret : secrets) {
                // Raw UTF-16 bytes in host byte order, taken from the string's own buffer at two
                // bytes per code unit.
                const QByteArray utf16(reinterpret_cast<const char *>(secret.utf16()), secret.size() * 2);
                for (const QByteArray &needle : {secret.toUtf8(), utf16, secret.toLocal8Bit(), secret.toLatin1()})
                    QVERIFY2(!bytes.contains(needle), qPrintable(name + QStringLiteral(": ") + secret));
            }
        }
    }

    void damagedStores_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        // Every corruption reads as Damaged; only a folder standing in the store's place gives
        // NotAFile.
        const int damaged = int(SettingsStore::LoadStatus::Damaged);
        QTest::newRow("one flipped byte in the text") << "flipped text" << damaged;
        QTest::newRow("one flipped byte in the nonce") << "flipped nonce" << damaged;
        QTest::newRow("one flipped bit in the magic") << "flipped magic" << damaged;
        QTest::newRow("truncated") << "truncated" << damaged;
        QTest::newRow("header only") << "header only" << damaged;
        QTest::newRow("empty file") << "empty" << damaged;
        QTest::newRow("zeros") << "zeros" << damaged;
        QTest::newRow("plain INI text") << "plain ini" << damaged;
        QTest::newRow("newer format version") << "newer" << damaged;
        QTest::newRow("version zero") << "version zero" << damaged;
        QTest::newRow("far too large") << "large" << damaged;
        QTest::newRow("a folder named common.dat") << "folder" << int(SettingsStore::LoadStatus::NotAFile);
    }

    // A store that does not open gives every default, is kept beside as common.dat.damaged,
    // and the next save writes a sound store without touching the kept one.
    void damagedStores()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QTemporaryDir dir;
        SettingsStore store(dir.path());
        QVERIFY(store.save(everyKeySet()));
        QByteArray bad = readAll(store.storePath());
        // The edits below damage one part each: header + 40 lies inside the sealed text, byte 12
        // inside the nonce, byte 0 in the magic, and byte 8 is the version.
        const qsizetype header = SettingsCipher::headerSize();
        if (kind == QLatin1String("flipped text"))
            bad[header + 40] = char(bad[header + 40] ^ 0x01);
        else if (kind == QLatin1String("flipped nonce"))
            bad[12] = char(bad[12] ^ 0x80);
        else if (kind == QLatin1String("flipped magic"))
            bad[0] = char(bad[0] ^ 0x20);
        else if (kind == QLatin1String("truncated"))
            bad.truncate(bad.size() / 2);
        else if (kind == QLatin1String("header only"))
            bad.truncate(header);
        else if (kind == QLatin1String("empty"))
            bad.clear();
        else if (kind == QLatin1String("zeros"))
            bad.fill('\0');
        else if (kind == QLatin1String("plain ini"))
            bad = SettingsIni::write(everyKeySet()).toBytes();
        else if (kind == QLatin1String("newer"))
            bad = newerFormatStore();
        else if (kind == QLatin1String("version zero"))
            bad[8] = 0;
        else if (kind == QLatin1String("large"))
            bad += QByteArray(SettingsCipher::MaxStoreSize, 'x');
        // Removing the sound store first lets a folder take its path and makes sure a shorter
        // damaged file replaces it completely.
        QFile::remove(store.storePath());
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(store.storePath() + QStringLiteral("/inside")));
        else
            QVERIFY(writeAll(store.storePath(), bad));

        // A fresh store reads the damaged file; every case must give all the defaults, never a
        // partial read.
        SettingsStore reader(dir.path());
        QCOMPARE(reader.load(), StoredSettings());
        QCOMPARE(int(reader.lastLoadStatus()), status);

        if (kind == QLatin1String("folder")) {
            // Nothing of ours is lost and nothing of the folder's is touched; saving cannot
            // replace a folder and says so.
            QVERIFY(!reader.save(everyKeySet()));
            QVERIFY(QFileInfo(store.storePath() + QStringLiteral("/inside")).isDir());
            QVERIFY(!QFileInfo::exists(store.damagedPath()));
            return;
        }
        // The damaged bytes are set aside unchanged at damagedPath, and nothing is left at the
        // store path, so the next save starts fresh.
        QCOMPARE(readAll(store.damagedPath()), bad);
        QVERIFY(!QFileInfo::exists(store.storePath()));
        QVERIFY(reader.save(everyKeySet()));
        // Saving a sound store leaves the kept damaged copy exactly as it was.
        QCOMPARE(readAll(store.damagedPath()), bad);
        SettingsStore again(dir.path());
        QCOMPARE(again.load(), everyKeySet());
        QCOMPARE(again.lastLoadStatus(), SettingsStore::LoadStatus::Loaded);
    }

    void newestDamagedStoreIsKept()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.path());
        // Plain text is not a sealed store, so each load sets the file aside as damaged.
        QVERIFY(writeAll(store.storePath(), "first damage"));
        store.load();
        QVERIFY(store.save(everyKeySet()));
        QVERIFY(writeAll(store.storePath(), "second damage"));
        store.load();
        // The second damaged file replaces the first under the same name. Only that copy remains,
        // and no store is left after the last load.
        QCOMPARE(readAll(store.damagedPath()), QByteArray("second damage"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"common.dat.damaged"});
    }

    // A process that saves over and over, killed at random moments: whatever it leaves
    // behind is a whole store, the previous one or the new one.
    void killedWhileSaving()
    {
        QTemporaryDir dir;
        // A fixed seed makes the kill delays repeat from run to run.
        QRandomGenerator random(20261212);
        int completedSaves = 0;
        // Every store the saver leaves must have a school name that matches this pattern: Школа №,
        // digits, a newline, then any run of ж.
        const QRegularExpression written(QStringLiteral("^Школа №\\d+\nж*$"));
        for (int round = 0; round < 40; ++round) {
            QProcess saver;
            // SETTINGS_SAVE_LOOP must expand to a string literal naming the saver program. The
            // saver gets the folder as its only argument and prints one line per reported save.
            saver.start(QStringLiteral(SETTINGS_SAVE_LOOP), {dir.path()});
            QVERIFY(saver.waitForStarted());
            // Killed only once it is saving, somewhere within its next few saves.
            QVERIFY(QTest::qWaitFor([&] { return saver.canReadLine(); }, 10000));
            // A wait of 0 to 14 ms after the first reported save lands the kill at different
            // points in later saves.
            QTest::qWait(int(random.bounded(15)));
            saver.kill();
            QVERIFY(saver.waitForFinished());
            // The stdout lines read after the kill count the saves the saver reported before it
            // died.
            completedSaves += saver.readAllStandardOutput().count('\n');

            SettingsStore store(dir.path());
            const StoredSettings s = store.load();
            // After every kill the store must load as a whole store, never as Damaged, with the
            // saver's fixed director name.
            QCOMPARE(store.lastLoadStatus(), SettingsStore::LoadStatus::Loaded);
            QVERIFY2(written.match(s.SchoolName).hasMatch(), qPrintable(s.SchoolName));
            QCOMPARE(s.Director, QStringLiteral("Иванова Мария Петровна"));
        }
        // Each round waits for one reported save, so at least 40 are counted; more than 40 shows
        // that some kills landed after further saves.
        QVERIFY(completedSaves > 40);
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        // No kill may leave a file that a later load sets aside as damaged.
        QVERIFY2(!left.contains(QStringLiteral("common.dat.damaged")), qPrintable(left.join(u' ')));
        qInfo("%d saves completed in 40 killed runs; files left: %s", completedSaves, qPrintable(left.join(u' ')));
    }
};

// Runs without a GUI application, since only the settings code is exercised.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
