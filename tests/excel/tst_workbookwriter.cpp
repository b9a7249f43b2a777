#include <QtTest>
class TestWorkbookWriter : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestWorkbookWriter)
#include "tst_workbookwriter.moc"
