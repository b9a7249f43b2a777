#include "TableLayout.h"

#include "render/DtkFont.h"
#include "render/FitCheck.h"
#include "render/FrontComposer.h"
#include "render/PageContent.h"
#include "render/RecordingCanvas.h"

#include <QtTest>

using namespace blankomat;

// The fit check composes every page as the printer gets it and measures each name, school,
// subject and additional-information text against its line. The texts under test are built by
// measuring them with the font the page prints them in, to a tenth of a millimetre of the
// line's end: one that just fits and one a millimetre too long.
//
// The layout: the title's name lines 60 mm long centred on 165 (names in 18 pt), its school
// line 90 mm; the appendix's name lines 60 mm on 217 (11 pt); the back's left column from X 20
// (names from 21) to the end of its line at 95 (74 mm); the front's list from X 15 (names from
// 16) to its mark column at 105 (89 mm), before the end of its line.

namespace {

enum Item { Surname, GivenNames, Subject, DopSubject, Project, School };

constexpr double FitsMm = -0.2;    // this much shorter than the room
constexpr double TooLongMm = 1.0;  // this much longer

double widthMm(const QFont &font, const QString &text)
{
    RecordingCanvas canvas(FitCheck::CheckDpi);
    canvas.setFont(font);
    return canvas.textExtent(text).width() * 25.4 / FitCheck::CheckDpi;
}

// A capitalised word whose text, between prefix and suffix and measured in the font, is at
// most target millimetres wide and less than 0.1 mm narrower.
QString wordOfWidth(const QFont &font, double target, const QString &prefix = {}, const QString &suffix = {})
{
    static const QString letters = QStringLiteral("абвгдежзиклмнопрстуфхцчшщыэюя");
    const auto width = [&](const QString &word) { return widthMm(font, prefix + word + suffix); };
    QString word = QStringLiteral("Ж");
    // Wide letters while far off, then the letter or pair of letters that comes closest.
    while (width(word + QStringLiteral("шш")) < target)
        word += u'ш';
    const QStringList seconds = letters.split(QString());  // the letters, and none
    QString best = word;
    double bestWidth = width(best);
    for (const QChar a : letters) {
        for (const QString &b : seconds) {
            const QString candidate = word + a + b;
            const double w = width(candidate);
            if (w <= target && w > bestWidth) {
                best = candidate;
                bestWidth = w;
            }
        }
    }
    return best;
}

PageContent sharedContent()
{
    PageContent content;
    content.schoolLines = {QStringLiteral("МБОУ «Школа № 1»")};
    content.townLines = {QStringLiteral("г. Калуга")};
    content.IssueDateText = QStringLiteral("20 июня 2025 года");
    content.God = QStringLiteral("2025");
    return content;
}

GraduateList threeGraduates()
{
    GraduateList list;
    list.SubjectNames = {QStringLiteral("Русский язык"), QStringLiteral("Алгебра и начала*математического анализа")};
    list.DopSubjectNames = {QStringLiteral("Элективный курс \"Финансовая грамотность\"")};
    const char *names[] = {"Акимов Андрей Петрович", "Борисова Вера Ивановна", "Волков Глеб Сергеевич"};
    for (int i = 0; i < 3; ++i) {
        TPupil p;
        p.FIO = QString::fromUtf8(names[i]);
        p.Marks = {QStringLiteral("5"), QStringLiteral("4")};
        p.SubjCount = 2;
        p.DopMarks = {QStringLiteral("зачтено")};
        p.IndProjects = {{QStringLiteral("Экология родного края"), QStringLiteral("5")}};
        list.Pupils.append(p);
    }
    return list;
}

TableLayout fullLayout()
{
    TableLayout layout = titulLayout();
    addAppendixLines(layout);
    layout.setLine(QStringLiteral("FrontTopMarkLine"), 105, 25, 25.0);
    return layout;
}

// "row|field|page" of each problem, in order.
QStringList keys(const QVector<ClassProblem> &problems)
{
    QStringList out;
    for (const ClassProblem &p : problems)
        out << QStringLiteral("%1|%2|%3").arg(p.rowText(), p.field).arg(int(p.page));
    return out;
}

} // namespace

class TestFitCheck : public QObject
{
    Q_OBJECT

private slots:
    void justFitsAndTooLong_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<double>("excessMm");
        QTest::addColumn<QStringList>("expected");

