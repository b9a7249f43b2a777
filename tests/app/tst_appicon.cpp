// The window's icon is the picture the desktop menu shows: the PNGs the build rendered from
// the program's SVG and installs into the icon theme.
#include "app/AboutBox.h"
#include "app/AppIcon.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

using namespace blankomat;

namespace {
// Largest channel difference over the two pictures; the window's pixmap is stored
// premultiplied, so nearly transparent edge pixels round a little differently.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            largest = std::max(largest, std::abs(p.alpha() - q.alpha()));
            if (p.alpha() > 32)
                largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                    std::abs(p.blue() - q.blue())});
        }
    return largest;
}
} // namespace

class TestAppIcon : public QObject
{
    Q_OBJECT

private slots:
    void everySizeIsTheInstalledPicture_data();
    void everySizeIsTheInstalledPicture();
    void aboutBoxShowsTheIcon();
};

void TestAppIcon::everySizeIsTheInstalledPicture_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%dpx", size) << size;
}

void TestAppIcon::everySizeIsTheInstalledPicture()
{
    QFETCH(int, size);
    const QIcon icon = AppIcon::icon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage installed = QImage(QStringLiteral(BLANKOMAT_ICON_DIR "/blankomat-%1.png").arg(size))
                                 .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(installed.size(), QSize(size, size));
    const QImage shown = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), installed.size());
    QVERIFY2(largestDifference(shown, installed) <= 8, qPrintable(QString::number(largestDifference(shown, installed))));
}

void TestAppIcon::aboutBoxShowsTheIcon()
{
    QApplication::setWindowIcon(AppIcon::icon());
    TAboutBox box;
    const auto *label = box.findChild<QLabel *>(QStringLiteral("lblIcon"));
    QVERIFY(label);
    const QImage expected = AppIcon::icon().pixmap(64, 64).toImage();
    QCOMPARE(label->pixmap().toImage(), expected);
    // The seal's red at the lower right tells the icon from an empty or default one.
    const QColor seal = expected.pixelColor(46, 47);
    QVERIFY2(seal.red() > 150 && seal.green() < 100, qPrintable(seal.name()));
    QCOMPARE(box.windowIcon().pixmap(64, 64).toImage(), expected);
}

QTEST_MAIN(TestAppIcon)
#include "tst_appicon.moc"
