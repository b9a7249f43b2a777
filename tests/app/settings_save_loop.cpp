// Saves the settings store in the given folder over and over, each time with another school
// name, and prints the number of every save that completed. The store test kills it at random
// moments and opens whatever it left behind.
#include "app/SettingsStore.h"

#include <QCoreApplication>
#include <cstdio>

using namespace blankomat;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    SettingsStore store(QString::fromLocal8Bit(argv[1]));
    StoredSettings settings;
    settings.Director = QStringLiteral("Иванова Мария Петровна");
    for (int i = 1;; ++i) {
        settings.SchoolName = QStringLiteral("Школа №%1\n%2").arg(i).arg(QString(i % 50, u'ж'));
        settings.ZView = i % 3;
        if (!store.save(settings))
            return 1;
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
}
