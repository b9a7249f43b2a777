/*
 * Checks EncodeQRSymbol. The symbol must read back through both zbarimg and ZXing as exactly the
 * payload bytes, at level L, in one byte segment with no ECI. The version must be the smallest
 * that holds the payload at level L, and a payload beyond version 40 must throw QRCapacityError.
 * The bitmap must have a white one-module quiet zone. StretchQRBitmap must scale it by repeating
 * pixels. Bitmaps are enlarged 8 times before decoding.
 */
#include "QRReading.h"
#include "qr/QRPayload.h"
#include "qr/QRSymbol.h"

#include <QtTest>

using namespace blankomat;

namespace {

// About thirty Cyrillic letters, as on a real certificate.
const QString LongName = QStringLiteral("Петровская Александра Игоревна");

QByteArray cyrillicPayload()
{
    RegionChoice region;
    region.RegionCode = QStringLiteral("077");
    region.FsDate = QStringLiteral("28.06.2025");
    // The payload must begin with the byte order mark, as thirtyCyrillicLettersGiveVersion5
    // checks.
    return MakeQRDataString(LongName, QStringLiteral("07724000012345"), region);
}

bool onlyBlackAndWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The alpha byte is masked off, so only pure black or pure white pass.
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            if (c != 0 && c != 0xFFFFFF)
                return false;
        }
    return true;
}

} // namespace

