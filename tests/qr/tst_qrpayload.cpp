/*
 * Checks how payloads are composed. QRDataText joins the graduate's name, the region (code or
 * name, by view), the certificate number and the date with bars, and gives an empty string when
 * any part it needs is missing. MakeQRDataString gives the bytes to encode: one byte per character
 * when every character is Latin-1, otherwise a UTF-8 byte order mark followed by the whole text in
 * UTF-8. QRPayloadBytes is also checked alone for a character beyond the Basic Multilingual Plane.
 */
#include "qr/QRPayload.h"

#include <QtTest>

using namespace blankomat;

class TestQRPayload : public QObject
{
    Q_OBJECT

private slots:
    void payload_data()
    {
        QTest::addColumn<QString>("fio");
        QTest::addColumn<QString>("attNumber");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QByteArray>("expectedBytes");

        // Filled in code-view rows to show that the name is ignored there.
        const QString adygea = QStringLiteral("Республика Адыгея (Адыгея)");

        QTest::newRow("code, Latin only: no BOM")
            << "Ivanov Ivan" << "07724000012345" << int(rvRegionCode) << "001" << adygea << "05.06.2025"
            << "Ivanov Ivan|001|07724000012345|05.06.2025"
            << QByteArray("Ivanov Ivan|001|07724000012345|05.06.2025");
        // The code is text, so its leading zeros survive.
        QTest::newRow("code keeps leading zeros, name ignored")
            << "A B" << "1" << int(rvRegionCode) << "007" << "" << "01.01.2024"
            << "A B|007|1|01.01.2024" << QByteArray("A B|007|1|01.01.2024");
        // Each of these letters is one Latin-1 byte, and no byte order mark is added.
        QTest::newRow("Latin-1 letter stays one byte")
            << QStringLiteral("Müller Jörg") << "12" << int(rvRegionCode) << "077" << "" << "30.06.2025"
            << QStringLiteral("Müller Jörg|077|12|30.06.2025")
            << QByteArray("M\xFCller J\xF6rg|077|12|30.06.2025");
        // A single character outside Latin-1 switches the whole text to UTF-8 with the byte order
        // mark, per the row name.
        QTest::newRow("one Cyrillic letter: BOM and UTF-8 for all")
            << QStringLiteral("Ян") << "1" << int(rvRegionCode) << "001" << "" << "01.01.2025"
            << QStringLiteral("Ян|001|1|01.01.2025")
            << QByteArray::fromHex("efbbbf" "d0afd0bd" "7c") + "001|1|01.01.2025";
        // Latin-1 letters before it are written in UTF-8 too, two bytes each.
        QTest::newRow("Cyrillic after a Latin-1 letter: UTF-8 for both")
            << QStringLiteral("Müller Ян") << "1" << int(rvRegionCode) << "001" << "" << "01.01.2025"
            << QStringLiteral("Müller Ян|001|1|01.01.2025")
            << QByteArray::fromHex("efbbbf" "4dc3bc6c6c657220" "d0afd0bd" "7c") + "001|1|01.01.2025";
        QTest::newRow("region by name")
            << "Ivanov Ivan" << "5" << int(rvRegionName) << "001" << "Tula" << "05.06.2025"
            << "Ivanov Ivan|Tula|5|05.06.2025" << QByteArray("Ivanov Ivan|Tula|5|05.06.2025");
        // Blanks and underscores are neither trimmed nor replaced.
        QTest::newRow("underscores and blanks kept as they are")
            << " Ivanov_Ivan " << "__12_3" << int(rvRegionCode) << "001" << "" << "05.06.2025"
            << " Ivanov_Ivan |001|__12_3|05.06.2025" << QByteArray(" Ivanov_Ivan |001|__12_3|05.06.2025");
        // Name view needs a name, just as code view needs a code.
        QTest::newRow("name view, code only: empty")
            << "Ivanov Ivan" << "5" << int(rvRegionName) << "001" << "" << "05.06.2025" << "" << QByteArray();
        QTest::newRow("code view, name only: empty")
            << "Ivanov Ivan" << "5" << int(rvRegionCode) << "" << "Tula" << "05.06.2025" << "" << QByteArray();
        QTest::newRow("no date: empty")
            << "Ivanov Ivan" << "5" << int(rvRegionCode) << "001" << "" << "" << "" << QByteArray();
        QTest::newRow("no name: empty")
            << "" << "5" << int(rvRegionCode) << "001" << "" << "05.06.2025" << "" << QByteArray();
        QTest::newRow("no certificate number: empty")
            << "Ivanov Ivan" << "" << int(rvRegionCode) << "001" << "" << "05.06.2025" << "" << QByteArray();
    }

    void payload()
    {
        QFETCH(QString, fio);
        QFETCH(QString, attNumber);
        QFETCH(int, view);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, date);
        QFETCH(QString, expectedText);
        QFETCH(QByteArray, expectedBytes);

        RegionChoice region;
        region.RegionView = view;
        region.RegionCode = code;
        region.RegionName = name;
        region.FsDate = date;

        // Both forms must agree: empty text gives empty bytes.
        QCOMPARE(QRDataText(fio, attNumber, region), expectedText);
        QCOMPARE(MakeQRDataString(fio, attNumber, region), expectedBytes);
    }

    // Characters outside the Basic Multilingual Plane are not Latin-1 either.
    void supplementaryCharacterNeedsUtf8()
    {
        // One supplementary character is a surrogate pair in QString, and neither half is Latin-1,
        // so its four UTF-8 bytes follow the byte order mark.
        const QString text = QString::fromUtf8("A\xF0\x9F\x98\x80|001|1|01.01.2025");
        QCOMPARE(QRPayloadBytes(text), QByteArray("\xEF\xBB\xBF" "A\xF0\x9F\x98\x80|001|1|01.01.2025"));
    }
};

QTEST_GUILESS_MAIN(TestQRPayload)
#include "tst_qrpayload.moc"
