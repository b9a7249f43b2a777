#pragma once

#include <QObject>

namespace blankomat {

class TMainF;

// The grade-sheet import command and its window steps, the import options, the mark words
// and the duplicate flag.
class ImportController : public QObject
{
    Q_OBJECT

public:
    explicit ImportController(TMainF &window);

    // Imports a grade sheet (the command, a dropped file or a command-line file).
    void ImportGradeSheet(const QString &fileName);

private:
    TMainF &w;
};

} // namespace blankomat