class TestQRSymbol : public QObject
{
    Q_OBJECT

private slots:
    // The symbol reads back, with two decoders, as exactly the payload bytes, in one byte
    // segment, at level L, without ECI.
    void readsBackAsPayload_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("Latin") << QByteArray("Ivanov Ivan|001|07724000012345|05.06.2025");
        QTest::newRow("Latin-1 byte") << QByteArray("M\xFCller J\xF6rg|077|12|30.06.2025");
        QTest::newRow("BOM and UTF-8") << cyrillicPayload();
        QTest::newRow("digits and bars only") << QByteArray("1|2|3|4");
        // 251 bytes exceed the 230 of version 9, so version 10 and its 16-bit count are needed.
        QTest::newRow("16-bit count (version 10 and up)") << QByteArray(250, 'x') + "|";
    }

    void readsBackAsPayload()
    {
        QFETCH(QByteArray, payload);
        const QRSymbol symbol = EncodeQRSymbol(payload);
        QVERIFY(!symbol.isNull());
        // One pixel per module plus one quiet module on each side; version 5 gives 37 + 2 = 39.
        QCOMPARE(symbol.Bitmap.size(), QSize(symbol.Modules + 2, symbol.Modules + 2));
        QCOMPARE(symbol.Modules, 17 + 4 * symbol.Version);

        QString error;
        QCOMPARE(qrtest::zbarDecode(qrtest::scaledUp(symbol.Bitmap, 8), &error), payload);

        const qrtest::ZxingReading reading = qrtest::zxingRead(qrtest::scaledUp(symbol.Bitmap, 8));
        QVERIFY(reading.valid);
        QCOMPARE(reading.bytes, payload);
        QCOMPARE(reading.ecLevel, QStringLiteral("L"));
        QVERIFY(!reading.hasECI);
        const qrtest::BitStreamSummary stream = qrtest::summarise(reading.dataCodewords, symbol.Version);
        QCOMPARE(stream.firstMode, 4);
        QCOMPARE(stream.byteCount, int(payload.size()));
        // 0 is the terminator; -1 means the data filled the symbol and left no room for it.
        QVERIFY2(stream.modeAfterSegment <= 0, "a second segment follows the byte segment");
    }

    void thirtyCyrillicLettersGiveVersion5()
    {
        const QByteArray payload = cyrillicPayload();
        QVERIFY(payload.startsWith("\xEF\xBB\xBF"));
        // 108 data codewords are 864 bits; minus 4 mode bits and 8 count bits that is 106 bytes,
        // while version 4's 80 codewords hold 78.
        QVERIFY(payload.size() > 78 && payload.size() <= 106);  // beyond version 4, within 5
        const QRSymbol symbol = EncodeQRSymbol(payload);
        QCOMPARE(symbol.Version, 5);
        QCOMPARE(symbol.Modules, 37);
        QCOMPARE(symbol.Bitmap.size(), QSize(39, 39));
        const qrtest::ZxingReading reading = qrtest::zxingRead(qrtest::scaledUp(symbol.Bitmap, 8));
        QCOMPARE(reading.ecLevel, QStringLiteral("L"));
        QVERIFY(!reading.hasECI);
        QCOMPARE(reading.dataCodewords.size(), 108);  // version 5-L data codewords
    }

    // Byte capacities at level L; one byte more takes the next version. Versions 9 and 10
    // straddle the change of the count field from 8 to 16 bits.
    void smallestVersion_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("version");
        // Byte capacities at level L; 9 to 10 straddles the change of the count field.
        const struct { int version; int capacity; } capacities[] = {
            {1, 17}, {2, 32}, {4, 78}, {5, 106}, {9, 230}, {10, 271}, {40, 2953}};
        for (const auto &c : capacities) {
            QTest::addRow("%d bytes", c.capacity) << c.capacity << c.version;
            // Version 40 has no next version, since beyond it the encoder throws.
            if (c.version < 40)
                QTest::addRow("%d bytes", c.capacity + 1) << c.capacity + 1 << c.version + 1;
        }
    }

    void smallestVersion()
    {
        QFETCH(int, bytes);
        QFETCH(int, version);
        // bytes is the total length; neither 0xD0 nor the bar fits numeric or alphanumeric mode,
        // so byte mode is used throughout.
        const QRSymbol symbol = EncodeQRSymbol(QByteArray(bytes - 1, '\xD0') + "|");
        QCOMPARE(symbol.Version, version);
    }

    void bitmapHasOneModuleQuietZone()
    {
        const QRSymbol symbol = EncodeQRSymbol(cyrillicPayload());
        const QImage &bitmap = symbol.Bitmap;
        QVERIFY(onlyBlackAndWhite(bitmap));
        const int last = bitmap.width() - 1;
        for (int i = 0; i <= last; ++i) {
            QCOMPARE(bitmap.pixel(i, 0), qRgb(255, 255, 255));
            QCOMPARE(bitmap.pixel(i, last), qRgb(255, 255, 255));
            QCOMPARE(bitmap.pixel(0, i), qRgb(255, 255, 255));
            QCOMPARE(bitmap.pixel(last, i), qRgb(255, 255, 255));
        }
        // The finder patterns' outer rings start right inside the quiet zone.
        QCOMPARE(bitmap.pixel(1, 1), qRgb(0, 0, 0));
        QCOMPARE(bitmap.pixel(last - 1, 1), qRgb(0, 0, 0));
        QCOMPARE(bitmap.pixel(1, last - 1), qRgb(0, 0, 0));
    }

    void emptyPayloadGivesNoSymbol()
    {
        QVERIFY(EncodeQRSymbol(QByteArray()).isNull());
    }

    void payloadBeyondVersion40IsRefused()
    {
        // 2954 is one byte more than version 40-L holds.
        QVERIFY_THROWS_EXCEPTION(QRCapacityError, EncodeQRSymbol(QByteArray(2954, 'x')));
    }

    // Stretching keeps modules pure black and white, fills the size exactly and keeps every
    // module a block of whole pixels that differs from its neighbours by at most one pixel.
    void stretchReplicatesPixels_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("screen, 100 %") << 76;
        QTest::newRow("screen, 150 %") << 113;
        QTest::newRow("600 dpi") << 472;
        QTest::newRow("smaller than the bitmap") << 30;
    }

    void stretchReplicatesPixels()
    {
        QFETCH(int, side);
        const QRSymbol symbol = EncodeQRSymbol(cyrillicPayload());
        const QImage stretched = StretchQRBitmap(symbol.Bitmap, QSize(side, side));
        QCOMPARE(stretched.size(), QSize(side, side));
        QVERIFY(onlyBlackAndWhite(stretched));
        const int n = symbol.Bitmap.width();
        for (int x = 0; x < side; ++x)
            QCOMPARE(stretched.pixel(x, side / 2), symbol.Bitmap.pixel(int(qint64(x) * n / side), int(qint64(side / 2) * n / side)));
        // Below the bitmap size some modules are dropped, so the edge check only runs when side >=
        // n.
        if (side >= n) {
            // The first dark column (the finder's edge at module 1).
            int firstDark = 0;
            while (stretched.pixel(firstDark, side / 2 - 1) != qRgb(0, 0, 0) && firstDark < side)
                ++firstDark;
            // For side 113 and n 39, x = 2 maps to module 0 and x = 3 maps to module 1, so the
            // first dark column is 3 = 113 / 39 + 1.
            QVERIFY(firstDark == side / n || firstDark == side / n + 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestQRSymbol)
#include "tst_qrsymbol.moc"
