/*
 * Qt tests for reading and writing layout files. IniDocument is checked directly for case-blind
 * lookup, in-place edits and byte-exact output, and LayoutFile for number reading, with the locale
 * set per data row through LocaleScope. Most tests build a LayoutFixture, write raw bytes with
 * writeAll, load them through store->LoadLayout, then compare element positions, centres, the QR
 * element and UnreadKeys. Saves are read back as bytes to check section order, separators, line
 * endings and encoding. Failure cases (read-only folder, size limit, oversized file) check that
 * the old file, the file name, the modified state and the undo stack stay as they were.
 */
#include "FileBytes.h"
#include "LayoutFixture.h"

#include "layout/LayoutFile.h"
#include "util/IniDocument.h"
#include "util/ReadLimits.h"

#include <QFile>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace blankomat;
using filebytes::readAll;
using filebytes::writeAll;

namespace {

// The comma-decimal system; the point-decimal system is English, so each separator is tried on a
// system that expects the other.
const QLocale Russian(QLocale::Russian, QLocale::Russia);
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Every line's position as the compositions read it, plus the centres and the QR element.
QStringList positions(const LayoutFixture &f)
{
    // One entry per line, in AllLines order; the round-trip test compares two such lists index by
    // index, so both fixtures must list their lines in the same order.
    QStringList out;
    for (TImgLine *line : f.catalogue->AllLines())
        out << QStringLiteral("%1 %2 %3").arg(line->objectName()).arg(line->X()).arg(line->Y(), 0, 'g', 15);
    // The four slider centres go into one entry, so a lost or swapped centre shows as a single
    // mismatch.
    out << QStringLiteral("centres %1 %2 %3 %4")
               .arg(f.catalogue->LeftCenterTitul)
               .arg(f.catalogue->RightCenterTitul)
               .arg(f.catalogue->LeftCenterPril)
               .arg(f.catalogue->RightCenterPril);
    // Y uses 15 significant digits, so a stored 112.8 prints as 112.8 while a value that drifted
    // in its last bits would differ.
    out << QStringLiteral("QR %1 %2").arg(f.qr->X()).arg(f.qr->Y(), 0, 'g', 15);
    return out;
}

} // namespace

// QtTest runs the private slots in declaration order, and each _data slot supplies the rows for
// the slot of the same name that follows it.
class TestLayoutFile : public QObject
{
    Q_OBJECT

private slots:
    void iniKeysAreFoundWithoutLetterCaseAndUpdatedInPlace();
    void iniKeepsBytesThatAreNotUtf8();
    void numbersInTheUserLocale_data();
    void numbersInTheUserLocale();
    void roundTripKeepsFractionalY_data();
    void roundTripKeepsFractionalY();
    void fileWithOnlySlidersGivesEveryLineItsFallback();
    void missingFileGivesEveryFallback();
    void fileWrittenFromScratchHasItsSectionOrder();
    void saveKeepsUnknownSectionsAndKeys();
    void failedSaveLeavesTheOldFileAndTheLayoutModified_data();
    void failedSaveLeavesTheOldFileAndTheLayoutModified();
    void loadAndSaveLeaveTheLayoutNotModified();
    void eitherDecimalSeparatorLoadsFully_data();
    void eitherDecimalSeparatorLoadsFully();
    void encodingByByteOrderMark_data();
    void encodingByByteOrderMark();
    void valuesOffTheSheetKeepTheirFallback_data();
    void valuesOffTheSheetKeepTheirFallback();
    void fileTooLargeLeavesTheLayout();
};

void TestLayoutFile::iniKeysAreFoundWithoutLetterCaseAndUpdatedInPlace()
{
    // LF endings, a comment, a lower-case section, a key with blanks around it and a blank line,
    // to see which of these survive a rewrite.
    IniDocument doc = IniDocument::fromBytes("; comment\n[yearline]\n x = 12 \n\n[Other]\nA=1\n");
    // The section and key are asked for in other letter cases; the value comes back trimmed, "12"
    // and not " 12 ".
    QCOMPARE(doc.value(QStringLiteral("YearLine"), QStringLiteral("X")), QStringLiteral("12"));
    // An absent key and an absent section both give a null string, not an empty one.
    QVERIFY(doc.value(QStringLiteral("YearLine"), QStringLiteral("Y")).isNull());
    QVERIFY(doc.value(QStringLiteral("Nothing"), QStringLiteral("X")).isNull());

    // The upper-case name still reaches the existing [yearline], so no second section is added.
    doc.setValue(QStringLiteral("YEARLINE"), QStringLiteral("X"), QStringLiteral("13"));
    doc.setValue(QStringLiteral("YearLine"), QStringLiteral("Y"), QStringLiteral("40"));
    doc.setValue(QStringLiteral("New"), QStringLiteral("K"), QStringLiteral("v"));
    // The key keeps its spelling and place, a new key follows the section's last key (the blank
    // line stays after it), a new section goes to the end; every line ends in CR LF.
    QCOMPARE(doc.toBytes(),
             QByteArray("; comment\r\n[yearline]\r\nx=13\r\nY=40\r\n\r\n[Other]\r\nA=1\r\n[New]\r\nK=v\r\n"));
}

