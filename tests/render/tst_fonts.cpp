/*
 * Checks the defaults and line pitch of PageFonts, and which warnings FontChoice::warningsFor
 * gives for a chosen font of each kind.
 */
#include "render/DtkFont.h"
#include "render/FontChoice.h"

#include <QtTest>

using namespace blankomat;

class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndPitch()
    {
        PageFonts fonts;
        QCOMPARE(fonts.titulFIO.Size, 18);
        QCOMPARE(fonts.prilFIO.Size, 11);
        QCOMPARE(fonts.dopData.Size, 11);
        QCOMPARE(fonts.others.Name, QStringLiteral("Times New Roman"));
        // The pitch is 0.409 mm per point: 11 pt gives 4.499 mm and 18 pt gives 7.362 mm.
        QVERIFY(qAbs(fonts.others.dYmm() - 4.499) < 1e-9);
        QVERIFY(qAbs(fonts.titulFIO.dYmm() - 7.362) < 1e-9);

        // Restoring defaults gives 11 pt even to the title-page name.
        fonts.titulFIO.SetDefaults();
        QCOMPARE(fonts.titulFIO.Size, 11);
    }

    void warnings_data()
    {
        // Passed straight to warningsFor; by the rows below, 2 is the title name, 3 the appendix
        // name, 4 the additional information, and 1 gives no warning.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("expected");

        const QString tnr = QStringLiteral("Times New Roman");
        const QString face = FontChoice::FaceWarning;
        // Title sizes from 11 to 20 pass; 10 and 22 give the size warning.
        QTest::newRow("title 11 regular") << 2 << tnr << false << 11 << QStringList{};
        QTest::newRow("title 20") << 2 << tnr << false << 20 << QStringList{};
        QTest::newRow("title 10") << 2 << tnr << false << 10 << QStringList{FontChoice::TitulSizeWarning};
        QTest::newRow("title 22") << 2 << tnr << false << 22 << QStringList{FontChoice::TitulSizeWarning};
        QTest::newRow("title bold") << 2 << tnr << true << 18 << QStringList{face};
        // With both faults the face warning comes first, then the size one.
        QTest::newRow("title other face, too big") << 2 << "Liberation Sans" << false << 24
                                                   << QStringList{face, FontChoice::TitulSizeWarning};
        QTest::newRow("appendix 11") << 3 << tnr << false << 11 << QStringList{};
        QTest::newRow("appendix 12") << 3 << tnr << false << 12 << QStringList{FontChoice::PrilSizeWarning};
        QTest::newRow("appendix bold 11") << 3 << tnr << true << 11 << QStringList{face};
        // For additional information 9 to 11 pt pass, while 8 and 12 warn.
        QTest::newRow("additional 9") << 4 << tnr << false << 9 << QStringList{};
        QTest::newRow("additional 10") << 4 << tnr << false << 10 << QStringList{};
        QTest::newRow("additional 11") << 4 << tnr << false << 11 << QStringList{};
        QTest::newRow("additional 8") << 4 << tnr << false << 8 << QStringList{FontChoice::DopSizeWarning};
        QTest::newRow("additional 12") << 4 << tnr << false << 12 << QStringList{FontChoice::DopSizeWarning};
        // Even bold Arial at 30 pt gives nothing for kind 1.
        QTest::newRow("kind 1 is no font") << 1 << "Arial" << true << 30 << QStringList{};
    }

    void warnings()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(bool, bold);
        QFETCH(int, size);
        QFETCH(QStringList, expected);
        // Fields not set here keep TDtkFont's defaults.
        TDtkFont chosen;
        chosen.Name = name;
        chosen.Bold = bold;
        chosen.Size = size;
        QCOMPARE(FontChoice::warningsFor(kind, chosen), expected);
    }

    void italicOrUnderlineAlsoWarns()
    {
        TDtkFont chosen;
        chosen.Underline = true;
        // Only the face warning is expected, so underline counts as a face fault, as bold does.
        QCOMPARE(FontChoice::warningsFor(4, chosen), QStringList{FontChoice::FaceWarning});
    }
};

// No painting is done here, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestFonts)
#include "tst_fonts.moc"
