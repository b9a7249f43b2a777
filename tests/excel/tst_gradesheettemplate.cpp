#include <QtTest>
class TestGradeSheetTemplate : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestGradeSheetTemplate)
#include "tst_gradesheettemplate.moc"