void TestLayoutFile::iniKeepsBytesThatAreNotUtf8()
{
    // The comment bytes are not valid UTF-8; only the X value may change, and every other byte
    // must come back as it was read.
    const QByteArray bytes("; \xcf\xf0\xe8\xed\xf2\xe5\xf0\r\n[ImgQR]\r\nX=5\r\n");  // a cp1251 comment
    IniDocument doc = IniDocument::fromBytes(bytes);
    doc.setValue(QStringLiteral("ImgQR"), QStringLiteral("X"), QStringLiteral("7"));
    QByteArray expected = bytes;
    expected.replace("X=5", "X=7");
    QCOMPARE(doc.toBytes(), expected);
}

void TestLayoutFile::numbersInTheUserLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isInteger");
    QTest::addColumn<double>("expected");  // the fallback -1 when the text does not read

    // Either decimal separator reads on any system: a layout moves between computers whole.
    QTest::newRow("comma on a comma system") << Russian << "37,4" << false << 37.4;
    QTest::newRow("point on a comma system") << Russian << "37.4" << false << 37.4;
    QTest::newRow("point on a point system") << English << "37.4" << false << 37.4;
    QTest::newRow("comma on a point system") << English << "37,4" << false << 37.4;
    QTest::newRow("negative with a comma") << English << "-0,2" << false << -0.2;
    // A group separator is not accepted beside the decimal one, so "1.037,4" gives the fallback -1
    // and not 1037.4.
    QTest::newRow("both separators") << Russian << "1.037,4" << false << -1.0;
    QTest::newRow("two commas") << Russian << "1,037,4" << false << -1.0;
    // A no-break space used as a thousands separator is refused as well.
    QTest::newRow("group separator") << Russian << "1\u00a0037" << false << -1.0;
    QTest::newRow("whole number anywhere") << Russian << "20" << false << 20.0;
    QTest::newRow("not a number") << Russian << "abc" << false << -1.0;
    // NaN, infinity and an out-of-range exponent all give the fallback rather than a non-finite
    // double.
    QTest::newRow("NaN") << English << "nan" << false << -1.0;
    QTest::newRow("infinity") << English << "inf" << false << -1.0;
    QTest::newRow("beyond double") << English << "1e400" << false << -1.0;
    QTest::newRow("empty") << Russian << "" << false << -1.0;
    QTest::newRow("integer") << Russian << "-12" << true << -12.0;
    // Integer reads accept a hexadecimal prefix: 0x1A is 26.
    QTest::newRow("hexadecimal integer") << Russian << "0x1A" << true << 26.0;
    QTest::newRow("integer with a fraction") << Russian << "12,5" << true << -1.0;
    QTest::newRow("integer with trailing letters") << English << "12abc" << true << -1.0;
    // 2^32 does not fit a 32-bit int, so it gives the fallback; the next two rows are the exact
    // int bounds, which do read.
    QTest::newRow("integer beyond 32 bits") << English << "4294967296" << true << -1.0;
    QTest::newRow("smallest integer") << English << "-2147483648" << true << -2147483648.0;
    QTest::newRow("largest integer") << English << "2147483647" << true << 2147483647.0;
    QTest::newRow("one past the smallest") << English << "-2147483649" << true << -1.0;
    QTest::newRow("two signs") << English << "- -9223372036854775808" << true << -1.0;
    // The text is a valid 64-bit value but lies outside int, so it still gives the fallback.
    QTest::newRow("smallest 64-bit number") << English << "-9223372036854775808" << true << -1.0;
    QTest::newRow("beyond 64 bits") << English << "-99999999999999999999" << true << -1.0;
    QTest::newRow("sign, blank, digits") << English << "- 5" << true << -1.0;
}