        const QString titul = QString::number(pTitul), front = QString::number(pFront), back = QString::number(pBack);
        QTest::newRow("ordinary class") << int(Surname) << -30.0 << QStringList{};
        QTest::newRow("surname just fits") << int(Surname) << FitsMm << QStringList{};
        QTest::newRow("surname 1 mm too long") << int(Surname) << TooLongMm << QStringList{"4|ФИО|" + titul};
        QTest::newRow("given names just fit") << int(GivenNames) << FitsMm << QStringList{};
        QTest::newRow("given names 1 mm too long") << int(GivenNames) << TooLongMm << QStringList{"4|ФИО|" + titul};
        QTest::newRow("subject just fits") << int(Subject) << FitsMm << QStringList{};
        // A subject's name is the sheet's header: one fault, however many graduates print it.
        QTest::newRow("subject 1 mm too long") << int(Subject) << TooLongMm << QStringList{"2|Предмет|" + back};
        QTest::newRow("additional subject just fits") << int(DopSubject) << FitsMm << QStringList{};
        QTest::newRow("additional subject 1 mm too long")
            << int(DopSubject) << TooLongMm << QStringList{"2|Дополнительные сведения|" + front};
        QTest::newRow("project just fits") << int(Project) << FitsMm << QStringList{};
        QTest::newRow("project 1 mm too long")
            << int(Project) << TooLongMm << QStringList{"4|Дополнительные сведения|" + front};
        QTest::newRow("school just fits") << int(School) << FitsMm << QStringList{};
        QTest::newRow("school 1 mm too long") << int(School) << TooLongMm << QStringList{"|Название организации|" + titul};
    }

    void justFitsAndTooLong()
    {
        QFETCH(int, item);
        QFETCH(double, excessMm);
        QFETCH(QStringList, expected);

        GraduateList graduates = threeGraduates();
        PageContent content = sharedContent();
        PageFonts fonts;
        TableLayout layout = fullLayout();
        TPupil &second = graduates.Pupils[1];
        const QFont others = fonts.others.toQFont();
        switch (Item(item)) {
        case Surname:
            second.FIO = wordOfWidth(fonts.titulFIO.toQFont(), 60 + excessMm) + QStringLiteral(" Вера Ивановна");
            break;
        case GivenNames:
            second.FIO = QStringLiteral("Борисова ") + wordOfWidth(fonts.titulFIO.toQFont(), 60 + excessMm);
            break;
        case Subject:
            graduates.SubjectNames[0] = wordOfWidth(others, 74 + excessMm);
            break;
        case DopSubject:
            graduates.DopSubjectNames[0] = wordOfWidth(fonts.dopData.toQFont(), 89 + excessMm);
            break;
        case Project:
            second.IndProjects[0].Topic = wordOfWidth(fonts.dopData.toQFont(), 89 + excessMm,
                                                      FrontComposer::projectLabel(QString()) + QStringLiteral(" «"),
                                                      QStringLiteral("»"));
            break;
        case School:
            content.schoolLines.append(wordOfWidth(others, 90 + excessMm));
            break;
        }

        const QVector<ClassProblem> problems = FitCheck(graduates, content, fonts, layout).run();
        QCOMPARE(keys(problems), expected);
        if (!problems.isEmpty()) {
            const ClassProblem &p = problems.first();
            QCOMPARE(p.severity, ClassProblem::Error);
            QCOMPARE(p.pupilIndex, p.graduate.isEmpty() ? -1 : 1);
            // The excess is named to a tenth of a millimetre.
            QVERIFY2(p.text.contains(QStringLiteral(" 0,9 мм")) || p.text.contains(QStringLiteral(" 1,0 мм")),
                     qPrintable(p.text));
        }
    }

    // The name of the appendix is in 11 pt: a name too long there is far too long for the
    // title's 18 pt as well; the one faulty cell is one problem that names both lines.
    void namesPageAndLine()
    {
        GraduateList graduates = threeGraduates();
        PageFonts fonts;
        graduates.Pupils[2].FIO = QStringLiteral("Волков ") + wordOfWidth(fonts.prilFIO.toQFont(), 61);
        TableLayout layout = fullLayout();
        const QVector<ClassProblem> problems = FitCheck(graduates, sharedContent(), fonts, layout).run();
        QCOMPARE(keys(problems), QStringList{"5|ФИО|0"});
        QVERIFY2(problems[0].text.startsWith(QStringLiteral("Титул, строка «Имя и отчество»: «")), qPrintable(problems[0].text));
        QVERIFY2(problems[0].text.endsWith(QStringLiteral("мм; также Лицевая, строка «Имя и отчество»")),
                 qPrintable(problems[0].text));
        QCOMPARE(problems[0].graduate, graduates.Pupils[2].FIO);
    }

    // Subjects beyond both columns of the back are named once, for the first graduate whose
    // back runs out of room; the column's lines are five pitches deep here.
    void subjectsLeftOver()
    {
        GraduateList graduates = threeGraduates();
        graduates.SubjectNames.clear();
        for (int i = 1; i <= 14; ++i)
            graduates.SubjectNames << QStringLiteral("Предмет %1").arg(i);
        for (TPupil &p : graduates.Pupils) {
            p.Marks = QStringList(14, QStringLiteral("5"));
            p.SubjCount = 14;
        }
        // The third graduate has no mark in the last two: all of its subjects fit.
        graduates.Pupils[2].Marks[12].clear();
        graduates.Pupils[2].Marks[13].clear();
        TableLayout layout = fullLayout();
        layout.setLine(QStringLiteral("LeftBottomSubjLine"), 20, 75, 25.0 + 5 * 11 * 0.409);
        const QVector<ClassProblem> problems = FitCheck(graduates, sharedContent(), PageFonts(), layout).run();
        QCOMPARE(keys(problems), QStringList{"3|Предметы|2"});
        QVERIFY2(problems[0].text.endsWith(QStringLiteral(": Предмет 13, Предмет 14")), qPrintable(problems[0].text));
    }
};

QTEST_MAIN(TestFitCheck)
#include "tst_fitcheck.moc"
