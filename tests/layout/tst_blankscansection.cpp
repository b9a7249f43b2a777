/*
 * Checks how the layout store keeps the [BlankScan] section of a layout file. Each page's scan
 * file and offset must survive a save and reload, a page without a scan writes no keys, and
 * readers of element positions must see the same data with or without the section. Loading the
 * default layout must also clear the scans. Layouts are written through one LayoutFixture and read
 * back through a fresh one, so every check crosses the file.
 */
#include "FileBytes.h"
#include "LayoutFixture.h"

#include "layout/BlankScanSection.h"
#include "layout/LayoutFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace blankomat;
using filebytes::readAll;
using filebytes::writeAll;

namespace {

// The positions a layout reader takes from the file, as the store would write them.
QByteArray positionsRead(const QString &path)
{
    // The file is loaded into a fresh fixture and its positions are written out again, so two
    // files compare equal here when they lead to the same element positions, whatever other
    // sections they hold.
    LayoutFixture f;
    f.store->LoadLayout(path, false);
    // QVERIFY returns from the function it is in, so it is wrapped in a void lambda to fit a
    // helper that returns bytes. A failure still fails the test.
    [&] { QVERIFY(f.store->UnreadKeys().isEmpty()); }();
    LayoutFile positions;
    f.store->WritePositions(positions);
    return positions.document().toBytes();
}

// A layout with its elements away from the fallbacks, written by the store.
void writeMovedLayout(const QString &path, const BlankScanSection &scans)
{
    // A line, the QR element and the titul centre are moved away from their fallbacks, so a reader
    // that skipped them would not match. The scans are then set page by page before the save.
    LayoutFixture f;
    f.line("YearLine")->SetX(101);
    f.line("YearLine")->SetY(33.7);
    f.qr->SetY(114.2);
    f.catalogue->RightCenterTitul = 160;
    for (TPart page : {pTitul, pFront, pBack})
        f.store->SetBlankScan(page, scans.placement(page));
    f.store->SaveLayout(path);
}

} // namespace

class TestBlankScanSection : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsEveryPagesScan()
    {
        // The Russian locale makes offsets use a comma, as the expected bytes show: 1.3 is written
        // as 1,3. The non-ASCII file name is written as UTF-8.
        const LocaleScope russian(QLocale(QLocale::Russian, QLocale::Russia));
        QTemporaryDir dir;
        BlankScanSection scans;
        scans.placement(pTitul) = {dir.filePath(QStringLiteral("титул 2025.png")), QPointF(1.3, -0.4)};
        scans.placement(pBack) = {QStringLiteral("/elsewhere/оборот.pdf"), QPointF(-12.7, 0.1)};
        const QString path = dir.filePath(QStringLiteral("with scans.blm"));
        writeMovedLayout(path, scans);

        const QByteArray bytes = readAll(path);
        QVERIFY2(bytes.contains("[BlankScan]\r\nTitulFile=" + dir.filePath(QStringLiteral("титул 2025.png")).toUtf8()
                                + "\r\nTitulX=1,3\r\nTitulY=-0,4\r\n"),
                 bytes.constData());
        QVERIFY(!bytes.contains("FrontFile") && !bytes.contains("FrontX"));  // a page without a scan has no keys

        // A fresh fixture shows the scans come from the file and not from state left in memory.
        LayoutFixture f;
        f.store->LoadLayout(path, false);
        QVERIFY(f.store->BlankScans() == scans);
        QCOMPARE(f.line("YearLine")->X(), 101);
    }

    // The same moved layout is written with and without scans; equal position output shows the
    // section leaves position reading unchanged.
    void positionReadersSeeTheFileAsWithoutTheSection()
    {
        QTemporaryDir dir;
        const QString plain = dir.filePath(QStringLiteral("plain.blm"));
        const QString withScans = dir.filePath(QStringLiteral("scans.blm"));
        writeMovedLayout(plain, BlankScanSection());
        BlankScanSection scans;
        scans.placement(pTitul) = {dir.filePath(QStringLiteral("t.png")), QPointF(2, 3)};
        scans.placement(pFront) = {dir.filePath(QStringLiteral("f.tif")), QPointF(-1, 0.5)};
        writeMovedLayout(withScans, scans);
        QVERIFY(readAll(withScans).contains("[BlankScan]"));
        QVERIFY(!readAll(plain).contains("[BlankScan]"));

        QCOMPARE(positionsRead(withScans), positionsRead(plain));
    }

    void saveKeepsTheSectionAndRemovingAScanDropsItsKeys()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.blm"));
        // Written by hand: a relative file counts from the layout's folder; an offset that
        // does not read, or lies off the sheet, is 0.
        writeAll(path, "[YearLine]\r\nX=100\r\n"
                       "[blankscan]\r\nTitulFile=scans/t.png\r\nTitulX=2.5\r\nTitulY=abc\r\n"
                       "BackFile=b.jpg\r\nBackX=51\r\nBackY=-7\r\nNote=kept\r\n");
        // The lower-case section name is still read. TitulY=abc gives 0, BackX=51 is taken as off
        // the sheet and also gives 0, and the unknown Note key is carried along.
        LayoutFixture f;
        f.store->LoadLayout(path, false);
        const BlankScanSection &read = f.store->BlankScans();
        QCOMPARE(read.placement(pTitul).fileName, QDir(dir.path()).filePath(QStringLiteral("scans/t.png")));
        QCOMPARE(read.placement(pTitul).offsetMm, QPointF(2.5, 0));
        // The file has no Front keys, so that placement stays unset.
        QVERIFY(!read.placement(pFront).isSet());
        QCOMPARE(read.placement(pBack).offsetMm, QPointF(0, -7));

        // Moving an element and saving keeps the scans.
        f.line("YearLine")->SetX(102);
        f.store->SaveLayout(path);
        LayoutFixture again;
        again.store->LoadLayout(path, false);
        // The whole section, its resolved paths included, comes back equal after the save.
        QVERIFY(again.store->BlankScans() == read);
        QCOMPARE(again.line("YearLine")->X(), 102);

        // "Убрать подложку" on the back, then a save: its keys go, the rest of the section stays.
        again.store->SetBlankScan(pBack, {});
        again.store->SaveLayout(path);
        const IniDocument doc = IniDocument::fromBytes(readAll(path));
        // Only the back's three keys go. The titul keys and the unknown Note key remain, in their
        // file order.
        QCOMPARE(doc.keys(BlankScanSection::Name), QStringList({"TitulFile", "TitulX", "TitulY", "Note"}));
    }

    // A scan read from one layout must not carry over when the default layout is loaded into the
    // same store.
    void defaultLayoutHasNoScans()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scans.blm"));
        BlankScanSection scans;
        scans.placement(pTitul) = {dir.filePath(QStringLiteral("t.png")), QPointF()};
        writeMovedLayout(path, scans);
        LayoutFixture f;
        f.store->LoadLayout(path, false);
        QVERIFY(!f.store->BlankScans().isEmpty());
        f.store->LoadLayout(LayoutStore::DefaultLayoutPath(), true);
        QVERIFY(f.store->BlankScans().isEmpty());
    }
};

QTEST_MAIN(TestBlankScanSection)
#include "tst_blankscansection.moc"