void TestLayoutFile::numbersInTheUserLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, isInteger);
    QFETCH(double, expected);
    // LocaleScope holds the row's locale for the rest of the test.
    LocaleScope scope(locale);

    IniDocument doc;
    doc.setValue(QStringLiteral("S"), QStringLiteral("K"), text);
    LayoutFile file;
    // The document is put straight into the LayoutFile, so the reads touch no file on disk.
    file.document() = doc;
    // Section and key are asked for as "s" and "k" while stored as "S" and "K", so each row also
    // checks case-blind lookup.
    if (isInteger)
        QCOMPARE(file.ReadInteger(QStringLiteral("s"), QStringLiteral("k"), -1), int(expected));
    else
        QCOMPARE(file.ReadFloat(QStringLiteral("s"), QStringLiteral("k"), -1.0), expected);
}

void TestLayoutFile::roundTripKeepsFractionalY_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("written");
    // How the fractional Y must appear in the saved bytes for each locale.
    QTest::newRow("decimal comma") << Russian << QByteArray("Y=37,4\r\n");
    QTest::newRow("decimal point") << English << QByteArray("Y=37.4\r\n");
}

void TestLayoutFile::roundTripKeepsFractionalY()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, written);
    LocaleScope scope(locale);
    QTemporaryDir dir;
    // The file name uses non-Latin characters, so the path must reach the save and the load
    // unchanged.
    const QString path = dir.filePath(QStringLiteral("Мой принтер.blm"));

    LayoutFixture a;
    // An empty path starts from a layout with no file behind it.
    a.store->LoadLayout(QString(), true);
    a.line("YearLine")->SetY(37.4);
    a.line("YearLine")->SetX(131);
    a.line("TitulFio1Line")->SetY(35.6);
    a.line("LeftTopSubjLine")->SetX(17);
    a.line("LeftTopSubjLine")->SetY(24.2);
    // Copies LeftTopSubjLine's position to its linked lines; after the reload LeftBottomSubjLine
    // must have X 17 and RightTopMarkLine Y 24.2.
    a.catalogue->PropagateLinks(a.line("LeftTopSubjLine"));
    a.line("RightTopSubjLine")->SetX(158);
    // Three nudges of 0.2 mm leave a binary fraction that must still be written as 29,4.
    a.line("PrilFio2Line")->SetY(30.0 - 0.2 - 0.2 - 0.2);
    a.catalogue->RightCenterTitul = 163;
    a.catalogue->LeftCenterPril = 70;
    a.qr->SetX(7);
    a.qr->SetY(112.8);
    a.store->SaveLayout(path);
    const QByteArray bytes = readAll(path);
    QVERIFY2(bytes.contains(written), bytes.constData());
    // written.mid(4, 1) is the separator character: in "Y=37,4\r\n" index 4 is ',', so this looks
    // for "PrilFio2Line=29,4\r\n".
    QVERIFY(bytes.contains(QByteArray("PrilFio2Line=29") + written.mid(4, 1) + "4\r\n"));

    LayoutFixture b;
    b.store->LoadLayout(path, false);
    // A successful load records its path as the last file name.
    QCOMPARE(b.store->LastFileName(), path);
    const QStringList before = positions(a);
    const QStringList after = positions(b);
    for (int i = 0; i < before.size(); ++i) {
        // 29.4 comes back as the decimal 29.4, not the sum it was made from.
        if (before[i].startsWith(QLatin1String("PrilFio2Line")))
            continue;
        QCOMPARE(after[i], before[i]);
    }
    QCOMPARE(b.line("PrilFio2Line")->Y(), 29.4);
    QCOMPARE(b.line("LeftBottomSubjLine")->X(), 17);
    QCOMPARE(b.line("RightTopMarkLine")->Y(), 24.2);
}

