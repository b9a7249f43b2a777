#pragma once

#include "app/MainWindow.h"
#include "util/AppPaths.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

// A settings folder of its own for the next window, so that what one test's window saves
// at its end does not become the next test's start. The folders live as long as the test
// program, because a window writes into its folder when it is destroyed.
inline QString useFreshAppDataDir()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    blankomat::AppPaths::ExeDir();  // both folders found first, or setting one leaves the other unset
    folders.push_back(std::make_unique<QTemporaryDir>());
    blankomat::AppPaths::setAppDataDir(folders.back()->path());
    return folders.back()->path();
}

// The main window as a user first sees it: created, shown at a desktop size and activated.
// Without a settings folder given, it starts like a first start in a fresh folder.
inline std::unique_ptr<blankomat::TMainF> shownWindow(const QSize &size = QSize(1600, 1000),
                                                      const QString &appDataDir = QString())
{
    if (appDataDir.isEmpty())
        useFreshAppDataDir();
    else
        blankomat::AppPaths::setAppDataDir(appDataDir);
    auto window = std::make_unique<blankomat::TMainF>();
    window->resize(size);
    window->show();
    [[maybe_unused]] const bool activated = QTest::qWaitFor([&] { return !window->StartingUp; }, 2000);
    return window;
}