void TestLayoutFile::fileWithOnlySlidersGivesEveryLineItsFallback()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sliders.blm"));
    // Only the [Sliders] section is present, and one key is spelled in lower case; it must still
    // be read, giving RightCenterPril 210.
    writeAll(path, "[Sliders]\r\nRightCenterTitul=160\r\nLeftCenterTitul=50\r\nrightcenterpril=210\r\n"
                   "LeftCenterPril=70\r\n");
    LayoutFixture f;
    // Positions that the load must replace.
    for (TImgLine *line : f.catalogue->AllLines()) {
        line->SetX(77);
        line->SetY(77.7);
    }
    f.qr->SetX(40);
    f.store->LoadLayout(path, false);

    // Every element the file leaves out falls back to Y 20. Centred lines are skipped for X
    // because their X comes from the page centre.
    for (TImgLine *line : f.catalogue->AllLines()) {
        QCOMPARE(line->Y(), 20.0);
        if (!qobject_cast<TCenteredImgLine *>(line))
            QCOMPARE(line->X(), 20);
    }
    QCOMPARE(f.catalogue->LeftCenterTitul, 50);
    QCOMPARE(f.catalogue->RightCenterTitul, 160);
    QCOMPARE(f.catalogue->LeftCenterPril, 70);
    QCOMPARE(f.catalogue->RightCenterPril, 210);
    // The QR element falls back to X 5 and Y 111, replacing the 40 set above.
    QCOMPARE(f.qr->X(), 5);
    QCOMPARE(f.qr->Y(), 111.0);
    // The centred lines take the centre when their page is shown: 160 - 60 div 2.
    f.showPage(pTitul);
    QCOMPARE(f.line("TitulFio1Line")->X(), 130);
}

void TestLayoutFile::missingFileGivesEveryFallback()
{
    LayoutFixture f;
    // A missing file leaves the last file name empty and gives every fallback, centres included.
    f.store->LoadLayout(QStringLiteral("/nonexistent/none.blm"), true);
    QVERIFY(f.store->LastFileName().isEmpty());
    QCOMPARE(f.catalogue->LeftCenterTitul, 55);
    QCOMPARE(f.catalogue->RightCenterTitul, 165);
    QCOMPARE(f.catalogue->LeftCenterPril, 72);
    QCOMPARE(f.catalogue->RightCenterPril, 217);
    f.showPage(pTitul);
    // 135 is the fallback right title centre 165 minus 60 div 2.
    QCOMPARE(f.line("TitulFio1Line")->X(), 135);
    QCOMPARE(f.line("TitulFio1Line")->Y(), 20.0);
}

void TestLayoutFile::fileWrittenFromScratchHasItsSectionOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.blm"));
    LayoutFixture f;
    // With no file behind it, the save below writes every section from scratch.
    f.store->LoadLayout(QString(), true);
    f.store->SaveLayout(path);

    const QByteArray bytes = readAll(path);
    const IniDocument doc = IniDocument::fromBytes(bytes);
    // Sections appear in this fixed order, with [Sliders] and [ImgQR] last.
    const QStringList expected = {
        "OnlyY", "YearLine", "TitulDirectorLine", "TitulDublicatLine", "TitulSlashLine",
        "PrilDirectorLine", "FrontTopSubjLine", "OnlyX", "PrilSlashLine", "FrontDublicatLine",
        "LeftTopSubjLine", "Sliders", "ImgQR"};
    QCOMPARE(doc.sections(), expected);
    // In [Sliders] the right centre is written before the left one, for both pages.
    QCOMPARE(doc.keys(QStringLiteral("Sliders")),
             QStringList({"RightCenterTitul", "LeftCenterTitul", "RightCenterPril", "LeftCenterPril"}));
    QCOMPARE(doc.keys(QStringLiteral("OnlyY")),
             QStringList({"TitulFio1Line", "TitulFio2Line", "SchoolLine", "LocationLine", "TitulDateLine",
                          "TitulIOStatusLine", "PrilDateLine", "NumLine", "BirthdayLine", "PrilFio1Line",
                          "PrilFio2Line", "PrilIOStatusLine", "LeftBottomSubjLine"}));
    QCOMPARE(doc.keys(QStringLiteral("OnlyX")),
             QStringList({"FrontTopMarkLine", "RightTopSubjLine", "LeftTopMarkLine", "RightTopMarkLine"}));
    QCOMPARE(doc.keys(QStringLiteral("YearLine")), QStringList({"X", "Y"}));
    // CR LF only, and whole values without a fraction.
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    QCOMPARE(bytes.count('\r'), bytes.count('\n'));
    // Whole values are written without a fraction: Y=111, not 111,0 or 111.0.
    QVERIFY(bytes.contains("[ImgQR]\r\nX=5\r\nY=111\r\n"));
}

void TestLayoutFile::saveKeepsUnknownSectionsAndKeys()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.blm"));
    // The file has an unknown [Printer] section, a lower-case [yearline] with an unknown key and a
    // trailing blank line, and an [ImgQR] with only Y.
    writeAll(path, "; made by hand\r\n"
                   "[Printer]\r\nName=Office\r\n"
                   "[yearline]\r\nNote=keep me\r\nx=100\r\n\r\n"
                   "[ImgQR]\r\nY=120\r\n");
    LayoutFixture f;
    f.store->LoadLayout(path, false);
    QCOMPARE(f.line("YearLine")->X(), 100);
    QCOMPARE(f.qr->Y(), 120.0);
    f.line("YearLine")->SetX(101);
    f.store->SaveLayout(path);

    const QByteArray bytes = readAll(path);
    // The lower-case x keeps its spelling, the missing Y is added after the section's last key and
    // before the blank line, and X follows Y in [ImgQR].
    QVERIFY2(bytes.startsWith("; made by hand\r\n[Printer]\r\nName=Office\r\n"
                              "[yearline]\r\nNote=keep me\r\nx=101\r\nY=20\r\n\r\n"
                              "[ImgQR]\r\nY=120\r\nX=5\r\n"),
             bytes.constData());
    const IniDocument doc = IniDocument::fromBytes(bytes);
    // The case difference must not produce a second yearline section.
    QCOMPARE(doc.sections().filter(QRegularExpression(QStringLiteral("^yearline$"), QRegularExpression::CaseInsensitiveOption)).size(), 1);
    QCOMPARE(doc.sections().first(), QStringLiteral("Printer"));
    // Sections the file lacked are added at the end, so [Sliders] comes last.
    QCOMPARE(doc.sections().last(), QStringLiteral("Sliders"));
}

void TestLayoutFile::failedSaveLeavesTheOldFileAndTheLayoutModified_data()
{
    // Two ways a save can fail: the file cannot be created, or the write stops partway.
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("read-only folder") << true;
    QTest::newRow("disk full during the write") << false;
}

void TestLayoutFile::failedSaveLeavesTheOldFileAndTheLayoutModified()
{
    QFETCH(bool, readOnlyFolder);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("layouts"));
    // A subfolder of its own, so its permissions can be changed without touching the temporary
    // directory.
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/printer.blm");
    LayoutFixture f;
    f.store->LoadLayout(QString(), true);
    // A complete first save gives an old file for the failed save to leave alone.
    f.store->SaveLayout(path);
    const QByteArray old = readAll(path);
    QVERIFY(!old.isEmpty());

    // A changed position with an undo entry and the modified flag set: the state a failed save
    // must keep.
    f.line("YearLine")->SetY(44.4);
    f.undo->PushUndo(f.line("YearLine"), 20, 20.0);
    f.undo->SetModified(true);
    QSignalSpy modified(f.undo.get(), &LayoutUndo::modifiedChanged);

    rlimit oldLimit{};
    if (readOnlyFolder) {
        // Only read and enter rights remain, so nothing can be created in the folder.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(folder + QStringLiteral("/probe"));
        // If the probe can still be created, this user ignores folder permissions. Permissions are
        // restored before skipping so the temporary directory can be removed.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user may write into read-only folders");
        }
    } else {
        // The write stops after a few bytes, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &oldLimit);
        rlimit small = oldLimit;
        // Writes stop after 64 bytes, less than a whole layout.
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
    }

    QString message;
    try {
        f.store->SaveLayoutAs(path);
    } catch (const LayoutFileError &e) {
        message = e.text();
    }
    // Limits and permissions are restored before any check, because a failing QVERIFY returns at
    // once and would leave them in place.
    if (readOnlyFolder)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    else
        setrlimit(RLIMIT_FSIZE, &oldLimit);

    // The error text names the file that could not be saved.
    QVERIFY2(message.contains(QStringLiteral("printer.blm")), qPrintable(message));
    // The old file is byte for byte what the first save wrote, so the failed save must not cut the
    // target short.
    QCOMPARE(readAll(path), old);
    QVERIFY(f.undo->IsModified());
    QVERIFY(f.undo->CanUndo());
    QCOMPARE(modified.count(), 0);
    QCOMPARE(f.store->LastFileName(), path);
    // Only the layout file remains in the folder; the failed save leaves no other file behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"printer.blm"}));
}

void TestLayoutFile::loadAndSaveLeaveTheLayoutNotModified()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.blm"));
    LayoutFixture f;
    // Spies made before any change, so each count covers only this test's saves and loads.
    QSignalSpy loaded(f.store.get(), &LayoutStore::layoutLoaded);
    QSignalSpy saved(f.store.get(), &LayoutStore::layoutSaved);
    QSignalSpy undoAvailable(f.undo.get(), &LayoutUndo::undoAvailableChanged);

    f.undo->PushUndo(f.line("YearLine"), 20, 20.0);
    f.undo->SetModified(true);
    f.store->SaveLayout(path);
    QVERIFY(!f.undo->IsModified());
    QVERIFY(!f.undo->CanUndo());
    QCOMPARE(saved.count(), 1);
    // Two emissions: one when the push made undo available and one when the save emptied the
    // stack, the last carrying false.
    QCOMPARE(undoAvailable.count(), 2);
    QCOMPARE(undoAvailable.last().at(0).toBool(), false);

    f.undo->PushUndo(f.qr, 5, 111.0);
    f.undo->SetModified(true);
    // A load, like a save, clears both the modified flag and the undo stack, even with an undo
    // entry pending.
    f.store->LoadLayout(path, false);
    QVERIFY(!f.undo->IsModified());
    QVERIFY(!f.undo->CanUndo());
    QCOMPARE(loaded.count(), 1);
}

namespace {

// A hand-written layout with fractional values, in the given decimal separator.
QByteArray handWrittenLayout(char separator)
{
    // Points are the only dots in the text, so the replace below changes only decimal separators.
    QByteArray text = "[OnlyY]\r\nTitulFio1Line=35.6\r\nPrilFio2Line=29.4\r\n"
                      "[YearLine]\r\nX=131\r\nY=37.4\r\n"
                      "[OnlyX]\r\nRightTopMarkLine=243\r\n"
                      "[Sliders]\r\nLeftCenterTitul=50\r\n"
                      "[ImgQR]\r\nX=7\r\nY=112.8\r\n";
    return text.replace('.', separator);
}

void verifyHandWrittenLayout(const LayoutFixture &f)
{
    QCOMPARE(f.line("TitulFio1Line")->Y(), 35.6);
    QCOMPARE(f.line("PrilFio2Line")->Y(), 29.4);
    QCOMPARE(f.line("YearLine")->X(), 131);
    QCOMPARE(f.line("YearLine")->Y(), 37.4);
    QCOMPARE(f.line("RightTopMarkLine")->X(), 243);
    QCOMPARE(f.catalogue->LeftCenterTitul, 50);
    QCOMPARE(f.qr->X(), 7);
    QCOMPARE(f.qr->Y(), 112.8);
    // Every key in the hand-written file was read, so none is reported as unread.
    QCOMPARE(f.store->UnreadKeys(), QStringList());
}

} // namespace

void TestLayoutFile::eitherDecimalSeparatorLoadsFully_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<char>("separator");
    QTest::newRow("point on a comma system") << Russian << '.';
    QTest::newRow("comma on a comma system") << Russian << ',';
    QTest::newRow("point on a point system") << English << '.';
    QTest::newRow("comma on a point system") << English << ',';
}

// Every fraction survives, and a save writes the system's separator again.
void TestLayoutFile::eitherDecimalSeparatorLoadsFully()
{
    QFETCH(QLocale, locale);
    QFETCH(char, separator);
    LocaleScope scope(locale);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hand.blm"));
    writeAll(path, handWrittenLayout(separator));

    LayoutFixture f;
    f.store->LoadLayout(path, false);
    verifyHandWrittenLayout(f);

    f.store->SaveLayout(path);
    const QByteArray saved = readAll(path);
    // The separator a save must write comes from the system locale, whichever separator the file
    // used.
    const QByteArray systemSeparator = locale.decimalPoint().toLatin1();
    QVERIFY2(saved.contains("[YearLine]\r\nX=131\r\nY=37" + systemSeparator + "4\r\n"), saved.constData());
    QVERIFY(saved.contains("TitulFio1Line=35" + systemSeparator + "6\r\n"));
}

void TestLayoutFile::encodingByByteOrderMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The layout text is plain ASCII, so Latin-1 decoding gives it exactly.
    const QString text = QString::fromLatin1(handWrittenLayout(','));
    const auto utf16 = [&text](QStringConverter::Encoding encoding) {
        // WriteBom makes each UTF-16 row begin with its byte-order mark, the only clue to its
        // encoding.
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(text));
    };
    QTest::newRow("UTF-8") << text.toUtf8();
    // EF BB BF is the UTF-8 byte-order mark; it must be skipped, not read as part of the first
    // section name.
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("UTF-16 LE (Notepad's Unicode)") << utf16(QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 BE") << utf16(QStringConverter::Utf16BE);
}

// Read by the byte-order mark; a save into the file keeps its keys and writes UTF-8.
void TestLayoutFile::encodingByByteOrderMark()
{
    QFETCH(QByteArray, bytes);
    // The comma locale, so the save below must write 35,6.
    LocaleScope scope(Russian);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notepad.blm"));
    writeAll(path, bytes);

    LayoutFixture f;
    f.store->LoadLayout(path, false);
    verifyHandWrittenLayout(f);

    f.store->SaveLayout(path);
    const QByteArray saved = readAll(path);
    // The saved file begins with the section text itself, with no byte-order mark; on failure the
    // first 64 bytes are shown in hex.
    QVERIFY2(saved.startsWith("[OnlyY]\r\nTitulFio1Line=35,6\r\n"), saved.left(64).toHex().constData());
    // A fresh fixture reloads the rewritten file to confirm it reads as fully as the original did.
    LayoutFixture g;
    g.store->LoadLayout(path, false);
    verifyHandWrittenLayout(g);
}

void TestLayoutFile::valuesOffTheSheetKeepTheirFallback_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("read");       // "element X" / "element Y", or "centre" / "QR X" / "QR Y"
    QTest::addColumn<double>("expected");
    QTest::addColumn<QStringList>("unread");

    // The title sheet is 220 x 155 mm, the appendix 290 x 205; 30 mm beyond each edge read.
    QTest::newRow("X of 2^31-1") << QByteArray("[YearLine]\r\nX=2147483647\r\n") << "YearLine X" << 20.0
                                 << QStringList{"[YearLine] X"};
    QTest::newRow("Y of 1e300") << QByteArray("[OnlyY]\r\nSchoolLine=1e300\r\n") << "SchoolLine Y" << 20.0
                                << QStringList{"[OnlyY] SchoolLine"};
    QTest::newRow("Y of NaN") << QByteArray("[YearLine]\r\nY=nan\r\n") << "YearLine Y" << 20.0
                              << QStringList{"[YearLine] Y"};
    QTest::newRow("Y of -inf") << QByteArray("[YearLine]\r\nY=-inf\r\n") << "YearLine Y" << 20.0
                               << QStringList{"[YearLine] Y"};
    QTest::newRow("X of -2^31") << QByteArray("[OnlyX]\r\nRightTopMarkLine=-2147483648\r\n")
                                << "RightTopMarkLine X" << 20.0 << QStringList{"[OnlyX] RightTopMarkLine"};
    // Both values lie inside the margin, and "-2,5" reads as -2.5 even under the point locale, so
    // nothing is reported.
    QTest::newRow("negative within the margin") << QByteArray("[YearLine]\r\nX=-30\r\nY=-2,5\r\n")
                                                << "YearLine Y" << -2.5 << QStringList{};
    QTest::newRow("beyond the left margin") << QByteArray("[YearLine]\r\nX=-31\r\n") << "YearLine X" << 20.0
                                            << QStringList{"[YearLine] X"};
    QTest::newRow("title page: 250 is the last X") << QByteArray("[YearLine]\r\nX=250\r\n") << "YearLine X"
                                                   << 250.0 << QStringList{};
    QTest::newRow("title page: 251 is off") << QByteArray("[YearLine]\r\nX=251\r\n") << "YearLine X" << 20.0
                                            << QStringList{"[YearLine] X"};
    QTest::newRow("appendix: 320 is the last X") << QByteArray("[OnlyX]\r\nRightTopMarkLine=320\r\n")
                                                 << "RightTopMarkLine X" << 320.0 << QStringList{};
    QTest::newRow("title page: 185 is the last Y") << QByteArray("[OnlyY]\r\nSchoolLine=185\r\n")
                                                   << "SchoolLine Y" << 185.0 << QStringList{};
    QTest::newRow("title page: 185.2 is off") << QByteArray("[OnlyY]\r\nSchoolLine=185.2\r\n") << "SchoolLine Y"
                                              << 20.0 << QStringList{"[OnlyY] SchoolLine"};
    // An off-sheet centre keeps its fallback of 55 and is reported like any element key.
    QTest::newRow("centre off the sheet") << QByteArray("[Sliders]\r\nLeftCenterTitul=100000\r\n") << "centre"
                                          << 55.0 << QStringList{"[Sliders] LeftCenterTitul"};
    QTest::newRow("QR Y of 1e300") << QByteArray("[ImgQR]\r\nY=1e300\r\n") << "QR Y" << 111.0
                                   << QStringList{"[ImgQR] Y"};
    // Double negation is unreadable, so X keeps its fallback of 5.
    QTest::newRow("QR X written twice negated") << QByteArray("[ImgQR]\r\nX=- -9223372036854775808\r\n") << "QR X"
                                                << 5.0 << QStringList{"[ImgQR] X"};
    // An unreadable value and an empty one are both reported, in the order they appear in the
    // file.
    QTest::newRow("unreadable and missing keys") << QByteArray("[YearLine]\r\nX=abc\r\n[OnlyY]\r\nSchoolLine=\r\n")
                                                 << "YearLine X" << 20.0
                                                 << QStringList{"[YearLine] X", "[OnlyY] SchoolLine"};
}

// A value off its sheet, or not a number, keeps its fallback, and the keys are reported.
void TestLayoutFile::valuesOffTheSheetKeepTheirFallback()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, read);
    QFETCH(double, expected);
    QFETCH(QStringList, unread);
    // The point locale throughout, so rows with a comma also test the other separator.
    LocaleScope scope(English);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("absurd.blm"));
    writeAll(path, file);

    LayoutFixture f;
    f.store->LoadLayout(path, false);
    double value = 0;
    // "centre" rows are checked against LeftCenterTitul only.
    if (read == QLatin1String("centre"))
        value = f.catalogue->LeftCenterTitul;
    else if (read == QLatin1String("QR X"))
        value = f.qr->X();
    else if (read == QLatin1String("QR Y"))
        value = f.qr->Y();
    else if (read.endsWith(QLatin1String(" X")))
        value = f.line(read.section(u' ', 0, 0).toLatin1().constData())->X();
    else
        value = f.line(read.section(u' ', 0, 0).toLatin1().constData())->Y();
    QCOMPARE(value, expected);
    QCOMPARE(f.store->UnreadKeys(), unread);
    // The text is empty exactly when no key is unread, and it names each unread key.
    QCOMPARE(LayoutStore::UnreadKeysText(unread).isEmpty(), unread.isEmpty());
    for (const QString &key : unread)
        QVERIFY(LayoutStore::UnreadKeysText(unread).contains(key));
}

// A file far larger than a layout can be is refused before it is read: the layout, its file
// name and the modified state stay as they were.
void TestLayoutFile::fileTooLargeLeavesTheLayout()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.blm"));
    writeAll(good, handWrittenLayout(','));
    const QString large = dir.filePath(QStringLiteral("large.blm"));
    {
        QFile f(large);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[YearLine]\r\nX=100\r\n; ");
        QVERIFY(f.resize(ReadLimits::kMaxLayoutFileBytes + 1));
    }
    LayoutFixture f;
    f.store->LoadLayout(good, false);
    // Created after the good load, so the spy counts only the oversized one.
    QSignalSpy loaded(f.store.get(), &LayoutStore::layoutLoaded);
    QString message;
    try {
        f.store->LoadLayout(large, false);
    } catch (const LayoutFileError &e) {
        message = e.text();
    }
    QCOMPARE(message, LayoutFile::tooLargeText(large));
    // The message gives the limit in KiB, formatted for the user's locale.
    QVERIFY(message.contains(QLocale().toString(ReadLimits::kMaxLayoutFileBytes / 1024)));
    // The refused file changed nothing: positions, last file name and signals stay as the good
    // load left them.
    verifyHandWrittenLayout(f);
    QCOMPARE(f.store->LastFileName(), good);
    QCOMPARE(loaded.count(), 0);
    // Exactly at the limit the file is read.
    QVERIFY(QFile::resize(large, ReadLimits::kMaxLayoutFileBytes));
    f.store->LoadLayout(large, false);
    QCOMPARE(f.line("YearLine")->X(), 100);
}

// Creates the application object and runs the slots above in order.
QTEST_MAIN(TestLayoutFile)
#include "tst_layoutfile.moc"
